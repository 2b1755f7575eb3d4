#include "mainwindow/ListCommands.h"

#include "dialogs/mCommonDialog.h"
#include "engine/ShotEffects.h"
#include "mainwindow/ListFiles.h"
#include "mainwindow/Quellar.h"

namespace vantorix {
namespace {

const char* listFilter(const Quellar& app) {
  return app.main.bDontTarget ? "VezAr List|*.nml" : "Dave Ru List|*.kil";
}

}  // namespace

void MnuOpen_Click(Quellar& app) {
  OpenDlgArgs args{.bMustExist = true,
                   .sFilter = listFilter(app),
                   .nFilter = 1,
                   .sFolder = app.svc.appInfo.programFolder(),
                   .sTitle = "Ouvrir"};
  if (!OpenDlg(app.svc.chooser, args)) return;
  // The opened file replaces the target list; loading it on top of what is
  // shown would show the other list twice and save it twice.
  if (app.main.bDontTarget) {
    app.vars.sDontFile = args.sPath;
    app.main.lstDont.clear();
    app.vars.colDont = {};
    LoadDontList(app);
  } else {
    app.vars.sKillFile = args.sPath;
    app.main.lstKill.clear();
    app.vars.colKill = {};
    LoadKillList(app);
  }
}

void mnuEnregistre_Click(Quellar& app) {
  SaveDlgArgs args{.bAskReplace = true,
                   .sFilter = listFilter(app),
                   .nFilter = 1,
                   .sFolder = app.svc.appInfo.programFolder(),
                   .sTitle = "Sauvegarde"};
  if (!SaveDlg(app.svc.chooser, args)) return;
  (app.main.bDontTarget ? app.vars.sDontFile : app.vars.sKillFile) = args.sPath;
  SaveLists(app);
}

void cmdWav_Click(Quellar& app) {
  OpenDlgArgs args{.bMustExist = true,
                   .sFilter = "Wav files|*.wav",
                   .nFilter = 1,
                   .sTitle = "Choose Gun-shot Wav"};
  if (OpenDlg(app.svc.chooser, args)) {
    app.vars.sWavFile = args.sPath;
    SndPlay(app);
  }
  app.main.setFocus(app.main.chkSound);
}

}  // namespace vantorix
