/*
 * Reaches the X server through the connection Qt already holds, and turns an atom's name into its
 * atom with one blocking round trip.
 */
#include "platform/qt/QtXcb.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace vantorix::qt {

xcb_connection_t* qtConnection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* connection, const std::string& name) {
  const auto cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str());
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  // A failed request gives no reply, so the caller sees XCB_ATOM_NONE.
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace vantorix::qt
