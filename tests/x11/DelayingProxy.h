#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace vantorix::x11::test {

// A relay between X clients and the X server that holds what the server sends
// back for a fixed delay, to count the round trips a client really waits for.
// Replies arriving while a delay runs join it, so a client pays one delay per
// batch of requests whose replies it waits for, provided the server answers a
// batch in less than the delay. Requests go to the server at once.
class DelayingProxy {
 public:
  // Relays to the display named by serverDisplay (":N", its local socket).
  DelayingProxy(const std::string& serverDisplay, std::chrono::milliseconds delay);
  ~DelayingProxy();
  DelayingProxy(const DelayingProxy&) = delete;
  DelayingProxy& operator=(const DelayingProxy&) = delete;

  // Empty when the proxy could not start; else the display name a client
  // connects to (TCP on the loopback).
  const std::string& display() const { return display_; }
  // Since the start: delays that began, and requests that clients sent.
  std::uint64_t delays() const { return delays_; }
  std::uint64_t requests() const { return requests_; }
  // Since the start: bytes that clients sent, and bytes the server sent.
  std::uint64_t bytesFromClients() const { return fromClients_; }
  std::uint64_t bytesFromServer() const { return fromServer_; }
  // Bytes the server sent that are not yet handed on to a client still there.
  std::uint64_t bytesHeld() const { return held_; }

 private:
  void run();

  std::chrono::milliseconds delay_;
  std::string serverPath_;
  std::string display_;
  int listen_ = -1;
  int stop_[2] = {-1, -1};
  std::atomic<std::uint64_t> delays_{0};
  std::atomic<std::uint64_t> requests_{0};
  std::atomic<std::uint64_t> fromClients_{0};
  std::atomic<std::uint64_t> fromServer_{0};
  std::atomic<std::uint64_t> held_{0};
  std::thread thread_;
};

}  // namespace vantorix::x11::test
