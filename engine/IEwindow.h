#pragma once

#include <cstdint>
#include <string>

namespace vantorix {

// One surveyed browser window.
struct IEwindow {
  std::string Title;  // the title without the browser text, blanks trimmed
  std::int32_t hWnd = 0;
  std::int32_t TOp = 0;
  std::int32_t Left = 0;
  std::int32_t Height = 0;
  std::int32_t Width = 0;
};

}  // namespace vantorix
