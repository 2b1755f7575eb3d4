#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <type_traits>

namespace vantorix::x11 {

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};

// A reply of libxcb, freed with free() as the library asks.
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// Collects the reply to a request sent earlier, blocking until it is in. An X
// error (a window that has gone, say) and a broken connection both give
// nullptr; the error itself is freed here, so no error ever reaches the event
// queue or the terminal.
template <auto replyFunction, typename Cookie>
auto reply(xcb_connection_t* c, Cookie cookie) {
  xcb_generic_error_t* error = nullptr;
  auto* r = replyFunction(c, cookie, &error);
  std::free(error);
  return Reply<std::remove_pointer_t<decltype(r)>>(r);
}

// The cookie and reply types of one of libxcb's reply functions.
template <typename F>
struct ReplyTraits;
template <typename R, typename C>
struct ReplyTraits<R* (*)(xcb_connection_t*, C, xcb_generic_error_t**)> {
  using Cookie = C;
  using Type = R;
};

// A request sent or queued whose reply has not been collected yet. Dropping
// it uncollected tells libxcb to throw the reply (or error) away on arrival.
template <auto replyFunction>
class Pending {
  using Traits = ReplyTraits<decltype(replyFunction)>;

 public:
  Pending(xcb_connection_t* c, typename Traits::Cookie cookie) : c_(c), cookie_(cookie) {}
  Pending(Pending&& other) noexcept : c_(other.c_), cookie_(other.cookie_) { other.c_ = nullptr; }
  Pending(const Pending&) = delete;
  Pending& operator=(const Pending&) = delete;
  Pending& operator=(Pending&&) = delete;
  ~Pending() {
    if (c_) xcb_discard_reply(c_, cookie_.sequence);
  }

  // The request's number on the connection, as events quote it.
  std::uint32_t sequence() const { return cookie_.sequence; }

  // Blocks for the reply; nullptr as reply() says, and on a second call.
  Reply<typename Traits::Type> get() {
    xcb_connection_t* c = c_;
    c_ = nullptr;
    if (!c) return nullptr;
    return reply<replyFunction>(c, cookie_);
  }

 private:
  xcb_connection_t* c_;
  typename Traits::Cookie cookie_;
};

using PendingProperty = Pending<xcb_get_property_reply>;

// Forgets a checked request that has no reply, with any error it may cause.
inline void discard(xcb_connection_t* c, xcb_void_cookie_t cookie) {
  xcb_discard_reply(c, cookie.sequence);
}

// Whether an event was caused after the request numbered asked was carried
// out: the server stamps each event with the last request of ours it had
// done, so an older event is already in that request's reply. Sequence
// numbers wrap, hence the signed difference.
inline bool causedAfter(std::uint32_t eventSequence, std::uint32_t asked) {
  return static_cast<std::int32_t>(eventSequence - asked) >= 0;
}

// Property values of one reply as a typed view; empty when the reply is
// missing or not of the expected format.
template <typename T>
std::span<const T> propertyValues(const xcb_get_property_reply_t* r) {
  if (!r || r->format != sizeof(T) * 8) return {};
  const int bytes = xcb_get_property_value_length(r);
  if (bytes <= 0) return {};
  return {static_cast<const T*>(xcb_get_property_value(r)),
          static_cast<std::size_t>(bytes) / sizeof(T)};
}

// One connection to an X display, with the atoms the desktop services use.
class XcbConnection {
 public:
  // Connects to displayName (nullptr: $DISPLAY). nullptr with error set when
  // no display can be opened or its atoms cannot be had.
  static std::unique_ptr<XcbConnection> open(const char* displayName, std::string& error);
  ~XcbConnection();
  XcbConnection(const XcbConnection&) = delete;
  XcbConnection& operator=(const XcbConnection&) = delete;

  xcb_connection_t* get() const { return c_; }
  xcb_window_t root() const { return root_; }
  int screenNumber() const { return screen_; }
  xcb_ewmh_connection_t& ewmh() { return ewmh_; }

  // The server went away or the stream broke: every request is lost from
  // then on and every reply is nullptr.
  bool broken() const { return xcb_connection_has_error(c_) != 0; }

  // Sends the requests queued so far; the caller then collects their replies.
  // Each call counts as one round trip.
  void sendBatch();
  std::uint64_t roundTrips() const { return roundTrips_; }

  xcb_atom_t WM_DELETE_WINDOW = XCB_ATOM_NONE;
  xcb_atom_t WM_STATE = XCB_ATOM_NONE;
  xcb_atom_t COMPOUND_TEXT = XCB_ATOM_NONE;
  xcb_atom_t WM_WINDOW_ROLE = XCB_ATOM_NONE;

 private:
  XcbConnection(xcb_connection_t* c, int screen);

  xcb_connection_t* c_;
  int screen_;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  xcb_ewmh_connection_t ewmh_{};
  bool ewmhReady_ = false;
  std::uint64_t roundTrips_ = 0;
};

}  // namespace vantorix::x11
