#include "platform/posix/PosixFileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "tests/platform/TempFolder.h"

namespace vantorix::posix {
namespace {

using test::entriesOf;
using test::readText;
using test::writeText;

class PosixFileSystemTest : public ::testing::Test {
 protected:
  test::TempFolder temp;
  PosixFileSystem files;
};

TEST_F(PosixFileSystemTest, ReplacesAFileWholeAndLeavesNothingBehind) {
  const std::string path = temp / "Dadure.kil";
  ASSERT_TRUE(files.writeFileAtomically(path, "old\r\n"));
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(files.writeFileAtomically(path, "new\r\nlines\r\n"));

  EXPECT_EQ(readText(path), "new\r\nlines\r\n");
  EXPECT_EQ(entriesOf(temp.path()), std::vector<std::string>{"Dadure.kil"});
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);  // a person's choice of rights survives

  ASSERT_TRUE(files.writeFileAtomically(path, ""));
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(PosixFileSystemTest, WritesThroughASymbolicLinkAndKeepsIt) {
  std::filesystem::create_directory(temp / "real");
  writeText(temp / "real/Vantorix.ini", "old");
  std::filesystem::create_symlink(temp / "real/Vantorix.ini", temp / "link.ini");

  ASSERT_TRUE(files.writeFileAtomically(temp / "link.ini", "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(temp / "link.ini"));
  EXPECT_EQ(readText(temp / "real/Vantorix.ini"), "new");
}

TEST_F(PosixFileSystemTest, WritesThroughAChainEndingInADanglingLinkKeepingEveryLink) {
  std::filesystem::create_directories(temp / "lists/real");
  // Relative links, each read from its own folder.
  std::filesystem::create_symlink("lists/Dadure.kil", temp / "Dadure.kil");
  std::filesystem::create_symlink("real/Dadure.kil", temp / "lists/Dadure.kil");
  const mode_t mask = ::umask(022);
  ::umask(mask);

  ASSERT_TRUE(files.writeFileAtomically(temp / "Dadure.kil", "300-200 Offre\r\n"));
  EXPECT_TRUE(std::filesystem::is_symlink(temp / "Dadure.kil"));
  EXPECT_TRUE(std::filesystem::is_symlink(temp / "lists/Dadure.kil"));
  EXPECT_EQ(readText(temp / "lists/real/Dadure.kil"), "300-200 Offre\r\n");
  struct stat st {};
  ASSERT_EQ(::stat((temp / "lists/real/Dadure.kil").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask);  // a new file, as the umask says

  ::chmod((temp / "lists/real/Dadure.kil").c_str(), 0600);
  ASSERT_TRUE(files.writeFileAtomically(temp / "Dadure.kil", ""));
  ASSERT_EQ(::stat((temp / "lists/real/Dadure.kil").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(entriesOf(temp / "lists/real"), std::vector<std::string>{"Dadure.kil"});

  // Links in a loop lead nowhere: nothing is written, nothing replaced.
  std::filesystem::create_symlink("b", temp / "a");
  std::filesystem::create_symlink("a", temp / "b");
  EXPECT_FALSE(files.writeFileAtomically(temp / "a", "x"));
  EXPECT_TRUE(std::filesystem::is_symlink(temp / "a"));
  EXPECT_TRUE(std::filesystem::is_symlink(temp / "b"));
}

TEST_F(PosixFileSystemTest, AFileLongerThanTheLimitIsReadOnlyInPart) {
  PosixFileSystem bounded(10);
  writeText(temp / "ten", "0123456789");
  writeText(temp / "eleven", "0123456789A");

  const auto ten = bounded.readFile(temp / "ten");
  ASSERT_TRUE(ten);
  EXPECT_TRUE(ten->complete);
  EXPECT_EQ(ten->bytes, "0123456789");

  const auto eleven = bounded.readFile(temp / "eleven");
  ASSERT_TRUE(eleven);
  EXPECT_FALSE(eleven->complete);
  EXPECT_EQ(eleven->bytes, "0123456789");
}

TEST_F(PosixFileSystemTest, AWriteThatCannotBeDoneFailsAndChangesNothing) {
  std::filesystem::create_directory(temp / "folder.ini");
  writeText(temp / "folder.ini/inside", "kept");
  // Each fails for root as well.
  const std::string targets[] = {
      temp / "missing/Vantorix.ini",  // no such folder
      temp / "folder.ini",            // a folder where the file should be
      "/proc/vantorix-test.ini",      // a folder nobody can create files in
      "",
  };
  for (const std::string& target : targets) {
    EXPECT_FALSE(files.writeFileAtomically(target, "bytes")) << target;
  }
  EXPECT_EQ(entriesOf(temp.path()), std::vector<std::string>{"folder.ini"});
  EXPECT_EQ(readText(temp / "folder.ini/inside"), "kept");
}

TEST_F(PosixFileSystemTest, AWriteFailingPartWayLeavesTheOldFileWhole) {
  const std::string path = temp / "VezAr.nml";
  writeText(path, "the old list\r\n");
  {
    test::FileSizeLimit limit(1000);
    EXPECT_FALSE(files.writeFileAtomically(path, std::string(5000, 'x')));
  }
  EXPECT_EQ(readText(path), "the old list\r\n");
  EXPECT_EQ(entriesOf(temp.path()), std::vector<std::string>{"VezAr.nml"});
}

// Reads like the real thing until the call given, which fails as a disk
// error would.
class FailingReads final : public PosixFileSystem {
 public:
  explicit FailingReads(int failingCall) : failingCall_(failingCall) {}

 protected:
  ssize_t readChunk(int fd, char* buffer, std::size_t size) override {
    if (++calls_ == failingCall_) {
      errno = EIO;
      return -1;
    }
    return PosixFileSystem::readChunk(fd, buffer, size);
  }

 private:
  int failingCall_;
  int calls_ = 0;
};

TEST_F(PosixFileSystemTest, ReadsWholeFilesAndReportsAReadFailingPartWay) {
  std::string big;
  for (int i = 0; i < 200000; ++i) big.push_back(static_cast<char>('a' + i % 26));
  writeText(temp / "big", big);

  const auto whole = files.readFile(temp / "big");
  ASSERT_TRUE(whole);
  EXPECT_TRUE(whole->complete);
  EXPECT_EQ(whole->bytes, big);

  FailingReads failing(2);
  const auto part = failing.readFile(temp / "big");
  ASSERT_TRUE(part);
  EXPECT_FALSE(part->complete);
  ASSERT_GT(part->bytes.size(), 0u);
  ASSERT_LT(part->bytes.size(), big.size());
  EXPECT_EQ(part->bytes, big.substr(0, part->bytes.size()));

  // A file the kernel refuses to read from its first byte.
  const auto memory = files.readFile("/proc/self/mem");
  ASSERT_TRUE(memory);
  EXPECT_FALSE(memory->complete);
  EXPECT_EQ(memory->bytes, "");
}

// Reads like the real thing, counting the calls and bytes.
class CountingReads final : public PosixFileSystem {
 public:
  int calls = 0;
  std::size_t bytes = 0;

 protected:
  ssize_t readChunk(int fd, char* buffer, std::size_t size) override {
    ++calls;
    const ssize_t got = PosixFileSystem::readChunk(fd, buffer, size);
    if (got > 0) bytes += static_cast<std::size_t>(got);
    return got;
  }
};

// Regression: a stop request waited for the read of a huge list, up to the
// 512 MiB of the general bound (seconds, and tens of seconds under the
// sanitizers), before it was looked at between lines.
TEST_F(PosixFileSystemTest, AStopRequestEndsABoundedReadBetweenTwoChunks) {
  const std::string path = temp / "sparse.kil";
  writeText(path, "");
  ASSERT_EQ(::truncate(path.c_str(), off_t{3} << 30), 0);  // 3 GiB of holes
  CountingReads reads;
  int looks = 0;
  const auto content =
      reads.readFileBounded(path, std::size_t{1} << 30, [&looks] { return ++looks > 3; });
  ASSERT_TRUE(content);
  EXPECT_TRUE(content->stopped);
  EXPECT_FALSE(content->complete);
  EXPECT_EQ(reads.calls, 3);
  EXPECT_EQ(content->bytes.size(), reads.bytes);
  EXPECT_LE(reads.bytes, std::size_t{3} * 64 * 1024);

  // Without a stop, the bound holds: no byte beyond it is read or kept.
  CountingReads bounded;
  const auto part = bounded.readFileBounded(path, 1000000, {});
  ASSERT_TRUE(part);
  EXPECT_FALSE(part->complete);
  EXPECT_FALSE(part->stopped);
  EXPECT_EQ(part->bytes.size(), 1000000u);
  EXPECT_LE(bounded.bytes, 1000001u);

  // A file within the bound is read whole.
  writeText(temp / "small", "300-200 a\r\n");
  const auto whole = files.readFileBounded(temp / "small", 100, [] { return false; });
  ASSERT_TRUE(whole);
  EXPECT_TRUE(whole->complete);
  EXPECT_EQ(whole->bytes, "300-200 a\r\n");
}

// Regression: a save killed midway left its temporary copy for good.
TEST_F(PosixFileSystemTest, RemovesTheCopiesOfSavesWhoseWriterIsGone) {
  const pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string dead = std::to_string(gone);
  const std::string alive = std::to_string(::getpid());
  const std::string list = temp / "Dadure.kil";
  writeText(list, "300-200 a\r\n");
  const std::vector<std::string> stale = {".Dadure.kil." + dead + "-1.tmp",
                                          ".Dadure.kil." + dead + "-27.tmp"};
  const std::vector<std::string> kept = {
      ".Dadure.kil." + alive + "-1.tmp",  // a save under way
      ".VezAr.nml." + dead + "-1.tmp",    // another file's
      ".Dadure.kil." + dead + ".tmp",     // not a name a save gives
      ".Dadure.kil.x" + dead + "-1.tmp", "Dadure.kil." + dead + "-1.tmp", "Dadure.kil",
  };
  for (const auto& name : stale) writeText(temp / name, "half");
  for (const auto& name : kept) {
    if (name != "Dadure.kil") writeText(temp / name, "kept");
  }
  std::filesystem::create_directory(temp / (".Dadure.kil." + dead + "-2.tmp"));
  // Through a link, the copies are beside the file at its end.
  std::filesystem::create_symlink(list, temp / "link.kil");

  files.removeStaleTemporaryFiles(temp / "link.kil");
  std::vector<std::string> expected = kept;
  expected.push_back(".Dadure.kil." + dead + "-2.tmp");  // a folder is no copy
  expected.push_back("link.kil");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entriesOf(temp.path()), expected);
  EXPECT_EQ(readText(list), "300-200 a\r\n");
}

TEST_F(PosixFileSystemTest, OnlyRegularFilesAreReadAndNothingBlocks) {
  std::filesystem::create_directory(temp / "folder");
  ASSERT_EQ(::mkfifo((temp / "pipe").c_str(), 0600), 0);
  writeText(temp / "file", "x");

  EXPECT_FALSE(files.readFile(temp / "missing"));
  EXPECT_FALSE(files.readFile(temp / "folder"));
  EXPECT_FALSE(files.readFile(temp / "pipe"));  // would wait for a writer if opened plainly
  EXPECT_TRUE(files.fileExists(temp / "file"));
  EXPECT_FALSE(files.fileExists(temp / "folder"));
  EXPECT_FALSE(files.fileExists(temp / "pipe"));
  EXPECT_FALSE(files.fileExists(temp / "missing"));
}

TEST_F(PosixFileSystemTest, ListsMatchingRegularFilesIgnoringCaseSorted) {
  for (const char* name : {"Francais.lng", "ENGLISH.LNG", "Deutsch.Lng", "notes.txt", "lng",
                           "Francais.lng.bak", ".hidden.lng"}) {
    writeText(temp / name, "x");
  }
  std::filesystem::create_directory(temp / "folder.lng");
  std::filesystem::create_symlink(temp / "Francais.lng", temp / "link.lng");

  EXPECT_EQ(files.listFiles(temp.path(), "*.lng"),
            (std::vector<std::string>{".hidden.lng", "Deutsch.Lng", "ENGLISH.LNG", "Francais.lng",
                                      "link.lng"}));
  EXPECT_EQ(files.listFiles(temp.path(), "*.*").size(), 8u);
  EXPECT_TRUE(files.listFiles(temp / "missing", "*.lng").empty());
}

TEST_F(PosixFileSystemTest, TellsWritableFoldersEvenForRoot) {
  writeText(temp / "file", "x");
  EXPECT_TRUE(files.isWritableFolder(temp.path()));
  EXPECT_FALSE(files.isWritableFolder("/proc"));  // no file can be created there
  EXPECT_FALSE(files.isWritableFolder(temp / "file"));
  EXPECT_FALSE(files.isWritableFolder(temp / "missing"));
  EXPECT_EQ(entriesOf(temp.path()), std::vector<std::string>{"file"});  // no probe left
}

TEST_F(PosixFileSystemTest, CreatesFoldersWithTheirParents) {
  EXPECT_TRUE(files.createFolders(temp / "a/b/c"));
  EXPECT_TRUE(std::filesystem::is_directory(temp / "a/b/c"));
  EXPECT_TRUE(files.createFolders(temp / "a/b/c"));

  writeText(temp / "file", "x");
  EXPECT_FALSE(files.createFolders(temp / "file/sub"));
  EXPECT_FALSE(files.createFolders(temp / "file"));
  EXPECT_FALSE(files.createFolders("/proc/vantorix-test"));
}

}  // namespace
}  // namespace vantorix::posix
