#pragma once

#include <xcb/xcb.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/x11/XcbConnection.h"

namespace vantorix::x11 {

// The titles the surveys have read, kept from one survey to the next so that
// a title that has not changed is not asked again. Each window is watched for
// property changes and its destruction from the batch that first reads its
// title (the selection is the connection's own and disturbs nobody else's),
// so a rename shows as a PropertyNotify on this connection, and a window
// destroyed as a DestroyNotify, read by takeEvents before the next use.
class KnownTitles {
 public:
  // Reads every event queued on the connection without waiting: a change of
  // a title property makes that title stale, a window destroyed is
  // forgotten; anything else (errors nobody waits for, other properties,
  // moves) is freed.
  void takeEvents(XcbConnection& connection);
  // Forgets every window not in the list: a window that left it is no longer
  // watched for, and its id may come back as another window's.
  void keepOnly(const std::vector<xcb_window_t>& listed);

  // The title read earlier, still current; nullptr when it must be read.
  const std::string* title(xcb_window_t window) const;
  // Whether the window was found gone while it stays listed: a manager's
  // stale or hostile list then costs nothing more. An id found dead at
  // first sight stays so until it leaves the list (no event can tell of
  // its reuse); one watched while alive is forgotten on its destruction.
  bool gone(xcb_window_t window) const;
  // Whether the window is already watched for changes.
  bool watched(xcb_window_t window) const;

  // Queues the selection of property changes on the window.
  void watch(XcbConnection& connection, xcb_window_t window);
  void remember(xcb_window_t window, std::string title);
  void markGone(xcb_window_t window);

 private:
  struct Known {
    bool fresh = false;
    bool gone = false;
    std::string title;  // when fresh
  };
  const Known* known(xcb_window_t window) const;

  std::unordered_map<xcb_window_t, Known> known_;
};

}  // namespace vantorix::x11
