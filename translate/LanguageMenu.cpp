/*
 * Handles the main window's language menu. FillLangMenu lists the data folder's .lng files in
 * FileLNG and copies each name into a MNlangueChoice element. The click handlers read those
 * captions back to choose a file. MNlangueChoice_Click builds sLngFile from the caption, saves it
 * as a setting and retranslates the main window.
 */
#include "translate/LanguageMenu.h"

#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/SettingsTable.h"
#include "translate/MODTranslate.h"

namespace vantorix {

void FillLangMenu(Engine& app) {
  frmQuellar& main = app.main;
  FileListBox& list = main.FileLNG;
  list.setPath(app.svc.appInfo.dataFolder());
  list.setPattern("*.lng");
  list.clear();
  for (const std::string& name : app.svc.files.listFiles(list.path(), list.pattern())) {
    list.addItem(name);
  }
  for (int i = 0; i < list.listCount(); ++i) {
    // Element 0 is there from the start.
    main.MNlangueChoice.load(i);
    Menu* entry = main.MNlangueChoice.element(i);
    const auto name = list.list(i);
    if (entry && name) entry->setCaption(*name);
  }
}

void cmdTranslate_Click(Engine& app) {
  frmQuellar& main = app.main;
  const CommandButton& button = main.cmdTranslate;
  app.svc.toolkit.popupMenuAt(main, main.MNlangue, button.left(), button.top() + button.height());
}

void MNlangueChoice_Click(Engine& app, int index) {
  const Menu* entry = app.main.MNlangueChoice.element(index);
  if (!entry) return;
  std::string& sLngFile = app.vars.sLngFile;
  sLngFile = app.svc.appInfo.dataFolder() + "/" + entry->caption();
  // A failed save is only reported on stderr; the translation below still runs, so the choice
  // holds for this session.
  if (!writeSetting(app.svc.settings, app.svc.appInfo, settings::kLng, sLngFile)) {
    std::fprintf(stderr, "Quellar: the language choice could not be saved: %s\n", sLngFile.c_str());
  }
  // sLngFile is passed as both target and source; file is taken by value, so assigning sLngFile
  // from it inside Translate reads its own copy.
  Translate(app.svc.files, sLngFile, app.main, sLngFile);
}

void MNlangueOther_Click(Engine& app) {
  const std::string& sLngFile = app.vars.sLngFile;
  const std::string text = "Translate this file \r\n\r\n" + sLngFile +
                           "\r\n\r\nand save it in the application folder like this :\r\n"
                           "your country's name .LNG\r\n\r\nIt will apear in the translate menu";
  app.svc.toolkit.msgBox(text, MsgButtons::Ok, MsgIcon::Information, app.svc.appInfo.title());
  // The box may have been closed by the end of the session or a stop
  // request: the program is ending, and starts nothing more.
  if (app.svc.toolkit.quitRequested()) return;
  if (!app.svc.toolkit.openTextEditor(sLngFile)) {
    std::fprintf(stderr, "Quellar: no text editor to open %s (set VISUAL to choose one)\n",
                 sLngFile.c_str());
  }
}

}  // namespace vantorix
