#pragma once

#include <string>

namespace vantorix {

// The program's own gunshot, as the bytes of a 16-bit mono wave file at
// 22050 Hz: full strength within a millisecond, a crack of noise over a
// darker body and a low thump, gone within 0.4 seconds. Always the same bytes.
std::string shotWaveFile();

}  // namespace vantorix
