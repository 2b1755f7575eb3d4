#pragma once

#include <xcb/xcb.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DesktopWindows.h"
#include "platform/x11/XcbConnection.h"

namespace vantorix::x11 {

// The titles and rectangles of a list of windows, read in one round trip and
// kept for the one survey that asked for them: a title read from here is never
// older than that survey.
class SurveyCache {
 public:
  struct Entry {
    std::string title;
    std::optional<WindowRect> rect;  // nullopt: the window had gone
  };

  SurveyCache(XcbConnection& connection, const std::vector<xcb_window_t>& windows);

  // nullptr for a window that was not in the list.
  const Entry* find(xcb_window_t window) const;

 private:
  std::unordered_map<xcb_window_t, Entry> entries_;
};

}  // namespace vantorix::x11
