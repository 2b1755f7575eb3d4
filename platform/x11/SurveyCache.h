#pragma once

#include <xcb/xcb.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/DesktopWindows.h"
#include "platform/x11/KnownTitles.h"
#include "platform/x11/XcbConnection.h"

namespace vantorix::x11 {

// The titles of a list of windows, and the rectangles of those the caller
// wants, for one survey: a title served from here is never older than the
// events taken into the known titles before it. Only the titles not known,
// or changed since, are read. Two round trips at most whatever the number of
// windows: every _NET_WM_NAME to read, with the rectangles that the known
// titles want; then, only if there is any, one batch with WM_NAME where
// _NET_WM_NAME was empty and the rectangle where a title just read wants one.
// A window whose title is only known from WM_NAME has its rectangle read with
// it, since whether it is wanted is not known before.
class SurveyCache {
 public:
  struct Entry {
    std::string title;
    bool rectRead = false;           // whether the batch read the rectangle
    std::optional<WindowRect> rect;  // when it did
  };

  SurveyCache(XcbConnection& connection, const std::vector<xcb_window_t>& windows,
              const std::function<bool(std::string_view title)>& wantsRect, KnownTitles& known);

  // The windows that were still there when asked about, in the order given.
  const std::vector<xcb_window_t>& windows() const { return present_; }
  // nullptr for a window that is not among them. Cheapest when asked about
  // the windows in their order, as a survey's visit does.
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
