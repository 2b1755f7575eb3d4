#include "mainwindow/ListFiles.h"

#include <cstdio>

#include "engine/Engine.h"
#include "storage/DefaultFolders.h"
#include "storage/ListFile.h"

namespace vantorix {
namespace {

// Lines added between two looks for a stop request: a list of a million
// lines takes seconds to show, and the end of the session must not wait for it.
constexpr std::size_t kLinesBetweenQuitLooks = 1024;

// Hands the lines of the list at path to add, in order. Remembers in notWhole
// a file that is there but could not be read whole, or whose loading a stop
// request cut short: what was not shown must not be written over.
template <typename Add>
void loadList(Engine& app, const char* which, const std::string& path, std::string& notWhole,
              Add add) {
  const std::string file = listFilePath(app, path);
  // A save killed part-way (the X server gone, SIGKILL) left its copy beside
  // the file, tens of megabytes of it for a long list.
  if (!file.empty()) app.svc.files.removeStaleTemporaryFiles(file);
  ListFileRead read =
      readListFile(app.svc.files, file, [&app] { return app.svc.toolkit.quitRequested(); });
  using Status = ListFileRead::Status;
  notWhole.clear();
  if (read.status == Status::Stopped) {
    notWhole = path;
    std::fprintf(stderr,
                 "Quellar: loading the %s list stopped while it was read: the program is "
                 "quitting\n",
                 which);
    return;
  }
  if (read.status == Status::Partial || read.status == Status::Unreadable) {
    notWhole = path;
    std::fprintf(stderr,
                 "Quellar: the %s list %s could not be read whole; it will not be written over\n",
                 which, path.c_str());
  }
  for (std::size_t i = 0; i < read.lines.size(); ++i) {
    if (i % kLinesBetweenQuitLooks == 0 && app.svc.toolkit.quitRequested()) {
      notWhole = path;
      std::fprintf(stderr,
                   "Quellar: loading the %s list stopped after %zu of its %zu lines: the "
                   "program is quitting\n",
                   which, i, read.lines.size());
      return;
    }
    add(read.lines[i]);
  }
}

ListSave saveList(Engine& app, const char* which, const std::string& path,
                  const std::string& notWhole, const std::vector<std::string>& entries) {
  if (path.empty()) return ListSave::NoFile;
  if (path == notWhole) return ListSave::Refused;
  if (writeListFile(app.svc.files, listFilePath(app, path), entries)) return ListSave::Saved;
  std::fprintf(stderr, "Quellar: could not save the %s list to %s\n", which, path.c_str());
  return ListSave::Failed;
}

}  // namespace

std::string listFilePath(Engine& app, const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  return defaultFilesFolder(app.svc.appInfo, app.svc.files) + "/" + path;
}

void LoadKillList(Engine& app) {
  loadList(app, "kill", app.vars.sKillFile, app.vars.sKillFileNotWhole, [&app](std::string& line) {
    // The size key is the text before the first blank; a line without one,
    // or starting with one, has none.
    const auto blank = line.find(' ');
    if (blank != std::string::npos && blank > 0) {
      app.vars.colKill.Add(1, std::string_view(line).substr(0, blank));
    }
    app.main.lstKill.addItem(std::move(line));
  });
}

void LoadDontList(Engine& app) {
  loadList(app, "spare", app.vars.sDontFile, app.vars.sDontFileNotWhole, [&app](std::string& line) {
    app.vars.colDont.Add("no", line);
    app.main.lstDont.addItem(std::move(line));
  });
}

void LoadLists(Engine& app) {
  LoadKillList(app);
  LoadDontList(app);
}

ListSave SaveKillList(Engine& app) {
  return saveList(app, "kill", app.vars.sKillFile, app.vars.sKillFileNotWhole,
                  app.main.lstKill.items());
}

ListSave SaveDontList(Engine& app) {
  return saveList(app, "spare", app.vars.sDontFile, app.vars.sDontFileNotWhole,
                  app.main.lstDont.items());
}

bool SaveLists(Engine& app) {
  const bool kill = SaveKillList(app) != ListSave::Failed;
  const bool dont = SaveDontList(app) != ListSave::Failed;
  return kill && dont;
}

}  // namespace vantorix
