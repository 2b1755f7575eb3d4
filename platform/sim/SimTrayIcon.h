#pragma once

#include <string>

#include "platform/TrayIcon.h"

namespace vantorix::sim {

class SimTrayIcon final : public TrayIcon {
 public:
  void setToolTip(const std::string& text) override {
    toolTip = text;
    ++toolTipSets;
  }
  std::string toolTip;
  int toolTipSets = 0;
};

}  // namespace vantorix::sim
