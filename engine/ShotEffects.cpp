/*
 * Carries out what a shot does to the shared Engine state: closing a window and learning its size,
 * playing the shot sound and counting the hit. Each change to the learned lists or the count ends
 * with app.learned().
 */
#include "engine/ShotEffects.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/Engine.h"
#include "engine/Keys.h"

namespace vantorix {

void ShootAndLearnSize(Engine& app, std::optional<WindowHandle> handle) {
  if (!handle) return;
  app.svc.desktop.requestClose(*handle);
  // The copied pointer keeps these records alive even if colIEwindows is replaced meanwhile.
  const auto survey = app.vars.colIEwindows;
  const auto window = survey ? survey->Item(handleKey(*handle)) : nullptr;
  if (!window) return;
  const std::string size = sizeKey(window->Width, window->Height);
  // Add fails for a size already known, so a size is listed only once.
  if (!app.vars.colKill.Add(1, size)) return;
  app.main.lstKill.addItem(size + " " + window->Title);
  app.learned();
}

void SndPlay(Engine& app) {
  if (app.main.chkSound.value() == 0) app.svc.sound.play(app.vars.sWavFile);
}

void AddKill(Engine& app) {
  // At the int32 maximum the count stops instead of wrapping negative.
  if (app.vars.nHits == std::numeric_limits<std::int32_t>::max()) return;
  ++app.vars.nHits;
  app.main.lblHits.setCaption(std::to_string(app.vars.nHits) + " Hits");
  app.main.tiKil().setToolTip(app.main.lblHits.caption());
  app.learned();
}

}  // namespace vantorix
