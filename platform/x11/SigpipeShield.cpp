#include "platform/x11/SigpipeShield.h"

#include <pthread.h>

#include <ctime>

namespace vantorix::x11 {
namespace {

sigset_t onlySigpipe() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  return set;
}

bool sigpipePending() {
  sigset_t pending;
  sigemptyset(&pending);
  return sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}

}  // namespace

SigpipeShield::SigpipeShield() : pendingBefore_(sigpipePending()) {
  const sigset_t block = onlySigpipe();
  pthread_sigmask(SIG_BLOCK, &block, &saved_);
}

SigpipeShield::~SigpipeShield() {
  if (!pendingBefore_ && sigpipePending()) {
    const sigset_t take = onlySigpipe();
    const timespec now{0, 0};
    sigtimedwait(&take, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

}  // namespace vantorix::x11
