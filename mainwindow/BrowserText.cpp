/*
 * Typing in txtTitre only restarts the timed commit; Enter or leaving the field copies the text
 * into sBrowserText at once.
 */
#include "mainwindow/BrowserText.h"

#include "mainwindow/Quellar.h"

namespace vantorix {
namespace {

constexpr int kEnter = 13;

}  // namespace

void txtTitre_Change(Quellar& app) {
  app.browserTextCommit.request();
}

void txtTitre_KeyPress(Quellar& app, int KeyAscii) {
  if (KeyAscii == kEnter) commitBrowserText(app);
}

void txtTitre_LostFocus(Quellar& app) {
  commitBrowserText(app);
}

void commitBrowserText(Quellar& app) {
  // Drops a pending timed commit, which would otherwise repeat this one later.
  app.browserTextCommit.cancel();
  app.vars.sBrowserText = app.main.txtTitre.text();
}

}  // namespace vantorix
