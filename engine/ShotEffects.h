#pragma once

namespace vantorix {

class Engine;

// Plays the shot sound from sWavFile unless the silencer is checked.
void SndPlay(Engine& app);

// Counts a hit and shows the count in the hits label and the tray tooltip.
// At the largest count it changes nothing.
void AddKill(Engine& app);

}  // namespace vantorix
