#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace vantorix::test {

// Polls done until it holds or timeout passes; whether it held. Between two
// polls it runs between: a short sleep unless the test has an event loop of
// its own to run there.
inline bool eventually(const std::function<bool()>& done,
                       std::chrono::milliseconds timeout = std::chrono::seconds(5),
                       const std::function<void()>& between = {}) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (between) {
      between();
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return true;
}

}  // namespace vantorix::test
