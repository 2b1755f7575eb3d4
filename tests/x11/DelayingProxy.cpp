/*
 * Relays X11 connections between TCP clients on a loopback display and a local X server's Unix
 * socket, holding each chunk the server sends for a fixed delay before writing it to the client.
 * The constructor picks a free display port and starts one thread running run(). That thread polls
 * the listening socket, a stop pipe and both ends of every relayed connection. The destructor
 * writes to the pipe to end the loop, then joins the thread. Each connection is a Link owning its
 * two sockets and queues; the thread also keeps counts of client requests, bytes each way, delay
 * windows and bytes still held.
 */
#include "tests/x11/DelayingProxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <list>
#include <optional>
#include <vector>

namespace vantorix::x11::test {
namespace {

using Clock = std::chrono::steady_clock;

// Display numbers tried in order; display n listens on TCP port 6000 + n, so ports 6060 to 6400.
constexpr int kFirstDisplay = 60;
constexpr int kLastDisplay = 400;

void setNonBlocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Rounds up to a multiple of four, as X11 pads variable-length fields: 5 becomes 8, 8 stays 8.
std::size_t padded(std::size_t n) {
  return (n + 3) & ~std::size_t{3};
}

// Connects in blocking mode and only then makes the socket non-blocking. Returns -1 if creating
// the socket or connecting fails. A path longer than sun_path is cut to fit.
int connectToServer(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  setNonBlocking(fd);
  return fd;
}

// A chunk from the server and the time from which it may be written to the client.
struct Held {
  Clock::time_point release;
  std::string bytes;
};

// One client's connection, relayed.
struct Link {
  int client = -1;
  int server = -1;
  std::string toServer;
  // Server chunks waiting for release, oldest first; sentOfFront counts the bytes of the front
  // chunk already written.
  std::deque<Held> toClient;
  std::size_t sentOfFront = 0;
  // End of the current delay window: chunks arriving before it share its release time, so a burst
  // of replies is delayed once, not once per chunk.
  std::optional<Clock::time_point> delayEnds;
  // What the client sent and was not yet counted: the connection set-up, then
  // requests, each carrying its length.
  std::string unparsed;
  bool setUp = false;
  // Byte order the client announced in its set-up; multi-byte fields of its requests are read in
  // that order.
  bool lsbFirst = true;
  // Set once either side closed or failed; the link is removed at the end of that turn.
  bool done = false;

  ~Link() {
    if (client >= 0) close(client);
    if (server >= 0) close(server);
  }

  // Reads an unsigned field of 2 or 4 bytes in the client's byte order: bytes 01 02 give 0x0201 if
  // least significant first, otherwise 0x0102.
  std::uint32_t number(const unsigned char* p, int bytes) const {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
      const int shift = lsbFirst ? 8 * i : 8 * (bytes - 1 - i);
      value |= static_cast<std::uint32_t>(p[i]) << shift;
    }
    return value;
  }

  // Counts the whole requests in what the client sent so far.
  std::uint64_t countRequests() {
    std::uint64_t counted = 0;
    std::size_t at = 0;
    for (;;) {
      const std::size_t left = unparsed.size() - at;
      const auto* p = reinterpret_cast<const unsigned char*>(unparsed.data() + at);
      std::size_t size = 0;
      // The set-up is 12 bytes plus the padded authorisation name and data, whose lengths sit at
      // bytes 6 and 8. Lengths 18 and 16 make 12 + 20 + 16 = 48 bytes. It is consumed but not
      // counted as a request.
      if (!setUp) {
        if (left < 12) break;
        lsbFirst = p[0] == 'l';
        size = 12 + padded(number(p + 6, 2)) + padded(number(p + 8, 2));
      } else {
        if (left < 4) break;
        // A request's length, in four-byte units, sits at bytes 2 and 3; zero selects the
        // BIG-REQUESTS form, with the length in the next four bytes.
        std::size_t units = number(p + 2, 2);
        if (units == 0) {  // BIG-REQUESTS: the length follows
          if (left < 8) break;
          units = number(p + 4, 4);
        }
        // At least four bytes are taken even when the length reads as zero, so the loop always
        // advances.
        size = std::max<std::size_t>(units * 4, 4);
      }
      if (left < size) break;
      at += size;
      if (setUp) ++counted;
      setUp = true;
    }
    // Only whole messages are dropped; a partial one stays until later reads complete it.
    unparsed.erase(0, at);
    return counted;
  }
};

}  // namespace

DelayingProxy::DelayingProxy(const std::string& serverDisplay, std::chrono::milliseconds delay)
    : delay_(delay) {
  // Takes N from a display name such as ":N" or "host:N.S" and relays to the local socket of
  // display N.
  const std::size_t colon = serverDisplay.rfind(':');
  if (colon == std::string::npos) return;
  std::string number = serverDisplay.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  serverPath_ = "/tmp/.X11-unix/X" + number;

  listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // After any failure here display_ stays empty and no thread starts.
  if (listen_ < 0 || pipe2(stop_, O_CLOEXEC) != 0) return;
  // Display N listens on TCP port 6000 + N.
  for (int n = kFirstDisplay; n <= kLastDisplay && display_.empty(); ++n) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(6000 + n));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // After a failed bind the same socket is tried on the next number; the first port that binds
    // and listens sets display_.
    if (bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        listen(listen_, 8) == 0) {
      display_ = "127.0.0.1:" + std::to_string(n);
    }
  }
  if (display_.empty()) return;
  thread_ = std::thread([this] { run(); });
}

