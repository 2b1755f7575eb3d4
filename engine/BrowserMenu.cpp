/*
 * A tray menu entry's tag holds a window handle; that window is asked to close, and its surveyed
 * size joins the kill table and list.
 */
#include "engine/BrowserMenu.h"

#include "engine/Keys.h"
#include "engine/NumberText.h"
#include "engine/Quellar.h"
#include "engine/ShotEffects.h"

namespace vantorix {

void mnuIEtitle_Click(Quellar& app, int Index) {
  bool failed = false;
  const Menu* entry = app.main.mnuIEtitle.element(Index);
  const auto handle = entry ? textToInt32(entry->tag()) : std::nullopt;
  if (handle) {
    app.svc.desktop.requestClose(*handle);
  } else {
    failed = true;
  }

  const auto survey = app.vars.colIEwindows;
  const auto window = handle && survey ? survey->Item(handleKey(*handle)) : nullptr;
  // Add is false for a size already in the table, so no size is listed twice.
  if (!window || !app.vars.colKill.Add(1, sizeKey(window->Width, window->Height))) failed = true;
  if (!failed) {
    app.main.lstKill.addItem(sizeKey(window->Width, window->Height) + " " + window->Title);
  }
  // The sound plays even when a step failed.
  SndPlay(app);
}

}  // namespace vantorix
