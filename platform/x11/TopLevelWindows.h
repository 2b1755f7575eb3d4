#pragma once

#include <xcb/xcb.h>

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/x11/XcbConnection.h"

namespace vantorix::x11 {

// Whether a window manager that follows EWMH runs now. The root names the
// manager's check window, which must name itself back: a root property left
// behind by a manager that has died points to a window that is gone. The
// answer is kept until an event tells that it may have changed: the root's
// property changed, or the check window changed or was destroyed (it is
// watched from before its check). A steady desktop costs no request.
class WindowManagerCheck {
 public:
  struct Request {
    PendingProperty root;
  };

  // Queues the root's question when the last answer may be out of date;
  // nullopt when it is not. The root must be watched (XcbDesktop does it
  // first of all).
  std::optional<Request> request(XcbConnection& connection) const;
  // Collects it; whether a manager runs. Costs one more round trip when the
  // root names another check window than the one verified.
  bool collect(XcbConnection& connection, std::optional<Request>& request);
  // Whether the last check found a manager running.
  bool foundOne() const { return verified_ != XCB_WINDOW_NONE; }
  // Whether the answer may be out of date.
  bool stale() const { return stale_; }
  void take(XcbConnection& connection, const xcb_generic_event_t* event);

 private:
  xcb_window_t verified_ = XCB_WINDOW_NONE;
  xcb_window_t watched_ = XCB_WINDOW_NONE;
  bool stale_ = true;
  std::uint32_t asked_ = 0;  // the request of the last check
};

// The top-level windows of the desktop, topmost first. Under an EWMH window
// manager these are its clients in stacking order; without a window manager,
// every child of the root, unmapped ones included; under a reparenting
// manager without EWMH, the client window (the one carrying WM_STATE) inside
// each frame. Empty when the connection is broken.
//
// The list is kept until an event tells that it may have changed: under an
// EWMH manager a change of its stacking list, without one a window created,
// destroyed, reparented or restacked among the root's children; either way,
// a manager starting or stopping. A steady desktop costs no request; a
// changed one the list alone (one round trip), and one or two more when the
// desktop changed kind. The exception is a reparenting manager without a
// stacking list: nothing tells when a client inside a frame gets its
// WM_STATE, so that list is read at every call. At most kMaxWindows windows,
// the topmost, are returned, so that a client posing as the window manager
// with a huge list of ids cannot make a survey endless; the first time a list
// is cut, it is said once on stderr.
class TopLevelWindows {
 public:
  static constexpr std::size_t kMaxWindows = 4096;

  // The list, read again only when needed; changed tells whether it differs
  // from the last one returned. Valid until the next call.
  const std::vector<xcb_window_t>& read(XcbConnection& connection, WindowManagerCheck& check,
                                        bool& changed);
  // Reads one event of the root's.
  void take(XcbConnection& connection, const xcb_generic_event_t* event);

 private:
  std::vector<xcb_window_t> fresh(XcbConnection& connection, WindowManagerCheck& check);
  std::vector<xcb_window_t> capped(std::vector<xcb_window_t> topmostFirst, std::size_t listed);
  std::optional<std::vector<xcb_window_t>> managerList(XcbConnection& connection,
                                                       PendingProperty& first);
  // Whether a child of the root now lies directly on another than before.
  bool restacked(xcb_window_t window, xcb_window_t below);

  std::vector<xcb_window_t> list_;
  bool first_ = true;
  bool fromTree_ = true;
  bool framed_ = false;
  bool dirty_ = true;
  bool cut_ = false;
  bool saidCut_ = false;
  std::uint32_t asked_ = 0;  // the request of the list kept
  // Where each window of list_ is, built at the first restack to check.
  std::unordered_map<xcb_window_t, std::size_t> position_;
};

}  // namespace vantorix::x11
