#include "platform/x11/KnownTitles.h"

#include <cstdlib>
#include <unordered_set>

namespace vantorix::x11 {

void KnownTitles::takeEvents(XcbConnection& connection) {
  const xcb_atom_t netWmName = connection.ewmh()._NET_WM_NAME;
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection.get())) {
    // The top bit marks an event sent by another client: the same news.
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_DESTROY_NOTIFY) {
      // Its id may come back at once as another client's window, listed in
      // the same place: that one is new to us.
      known_.erase(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
    } else if (type == XCB_PROPERTY_NOTIFY) {
      const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
      if (change->atom == netWmName || change->atom == XCB_ATOM_WM_NAME) {
        const auto found = known_.find(change->window);
        if (found != known_.end()) {
          found->second.fresh = false;
          found->second.title.clear();
        }
      }
    }
    std::free(event);
  }
}

void KnownTitles::keepOnly(const std::vector<xcb_window_t>& listed) {
  if (known_.empty()) return;
  const std::unordered_set<xcb_window_t> kept(listed.begin(), listed.end());
  std::erase_if(known_, [&kept](const auto& entry) { return !kept.contains(entry.first); });
}

const KnownTitles::Known* KnownTitles::known(xcb_window_t window) const {
  const auto found = known_.find(window);
  return found == known_.end() ? nullptr : &found->second;
}

const std::string* KnownTitles::title(xcb_window_t window) const {
  const Known* entry = known(window);
  return entry && entry->fresh ? &entry->title : nullptr;
}

bool KnownTitles::gone(xcb_window_t window) const {
  const Known* entry = known(window);
  return entry && entry->gone;
}

bool KnownTitles::watched(xcb_window_t window) const {
  return known(window) != nullptr;
}

void KnownTitles::watch(XcbConnection& connection, xcb_window_t window) {
  // Its destruction too, which tells no property change.
  const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  // Unchecked: a window gone by then answers BadWindow among the events,
  // where takeEvents frees it. Discarding a checked request costs a walk of
  // every request still unanswered, which made the first survey of many
  // windows quadratic.
  xcb_change_window_attributes(connection.get(), window, XCB_CW_EVENT_MASK, &mask);
  known_.try_emplace(window);
}

void KnownTitles::remember(xcb_window_t window, std::string title) {
  Known& entry = known_[window];
  entry.fresh = true;
  entry.title = std::move(title);
}

void KnownTitles::markGone(xcb_window_t window) {
  Known& entry = known_[window];
  entry.gone = true;
  entry.fresh = false;
  entry.title.clear();
}

}  // namespace vantorix::x11
