/*
 * Opens the About window modally, building it once and keeping it for later openings.
 */
#include "about/AboutWindow.h"

#include "about/FRMabout.h"
#include "engine/Engine.h"

namespace vantorix {

void ShowAboutModal(Engine& app) {
  if (!app.about) app.about = std::make_unique<FRMabout>(app);
  app.about->owner = &app.main;
  app.about->showModal();
}

}  // namespace vantorix
