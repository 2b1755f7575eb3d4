#pragma once

#include "engine/Services.h"
#include "platform/sim/HeadlessToolkit.h"
#include "platform/sim/MemoryFileSystem.h"
#include "platform/sim/ScriptedFileChooser.h"
#include "platform/sim/SimAppInfo.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimSound.h"
#include "storage/IniSettingsStore.h"

namespace vantorix::test {

// Everything the program runs on, simulated: a desktop of windows, time on a
// virtual clock, files and settings in memory, a scripted file dialog.
struct SimServices {
  // The services with another desktop in place of the simulated one.
  Services with(DesktopWindows& otherDesktop) {
    return Services{otherDesktop, sound, toolkit, files, settings, info, chooser};
  }
  Services services() { return with(desktop); }

  sim::VirtualClock clock;
  sim::SimDesktop desktop;
  sim::HeadlessToolkit toolkit{clock, desktop};
  sim::SimSound sound;
  sim::MemoryFileSystem files;
  sim::SimAppInfo info;
  IniSettingsStore settings{files, info.configHome()};
  sim::ScriptedFileChooser chooser;
};

}  // namespace vantorix::test
