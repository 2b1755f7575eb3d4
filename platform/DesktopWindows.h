#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vantorix {

using WindowHandle = std::int32_t;

// What a window's own program says of it besides its title: the role it
// gives the window (X11's WM_WINDOW_ROLE) and its class (the class part of
// WM_CLASS). Empty where the window says nothing or has gone.
struct WindowKind {
  std::string role;
  std::string className;
};

struct WindowRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

// The other programs' top-level windows, as the pop-up engine sees them.
class DesktopWindows {
 public:
  virtual ~DesktopWindows() = default;

  // Calls visit once for every top-level window, hidden and minimised ones
  // included, topmost first, before it returns. visit returns false to stop.
  // wantsRect tells, from a title as windowText gives it, whether the visit
  // will ask for that window's rectangle, so that a backend can read those
  // rectangles ahead, all at once. It is a hint: windowRect answers for any
  // window, only more slowly for one the hint left out.
  virtual void enumWindows(const std::function<bool(WindowHandle)>& visit,
                           const std::function<bool(std::string_view title)>& wantsRect) = 0;

  // The title as UTF-8; empty for a window without one or one that has gone.
  virtual std::string windowText(WindowHandle window) = 0;

  // The window's rectangle in screen pixels; nullopt when it cannot be read.
  virtual std::optional<WindowRect> windowRect(WindowHandle window) = 0;

  // Read for browser windows only, so that a browser's own word on which of
  // its windows are pop-ups can be heard.
  virtual WindowKind windowKind(WindowHandle window) = 0;

  // Asks the window to close, as its own close button would, and returns at
  // once without waiting for it to go; false when the request could not be
  // made (the window has gone, or offers no polite way to ask).
  virtual bool requestClose(WindowHandle window) = 0;

  // Shows one of the program's own windows above every ordinary window
  // without giving it the focus. False when the handle is unknown.
  virtual bool setTopmostNoActivate(WindowHandle ownWindow) = 0;
};

}  // namespace vantorix
