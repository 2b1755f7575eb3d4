#include "mainwindow/WindowHandlers.h"

#include "about/AboutWindow.h"
#include "engine/ShotEffects.h"
#include "mainwindow/Quellar.h"

namespace vantorix {
namespace {

constexpr int kExpandedExtra = 2900;

}  // namespace

void cmdDetail_Click(Quellar& app) {
  frmQuellar& main = app.main;
  // Any height but the collapsed one, also one set from outside, collapses.
  main.setHeight(main.height() == main.nSmallHeight ? main.nSmallHeight + kExpandedExtra
                                                    : main.nSmallHeight);
}

void Form_Resize(Quellar& app) {
  // Minimised, the window leaves the task bar: only the tray icon remains.
  // Without a tray to show that icon, hiding it would leave the program
  // running out of the user's reach: it stays in the task bar.
  if (app.main.windowState() == kWindowMinimized && app.main.tiKil().reachable()) app.main.hide();
}

void chkEnable_Click(Quellar& app) {
  app.main.mnuSurveil.setChecked(app.main.chkEnable.value() == 1);
  app.learned();
}

void chkSound_Click(Quellar& app) {
  app.main.cmdWav.setVisible(app.main.chkSound.value() == 0);
}

void chkToutes_Click(Quellar& app) {
  app.main.lstKill.setVisible(app.main.chkToutes.value() == 0);
}

void Image1_MouseDown(Quellar& app, int button) {
  if (button == kRightButton) {
    app.svc.toolkit.popupMenu(app.main, app.main.mnuPopup);
  } else if (button == kLeftButton) {
    SndPlay(app);
  }
}

void Image1_MouseUp(Quellar& app, int button) {
  if (button == kLeftButton) SndPlay(app);
}

void mnuSurveil_Click(Quellar& app) {
  app.main.mnuSurveil.setChecked(!app.main.mnuSurveil.checked());
  // The check box is the master: its click handler sets the final mark.
  app.main.chkEnable.setValue(app.main.chkEnable.value() == 1 ? 0 : 1);
}

void mnuAbout_Click(Quellar& app) {
  ShowAboutModal(app);
}

void mnuQuitter_Click(Quellar& app) {
  app.main.unload();
}

void AnotherStart(Quellar& app) {
  app.main.setWindowState(kWindowNormal);
  app.main.show();
  app.main.activate();
}

}  // namespace vantorix
