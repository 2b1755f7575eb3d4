// Loading a kill list into the main window and showing it, on the Qt binding
// (offscreen unless QT_QPA_PLATFORM says otherwise): the time from reading the
// file to a painted list, against the number of entries. The peer is Qt's own
// bulk path: the same lines handed to a bare QListWidget in one call.
//   list_load_bench [entries...]   (default: 1000 10000 100000 1000000)
#include <QApplication>
#include <QListWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "mainwindow/ListFiles.h"
#include "mainwindow/Quellar.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/qt/QtFormView.h"
#include "platform/qt/QtToolkit.h"
#include "platform/sim/ScriptedFileChooser.h"
#include "platform/sim/SimAppInfo.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimSound.h"
#include "storage/IniSettingsStore.h"
#include "storage/ListFile.h"

namespace {

using namespace vantorix;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every entry has a size of its own, so the lookup grows with the list too.
std::string listText(int entries) {
  std::string text;
  for (int i = 0; i < entries; ++i) {
    text += std::to_string(100 + i % 2000) + "-" + std::to_string(100 + i / 2000) +
            " Offre numéro " + std::to_string(i) + "\r\n";
  }
  return text;
}

// Paints the widget now, as showing it on a screen would.
void paint(QWidget& widget) {
  QApplication::processEvents();
  widget.grab();
}

double loadAndShow(const std::string& path, int entries) {
  qt::QtToolkit toolkit;
  sim::SimDesktop desktop;
  sim::SimSound sound;
  posix::PosixFileSystem files;
  sim::SimAppInfo info;
  IniSettingsStore settings(files, info.configHome());
  sim::ScriptedFileChooser chooser;
  Quellar app(Services{desktop, sound, toolkit, files, settings, info, chooser});
  app.main.onLoad = nullptr;
  app.main.onUnload = nullptr;
  app.main.load();
  app.vars.sKillFile = path;

  const auto start = Clock::now();
  LoadKillList(app);
  app.main.show();
  auto* view = static_cast<qt::QtFormView*>(app.main.view());
  auto* list = qobject_cast<QListWidget*>(view->widgetFor(app.main.lstKill));
  paint(*list);
  const double seconds = secondsSince(start);
  if (list->count() != entries || app.main.lstKill.listCount() != entries) {
    std::fprintf(stderr, "list_load_bench: %d rows shown, %d in the list, %d expected\n",
                 list->count(), app.main.lstKill.listCount(), entries);
    std::exit(1);
  }
  app.main.unload();
  return seconds;
}

double peer(const std::string& path) {
  posix::PosixFileSystem files;
  const auto start = Clock::now();
  QStringList rows;
  for (const std::string& line : splitListLines(files.readFile(path)->bytes)) {
    rows.push_back(QString::fromStdString(line));
  }
  QListWidget list;
  list.setUniformItemSizes(true);
  list.addItems(rows);
  list.show();
  paint(list);
  return secondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {1000, 10000, 100000, 1000000};

  const auto folder = std::filesystem::temp_directory_path() / "vantorix-list-load-bench";
  std::filesystem::create_directories(folder);
  std::printf("%10s %16s %16s\n", "entries", "Quellar (s)", "QListWidget (s)");
  for (int entries : sizes) {
    const std::string path = (folder / "Dadure.kil").string();
    posix::PosixFileSystem().writeFileAtomically(path, listText(entries));
    const double ours = loadAndShow(path, entries);
    const double theirs = peer(path);
    std::printf("%10d %16.3f %16.3f\n", entries, ours, theirs);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
