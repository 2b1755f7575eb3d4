#include "platform/x11/SurveyCache.h"

#include "platform/x11/WindowQueries.h"

namespace vantorix::x11 {
namespace {

// What a batch asks about one window: its title, or the rectangle its title
// wants, or both.
struct Ask {
  std::size_t index;
  std::optional<PendingProperty> name;
  std::optional<RectQuery> rect;
};

}  // namespace

SurveyCache::SurveyCache(XcbConnection& connection, const std::vector<xcb_window_t>& windows,
                         const std::function<bool(std::string_view title)>& wantsRect,
                         KnownTitles& known) {
  std::vector<Entry> entries(windows.size());
  std::vector<bool> present(windows.size(), false);
  const auto wants = [&wantsRect](const std::string& title) {
    return wantsRect && wantsRect(title);
  };

  std::vector<Ask> firsts;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const xcb_window_t window = windows[i];
    if (known.gone(window)) continue;
    if (const std::string* title = known.title(window)) {
      present[i] = true;
      entries[i].title = *title;
      if (wants(*title)) {
        firsts.push_back(
            {i, std::nullopt, std::optional<RectQuery>(std::in_place, connection, window)});
      }
      continue;
    }
    // Watched before it is read, so that any later change is told.
    if (!known.watched(window)) known.watch(connection, window);
    firsts.push_back({i, requestNetWmName(connection, window), std::nullopt});
  }
  if (firsts.empty()) {
    adopt(windows, present, entries);
    return;
  }
  connection.sendBatch();

  // A window that has gone answers with an error, which costs the server and
  // us nothing more: dead ids in a manager's list fall out here, and are not
  // asked about again while it lists them.
  std::vector<Ask> followUps;
  for (Ask& first : firsts) {
    const std::size_t i = first.index;
    Entry& entry = entries[i];
    if (first.rect) {
      entry.rectRead = true;
      entry.rect = first.rect->collect();
      if (!entry.rect) {
        present[i] = false;
        known.markGone(windows[i]);
      }
      continue;
    }
    const auto reply = first.name->get();
    if (!reply) {
      known.markGone(windows[i]);
      continue;
    }
    present[i] = true;
    entry.title = titleFromNetWmName(reply.get());
    if (entry.title.empty()) {
      followUps.push_back({i, requestWmName(connection, windows[i]),
                           std::optional<RectQuery>(std::in_place, connection, windows[i])});
      continue;
    }
    known.remember(windows[i], entry.title);
    if (wants(entry.title)) {
      followUps.push_back(
          {i, std::nullopt, std::optional<RectQuery>(std::in_place, connection, windows[i])});
    }
  }

  if (!followUps.empty()) {
    connection.sendBatch();
    for (Ask& followUp : followUps) {
      const std::size_t i = followUp.index;
      Entry& entry = entries[i];
      if (followUp.name) {
        const auto reply = followUp.name->get();
        entry.title = titleFromWmName(connection, reply.get());
        if (reply)
          known.remember(windows[i], entry.title);
        else
          present[i] = false;
      }
      entry.rectRead = true;
      entry.rect = followUp.rect->collect();
      // Gone between the two batches: no longer on the desktop.
      if (!entry.rect) present[i] = false;
      if (!present[i]) known.markGone(windows[i]);
    }
  }
  adopt(windows, present, entries);
}

void SurveyCache::adopt(const std::vector<xcb_window_t>& windows, const std::vector<bool>& present,
                        std::vector<Entry>& entries) {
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
