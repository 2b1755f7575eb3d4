/*
 * A signal handler writes one byte into one end of a socket pair; a notifier on the other end
 * wakes the Qt event loop, which drains the socket, clears the pending flag and calls the callback
 * on the user-interface thread.
 */
#include "platform/qt/QuitSignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace vantorix::qt {
namespace {

// Written by the signal handler: a handler may do no more than write(2) and
// set a flag.
volatile int signalFd = -1;
volatile std::sig_atomic_t signalPending = 0;

void onQuitSignal(int) {
  // errno is put back, so the interrupted code never sees an error from this write.
  const int saved = errno;
  signalPending = 1;
  const char byte = 1;
  if (signalFd >= 0) {
    const ssize_t written = ::write(signalFd, &byte, 1);
    (void)written;
  }
  errno = saved;
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds_) != 0) return;
  signalFd = fds_[0];
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
  notifier_ = std::make_unique<QSocketNotifier>(fds_[1], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
    char buffer[16];
    // Both ends are non-blocking, so draining stops once every queued byte is read, and several
    // signals that arrive together become one call.
    while (::read(fds_[1], buffer, sizeof buffer) > 0) {
    }
    signalPending = 0;
    if (onSignal_) onSignal_();
  });
}

bool QuitSignals::pending() {
  return signalPending != 0;
}

QuitSignals::~QuitSignals() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
  // The default actions come back before the descriptors close, so the handler is no longer hooked
  // when they go.
  signalFd = -1;
  notifier_.reset();
  for (int fd : fds_) {
    if (fd >= 0) ::close(fd);
  }
}

}  // namespace vantorix::qt
