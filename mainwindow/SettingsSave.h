#pragma once

namespace vantorix {

class Engine;

// Writes back every setting the program changes while it runs (the table's
// saved column), in the table's order. False when the store kept one of them
// not (said on stderr); the others are still written.
bool SaveSettings(Engine& app);

}  // namespace vantorix
