/*
 * Owns the markers the engine creates, and destroys each one only after its own handler has
 * returned, through a posted clean-up.
 */
#include "engine/Engine.h"

#include <algorithm>

#include "engine/frmKill.h"

namespace vantorix {

Engine::Engine(Services services) : svc(services), main(services.toolkit) {
  vars.sBrowserText = main.txtTitre.text();
}

Engine::~Engine() = default;

frmKill& Engine::newMarker() {
  // The marker is held before load runs, so it already counts as one of the program's windows
  // while it loads.
  markers_.push_back(std::make_unique<frmKill>(*this));
  frmKill& marker = *markers_.back();
  marker.load();
  return marker;
}

bool Engine::isOwnWindow(WindowHandle window) const {
  if (window == 0) return false;
  if (main.hWnd() == window) return true;
  if (about && about->hWnd() == window) return true;
  return std::any_of(markers_.begin(), markers_.end(),
                     [window](const auto& marker) { return marker->hWnd() == window; });
}

void Engine::markerUnloaded(frmKill& marker) {
  // The marker is still on the call stack of its own handler.
  svc.toolkit.loop().post([this, alive = std::weak_ptr<bool>(alive_), gone = &marker] {
    // The engine was destroyed before the loop ran this clean-up: alive_ is gone, so this is never
    // touched.
    if (alive.expired()) return;
    markers_.erase(std::remove_if(markers_.begin(), markers_.end(),
                                  [gone](const auto& held) { return held.get() == gone; }),
                   markers_.end());
  });
}

}  // namespace vantorix
