/*
 * Handles the tray icon. A press activates a normal window, and a left release activates a visible
 * one. Other buttons open mnuPopup; a double click restores and shows the window.
 */
#include "mainwindow/TrayEvents.h"

#include "mainwindow/Quellar.h"

namespace vantorix {

void tiKil_MouseDown(Quellar& app, int) {
  if (app.main.windowState() == kWindowNormal) app.main.activate();
}

void tiKil_MouseUp(Quellar& app, int Button) {
  if (Button == kLeftButton) {
    if (app.main.visible()) app.main.activate();
  } else {
    app.svc.toolkit.popupMenu(app.main, app.main.mnuPopup);
  }
}

void tiKil_DblClick(Quellar& app) {
  app.main.setWindowState(kWindowNormal);
  app.main.show();
  app.main.activate();
}

}  // namespace vantorix
