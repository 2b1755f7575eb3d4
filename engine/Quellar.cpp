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

void Quellar::markerUnloaded(frmKill& marker) {
  if (frmLastKill_ == &marker) frmLastKill_ = nullptr;
  // The marker is still on the call stack of its own handler.
  svc.toolkit.loop().post([this, alive = std::weak_ptr<bool>(alive_), gone = &marker] {
    if (alive.expired()) return;
    markers_.erase(std::remove_if(markers_.begin(), markers_.end(),
                                  [gone](const auto& held) { return held.get() == gone; }),
                   markers_.end());
  });
}

}  // namespace vantorix
