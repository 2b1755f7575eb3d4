#include "trayctl/Rnd.h"

#include <cstdint>

namespace kestrine {
namespace {

// A linear congruential generator over 24 bits, started from a fixed state.
std::uint32_t state = 0x50000;

}  // namespace

float Rnd() {
  state = (state * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  return static_cast<float>(state) / 16777216.0f;
}

}  // namespace kestrine
