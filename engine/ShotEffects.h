#pragma once

#include <optional>

#include "platform/DesktopWindows.h"

namespace vantorix {

class Engine;

// Asks the window to close, then learns its size from the latest survey: the
// size key into colKill and, when the key was new, "<size> <title>" at the end
// of the kill list. No handle, or a window the survey has not seen: nothing
// is learned.
void ShootAndLearnSize(Engine& app, std::optional<WindowHandle> handle);

// Plays the shot sound from sWavFile unless the silencer is checked.
void SndPlay(Engine& app);

// Counts a hit and shows the count in the hits label and the tray tooltip.
// At the largest count it changes nothing.
void AddKill(Engine& app);

}  // namespace vantorix
