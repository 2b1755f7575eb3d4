#pragma once

#include <xcb/xcb.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/DesktopWindows.h"
#include "platform/x11/KnownWindows.h"
#include "platform/x11/XcbConnection.h"

namespace vantorix::x11 {

// The titles of a list of windows, and the rectangles of those the caller
// wants, for one survey, served from what the known windows keep and read
// only where that is stale. Two round trips at most whatever the number of
// windows, and none when nothing is stale:
//  - one batch with, for a window never seen, its title properties and,
//    when at most 64 windows are new, everything else a survey may want of
//    it (rectangle and parent, role and class), since whether its rectangle
//    is wanted is not known before its title; for a renamed window both
//    titles; for a window whose title wants a rectangle that is stale, the
//    rectangle (and its frame's parent while the frames around it are not
//    all known) and, when not known, its kind;
//  - only if some title just read wants a rectangle or kind not yet read
//    (many new windows at once: the first survey), one more batch with those.
// The selections of frames found along the way are queued: the caller
// flushes them.
class SurveyCache {
 public:
  struct Entry {
    const std::string* title = nullptr;  // kept by the known windows
    bool rectRead = false;               // whether a rectangle is known
    std::optional<WindowRect> rect;      // when it is
  };

  // Every window known must be among windows (KnownWindows::keepOnly).
  SurveyCache(XcbConnection& connection, const std::vector<xcb_window_t>& windows,
              const std::function<bool(std::string_view title)>& wantsRect, KnownWindows& known);

  // The windows that were still there when asked about, in the order given.
  const std::vector<xcb_window_t>& windows() const { return present_; }
  // nullptr for a window that is not among them. Cheapest when asked about
  // the windows in their order, as a survey's visit does. Valid while the
  // known windows take no event.
  const Entry* find(xcb_window_t window) const;

 private:
  // Keeps the windows found present, with their entries.
  void adopt(const std::vector<xcb_window_t>& windows, const std::vector<bool>& present,
             std::vector<Entry>& entries);

  std::vector<xcb_window_t> present_;
  std::vector<Entry> entries_;  // beside present_
  // Where the last lookup was found, and an index built at the first lookup
  // out of order.
  mutable std::size_t cursor_ = 0;
  mutable std::unordered_map<xcb_window_t, std::size_t> index_;
};

}  // namespace vantorix::x11
