// Quellar on the X11 desktop: the Qt binding for the program's own windows,
// XCB for the other programs' windows, files and settings on disk.
#include <QApplication>
#include <QSessionManager>
#include <cstdio>

#include "mainwindow/Quellar.h"
#include "platform/component/ComponentTrayIcon.h"
#include "platform/posix/PosixAppInfo.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/qt/QtFileChooser.h"
#include "platform/qt/QtSound.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/QuitSignals.h"
#include "platform/x11/XcbDesktop.h"
#include "storage/IniSettingsStore.h"

int main(int argc, char** argv) {
  using namespace vantorix;
  QApplication application(argc, argv);
  // The program ends when its main window unloads, not when a window closes.
  QApplication::setQuitOnLastWindowClosed(false);
  qt::installQtTranslations();

  auto opened = x11::XcbDesktop::open();
  if (!opened.desktop) {
    std::fprintf(stderr, "Quellar: %s\n", opened.error.c_str());
    return 1;
  }
  qt::QtToolkit toolkit;
  qt::QtSound sound;
  posix::PosixFileSystem files;
  posix::PosixAppInfo info;
  IniSettingsStore settings(files, info.configHome());
  qt::QtFileChooser chooser;
  Quellar app(Services{*opened.desktop, sound, toolkit, files, settings, info, chooser});

  // The tray control comes from the library beside the program, created from
  // its class identity; without it the program runs on, shooting.
  std::string reason;
  auto tray = createTrayArea({"", info.programFolder() + "/libKestrine.so"}, reason);
  if (tray) {
    app.main.attachTrayIcon(std::move(tray));
  } else {
    std::fprintf(stderr, "Quellar: no tray icon: %s\n", reason.c_str());
  }

  // The end of the session and a stop request save everything as quitting does.
  qt::QuitSignals quitSignals([&app] { app.main.unload(); });
  QObject::connect(&application, &QGuiApplication::commitDataRequest,
                   [&app](QSessionManager&) { app.main.unload(); });

  app.main.load();
  // Quitting while the first run's About window was open ends the program
  // before its loop has started.
  if (!app.main.loaded()) return 0;
  const int status = QApplication::exec();
  app.main.unload();
  return status;
}
