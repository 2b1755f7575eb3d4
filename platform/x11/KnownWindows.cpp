#include "platform/x11/KnownWindows.h"

#include <algorithm>
#include <unordered_set>

namespace vantorix::x11 {
namespace {

// Reparenting managers put a client at most a few frames deep; a deeper
// nest has its rectangle read at every survey instead of kept.
constexpr std::size_t kMaxFrames = 8;

void select(XcbConnection& connection, xcb_window_t window, std::uint32_t mask) {
  // Unchecked: a window gone by then answers BadWindow among the events,
  // where it is freed. Discarding a checked request costs a walk of every
  // request still unanswered, which made the first survey of many windows
  // quadratic.
  xcb_change_window_attributes(connection.get(), window, XCB_CW_EVENT_MASK, &mask);
}

}  // namespace

void KnownWindows::take(XcbConnection& connection, const xcb_generic_event_t* event) {
  // The top bit marks an event sent by another client (a manager's synthetic
  // ConfigureNotify): the same news.
  switch (event->response_type & 0x7F) {
    case XCB_DESTROY_NOTIFY: {
      const xcb_window_t window =
          reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
      // Its id may come back at once as another client's window, listed in
      // the same place: that one is new to us.
      forget(window);
      if (const auto frame = frames_.find(window); frame != frames_.end()) {
        const std::vector<xcb_window_t> inside = frame->second;
        for (const xcb_window_t client : inside) dropFrames(client, known_[client]);
        frames_.erase(window);
      }
      break;
    }
    case XCB_PROPERTY_NOTIFY: {
      const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
      const auto found = known_.find(change->window);
      if (found == known_.end()) break;
      if (change->atom == connection.ewmh()._NET_WM_NAME || change->atom == XCB_ATOM_WM_NAME) {
        found->second.title.reset();
      } else if (change->atom == connection.WM_WINDOW_ROLE || change->atom == XCB_ATOM_WM_CLASS) {
        found->second.kind.reset();
      }
      break;
    }
    case XCB_CONFIGURE_NOTIFY:
      staleRect(reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window,
                event->full_sequence);
      break;
    case XCB_GRAVITY_NOTIFY:
      staleRect(reinterpret_cast<const xcb_gravity_notify_event_t*>(event)->window,
                event->full_sequence);
      break;
    case XCB_REPARENT_NOTIFY: {
      const xcb_window_t window =
          reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window;
      if (const auto found = known_.find(window); found != known_.end()) {
        dropFrames(window, found->second);
      }
      if (const auto frame = frames_.find(window); frame != frames_.end()) {
        const std::vector<xcb_window_t> inside = frame->second;
        for (const xcb_window_t client : inside) dropFrames(client, known_[client]);
      }
      break;
    }
    default:
      break;
  }
}

void KnownWindows::staleRect(xcb_window_t window, std::uint32_t eventSequence) {
  const auto stale = [eventSequence](Known& entry) {
    if (entry.rect && causedAfter(eventSequence, entry.rectSequence)) entry.rect.reset();
  };
  if (const auto found = known_.find(window); found != known_.end()) stale(found->second);
  if (const auto frame = frames_.find(window); frame != frames_.end()) {
    for (const xcb_window_t client : frame->second) {
      if (const auto found = known_.find(client); found != known_.end()) stale(found->second);
    }
  }
}

void KnownWindows::dropFrames(xcb_window_t window, Known& entry) {
  for (const xcb_window_t frame : entry.frames) {
    const auto found = frames_.find(frame);
    if (found == frames_.end()) continue;
    std::erase(found->second, window);
    // Still selected on the server: its events name a window we ignore.
    if (found->second.empty()) frames_.erase(found);
  }
  entry.frames.clear();
  entry.framesComplete = false;
  entry.rect.reset();
}

void KnownWindows::forget(xcb_window_t window) {
  const auto found = known_.find(window);
  if (found == known_.end()) return;
  dropFrames(window, found->second);
  known_.erase(found);
}

void KnownWindows::keepOnly(const std::vector<xcb_window_t>& listed) {
  if (known_.empty()) return;
  const std::unordered_set<xcb_window_t> kept(listed.begin(), listed.end());
  std::vector<xcb_window_t> dropped;
  for (const auto& [window, entry] : known_) {
    if (!kept.contains(window)) dropped.push_back(window);
  }
  for (const xcb_window_t window : dropped) forget(window);
}

const KnownWindows::Known* KnownWindows::known(xcb_window_t window) const {
  const auto found = known_.find(window);
  return found == known_.end() ? nullptr : &found->second;
}

const std::string* KnownWindows::title(xcb_window_t window) const {
  const Known* entry = known(window);
  return entry && entry->title ? &*entry->title : nullptr;
}

const WindowKind* KnownWindows::kind(xcb_window_t window) const {
  const Known* entry = known(window);
  return entry && entry->kind ? &*entry->kind : nullptr;
}

const WindowRect* KnownWindows::rect(xcb_window_t window) const {
  const Known* entry = known(window);
  return entry && entry->rect ? &*entry->rect : nullptr;
}

bool KnownWindows::gone(xcb_window_t window) const {
  const Known* entry = known(window);
  return entry && entry->gone;
}

bool KnownWindows::watched(xcb_window_t window) const {
  return known(window) != nullptr;
}

void KnownWindows::watch(XcbConnection& connection, xcb_window_t window) {
  select(connection, window, XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
  known_.try_emplace(window);
}

void KnownWindows::remember(xcb_window_t window, std::string title) {
  known_[window].title = std::move(title);
}

void KnownWindows::rememberKind(xcb_window_t window, WindowKind kind) {
  if (const auto found = known_.find(window); found != known_.end() && !found->second.gone) {
    found->second.kind = std::move(kind);
  }
}

void KnownWindows::markGone(xcb_window_t window) {
  Known& entry = known_[window];
  dropFrames(window, entry);
  entry.gone = true;
  entry.title.reset();
  entry.kind.reset();
}

std::optional<xcb_window_t> KnownWindows::frameToAsk(xcb_window_t window) const {
  const Known* entry = known(window);
  if (!entry || entry->gone || entry->framesComplete) return std::nullopt;
  return entry->frames.empty() ? window : entry->frames.back();
}

void KnownWindows::settleRect(XcbConnection& connection, xcb_window_t window,
                              const WindowRect& rect, std::uint32_t sequence,
                              const xcb_query_tree_reply_t* tree) {
  const auto found = known_.find(window);
  if (found == known_.end() || found->second.gone) return;
  Known& entry = found->second;
  const auto keep = [&] {
    entry.rect = rect;
    entry.rectSequence = sequence;
  };
  if (entry.framesComplete) return keep();
  if (!tree) return;
  // Every frame asked about so far was watched before this read: once the
  // outermost one sits on the root, any later change of any of them is told.
  if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) {
    entry.framesComplete = true;
    return keep();
  }
  if (entry.frames.size() >= kMaxFrames) return;
  auto [frame, added] = frames_.try_emplace(tree->parent);
  if (added) select(connection, tree->parent, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
  frame->second.push_back(window);
  entry.frames.push_back(tree->parent);
}

}  // namespace vantorix::x11
