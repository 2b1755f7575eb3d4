#include "platform/x11/XcbDesktop.h"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/x11/KnownWindows.h"
#include "platform/x11/SigpipeShield.h"
#include "platform/x11/SurveyCache.h"
#include "platform/x11/TopLevelWindows.h"
#include "platform/x11/WindowQueries.h"
#include "platform/x11/XcbConnection.h"

namespace vantorix::x11 {
namespace {

// X ids have their top three bits clear, so every window is a positive handle.
bool isWindowId(WindowHandle window) {
  return window > 0;
}

xcb_window_t idOf(WindowHandle window) {
  return static_cast<xcb_window_t>(window);
}

bool holds(std::span<const std::uint32_t> atoms, xcb_atom_t atom) {
  return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

std::span<const std::uint32_t> atomsIn(const xcb_get_property_reply_t* r) {
  if (!r || r->type != XCB_ATOM_ATOM) return {};
  return propertyValues<std::uint32_t>(r);
}

}  // namespace

XcbDesktop::Opened XcbDesktop::open(const char* displayName) {
  const SigpipeShield shield;
  std::string error;
  std::unique_ptr<XcbConnection> connection = XcbConnection::open(displayName, error);
  if (!connection) return {nullptr, error};
  return {std::unique_ptr<XcbDesktop>(new XcbDesktop(std::move(connection))), {}};
}

XcbDesktop::XcbDesktop(std::unique_ptr<XcbConnection> connection)
    : connection_(std::move(connection)),
      managerCheck_(std::make_unique<WindowManagerCheck>()),
      topLevels_(std::make_unique<TopLevelWindows>()),
      known_(std::make_unique<KnownWindows>()) {
  // Before anything is read of the desktop, so that every later change of
  // its window list or of the manager's check is told.
  const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_->get(), connection_->root(), XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection_->get());
}

XcbDesktop::~XcbDesktop() = default;

std::uint64_t XcbDesktop::roundTrips() const {
  return connection_->roundTrips();
}

bool XcbDesktop::connected() const {
  return !connection_->broken();
}

void XcbDesktop::takeEvents() {
  // A visit's batch points into what the events change.
  if (survey_) return;
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_->get())) {
    const Reply<xcb_generic_event_t> taken(event);
    // Errors nobody waits for (a watched window gone before its selection)
    // come here too, and are freed with the rest.
    if (event->response_type == 0) continue;
    managerCheck_->take(*connection_, event);
    topLevels_->take(*connection_, event);
    known_->take(*connection_, event);
  }
}

void XcbDesktop::enumWindows(const std::function<bool(WindowHandle)>& visit,
                             const std::function<bool(std::string_view title)>& wantsRect) {
  std::optional<SurveyCache> cache;
  {
    const SigpipeShield shield;
    takeEvents();
    const std::uint64_t before = connection_->roundTrips();
    bool changed = false;
    const std::vector<xcb_window_t>& windows =
        topLevels_->read(*connection_, *managerCheck_, changed);
    // The server sends an event before the replies to later requests: once
    // the list is in, every rename made before it was read is in too.
    if (connection_->roundTrips() != before) takeEvents();
    if (changed) known_->keepOnly(windows);
    if (!windows.empty()) cache.emplace(*connection_, windows, wantsRect, *known_);
    // The frames found are watched from now on, whatever the visit does.
    xcb_flush(connection_->get());
    if (!cache) return;
  }

  // A visit that enumerates again gets its own batch, and ours back after.
  struct Serve {
    const SurveyCache*& slot;
    const SurveyCache* outer;
    ~Serve() { slot = outer; }
  } serve{survey_, std::exchange(survey_, &*cache)};

  // A window that closed before its batch was read is no longer on the desktop.
  for (const xcb_window_t window : cache->windows()) {
    if (!visit(static_cast<WindowHandle>(window))) break;
  }
}

std::string XcbDesktop::windowText(WindowHandle window) {
  if (!isWindowId(window)) return {};
  if (survey_) {
    if (const SurveyCache::Entry* entry = survey_->find(idOf(window))) return *entry->title;
  }
  if (connection_->broken()) return {};
  const SigpipeShield shield;
  takeEvents();
  TitleQuery query(*connection_, idOf(window));
  connection_->sendBatch();
  return query.collect(*connection_);
}

std::optional<WindowRect> XcbDesktop::windowRect(WindowHandle window) {
  if (!isWindowId(window)) return std::nullopt;
  if (survey_) {
    const SurveyCache::Entry* entry = survey_->find(idOf(window));
    if (entry && entry->rectRead) return entry->rect;
  }
  if (connection_->broken()) return std::nullopt;
  const SigpipeShield shield;
  takeEvents();
  RectQuery query(*connection_, idOf(window));
  connection_->sendBatch();
  return query.collect();
}

