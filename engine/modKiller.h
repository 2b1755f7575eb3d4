#pragma once

#include <cstdint>

#include "platform/DesktopWindows.h"

namespace vantorix {

class Engine;

// Replaces the current survey with the browser windows on the desktop now,
// topmost first. Never fails.
void FindIEwindows(Engine& app);

// Records one top-level window in the survey when its title holds the
// browser text; always 1, so that the
// enumeration goes on to the last window.
std::int32_t FindIEwindowsProc(Engine& app, WindowHandle hwnd, std::int32_t lParam);

}  // namespace vantorix
