#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/DesktopWindows.h"

namespace vantorix::sim {

struct SimWindow {
  WindowHandle handle = 0;
  std::string title;
  WindowRect rect;
  WindowKind kind;
  bool visible = true;
  bool minimised = false;
  // A window that stays open when asked to close.
  bool ignoresClose = false;
  // Reading its rectangle fails, as for a window closing mid-survey.
  bool rectFails = false;
  bool topmost = false;
  // One of the program's own windows.
  bool own = false;
  bool activated = false;
  // Times the program brought it to the front with the focus.
  int activations = 0;
};

struct CloseRequest {
  WindowHandle window;
  bool delivered;  // the window was there to receive it
};

// A desktop of top-level windows held in stacking order. Close requests are
// recorded; a window that accepts one is gone at once.
class SimDesktop final : public DesktopWindows {
 public:
  // Opens a window above every ordinary window (below topmost ones).
  WindowHandle open(std::string title, int left, int top, int width, int height,
                    std::optional<WindowHandle> handle = std::nullopt);
  WindowHandle openOwn(std::string title, WindowRect rect, bool visible);
  bool close(WindowHandle window);
  SimWindow* find(WindowHandle window);
  // Handles topmost first.
  std::vector<WindowHandle> stacking() const;
  std::size_t count() const { return windows_.size(); }

  const std::vector<CloseRequest>& closeRequests() const { return closeRequests_; }
  std::vector<CloseRequest> closeRequestsTo(WindowHandle window) const;

  // Runs just after a window's title was read: a test may close windows here.
  std::function<void(WindowHandle)> onTitleRead;

  // Every rectangle is as cheap as any other here: the hint is not used.
  void enumWindows(const std::function<bool(WindowHandle)>& visit,
                   const std::function<bool(std::string_view title)>& wantsRect) override;
  std::string windowText(WindowHandle window) override;
  std::optional<WindowRect> windowRect(WindowHandle window) override;
  WindowKind windowKind(WindowHandle window) override;
  bool requestClose(WindowHandle window) override;
  bool setTopmostNoActivate(WindowHandle ownWindow) override;

 private:
  using Stack = std::list<SimWindow>;
  Stack::iterator firstOrdinary();
  WindowHandle insert(SimWindow window, std::optional<WindowHandle> handle);

  Stack windows_;
  std::unordered_map<WindowHandle, Stack::iterator> byHandle_;
  std::vector<CloseRequest> closeRequests_;
  WindowHandle nextHandle_ = 0x400001;
};

}  // namespace vantorix::sim
