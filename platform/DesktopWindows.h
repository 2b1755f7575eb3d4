#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vantorix {

using WindowHandle = std::int32_t;

struct WindowRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

inline constexpr std::uint32_t WM_CLOSE = 0x10;

// The other programs' top-level windows, as the pop-up engine sees them.
class DesktopWindows {
 public:
  virtual ~DesktopWindows() = default;

  // Calls visit once for every top-level window, hidden and minimised ones
  // included, topmost first, before it returns. visit returns false to stop.
  virtual void enumWindows(const std::function<bool(WindowHandle)>& visit) = 0;

  // The title as UTF-8; empty for a window without one or one that has gone.
  virtual std::string windowText(WindowHandle window) = 0;

  // The window's rectangle in screen pixels; nullopt when it cannot be read.
  virtual std::optional<WindowRect> windowRect(WindowHandle window) = 0;

  // Queues a message for the window and returns at once; false when the
  // request could not be delivered (the window has gone, say).
  virtual bool postMessage(WindowHandle window, std::uint32_t message, std::int32_t wParam,
                           std::int32_t lParam) = 0;

  // Shows one of the program's own windows above every ordinary window
  // without giving it the focus. False when the handle is unknown.
  virtual bool setTopmostNoActivate(WindowHandle ownWindow) = 0;
};

}  // namespace vantorix
