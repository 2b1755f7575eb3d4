#pragma once

#include <cstdint>
#include <string>

namespace vantorix {

// The key of a window in the survey and in the table of marked windows.
inline std::string handleKey(std::int32_t hWnd) {
  return std::to_string(hWnd) + "hwnd";
}

// The key of a window size in the kill table: width, "-", height.
inline std::string sizeKey(std::int32_t width, std::int32_t height) {
  return std::to_string(width) + "-" + std::to_string(height);
}

}  // namespace vantorix
