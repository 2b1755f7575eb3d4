#include "engine/BrowserMenu.h"

#include "engine/Engine.h"
#include "engine/Keys.h"
#include "engine/NumberText.h"
#include "engine/ShotEffects.h"

namespace vantorix {

void mnuIEtitle_Click(Engine& app, int Index) {
  const Menu* entry = app.main.mnuIEtitle.element(Index);
  ShootAndLearnSize(app, entry ? textToInt32(entry->tag()) : std::nullopt);
  SndPlay(app);
}

}  // namespace vantorix
