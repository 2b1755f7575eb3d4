#pragma once

namespace vantorix {

class Engine;

// Writes both lists and the saved settings, as the shut-down does; each
// failure is said on stderr. False when something could not be saved.
bool SaveLearned(Engine& app);

}  // namespace vantorix
