#pragma once

#include <functional>
#include <string>

#include "platform/IconImage.h"

namespace vantorix {

// The main window's hosted tray-icon control, as the rest of the program
// drives it. Events arrive on the user-interface thread; buttons are 1 left,
// 2 right.
class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  // nullptr removes the picture.
  virtual void setIcon(const IconImage* icon) = 0;
  virtual void setVisible(bool visible) = 0;
  virtual void setToolTip(const std::string& text) = 0;
  // Whether the user can reach the program through this icon now: false when
  // the desktop has no tray to show it in.
  virtual bool reachable() const { return true; }

  std::function<void(int button)> onMouseDown;
  std::function<void(int button)> onMouseUp;
  std::function<void()> onDblClick;
};

// Stands in when no tray control could be created: the program runs on.
class NoTrayIcon final : public TrayIcon {
 public:
  void setIcon(const IconImage*) override {}
  void setVisible(bool) override {}
  void setToolTip(const std::string&) override {}
  bool reachable() const override { return false; }
};

}  // namespace vantorix
