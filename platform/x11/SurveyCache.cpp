#include "platform/x11/SurveyCache.h"

#include <algorithm>

#include "platform/x11/WindowQueries.h"

namespace vantorix::x11 {
namespace {

// New windows read whole in the first batch of a survey, at most.
constexpr std::size_t kReadWhole = 64;

// What a batch asks about one window.
struct Ask {
  std::size_t index;
  std::optional<PendingProperty> netWmName;
  std::optional<PendingProperty> wmName;
  std::optional<RectQuery> rect;
  std::optional<ParentQuery> parent;  // of the outermost frame known
  std::optional<KindQuery> kind;

  void askRect(XcbConnection& connection, const KnownWindows& known, xcb_window_t window) {
    rect.emplace(connection, window);
    if (const auto frame = known.frameToAsk(window)) {
      parent.emplace(requestParent(connection, *frame));
    }
  }
  void askKind(XcbConnection& connection, const KnownWindows& known, xcb_window_t window) {
    if (!known.kind(window)) kind.emplace(connection, window);
  }
};

// Collects what was asked of one window into its entry; false when the
// window has gone.
bool collect(XcbConnection& connection, KnownWindows& known, xcb_window_t window, Ask& ask,
             SurveyCache::Entry& entry) {
  if (ask.netWmName) {
    const auto netWmName = ask.netWmName->get();
    const auto wmName = ask.wmName->get();
    // A window that has gone answers with an error, which costs the server
    // and us nothing more: dead ids in a manager's list fall out here, and
    // are not asked about again while it lists them.
    if (!netWmName || !wmName) return false;
    std::string title = titleFromNetWmName(netWmName.get());
    if (title.empty()) title = titleFromWmName(connection, wmName.get());
    known.remember(window, std::move(title));
    entry.title = known.title(window);
  }
  if (ask.rect) {
    const std::optional<WindowRect> rect = ask.rect->collect();
    const auto parent = ask.parent ? ask.parent->get() : nullptr;
    if (!rect) return false;
    entry.rectRead = true;
    entry.rect = rect;
    known.settleRect(connection, window, *rect, ask.rect->sequence(), parent.get());
  }
  if (ask.kind) {
    if (auto kind = ask.kind->collect()) known.rememberKind(window, std::move(*kind));
  }
  return true;
}

}  // namespace

SurveyCache::SurveyCache(XcbConnection& connection, const std::vector<xcb_window_t>& windows,
                         const std::function<bool(std::string_view title)>& wantsRect,
                         KnownWindows& known) {
  std::vector<Entry> entries(windows.size());
  std::vector<bool> present(windows.size(), false);
  const auto wants = [&wantsRect](const std::string& title) {
    return wantsRect && wantsRect(title);
  };

  // A few new windows are read whole at once, so that a tick after one waits
  // twice, not three times; many (the first survey, a session coming back)
  // only for their titles first, so that the rectangles and kinds of windows
  // no title wants are never asked.
  // The known windows are all among those listed (the caller keeps them so),
  // which spares a lookup of every window at every tick.
  const std::size_t unseen = windows.size() - std::min(windows.size(), known.count());
  const bool whole = unseen <= kReadWhole;

  std::vector<Ask> firsts;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const xcb_window_t window = windows[i];
    if (known.gone(window)) continue;
    Entry& entry = entries[i];
    if (const WindowRect* rect = known.rect(window)) {
      entry.rectRead = true;
      entry.rect = *rect;
    }
    if (const std::string* title = known.title(window)) {
      present[i] = true;
      entry.title = title;
      // The hint is asked only where its answer could cost a request.
      if ((entry.rectRead && known.kind(window)) || !wants(*title)) continue;
      Ask& ask = firsts.emplace_back(Ask{i, {}, {}, {}, {}, {}});
      if (!entry.rectRead) ask.askRect(connection, known, window);
      ask.askKind(connection, known, window);
      continue;
    }
    // Watched before it is read, so that any later change is told.
    const bool seen = known.watched(window);
    if (!seen) known.watch(connection, window);
    Ask& ask = firsts.emplace_back(Ask{
        i, requestNetWmName(connection, window), requestWmName(connection, window), {}, {}, {}});
    if (!seen && whole) {
      if (!entry.rectRead) ask.askRect(connection, known, window);
      ask.askKind(connection, known, window);
    }
  }
  if (firsts.empty()) {
    adopt(windows, present, entries);
    return;
  }
  connection.sendBatch();

  std::vector<Ask> followUps;
  for (Ask& first : firsts) {
    const std::size_t i = first.index;
    Entry& entry = entries[i];
    const bool titled = first.netWmName.has_value();
    present[i] = collect(connection, known, windows[i], first, entry);
    if (!present[i]) {
      known.markGone(windows[i]);
      continue;
    }
    if (titled && (!entry.rectRead || !known.kind(windows[i])) && wants(*entry.title)) {
      Ask& followUp = followUps.emplace_back(Ask{i, {}, {}, {}, {}, {}});
      if (!entry.rectRead) followUp.askRect(connection, known, windows[i]);
      followUp.askKind(connection, known, windows[i]);
    }
  }

  if (!followUps.empty()) {
    connection.sendBatch();
    for (Ask& followUp : followUps) {
      const std::size_t i = followUp.index;
      // Gone between the two batches: no longer on the desktop.
      present[i] = collect(connection, known, windows[i], followUp, entries[i]);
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
