/*
 * A mouse press sets bDontTarget to pick the list, lstKill or lstDont, that the context menu acts
 * on. A right release opens mnuLst. Deleting or clearing edits both the shown list and its lookup,
 * then calls learned.
 */
#include "mainwindow/ListEditing.h"

#include <string>

#include "mainwindow/Quellar.h"

namespace vantorix {

void lstKill_MouseDown(Quellar& app) {
  app.main.bDontTarget = false;
}

void lstDont_MouseDown(Quellar& app) {
  app.main.bDontTarget = true;
}

void lstKill_MouseUp(Quellar& app, int button) {
  if (button == kRightButton) app.svc.toolkit.popupMenu(app.main, app.main.mnuLst);
}

// Both lists share one menu.
void lstDont_MouseUp(Quellar& app, int button) {
  lstKill_MouseUp(app, button);
}

void mnuSup_Click(Quellar& app) {
  frmQuellar& main = app.main;
  if (main.bDontTarget) {
    const int selected = main.lstDont.listIndex();
    // Spare entries are keyed by the whole line.
    if (const auto entry = main.lstDont.list(selected)) app.vars.colDont.Remove(*entry);
    main.lstDont.removeItem(selected);
  } else {
    const int selected = main.lstKill.listIndex();
    if (const auto entry = main.lstKill.list(selected)) {
      // An entry without a blank has no key.
      const auto blank = entry->find(' ');
      // The key is the text before the first blank; e.g. "300 Title" removes key "300".
      if (blank != std::string::npos) app.vars.colKill.Remove(entry->substr(0, blank));
    }
    main.lstKill.removeItem(selected);
  }
  app.learned();
}

void mnuEfface_Click(Quellar& app) {
  const MsgAnswer answer =
      app.svc.toolkit.msgBox("Etes vous sur de vouloir tous supprimer ?", MsgButtons::YesNo,
                             MsgIcon::Question, "Confirmation");
  // A No, or a stop request that came while the box was open, leaves both lists as they are.
  if (answer != MsgAnswer::Yes || app.svc.toolkit.quitRequested()) return;
  if (app.main.bDontTarget) {
    app.main.lstDont.clear();
    app.vars.colDont = {};
  } else {
    app.main.lstKill.clear();
    app.vars.colKill = {};
  }
  app.learned();
}

}  // namespace vantorix
