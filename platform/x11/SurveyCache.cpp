#include "platform/x11/SurveyCache.h"

#include "platform/x11/WindowQueries.h"

namespace vantorix::x11 {

SurveyCache::SurveyCache(XcbConnection& connection, const std::vector<xcb_window_t>& windows) {
  std::vector<TitleQuery> titles;
  std::vector<RectQuery> rects;
  titles.reserve(windows.size());
  rects.reserve(windows.size());
  for (const xcb_window_t window : windows) {
    titles.emplace_back(connection, window);
    rects.emplace_back(connection, window);
  }
  connection.sendBatch();
  entries_.reserve(windows.size());
  for (std::size_t i = 0; i < windows.size(); ++i) {
    Entry entry{titles[i].collect(connection), rects[i].collect()};
    entries_.emplace(windows[i], std::move(entry));
  }
}

const SurveyCache::Entry* SurveyCache::find(xcb_window_t window) const {
  const auto found = entries_.find(window);
  return found == entries_.end() ? nullptr : &found->second;
}

}  // namespace vantorix::x11