DelayingProxy::~DelayingProxy() {
  if (thread_.joinable()) {
    const char byte = 0;
    (void)!write(stop_[1], &byte, 1);
    thread_.join();
  }
  for (const int fd : {listen_, stop_[0], stop_[1]}) {
    if (fd >= 0) close(fd);
  }
}

void DelayingProxy::run() {
  std::list<Link> links;
  char buffer[65536];
  for (;;) {
    const Clock::time_point now = Clock::now();
    // The poll set is rebuilt each turn: stop pipe, listening socket, then each link's client and
    // server sockets in list order. The loop below relies on that order when indexing revents.
    std::vector<pollfd> fds = {{stop_[0], POLLIN, 0}, {listen_, POLLIN, 0}};
    int timeout = -1;
    for (Link& link : links) {
      const bool released = !link.toClient.empty() && link.toClient.front().release <= now;
      // The client is polled for writing only once its front chunk is released, so held data does
      // not wake the loop.
      fds.push_back({link.client, static_cast<short>(POLLIN | (released ? POLLOUT : 0)), 0});
      fds.push_back(
          {link.server, static_cast<short>(POLLIN | (link.toServer.empty() ? 0 : POLLOUT)), 0});
      if (!link.toClient.empty() && !released) {
        // Rounding the wait up keeps poll from waking before the release time. With nothing held,
        // the timeout stays -1 and poll waits for input.
        const auto wait =
            std::chrono::ceil<std::chrono::milliseconds>(link.toClient.front().release - now);
        timeout = timeout < 0 ? static_cast<int>(wait.count())
                              : std::min(timeout, static_cast<int>(wait.count()));
      }
    }
    // A failed poll, such as one interrupted by a signal, just starts the turn again.
    if (poll(fds.data(), fds.size(), timeout) < 0) continue;
    if (fds[0].revents) return;
    if (fds[1].revents & POLLIN) {
      const int client = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      // Each client gets its own server connection; if that connection fails, the client is closed
      // at once.
      const int server = client >= 0 ? connectToServer(serverPath_) : -1;
      if (server < 0) {
        if (client >= 0) close(client);
      } else {
        setNonBlocking(client);
        const int on = 1;
        // Disables Nagle's algorithm so released replies go out at once instead of waiting to
        // merge with later ones.
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        links.emplace_back();
        links.back().client = client;
        links.back().server = server;
      }
    }

    std::size_t i = 2;
    for (Link& link : links) {
      if (i >= fds.size()) break;  // accepted in this turn: polled next turn
      const short fromClient = fds[i++].revents;
      const short fromServer = fds[i++].revents;
      if (fromClient & (POLLIN | POLLHUP | POLLERR)) {
        const ssize_t got = read(link.client, buffer, sizeof buffer);
        if (got > 0) {
          link.toServer.append(buffer, static_cast<std::size_t>(got));
          link.unparsed.append(buffer, static_cast<std::size_t>(got));
          requests_ += link.countRequests();
          fromClients_ += static_cast<std::uint64_t>(got);
        } else if (got == 0 || errno != EAGAIN) {
          link.done = true;
        }
      }
      if (fromServer & (POLLIN | POLLHUP | POLLERR)) {
        const ssize_t got = read(link.server, buffer, sizeof buffer);
        if (got > 0) {
          const Clock::time_point arrived = Clock::now();
          // With a 100 ms delay, a chunk at 0 ms opens a window ending at 100 ms, and a chunk at
          // 40 ms is also released at 100 ms. A chunk at 120 ms opens a new window ending at 220
          // ms and counts a second delay.
          if (!link.delayEnds || arrived >= *link.delayEnds) {
            link.delayEnds = arrived + delay_;
            ++delays_;
          }
          link.toClient.push_back({*link.delayEnds, std::string(buffer, got)});
          fromServer_ += static_cast<std::uint64_t>(got);
          held_ += static_cast<std::uint64_t>(got);
        } else if (got == 0 || errno != EAGAIN) {
          link.done = true;
        }
      }
      if (!link.toServer.empty()) {
        // Written without waiting for POLLOUT: the socket is non-blocking, and whatever part is
        // accepted is dropped from the queue, the rest retried next turn.
        const ssize_t sent = write(link.server, link.toServer.data(), link.toServer.size());
        if (sent > 0) link.toServer.erase(0, static_cast<std::size_t>(sent));
      }
      const Clock::time_point after = Clock::now();
      // Writes released chunks in order and stops at a partial or failed write, keeping the offset
      // in sentOfFront; held_ falls by every byte written.
      while (!link.toClient.empty() && link.toClient.front().release <= after) {
        Held& front = link.toClient.front();
        const ssize_t sent = write(link.client, front.bytes.data() + link.sentOfFront,
                                   front.bytes.size() - link.sentOfFront);
        if (sent <= 0) break;
        link.sentOfFront += static_cast<std::size_t>(sent);
        held_ -= static_cast<std::uint64_t>(sent);
        if (link.sentOfFront < front.bytes.size()) break;
        link.sentOfFront = 0;
        link.toClient.pop_front();
      }
    }
    links.remove_if([this](const Link& link) {
      if (!link.done) return false;
      // Keeps held_ equal to the unsent bytes of the links that remain. The full size of each
      // queued chunk is subtracted, then the front chunk's already-written bytes, subtracted when
      // sent, are added back. Removing the link closes both sockets, and its queued bytes are
      // never delivered.
      for (const Held& held : link.toClient) held_ -= held.bytes.size();
      held_ += link.sentOfFront;
      return true;
    });
  }
}

}  // namespace vantorix::x11::test
