#pragma once

#include <string>

namespace vantorix {

// The main window's hosted tray-icon control, as far as the rest of the
// program drives it.
class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  virtual void setToolTip(const std::string& text) = 0;
};

// Stands in when no tray control could be created: the program runs on.
class NoTrayIcon final : public TrayIcon {
 public:
  void setToolTip(const std::string&) override {}
};

}  // namespace vantorix
