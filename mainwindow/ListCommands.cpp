#include "mainwindow/ListCommands.h"

#include "dialogs/mCommonDialog.h"
#include "engine/ShotEffects.h"
#include "mainwindow/ListFiles.h"
#include "mainwindow/Quellar.h"
#include "storage/DefaultFolders.h"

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
                   .sFolder = defaultFilesFolder(app.svc.appInfo, app.svc.files),
                   .sTitle = "Ouvrir"};
  // A dialog closed by a stop request leads to nothing more.
  if (!OpenDlg(app.svc.chooser, args) || app.svc.toolkit.quitRequested()) return;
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
  app.learned();
}

void mnuEnregistre_Click(Quellar& app) {
  SaveDlgArgs args{.bAskReplace = true,
                   .sFilter = listFilter(app),
                   .nFilter = 1,
                   .sFolder = defaultFilesFolder(app.svc.appInfo, app.svc.files),
                   .sTitle = "Sauvegarde"};
  if (!SaveDlg(app.svc.chooser, args) || app.svc.toolkit.quitRequested()) return;
  const bool dont = app.main.bDontTarget;
  std::string& target = dont ? app.vars.sDontFile : app.vars.sKillFile;
  const std::string before = target;
  target = args.sPath;
  // The other list is written again to its own path, as a save of both.
  const ListSave kill = SaveKillList(app);
  const ListSave spare = SaveDontList(app);
  if ((dont ? spare : kill) == ListSave::Saved) {
    app.learned();
    return;
  }
  // A save as that failed must not look like one that worked: the list keeps
  // the file it had, and the user hears why.
  target = before;
  app.svc.toolkit.msgBox("La liste n'a pas pu être enregistrée dans\r\n\r\n" + args.sPath,
                         MsgButtons::Ok, MsgIcon::Exclamation, app.svc.appInfo.title());
}

void cmdWav_Click(Quellar& app) {
  OpenDlgArgs args{.bMustExist = true,
                   .sFilter = "Wav files|*.wav",
                   .nFilter = 1,
                   .sTitle = "Choose Gun-shot Wav"};
  if (OpenDlg(app.svc.chooser, args) && !app.svc.toolkit.quitRequested()) {
    app.vars.sWavFile = args.sPath;
    app.learned();
    SndPlay(app);
  }
  app.main.setFocus(app.main.chkSound);
}

}  // namespace vantorix
