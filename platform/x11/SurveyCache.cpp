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
    if (!present[i]) continue;
    present_.push_back(windows[i]);
    entries_.push_back(std::move(entries[i]));
  }
}

const SurveyCache::Entry* SurveyCache::find(xcb_window_t window) const {
  for (const std::size_t at : {cursor_, cursor_ + 1}) {
    if (at < present_.size() && present_[at] == window) {
      cursor_ = at;
      return &entries_[at];
    }
  }
  if (index_.empty()) {
    index_.reserve(present_.size());
    for (std::size_t i = 0; i < present_.size(); ++i) index_.emplace(present_[i], i);
  }
  const auto found = index_.find(window);
  if (found == index_.end()) return nullptr;
  cursor_ = found->second;
  return &entries_[found->second];
}

}  // namespace vantorix::x11
