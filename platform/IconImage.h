#pragma once

#include <cstdint>
#include <vector>

namespace vantorix {

// A picture as pixels, 0xAARRGGBB row by row from the top left.
struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};

}  // namespace vantorix
