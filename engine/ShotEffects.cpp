#include "engine/ShotEffects.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/Engine.h"

namespace vantorix {

void SndPlay(Engine& app) {
  if (app.main.chkSound.value() == 0) app.svc.sound.play(app.vars.sWavFile);
}

void AddKill(Engine& app) {
  if (app.vars.nHits == std::numeric_limits<std::int32_t>::max()) return;
  ++app.vars.nHits;
  app.main.lblHits.setCaption(std::to_string(app.vars.nHits) + " Hits");
  app.main.tiKil().setToolTip(app.main.lblHits.caption());
}

}  // namespace vantorix
