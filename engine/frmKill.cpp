/*
 * Runs one countdown marker: a borderless, always-on-top square over a pop-up candidate whose Tag
 * holds that window's handle. Loading sizes it, shows the full wait and raises it. Each timer
 * second raises it again and counts down until Shoot. A mouse release shoots or spares at once.
 * Both paths end in unload, whose handler drops the window from colMarked and hands the marker
 * back for destruction.
 */
#include "engine/frmKill.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Keys.h"
#include "engine/NumberText.h"
#include "engine/ShotEffects.h"
#include "platform/text/Utf8.h"

namespace vantorix {
namespace {

// The marker's side in twips, used for both its width and its height.
constexpr int kMarkerTwips = 960;

}  // namespace

frmKill::frmKill(Engine& app)
    : Form(app.svc.toolkit, "frmKill"),
      lblTime(*this, "lblTime", "3"),
      Timer1(*this, "Timer1", 1000, true),
      app_(app) {
  style.titleBar = false;
  style.showInTaskbar = false;
  style.activates = false;
  style.resizable = false;
  style.minButton = false;
  style.maxButton = false;
  style.alwaysOnTop = true;
  style.placedInScreenPixels = true;
  picture = "Quellar64";
  lblTime.setFont(Font{"MS Sans Serif", 12, true});
  lblTime.move(720, 0, 0, 0);
  lblTime.setAutoSize(true);

  onLoad = [this] { Form_Load(); };
  onUnload = [this](bool& cancel) { Form_Unload(cancel); };
  onMouseUp = [this](const MouseEvent& event) { Form_MouseUp(event); };
  Timer1.onTimer = [this] { Timer1_Timer(); };
}

void frmKill::Form_Load() {
  // Keeps the current position and sets only the size; markWindow places the marker after it has
  // loaded.
  move(left(), top(), kMarkerTwips, kMarkerTwips);
  // Counting from zero shows the whole wait: with nWait 5 the label reads 5, then 4, 3, 2, 1, and
  // on the fifth tick 0 as it shoots.
  nElapsed = 0;
  lblTime.setCaption(std::to_string(app_.vars.nWait));
  show();
  app_.svc.desktop.setTopmostNoActivate(hWnd());
}

void frmKill::Timer1_Timer() {
  // Without a window manager nothing keeps the marker above windows opened
  // after it: it raises itself again at each second.
  app_.svc.desktop.setTopmostNoActivate(hWnd());
  ++nElapsed;
  // Widened: a stored countdown near the 32-bit limit must not overflow.
  lblTime.setCaption(std::to_string(std::int64_t{app_.vars.nWait} - nElapsed));
  // With >=, a wait of zero or less shoots on the first tick.
  if (nElapsed >= app_.vars.nWait) Shoot();
}

void frmKill::Form_MouseUp(const MouseEvent& event) {
  if (event.button == kLeftButton) {
    Shoot();
  } else {
    Spare();
  }
}

void frmKill::Shoot() {
  // A tag that is no number gives no handle, so nothing is closed or learned, but the sound and
  // the hit still follow.
  ShootAndLearnSize(app_, textToInt32(tag()));
  SndPlay(app_);
  AddKill(app_);
  unload();
}

void frmKill::Spare() {
  const auto survey = app_.vars.colIEwindows;
  // The title is spared only while the latest survey still holds the window; otherwise the marker
  // just unloads.
  if (const auto window = survey ? survey->Item(windowKey()) : nullptr) {
    const std::string title(utf8::trimBlanks(window->Title));
    app_.main.lstDont.addItem(title);
    app_.vars.colDont.Add("no", title);
    app_.learned();
  }
  unload();
}

void frmKill::Form_Unload(bool&) {
  // Unmarking lets a later tick judge this window again.
  app_.vars.colMarked.Remove(windowKey());
  app_.markerUnloaded(*this);
}

}  // namespace vantorix
