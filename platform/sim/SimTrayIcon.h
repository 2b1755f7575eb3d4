/*
 * Records what the program set on its tray icon so a test can inspect it, and reports the tray as
 * reachable or not as the test chooses.
 */
#pragma once

#include <string>

#include "platform/TrayIcon.h"

namespace vantorix::sim {

class SimTrayIcon final : public TrayIcon {
 public:
  void setIcon(const IconImage* picture) override { hasIcon = picture != nullptr; }
  void setVisible(bool value) override { visible = value; }
  void setToolTip(const std::string& text) override {
    toolTip = text;
    ++toolTipSets;
  }
  bool reachable() const override { return trayShown; }
  bool hasIcon = false;
  // False: a desktop without a tray.
  bool trayShown = true;
  bool visible = false;
  std::string toolTip;
  int toolTipSets = 0;
};

}  // namespace vantorix::sim
