#include "trayctl/ControlWindow.h"

#include <map>

namespace kestrine {
namespace {

std::map<std::uint32_t, WindowProcedure*>& windows() {
  static std::map<std::uint32_t, WindowProcedure*> table;
  return table;
}

// Handles start well away from 0 and small numbers so that a stale or
// made-up handle is unlikely to name a live window.
std::uint32_t nextHandle = 0x00010000;

}  // namespace

ControlWindow::ControlWindow(WindowProcedure procedure)
    : hWnd_(nextHandle += 2), procedure_(std::move(procedure)) {
  windows()[hWnd_] = &procedure_;
}

ControlWindow::~ControlWindow() {
  windows().erase(hWnd_);
}

bool SendMessage(std::uint32_t hWnd, std::uint32_t message, std::uint32_t wParam,
                 std::int32_t lParam, std::int32_t* result) {
  const auto found = windows().find(hWnd);
  if (found == windows().end()) return false;
  const std::int32_t answer = (*found->second)(message, wParam, lParam);
  if (result != nullptr) *result = answer;
  return true;
}

std::size_t openWindows() {
  return windows().size();
}

}  // namespace kestrine
