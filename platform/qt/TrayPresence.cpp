/*
 * Relays the inner tray icon's mouse events to this object's handlers, and counts it reachable
 * only while a system tray is shown.
 */
#include "platform/qt/TrayPresence.h"

#include <QSystemTrayIcon>

namespace vantorix::qt {

TrayPresence::TrayPresence(std::unique_ptr<TrayIcon> inner) : inner_(std::move(inner)) {
  // The program binds its handlers to this object, after construction.
  inner_->onMouseDown = [this](int button) {
    if (onMouseDown) onMouseDown(button);
  };
  inner_->onMouseUp = [this](int button) {
    if (onMouseUp) onMouseUp(button);
  };
  inner_->onDblClick = [this] {
    if (onDblClick) onDblClick();
  };
}

bool TrayPresence::reachable() const {
  return inner_->reachable() && systemTrayShown();
}

bool systemTrayShown() {
  return QSystemTrayIcon::isSystemTrayAvailable();
}

}  // namespace vantorix::qt
