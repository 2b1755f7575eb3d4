#pragma once

#include <string>
#include <string_view>

namespace vantorix {

// The text the windows of the named browser carry at the end of their
// titles ("- Chromium"), the browser named as the desktop names its default
// web browser: a desktop entry ("chromium.desktop",
// "org.mozilla.firefox.desktop") or a program, with or without its folder
// ("/usr/bin/firefox-esr"). designText for a browser the table does not
// know, for one whose windows carry no such text, and for "" (none known).
std::string browserTitleText(std::string_view defaultBrowser, const std::string& designText);

}  // namespace vantorix
