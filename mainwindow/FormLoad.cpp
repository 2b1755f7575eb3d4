#include "mainwindow/FormLoad.h"

#include <string>

#include "about/AboutWindow.h"
#include "engine/BrowserTitle.h"
#include "engine/NumberText.h"
#include "engine/SettingsTable.h"
#include "engine/ShotEffects.h"
#include "engine/modKiller.h"
#include "mainwindow/BrowserText.h"
#include "mainwindow/ListFiles.h"
#include "mainwindow/Quellar.h"
#include "translate/LanguageMenu.h"
#include "translate/MODTranslate.h"

namespace vantorix {
namespace {

constexpr int kCollapsedMargin = 450;

std::string read(Quellar& app, const Setting& setting, const DefaultFolders& folders) {
  return readSetting(app.svc.settings, app.svc.appInfo, setting, folders);
}

// A stored number that is no number gives the first-run value instead: the
// store is a file a person may edit.
std::int32_t readNumber(Quellar& app, const Setting& setting, const DefaultFolders& folders) {
  if (const auto value = textToInt32(read(app, setting, folders))) return *value;
  return textToInt32(resolve(setting.firstRun, folders)).value_or(0);
}

void firstRun(Quellar& app, const DefaultFolders& folders) {
  using namespace settings;
  for (const Setting& setting : kAll) {
    if (setting.key == kInit.key) continue;
    writeFirstRunValue(app.svc.settings, app.svc.appInfo, setting, folders);
  }
  app.vars.sWavFile = read(app, kWav, folders);
  // The About window reads INIT itself and must still see the first run.
  ShowAboutModal(app);
  // Quitting from the tray while it was open ended the program: the first
  // run is due again at the next start.
  if (!app.main.loaded()) return;
  writeFirstRunValue(app.svc.settings, app.svc.appInfo, kInit, folders);
}

}  // namespace

void Form_Load(Quellar& app) {
  using namespace settings;
  frmQuellar& main = app.main;
  ProgramState& vars = app.vars;
  const DefaultFolders folders = defaultFolders(app.svc.appInfo, app.svc.files);

  const IconImage icon = app.svc.toolkit.picture(main.icon);
  main.tiKil().setIcon(&icon);
  main.tiKil().setVisible(true);

  main.nSmallHeight = main.cmdDetail.top() + main.cmdDetail.height() + kCollapsedMargin;
  main.setHeight(main.nSmallHeight);

  // The design text names a browser this desktop does not run; the text of
  // the user's own browser makes the program work from its first start.
  main.txtTitre.setText(
      browserTitleText(app.svc.appInfo.defaultWebBrowser(), main.txtTitre.text()));
  commitBrowserText(app);

  FindIEwindows(app);

  if (read(app, kInit, folders) == "0") {
    firstRun(app, folders);
    if (!main.loaded()) return;
  }

  vars.nWait = readNumber(app, kWait, folders);
  main.txtWait.setText(std::to_string(vars.nWait));
  vars.sWavFile = read(app, kWav, folders);

  // A check box holds 0, 1 or 2; anything else stored means the default.
  const std::int32_t work = readNumber(app, kWork, folders);
  main.chkEnable.setValue(work >= 0 && work <= 2 ? work : 1);
  main.mnuSurveil.setChecked(main.chkEnable.value() == 1);

  vars.nHits = readNumber(app, kHits, folders);
  main.lblHits.setCaption(std::to_string(vars.nHits) + " Hits");

  vars.sKillFile = read(app, kKillTxt, folders);
  vars.sDontFile = read(app, kNotMeTxt, folders);

  main.txtHmax.setText(read(app, kHmax, folders));
  main.txtHmin.setText(read(app, kHmin, folders));
  main.txtLmax.setText(read(app, kLmax, folders));
  main.txtLmin.setText(read(app, kLmin, folders));

  LoadLists(app);
  SndPlay(app);
  main.show();
  vars.sLngFile = read(app, kLng, folders);
  app.svc.toolkit.loop().doEvents();
  // A stop request that came during the loading has just unloaded the window.
  if (!main.loaded()) return;
  Translate(app.svc.files, vars.sLngFile, main, vars.sLngFile);
  FillLangMenu(app);
  // Until now the values in the fields and lists were not the user's: nothing
  // was theirs to save.
  app.started = true;
}

}  // namespace vantorix