WindowKind XcbDesktop::windowKind(WindowHandle window) {
  if (!isWindowId(window)) return {};
  // No event is taken here: reading the socket at every call would cost more
  // than the kinds themselves, and the last survey took them.
  if (const WindowKind* kind = known_->kind(idOf(window))) return *kind;
  if (connection_->broken()) return {};
  const SigpipeShield shield;
  takeEvents();
  KindQuery query(*connection_, idOf(window));
  connection_->sendBatch();
  std::optional<WindowKind> kind = query.collect();
  if (!kind) return {};
  known_->rememberKind(idOf(window), *kind);
  return std::move(*kind);
}

bool XcbDesktop::requestClose(WindowHandle window) {
  if (!isWindowId(window) || connection_->broken()) return false;
  const SigpipeShield shield;
  takeEvents();
  xcb_connection_t* c = connection_->get();
  const xcb_atom_t wmProtocols = connection_->ewmh().WM_PROTOCOLS;
  PendingProperty protocols(
      c, xcb_get_property(c, 0, idOf(window), wmProtocols, XCB_ATOM_ATOM, 0, 64));
  connection_->sendBatch();
  const auto listed = protocols.get();
  // _NET_CLOSE_WINDOW is no way round this: some managers answer it by killing
  // a client that does not list WM_DELETE_WINDOW, and a browser's pop-up shares
  // its client with every other window of the browser.
  if (!holds(atomsIn(listed.get()), connection_->WM_DELETE_WINDOW)) return false;

  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = idOf(window);
  event.type = wmProtocols;
  event.data.data32[0] = connection_->WM_DELETE_WINDOW;
  event.data.data32[1] = XCB_CURRENT_TIME;
  discard(c, xcb_send_event_checked(c, 0, idOf(window), XCB_EVENT_MASK_NO_EVENT,
                                    reinterpret_cast<const char*>(&event)));
  xcb_flush(c);
  return true;
}

bool XcbDesktop::setTopmostNoActivate(WindowHandle ownWindow) {
  if (!isWindowId(ownWindow) || connection_->broken()) return false;
  const SigpipeShield shield;
  takeEvents();
  xcb_connection_t* c = connection_->get();
  xcb_ewmh_connection_t& ewmh = connection_->ewmh();
  const xcb_window_t window = idOf(ownWindow);

  Pending<xcb_get_window_attributes_reply> attributes(c, xcb_get_window_attributes(c, window));
  PendingProperty state(c,
                        xcb_get_property(c, 0, window, ewmh._NET_WM_STATE, XCB_ATOM_ATOM, 0, 64));
  std::optional<WindowManagerCheck::Request> manager = managerCheck_->request(*connection_);
  connection_->sendBatch();
  const auto known = attributes.get();
  if (!known) return false;
  const bool ewmhManager = managerCheck_->collect(*connection_, manager);

  // A window not yet mapped (or not yet managed) takes the state from the
  // property when the manager maps it; a managed one only from a request.
  if (known->map_state != XCB_MAP_STATE_VIEWABLE) {
    const auto current = state.get();
    std::vector<xcb_atom_t> atoms;
    for (const std::uint32_t atom : atomsIn(current.get())) atoms.push_back(atom);
    if (!holds(atoms, ewmh._NET_WM_STATE_ABOVE)) {
      atoms.push_back(ewmh._NET_WM_STATE_ABOVE);
      discard(c, xcb_change_property_checked(
                     c, XCB_PROP_MODE_REPLACE, window, ewmh._NET_WM_STATE, XCB_ATOM_ATOM, 32,
                     static_cast<std::uint32_t>(atoms.size()), atoms.data()));
    }
  }
  if (ewmhManager) {
    const int screen = connection_->screenNumber();
    xcb_ewmh_request_change_wm_state(&ewmh, screen, window, XCB_EWMH_WM_STATE_ADD,
                                     ewmh._NET_WM_STATE_ABOVE, XCB_ATOM_NONE,
                                     XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
    // Raised as a pager would ask: a manager may refuse or turn into an
    // activation an application's own raise request.
    xcb_ewmh_request_restack_window(&ewmh, screen, window, XCB_WINDOW_NONE, XCB_STACK_MODE_ABOVE);
  } else {
    // Nothing keeps a window above later ones without a manager: each call
    // raises it again.
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    discard(c, xcb_configure_window_checked(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above));
  }
  xcb_flush(c);
  return true;
}

}  // namespace vantorix::x11
