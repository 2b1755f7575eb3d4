#pragma once

#include <signal.h>

namespace vantorix::x11 {

// Keeps SIGPIPE from ending the program while in scope. libxcb writes to its
// socket with writev, and a write to a server that has just gone raises
// SIGPIPE, whose default action ends the process. The signal is blocked in
// this thread for the scope, and one raised meanwhile is taken off the pending
// set before the mask comes back: libxcb sees EPIPE and marks the connection
// broken. Put one around every call that may write to the connection.
class SigpipeShield {
 public:
  SigpipeShield();
  ~SigpipeShield();
  SigpipeShield(const SigpipeShield&) = delete;
  SigpipeShield& operator=(const SigpipeShield&) = delete;

 private:
  sigset_t saved_;
  // A SIGPIPE of someone else's, pending before the scope: left alone.
  bool pendingBefore_ = false;
};

}  // namespace vantorix::x11
