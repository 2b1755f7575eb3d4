#pragma once

#include <xcb/xcb.h>

#include <string>

// Qt's own connection to the X server, for the few hints Qt has no word for.
namespace vantorix::qt {

// nullptr on any platform but X11 (Qt's offscreen one in the tests).
xcb_connection_t* qtConnection();
// XCB_ATOM_NONE when the server does not answer.
xcb_atom_t internAtom(xcb_connection_t* connection, const std::string& name);

}  // namespace vantorix::qt
