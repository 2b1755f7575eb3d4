#pragma once

#include "platform/DesktopWindows.h"

namespace vantorix {

// True for a window its browser calls one of its normal windows (tabs,
// address bar: the user's own), which is never a pop-up whatever its size.
// Only browsers that tell the two kinds apart are heard; for the others
// every window is judged by its title and size alone.
bool isNormalBrowserWindow(const WindowKind& kind);

}  // namespace vantorix
