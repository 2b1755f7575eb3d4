#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace vantorix::test {

// A named pipe at path, which a plain open for reading waits on until some
// writer comes. After a grace period a watchdog comes as that writer, so that
// a test of code that wrongly waits there ends instead of hanging, and says so.
class FifoTrap {
 public:
  explicit FifoTrap(std::string path) : path_(std::move(path)) {
    made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    watchdog_ = std::thread([this] { watch(); });
  }
  ~FifoTrap() { finish(); }
  FifoTrap(const FifoTrap&) = delete;
  FifoTrap& operator=(const FifoTrap&) = delete;

  bool made() const { return made_; }
  // Stops the watchdog; true when it had to free a reader stuck on the pipe.
  bool finish() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    if (watchdog_.joinable()) watchdog_.join();
    return rescued_;
  }

 private:
  void watch() {
    using namespace std::chrono_literals;
    std::unique_lock lock(mutex_);
    const auto graceEnds = std::chrono::steady_clock::now() + 1s;
    if (wake_.wait_until(lock, graceEnds, [this] { return done_; })) return;
    // Only a reader that holds the pipe open lets a non-blocking writer in.
    while (!done_) {
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        rescued_ = true;
        ::close(fd);
      }
      wake_.wait_for(lock, 20ms, [this] { return done_; });
    }
  }

  std::string path_;
  bool made_ = false;
  bool done_ = false;
  bool rescued_ = false;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread watchdog_;
};

}  // namespace vantorix::test
