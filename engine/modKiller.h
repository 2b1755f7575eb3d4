#pragma once

#include <cstdint>

#include "platform/DesktopWindows.h"

namespace vantorix {

class Quellar;

// Replaces the current survey with the browser windows on the desktop now,
// topmost first. Never fails.
void FindIEwindows(Quellar& app);

// Judges one top-level window for the survey; always 1, so that the
// enumeration goes on to the last window.
std::int32_t FindIEwindowsProc(Quellar& app, WindowHandle hwnd, std::int32_t lParam);

}  // namespace vantorix
