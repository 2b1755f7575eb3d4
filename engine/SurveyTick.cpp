#include "engine/SurveyTick.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/Keys.h"
#include "engine/NumberText.h"
#include "engine/ShotEffects.h"
#include "engine/frmKill.h"
#include "engine/modKiller.h"

namespace vantorix {
namespace {

constexpr int kMarkerInset = 4;

// A bound that is no number restricts nothing: its comparison counts as held.
template <typename Compare>
bool boundHolds(const TextBox& field, std::int32_t value, Compare holds) {
  const auto bound = textToNumber(field.text());
  return !bound || holds(*bound, static_cast<double>(value));
}

bool insideBand(const frmQuellar& main, const IEwindow& w) {
  const auto greater = [](double bound, double value) { return bound > value; };
  const auto less = [](double bound, double value) { return bound < value; };
  return boundHolds(main.txtHmax, w.Height, greater) && boundHolds(main.txtHmin, w.Height, less) &&
         boundHolds(main.txtLmax, w.Width, greater) && boundHolds(main.txtLmin, w.Width, less);
}

void refreshMenuEntry(MenuArray& entries, std::int32_t n, const IEwindow& w) {
  entries.load(n);  // an element loaded by an earlier tick is reused
  Menu* entry = entries.element(n);
  if (!entry) return;
  entry->setCaption(w.Title);
  entry->setTag(std::to_string(w.hWnd));
  entry->setVisible(true);
}

void markWindow(Engine& app, const IEwindow& w) {
  frmKill& marker = app.newMarker();
  const std::int64_t top = (std::int64_t{w.TOp} + kMarkerInset) * std::int64_t{kTwipsPerPixel};
  const std::int64_t left = (std::int64_t{w.Left} + kMarkerInset) * std::int64_t{kTwipsPerPixel};
  if (top >= INT32_MIN && top <= INT32_MAX) marker.setTop(static_cast<int>(top));
  if (left >= INT32_MIN && left <= INT32_MAX) marker.setLeft(static_cast<int>(left));
  marker.setTag(std::to_string(w.hWnd));
  app.vars.colMarked.Add(1, handleKey(w.hWnd));
}

// A marked window that is no longer the browser window it was marked as (its
// page retitled it to a spared title, or the browser text changed) loses its
// marker: shooting it would learn a size under a title the user spared, or
// close a window that is no pop-up. A window that has gone keeps its marker,
// which still shoots at it when the count runs out.
void withdrawStaleMarkers(Engine& app, const IEwindows& survey) {
  for (const std::unique_ptr<frmKill>& marker : app.markers()) {
    if (!marker->loaded()) continue;
    if (const std::shared_ptr<IEwindow> window = survey.Item(marker->windowKey())) {
      if (app.vars.colDont.Item(window->Title).value_or("") == "no") marker->unload();
      continue;
    }
    const std::optional<WindowHandle> handle = textToInt32(marker->tag());
    if (handle && !app.svc.desktop.windowText(*handle).empty()) marker->unload();
  }
}

// Judges the surveyed windows topmost first; false when the tick must end.
bool judge(Engine& app, const IEwindow& w) {
  ProgramState& vars = app.vars;
  if (vars.colDont.Item(w.Title).value_or("") == "no") return false;

  const std::int32_t kill = vars.colKill.Item(sizeKey(w.Width, w.Height)).value_or(0);
  if (app.main.chkToutes.value() == 1 || kill == 1) {
    app.svc.desktop.requestClose(w.hWnd);
    AddKill(app);
    SndPlay(app);
    return false;
  }

  if (vars.colMarked.Item(handleKey(w.hWnd)).value_or(0) == 1) return false;
  if (insideBand(app.main, w)) markWindow(app, w);
  return true;
}

}  // namespace

void tmrKiller_Timer(Engine& app) {
  FindIEwindows(app);
  // Held here so that the records outlive anything the judging triggers.
  const std::shared_ptr<IEwindows> survey = app.vars.colIEwindows;
  withdrawStaleMarkers(app, *survey);
  MenuArray& entries = app.main.mnuIEtitle;
  std::int32_t n = 0;
  for (const std::shared_ptr<IEwindow>& w : *survey) {
    refreshMenuEntry(entries, n, *w);
    ++n;
    if (app.main.chkEnable.value() != 1) continue;
    // A spare, a shot or a marked window ends the tick without the clean-up.
    if (!judge(app, *w)) return;
  }
  for (std::int32_t i = n; i < entries.count(); ++i) {
    if (Menu* entry = entries.element(i)) entry->setVisible(false);
  }
}

}  // namespace vantorix
