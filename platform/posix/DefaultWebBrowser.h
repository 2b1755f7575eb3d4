#pragma once

#include <string>

namespace vantorix::posix {

// The user's default web browser, found as the desktop's own tools find it:
// the handler of x-scheme-handler/http in the [Default Applications] of the
// mimeapps.list files (the user's before the system's, in the XDG order),
// else the program the x-www-browser alternative leads to. A desktop entry
// ("chromium.desktop") or a program path; "" when none is known.
std::string findDefaultWebBrowser(const std::string& configHome, const std::string& dataHome);

// The first http handler a mimeapps.list text names; "" when it names none.
std::string httpHandlerIn(const std::string& mimeappsList);

}  // namespace vantorix::posix
