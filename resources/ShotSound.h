#pragma once

#include <string>

namespace vantorix {

// The program's own gunshot, as the bytes of a 16-bit mono wave file: a crack
// of noise over a low thump, fading in about half a second. Always the same
// bytes.
std::string shotWaveFile();

}  // namespace vantorix
