/*
 * Opens the display, walks to the screen that xcb_connect chose to find its root, and interns the
 * EWMH atoms plus four more in one round trip. open fails, returning nullptr with error set, on a
 * broken connection, a missing screen, or when the EWMH atoms or WM_STATE are missing. sendBatch
 * flushes the queue and counts each call as one round trip.
 */
#include "platform/x11/XcbConnection.h"

#include <array>
#include <cstring>

namespace vantorix::x11 {

std::unique_ptr<XcbConnection> XcbConnection::open(const char* displayName, std::string& error) {
  int screen = 0;
  xcb_connection_t* c = xcb_connect(displayName, &screen);
  // xcb_connect never returns nullptr; a failed connection must still be freed.
  std::unique_ptr<XcbConnection> connection(new XcbConnection(c, screen));
  if (connection->broken()) {
    const char* name = displayName ? displayName : std::getenv("DISPLAY");
    error = std::string("cannot open the X display ") + (name ? name : "(DISPLAY is not set)");
    return nullptr;
  }

  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  // The screen number that xcb_connect reports is reached by stepping through the setup's screens.
  for (int i = 0; i < screen && screens.rem; ++i) xcb_screen_next(&screens);
  if (!screens.rem) {
    error = "the X display has no screen " + std::to_string(screen);
    return nullptr;
  }
  connection->root_ = screens.data->root;

  // The EWMH atoms and our own go out together: one round trip.
  xcb_intern_atom_cookie_t* ewmhCookies = xcb_ewmh_init_atoms(c, &connection->ewmh_);
  const std::array<const char*, 4> names = {"WM_DELETE_WINDOW", "WM_STATE", "COMPOUND_TEXT",
                                            "WM_WINDOW_ROLE"};
  std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
  for (std::size_t i = 0; i < names.size(); ++i) {
    cookies[i] = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
  }
  connection->sendBatch();
  xcb_generic_error_t* ewmhError = nullptr;
  // ewmhReady_ guards the wipe in the destructor, which runs only after the EWMH replies succeed.
  connection->ewmhReady_ =
      xcb_ewmh_init_atoms_replies(&connection->ewmh_, ewmhCookies, &ewmhError) != 0;
  std::free(ewmhError);
  std::array<xcb_atom_t*, names.size()> targets = {
      &connection->WM_DELETE_WINDOW, &connection->WM_STATE, &connection->COMPOUND_TEXT,
      &connection->WM_WINDOW_ROLE};
  for (std::size_t i = 0; i < names.size(); ++i) {
    // An atom that was not interned stays XCB_ATOM_NONE; only WM_STATE is required below.
    if (auto atom = reply<xcb_intern_atom_reply>(c, cookies[i])) *targets[i] = atom->atom;
  }
  if (!connection->ewmhReady_ || connection->WM_STATE == XCB_ATOM_NONE) {
    error = "cannot intern the window-manager atoms of the X display";
    return nullptr;
  }
  return connection;
}

XcbConnection::XcbConnection(xcb_connection_t* c, int screen) : c_(c), screen_(screen) {}

XcbConnection::~XcbConnection() {
  if (ewmhReady_) xcb_ewmh_connection_wipe(&ewmh_);
  xcb_disconnect(c_);
}

void XcbConnection::sendBatch() {
  xcb_flush(c_);
  // Counted even when nothing was queued.
  ++roundTrips_;
}

}  // namespace vantorix::x11
