// Quellar on the X11 desktop: the Qt binding for the program's own windows,
// XCB for the other programs' windows, files and settings on disk.
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QSessionManager>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "mainwindow/CommandLine.h"
#include "mainwindow/Quellar.h"
#include "mainwindow/WindowHandlers.h"
#include "platform/component/ComponentTrayIcon.h"
#include "platform/posix/FolderLock.h"
#include "platform/posix/PosixAppInfo.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/qt/QtFileChooser.h"
#include "platform/qt/QtSound.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/QuitSignals.h"
#include "platform/qt/SingleInstance.h"
#include "platform/qt/TrayPresence.h"
#include "platform/x11/XcbDesktop.h"
#include "storage/DefaultFolders.h"
#include "storage/IniSettingsStore.h"

int main(int argc, char** argv) {
  using namespace vantorix;
  posix::PosixAppInfo info;
  {
    const std::string version = std::to_string(info.versionMajor()) + "." +
                                std::to_string(info.versionMinor()) + "." +
                                std::to_string(info.versionRevision());
    const CommandLineAnswer answer =
        readCommandLine(std::vector<std::string>(argv + 1, argv + argc), version);
    if (!answer.run) {
      std::fputs(answer.out.c_str(), stdout);
      std::fputs(answer.err.c_str(), stderr);
      return answer.status;
    }
  }
  const DisplayChoice display =
      chooseDisplay(std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"));
  if (!display.note.empty()) std::fprintf(stderr, "%s\n", display.note.c_str());
  if (!display.run) return 1;
  // The other programs' windows are X windows: the program's own must be too.
  if (display.forceXcb) ::setenv("QT_QPA_PLATFORM", "xcb", 1);

  // Before Qt, which would abort without a display it can reach.
  auto opened = x11::XcbDesktop::open();
  if (!opened.desktop) {
    std::fprintf(stderr, "Quellar: %s\n", opened.error.c_str());
    return 1;
  }
  QApplication application(argc, argv);
  // The program ends when its main window unloads, not when a window closes.
  QApplication::setQuitOnLastWindowClosed(false);

  // Two programs saving the same lists would lose what one of them learned:
  // a second start on this display hands over to the first before any file
  // is touched...
  qt::SingleInstance instance;
  switch (instance.outcome()) {
    case qt::SingleInstance::Outcome::First:
      break;
    case qt::SingleInstance::Outcome::CameForward:
      std::fprintf(stderr,
                   "Quellar: Vantorix already runs on this display: it was asked to come to the "
                   "front\n");
      return 0;
    case qt::SingleInstance::Outcome::NoAnswer:
      std::fprintf(stderr,
                   "Quellar: Vantorix already runs on this display, but it did not answer within "
                   "%d s: ending\n",
                   qt::SingleInstance::kAnswerWaitMs / 1000);
      return 1;
  }
  posix::PosixFileSystem files;
  // ...and one on another display, with the same home folder (a remote or
  // nested session), finds the lists' folder taken and says so. The lock
  // stays taken until the program ends.
  const char* displayName = std::getenv("DISPLAY");
  const posix::FolderLock dataLock(
      defaultFilesFolder(info, files), "Vantorix.lock",
      std::to_string(::getpid()) + " " + (displayName != nullptr ? displayName : ""));
  if (dataLock.state() == posix::FolderLock::State::HeldElsewhere) {
    const std::string& holder = dataLock.holder();
    const auto blank = holder.find(' ');
    const std::string where =
        blank == std::string::npos
            ? std::string("another display")
            : "display " + holder.substr(blank + 1) + " (process " + holder.substr(0, blank) + ")";
    std::fprintf(stderr,
                 "Quellar: Vantorix already runs for this user on %s, with the same lists (%s): "
                 "ending\n",
                 where.c_str(), dataLock.path().c_str());
    QMessageBox::critical(
        nullptr, QString::fromStdString(info.title()),
        QString::fromStdString("Vantorix already runs for this user on " + where +
                               ".\n\nTwo programs would each save their own copy of the "
                               "lists and lose what the other learned: this one ends here."));
    return 1;
  }

  qt::installQtTranslations();
  qt::QtToolkit toolkit;
  qt::QtSound sound;
  IniSettingsStore settings(files, info.configHome());
  // What a save killed part-way left beside the settings (the lists' are
  // cleared when they load).
  files.removeStaleTemporaryFiles(settings.pathFor(info.title()));
  qt::QtFileChooser chooser;
  Quellar app(Services{*opened.desktop, sound, toolkit, files, settings, info, chooser});
  instance.onAnotherStart = [&app] { AnotherStart(app); };

  // The tray control comes from the program's own library, created from its
  // class identity; without it the program runs on, shooting. A program run
  // from its build folder (its library beside it) keeps a registry of its
  // own there, out of the user's, which is the installed program's; and an
  // installed program never runs a library a build left registered.
  const bool fromBuildFolder = info.libraryFolder() == info.programFolder();
  std::string reason;
  auto tray =
      createTrayArea({fromBuildFolder ? info.programFolder() + "/components.reg" : std::string(),
                      info.libraryFolder() + "/libKestrine.so", !fromBuildFolder},
                     reason);
  if (!tray) {
    std::fprintf(stderr, "Quellar: no tray icon: %s\n", reason.c_str());
  } else {
    if (!qt::systemTrayShown()) {
      std::fprintf(stderr, "Quellar: no system tray: the window minimises to the task bar\n");
    }
    app.main.attachTrayIcon(std::make_unique<qt::TrayPresence>(std::move(tray)));
  }

  // The end of the session and a stop request save everything as quitting
  // does, once every loop has been left: a menu, a dialog or a message box
  // may be open, and unloading the window inside its loop would pull the
  // window from under the handler waiting there.
  // During start-up the only loop is the wait for the first run's About
  // window, which the unload closes as the tray menu's "Quittter" does: the
  // half-done start is not saved, and the program ends before its main loop.
  const auto leaveEveryLoop = [&app, &toolkit] {
    if (!app.started) {
      app.main.unload();
      return;
    }
    toolkit.qtLoop().leaveEveryLoop();
  };
  qt::QuitSignals quitSignals(leaveEveryLoop);
  QObject::connect(&application, &QGuiApplication::commitDataRequest,
                   [&](QSessionManager&) { leaveEveryLoop(); });

  // Everything is saved by the time this runs. A sound server that stopped
  // answering holds the sound thread inside the audio library for good, and
  // the audio library's own clean-up at exit would wait on it too: then the
  // program ends here, without the rest of the clean-up.
  const auto end = [&sound](int status) {
    if (!sound.stop()) {
      std::fprintf(stderr, "Quellar: the sound system does not answer: ending without it\n");
      std::fflush(nullptr);
      std::_Exit(status);
    }
    return status;
  };

  app.main.load();
  // Quitting while the first run's About window was open ends the program
  // before its loop has started.
  if (!app.main.loaded()) return end(0);
  const int status = QApplication::exec();
  app.main.unload();
  return end(status);
}
