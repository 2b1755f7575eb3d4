#include "mainwindow/SettingsSave.h"

#include "engine/Engine.h"
#include "engine/SettingsTable.h"

namespace vantorix {

bool SaveSettings(Engine& app) {
  bool saved = true;
  for (const Setting& setting : settings::kAll) {
    if (setting.saved == nullptr) continue;
    if (!writeSetting(app.svc.settings, app.svc.appInfo, setting, setting.saved(app))) {
      saved = false;
    }
  }
  return saved;
}

}  // namespace vantorix
