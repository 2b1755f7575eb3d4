/*
 * Keeps a simulated desktop as a list of windows, front topmost, plus a map from handle to list
 * node. Each opening goes through insert, which places the window below any topmost ones; queries
 * go through find, and close requests are logged before they act.
 */
#include "platform/sim/SimDesktop.h"

namespace vantorix::sim {

WindowHandle SimDesktop::open(std::string title, int left, int top, int width, int height,
                              std::optional<WindowHandle> handle) {
  SimWindow window;
  window.title = std::move(title);
  // Saturated, so that a test can ask for any corner and size.
  const auto edge = [](std::int64_t from, std::int64_t extent) {
    const std::int64_t sum = from + extent;
    return static_cast<std::int32_t>(sum < INT32_MIN ? INT32_MIN
                                                     : (sum > INT32_MAX ? INT32_MAX : sum));
  };
  window.rect = WindowRect{left, top, edge(left, width), edge(top, height)};
  return insert(std::move(window), handle);
}

WindowHandle SimDesktop::openOwn(std::string title, WindowRect rect, bool visible) {
  SimWindow window;
  window.title = std::move(title);
  window.rect = rect;
  window.visible = visible;
  window.own = true;
  return insert(std::move(window), std::nullopt);
}

WindowHandle SimDesktop::insert(SimWindow window, std::optional<WindowHandle> handle) {
  // A handle given by the test is used as it is, so a test can reuse one.
  window.handle = handle.value_or(nextHandle_++);
  const WindowHandle h = window.handle;
  // Reusing a live handle replaces that window: the old node leaves both list and map before the
  // new one goes in.
  if (byHandle_.count(h)) close(h);
  // List iterators stay valid across other inserts and erases, so the map can keep them.
  byHandle_[h] = windows_.insert(firstOrdinary(), std::move(window));
  return h;
}

SimDesktop::Stack::iterator SimDesktop::firstOrdinary() {
  auto it = windows_.begin();
  while (it != windows_.end() && it->topmost) ++it;
  return it;
}

bool SimDesktop::close(WindowHandle window) {
  const auto found = byHandle_.find(window);
  if (found == byHandle_.end()) return false;
  windows_.erase(found->second);
  byHandle_.erase(found);
  return true;
}

SimWindow* SimDesktop::find(WindowHandle window) {
  const auto found = byHandle_.find(window);
  return found == byHandle_.end() ? nullptr : &*found->second;
}

std::vector<WindowHandle> SimDesktop::stacking() const {
  std::vector<WindowHandle> handles;
  handles.reserve(windows_.size());
  for (const SimWindow& window : windows_) handles.push_back(window.handle);
  return handles;
}

std::vector<CloseRequest> SimDesktop::closeRequestsTo(WindowHandle window) const {
  std::vector<CloseRequest> found;
  for (const CloseRequest& request : closeRequests_) {
    if (request.window == window) found.push_back(request);
  }
  return found;
}

void SimDesktop::enumWindows(const std::function<bool(WindowHandle)>& visit,
                             const std::function<bool(std::string_view)>&) {
  // Windows may open or close while the caller works on one.
  for (WindowHandle handle : stacking()) {
    if (!visit(handle)) break;
  }
}

std::string SimDesktop::windowText(WindowHandle window) {
  const SimWindow* found = find(window);
  // The title is copied before the hook runs, so a hook that closes this window still leaves the
  // result intact.
  std::string title = found ? found->title : std::string();
  if (onTitleRead) onTitleRead(window);
  return title;
}

WindowKind SimDesktop::windowKind(WindowHandle window) {
  const SimWindow* w = find(window);
  return w ? w->kind : WindowKind{};
}

std::optional<WindowRect> SimDesktop::windowRect(WindowHandle window) {
  const SimWindow* found = find(window);
  if (!found || found->rectFails) return std::nullopt;
  return found->rect;
}

bool SimDesktop::requestClose(WindowHandle window) {
  SimWindow* found = find(window);
  // Logged even for an unknown handle, with delivered false.
  closeRequests_.push_back(CloseRequest{window, found != nullptr});
  if (!found) return false;
  if (!found->ignoresClose) close(window);
  return true;
}

bool SimDesktop::setTopmostNoActivate(WindowHandle ownWindow) {
  const auto found = byHandle_.find(ownWindow);
  if (found == byHandle_.end() || !found->second->own) return false;
  // The window is moved out before its node is erased, then reinserted at the list's front with
  // its map entry repointed; only own windows qualify.
  SimWindow window = std::move(*found->second);
  windows_.erase(found->second);
  window.topmost = true;
  window.visible = true;
  found->second = windows_.insert(windows_.begin(), std::move(window));
  return true;
}

}  // namespace vantorix::sim
