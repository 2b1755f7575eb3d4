/*
 * Writes back each setting that has a saved accessor.
 */
#include "mainwindow/SettingsSave.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/SettingsTable.h"

namespace vantorix {

bool SaveSettings(Engine& app) {
  bool saved = true;
  for (const Setting& setting : settings::kAll) {
    // A null saved accessor marks a setting not written back.
    if (setting.saved == nullptr) continue;
    if (!writeSetting(app.svc.settings, app.svc.appInfo, setting, setting.saved(app))) {
      saved = false;
    }
  }
  // One line on stderr, however many writes failed.
  if (!saved) std::fprintf(stderr, "Quellar: could not save the settings\n");
  return saved;
}

}  // namespace vantorix
