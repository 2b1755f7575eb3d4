#pragma once

#include <xcb/xcb.h>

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
    PendingProperty remembered;
  };

  // Queues the requests; they go out with the caller's batch.
  Request request(XcbConnection& connection) const;
  // Collects them. Costs one more round trip when the root names another
  // check window than last time.
  bool collect(XcbConnection& connection, Request& request);

 private:
  xcb_window_t verified_ = XCB_WINDOW_NONE;
};

// The top-level windows of the desktop, topmost first, in a fixed number of
// round trips whatever their count. Under an EWMH window manager these are
// its clients in stacking order; without a window manager, every child of the
// root, unmapped ones included; under a reparenting manager without EWMH, the
// client window (the one carrying WM_STATE) inside each frame. Empty when the
// connection is broken.
std::vector<xcb_window_t> topLevelWindows(XcbConnection& connection, WindowManagerCheck& check);

}  // namespace vantorix::x11
