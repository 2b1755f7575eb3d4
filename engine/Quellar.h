#pragma once

#include <memory>
#include <vector>

#include "engine/ProgramState.h"
#include "mainwindow/frmQuellar.h"
#include "platform/AppInfo.h"
#include "platform/DesktopWindows.h"
#include "platform/FileChooser.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"
#include "platform/Sound.h"
#include "platform/Toolkit.h"

namespace vantorix {

class frmKill;

// The platform services the program's logic runs on.
struct Services {
  DesktopWindows& desktop;
  Sound& sound;
  Toolkit& toolkit;
  FileSystem& files;
  SettingsStore& settings;
  AppInfo& appInfo;
  FileChooser& chooser;
};

// The running program: its services, its program-wide state, its main window
// and the countdown markers alive. Everything is owned here and handed to the
// handlers that need it.
class Quellar {
 public:
  explicit Quellar(Services services);
  ~Quellar();
  Quellar(const Quellar&) = delete;
  Quellar& operator=(const Quellar&) = delete;

  Services svc;
  ProgramState vars;
  frmQuellar main;

  // Creates and loads a new marker; it lives until it unloads itself.
  frmKill& newMarker();
  // Called by a marker that has unloaded: it is destroyed once the handler
  // that unloaded it has returned.
  void markerUnloaded(frmKill& marker);
  const std::vector<std::unique_ptr<frmKill>>& markers() const { return markers_; }
  // True for a window of this program: the main window or a marker.
  bool isOwnWindow(WindowHandle window) const;
  // The marker created most recently, while it is alive.
  frmKill* frmLastKill() const { return frmLastKill_; }

 private:
  std::vector<std::unique_ptr<frmKill>> markers_;
  frmKill* frmLastKill_ = nullptr;
  // Lets a posted clean-up see that the program is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vantorix
