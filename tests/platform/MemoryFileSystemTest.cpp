/*
 * Checks that the in-memory file system used by the logic tests follows the disk rules they depend
 * on. Pattern listing ignores case and skips folders and files in subfolders. Writing into a
 * missing folder or onto a folder fails, and a folder is neither an existing file nor readable. An
 * atomic write replaces the contents and counts as one write. A read-only folder makes everything
 * below it unwritable.
 */
#include "platform/sim/MemoryFileSystem.h"

#include <gtest/gtest.h>

namespace vantorix::sim {
namespace {

// The rules of a real disk that tests of the logic rely on.
TEST(MemoryFileSystem, BehavesLikeADiskWhereTheLogicLooks) {
  MemoryFileSystem files;
  files.addFile("/opt/vantorix/Francais.lng", "[frmQuellar]");
  files.addFile("/opt/vantorix/ENGLISH.LNG", "");
  files.addFile("/opt/vantorix/sub/Deutsch.lng", "");
  files.addFolder("/opt/vantorix/folder.lng");

  // "folder.lng" is a folder and "sub/Deutsch.lng" sits in a subfolder, so only the two files
  // directly in the folder match, whatever their case.
  EXPECT_EQ(files.listFiles("/opt/vantorix", "*.lng"),
            (std::vector<std::string>{"ENGLISH.LNG", "Francais.lng"}));
  EXPECT_TRUE(files.listFiles("/missing", "*.lng").empty());

  EXPECT_FALSE(files.writeFileAtomically("/missing/x", "a"));  // no such folder
  EXPECT_FALSE(files.writeFileAtomically("/opt/vantorix/folder.lng", "a"));
  EXPECT_FALSE(files.fileExists("/opt/vantorix/folder.lng"));
  EXPECT_FALSE(files.readFile("/opt/vantorix/folder.lng"));
  EXPECT_FALSE(files.createFolders("/opt/vantorix/Francais.lng/sub"));

  ASSERT_TRUE(files.writeFileAtomically("/opt/vantorix/Francais.lng", "new"));
  EXPECT_EQ(files.readFile("/opt/vantorix/Francais.lng")->bytes, "new");
  // Files set up with addFile are not counted, so the single atomic write gives a count of 1.
  EXPECT_EQ(files.writeCount(), 1);
}

TEST(MemoryFileSystem, ReadOnlyFoldersRefuseFilesAndSubfolders) {
  MemoryFileSystem files;
  files.addFolder("/opt/vantorix");
  // The restriction is set on the parent, and it still applies to "/opt/vantorix" below it.
  files.makeReadOnlyFolder("/opt");
  EXPECT_FALSE(files.isWritableFolder("/opt/vantorix"));
  EXPECT_FALSE(files.writeFileAtomically("/opt/vantorix/x", "a"));
  EXPECT_FALSE(files.createFolders("/opt/vantorix/sub"));
  EXPECT_TRUE(files.isWritableFolder("/"));
  EXPECT_TRUE(files.isWritableFolder(""));  // the root, as a program folder there is written
}

}  // namespace
}  // namespace vantorix::sim
