/*
 * On the real POSIX file system, writes an INI file in a temporary home, then limits the size of
 * the next file: the refused write must leave the old file byte for byte with no temporary file
 * beside it, and reads must still match section and key without regard to case.
 */
#include <gtest/gtest.h>

#include "platform/posix/PosixFileSystem.h"
#include "storage/IniSettingsStore.h"
#include "tests/platform/TempFolder.h"

namespace vantorix {
namespace {

TEST(IniSettingsStoreOnDisk, KeepsSettingsInOneFileAndNeverLeavesItHalfWritten) {
  test::TempFolder home;
  posix::PosixFileSystem files;
  IniSettingsStore store(files, home / ".config");
  const std::string folder = home / ".config/Vantorix";

  ASSERT_TRUE(store.write("Vantorix", "CONST", "WAIT", "5"));
  ASSERT_TRUE(store.write("Vantorix", "FILES", "WAV", "/opt/vantorix/Shoot.wav"));
  const std::string written = test::readText(folder + "/Vantorix.ini");
  EXPECT_EQ(written, "[CONST]\nWAIT=5\n\n[FILES]\nWAV=/opt/vantorix/Shoot.wav\n");

  {
    test::FileSizeLimit limit(written.size());  // the next file is larger
    EXPECT_FALSE(store.write("Vantorix", "CONST", "HITS", "12"));
  }
  EXPECT_EQ(test::readText(folder + "/Vantorix.ini"), written);
  EXPECT_EQ(test::entriesOf(folder), std::vector<std::string>{"Vantorix.ini"});
  EXPECT_EQ(store.read("Vantorix", "CONST", "HITS", "0"), "0");
  EXPECT_EQ(store.read("Vantorix", "const", "wait"), "5");
}

}  // namespace
}  // namespace vantorix
