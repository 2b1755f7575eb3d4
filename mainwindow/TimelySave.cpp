/*
 * Saves lists, then settings; both are attempted even when the first fails.
 */
#include "mainwindow/TimelySave.h"

#include "mainwindow/ListFiles.h"
#include "mainwindow/SettingsSave.h"

namespace vantorix {

bool SaveLearned(Engine& app) {
  const bool lists = SaveLists(app);
  const bool settings = SaveSettings(app);
  return lists && settings;
}

}  // namespace vantorix
