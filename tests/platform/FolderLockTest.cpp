#include "platform/posix/FolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "tests/platform/TempFolder.h"

namespace vantorix::posix {
namespace {

using State = FolderLock::State;

// Regression: two programs on two displays with one home folder each saved
// their own copy of the lists, and the last to write won.
TEST(FolderLock, OneHolderAtATimeTheOthersLearnWhoHoldsIt) {
  test::TempFolder temp;
  std::optional<FolderLock> first(std::in_place, temp.path(), "Vantorix.lock", "1234 :0");
  ASSERT_EQ(first->state(), State::Held);
  EXPECT_EQ(first->path(), temp / "Vantorix.lock");
  EXPECT_EQ(test::readText(temp / "Vantorix.lock"), "1234 :0\n");

  // Another opening of the file, as another program's, finds it held and
  // leaves the holder's words as they were.
  const FolderLock second(temp.path(), "Vantorix.lock", "5678 :1");
  EXPECT_EQ(second.state(), State::HeldElsewhere);
  EXPECT_EQ(second.holder(), "1234 :0");
  EXPECT_EQ(test::readText(temp / "Vantorix.lock"), "1234 :0\n");

  // Free again once its holder is gone.
  first.reset();
  const FolderLock third(temp.path(), "Vantorix.lock", "91 :2");
  EXPECT_EQ(third.state(), State::Held);
  EXPECT_EQ(test::readText(temp / "Vantorix.lock"), "91 :2\n");
}

TEST(FolderLock, AHolderThatDiesWithoutCleaningUpLeavesNothingBehind) {
  test::TempFolder temp;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const FolderLock held(temp.path(), "Vantorix.lock", "child");
    ::_exit(held.state() == State::Held ? 0 : 1);  // no destructor runs
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const FolderLock next(temp.path(), "Vantorix.lock", "next");
  EXPECT_EQ(next.state(), State::Held);
}

TEST(FolderLock, NoFolderNoLock) {
  test::TempFolder temp;
  const FolderLock lock(temp / "missing", "Vantorix.lock", "1 :0");
  EXPECT_EQ(lock.state(), State::Unavailable);
}

}  // namespace
}  // namespace vantorix::posix
