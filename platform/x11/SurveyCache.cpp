#include "platform/x11/SurveyCache.h"

#include "platform/x11/WindowQueries.h"

namespace vantorix::x11 {
namespace {

// What the second batch asks about one window.
struct FollowUp {
  std::size_t index;
  std::optional<PendingProperty> wmName;
  std::optional<RectQuery> rect;
};

}  // namespace

SurveyCache::SurveyCache(XcbConnection& connection, const std::vector<xcb_window_t>& windows,
                         const std::function<bool(std::string_view title)>& wantsRect) {
  std::vector<PendingProperty> names;
  names.reserve(windows.size());
  for (const xcb_window_t window : windows) names.push_back(requestNetWmName(connection, window));
  connection.sendBatch();

  // A window that has gone answers with an error, which costs the server and
  // us nothing more: dead ids in a manager's list fall out here.
  std::vector<Entry> entries(windows.size());
  std::vector<bool> present(windows.size(), false);
  std::vector<FollowUp> followUps;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const auto reply = names[i].get();
    if (!reply) continue;
    present[i] = true;
    entries[i].title = titleFromNetWmName(reply.get());
    if (entries[i].title.empty()) {
      followUps.push_back({i, requestWmName(connection, windows[i]),
                           std::optional<RectQuery>(std::in_place, connection, windows[i])});
    } else if (wantsRect && wantsRect(entries[i].title)) {
      followUps.push_back(
          {i, std::nullopt, std::optional<RectQuery>(std::in_place, connection, windows[i])});
    }
  }

  if (!followUps.empty()) {
    connection.sendBatch();
    for (FollowUp& followUp : followUps) {
      Entry& entry = entries[followUp.index];
      if (followUp.wmName) {
        const auto reply = followUp.wmName->get();
        if (!reply) present[followUp.index] = false;
        entry.title = titleFromWmName(connection, reply.get());
      }
      entry.rectRead = true;
      entry.rect = followUp.rect->collect();
      // Gone between the two batches: no longer on the desktop.
      if (!entry.rect) present[followUp.index] = false;
    }
  }

  present_.reserve(windows.size());
  entries_.reserve(windows.size());
  for (std::size_t i = 0; i < windows.size(); ++i) {
    // A list with an id twice in it is visited once.
    if (present[i] && entries_.emplace(windows[i], std::move(entries[i])).second) {
      present_.push_back(windows[i]);
    }
  }
}

const SurveyCache::Entry* SurveyCache::find(xcb_window_t window) const {
  const auto found = entries_.find(window);
  return found == entries_.end() ? nullptr : &found->second;
}

}  // namespace vantorix::x11
