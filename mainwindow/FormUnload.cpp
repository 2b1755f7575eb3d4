#include "mainwindow/FormUnload.h"

#include "engine/ShotEffects.h"
#include "engine/frmKill.h"
#include "mainwindow/Quellar.h"
#include "mainwindow/TimelySave.h"

namespace vantorix {
namespace {

constexpr int kShutDownPauseMs = 2000;

}  // namespace

void Form_Unload(Quellar& app) {
  frmQuellar& main = app.main;

  // A marker outliving the main window would reach for lists and counters
  // that are gone: close them all, without a shot. The events let through
  // below must not judge windows and mark new ones meanwhile.
  main.tmrKiller.setEnabled(false);
  // Everything is saved below, at once.
  app.timelySave.cancel();
  for (const auto& marker : app.markers()) marker->unload();
  // The About window's caller waits for it to close; closing it here lets
  // that wait end, so the program can end with no window of its own open.
  if (app.about) app.about->unload();

  main.hide();
  app.svc.toolkit.loop().doEvents();
  SndPlay(app);
  if (app.started) SaveLearned(app);
  main.tiKil().setVisible(false);
  // The shot sound plays on meanwhile.
  app.svc.toolkit.loop().sleep(kShutDownPauseMs);
  app.svc.toolkit.loop().doEvents();
  app.svc.toolkit.loop().quit();
}

}  // namespace vantorix
