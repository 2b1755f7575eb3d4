#pragma once

#include "platform/AppInfo.h"
#include "platform/DesktopWindows.h"
#include "platform/FileChooser.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"
#include "platform/Sound.h"
#include "platform/Toolkit.h"

namespace vantorix {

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

}  // namespace vantorix
