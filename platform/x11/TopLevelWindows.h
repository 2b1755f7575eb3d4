#pragma once

#include <xcb/xcb.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/x11/XcbConnection.h"

namespace vantorix::x11 {

// Whether a window manager that follows EWMH runs now. The root names the
// manager's check window, which must name itself back: a root property left
// behind by a manager that has died points to a window that is gone. The
// check window verified last time is asked about in the same batch as the
// root, so a steady desktop costs no round trip of its own.
class WindowManagerCheck {
 public:
  struct Request {
    PendingProperty root;
    std::optional<PendingProperty> remembered;
  };

  // Queues the requests; they go out with the caller's batch.
  Request request(XcbConnection& connection) const;
  // Collects them. Costs one more round trip when the root names another
  // check window than last time.
  bool collect(XcbConnection& connection, Request& request);
  // Whether the last check found a manager running.
  bool foundOne() const { return verified_ != XCB_WINDOW_NONE; }

 private:
  xcb_window_t verified_ = XCB_WINDOW_NONE;
};

// The top-level windows of the desktop, topmost first. Under an EWMH window
// manager these are its clients in stacking order; without a window manager,
// every child of the root, unmapped ones included; under a reparenting
// manager without EWMH, the client window (the one carrying WM_STATE) inside
// each frame. Empty when the connection is broken.
//
// One round trip on a steady desktop: each read asks only for what the last
// one used (the manager's list, or the root's children), and pays one more
// round trip when the desktop has changed kind since. At most kMaxWindows
// windows, the topmost, are returned, so that a client posing as the window
// manager with a huge list of ids cannot make a survey endless; the first time
// a list is cut, it is said once on stderr.
class TopLevelWindows {
 public:
  static constexpr std::size_t kMaxWindows = 4096;

  std::vector<xcb_window_t> read(XcbConnection& connection, WindowManagerCheck& check);

 private:
  std::vector<xcb_window_t> capped(std::vector<xcb_window_t> topmostFirst, std::size_t listed);
  std::optional<std::vector<xcb_window_t>> managerList(XcbConnection& connection,
                                                       PendingProperty& first);

  bool fromTree_ = true;
  bool saidCut_ = false;
};

}  // namespace vantorix::x11
