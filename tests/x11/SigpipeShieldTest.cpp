#include "platform/x11/SigpipeShield.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>

namespace vantorix::x11 {
namespace {

bool sigpipeIn(const sigset_t& set) {
  return sigismember(&set, SIGPIPE) == 1;
}

// What a write to an X server that has gone does: without the shield the
// default action of SIGPIPE would end this test program.
TEST(SigpipeShield, AWriteToAClosedPipeFailsInsteadOfEndingTheProgram) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  {
    const SigpipeShield shield;
    errno = 0;
    EXPECT_EQ(write(fds[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
  }
  close(fds[1]);

  sigset_t pending, mask;
  sigpending(&pending);
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  EXPECT_FALSE(sigpipeIn(pending)) << "the signal is still pending";
  EXPECT_FALSE(sigpipeIn(mask)) << "the mask was not given back";
}

}  // namespace
}  // namespace vantorix::x11
