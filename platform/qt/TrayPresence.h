#pragma once

#include <memory>

#include "platform/TrayIcon.h"

namespace vantorix::qt {

// A tray icon that is reachable only while the desktop shows a system tray
// (a bare window manager, or a session without a tray extension, has none):
// the icon itself is drawn by inner, whose events pass through unchanged.
class TrayPresence final : public TrayIcon {
 public:
  explicit TrayPresence(std::unique_ptr<TrayIcon> inner);

  void setIcon(const IconImage* icon) override { inner_->setIcon(icon); }
  void setVisible(bool visible) override { inner_->setVisible(visible); }
  void setToolTip(const std::string& text) override { inner_->setToolTip(text); }
  bool reachable() const override;

 private:
  std::unique_ptr<TrayIcon> inner_;
};

// Whether the desktop shows a system tray now.
bool systemTrayShown();

}  // namespace vantorix::qt
