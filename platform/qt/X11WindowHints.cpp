/*
 * Writes window-manager properties directly through Qt's xcb connection, and does nothing when
 * qtConnection gives none. keepOutOfTaskbar merges the skip-taskbar and skip-pager states into the
 * window's existing _NET_WM_STATE list, and showEmptyTitle writes zero-length title properties.
 * Each flushes so the requests reach the server at once.
 */
#include "platform/qt/X11WindowHints.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/qt/QtXcb.h"

namespace vantorix::qt {

void keepOutOfTaskbar(QWidget& window) {
  xcb_connection_t* connection = qtConnection();
  if (!connection) return;
  const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
  const xcb_atom_t skips[] = {internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                              internAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
  // Either skip atom may still be NONE on its own; those are filtered out below.
  if (state == XCB_ATOM_NONE) return;
  const auto id = static_cast<xcb_window_t>(window.winId());

  // Longs of _NET_WM_STATE read: far more states than any manager defines.
  constexpr std::uint32_t kStateLongs = 64;
  // The reply is allocated by xcb and released with free. A failed request leaves it null, and
  // then only the skip states are written.
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(
          connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, kStateLongs),
          nullptr),
      &std::free);
  std::vector<xcb_atom_t> atoms;
  if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The value length is counted in bytes, so dividing by 4 gives the number of 32-bit atoms.
    atoms.assign(values, values + xcb_get_property_value_length(reply.get()) / 4);
  }
  for (const xcb_atom_t skip : skips) {
    // Checking for duplicates leaves one entry of each state even when the call is repeated.
    if (skip != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), skip) == atoms.end()) {
      atoms.push_back(skip);
    }
  }
  // REPLACE with the merged list keeps every state that was already set.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(atoms.size()), atoms.data());
  xcb_flush(connection);
}

void showEmptyTitle(QWidget& window) {
  xcb_connection_t* connection = qtConnection();
  if (!connection) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t utf8 = internAtom(connection, "UTF8_STRING");
  // Both the UTF-8 names and the older STRING names below are emptied, so neither still holds the
  // program's name.
  for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"}) {
    const xcb_atom_t atom = internAtom(connection, name);
    if (atom != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE) {
      xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom, utf8, 8, 0, nullptr);
    }
  }
  for (const xcb_atom_t atom : {XCB_ATOM_WM_NAME, XCB_ATOM_WM_ICON_NAME}) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom, XCB_ATOM_STRING, 8, 0,
                        nullptr);
  }
  xcb_flush(connection);
}

}  // namespace vantorix::qt
