#pragma once

#include <cstdint>
#include <functional>

// The windows of the library's controls: handles that the shell's callback
// messages are delivered to. The handles live in this library only; no X
// window stands behind them.
namespace kestrine {

using WindowProcedure =
    std::function<std::int32_t(std::uint32_t message, std::uint32_t wParam, std::int32_t lParam)>;

// One window, registered for as long as the object lives.
class ControlWindow {
 public:
  explicit ControlWindow(WindowProcedure procedure);
  ~ControlWindow();
  ControlWindow(const ControlWindow&) = delete;
  ControlWindow& operator=(const ControlWindow&) = delete;

  // Non-zero, never reused within the process.
  std::uint32_t hWnd() const { return hWnd_; }

 private:
  std::uint32_t hWnd_;
  WindowProcedure procedure_;
};

// Runs the window's procedure now, on the calling thread. False when no window
// has that handle. The procedure may destroy its own window; nothing of it is
// touched after it returns.
bool SendMessage(std::uint32_t hWnd, std::uint32_t message, std::uint32_t wParam,
                 std::int32_t lParam, std::int32_t* result = nullptr);

// How many windows are open (the library may not be unloaded while any is).
std::size_t openWindows();

}  // namespace kestrine
