/*
 * Holds the main window, whose handlers it binds on construction, and the markers, keeping track
 * of the newest one. A marker is destroyed by a posted clean-up once its own handler has returned.
 */
#include "engine/Quellar.h"

#include <algorithm>

#include "engine/frmKill.h"
#include "mainwindow/BindHandlers.h"

namespace vantorix {

Quellar::Quellar(Services services) : svc(services), main(services.toolkit) {
  bindMainWindow(*this);
}

Quellar::~Quellar() = default;

frmKill& Quellar::newMarker() {
  markers_.push_back(std::make_unique<frmKill>(*this));
  frmKill& marker = *markers_.back();
  frmLastKill_ = &marker;
  marker.load();
  return marker;
}

bool Quellar::isOwnWindow(WindowHandle window) const {
  if (window == 0) return false;
  if (main.hWnd() == window) return true;
  return std::any_of(markers_.begin(), markers_.end(),
                     [window](const auto& marker) { return marker->hWnd() == window; });
}

void Quellar::markerUnloaded(frmKill& marker) {
  // Cleared at once, before the marker is destroyed, so frmLastKill_ never points at a destroyed
  // marker.
  if (frmLastKill_ == &marker) frmLastKill_ = nullptr;
  // The marker is still on the call stack of its own handler.
  svc.toolkit.loop().post([this, alive = std::weak_ptr<bool>(alive_), gone = &marker] {
    // A clean-up that runs after the program was destroyed finds alive_ gone and touches nothing.
    if (alive.expired()) return;
    markers_.erase(std::remove_if(markers_.begin(), markers_.end(),
                                  [gone](const auto& held) { return held.get() == gone; }),
                   markers_.end());
  });
}

}  // namespace vantorix
