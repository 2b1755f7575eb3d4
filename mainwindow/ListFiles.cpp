#include "mainwindow/ListFiles.h"

#include <cstdio>

#include "engine/Engine.h"
#include "storage/DefaultFolders.h"
#include "storage/ListFile.h"

namespace vantorix {
namespace {

// The lines of the list at path; remembers in notWhole a file that is there
// but could not be read whole.
std::vector<std::string> loadList(Engine& app, const char* which, const std::string& path,
                                  std::string& notWhole) {
  ListFileRead read = readListFile(app.svc.files, listFilePath(app, path));
  using Status = ListFileRead::Status;
  if (read.status == Status::Partial || read.status == Status::Unreadable) {
    notWhole = path;
    std::fprintf(stderr,
                 "Quellar: the %s list %s could not be read whole; it will not be written over\n",
                 which, path.c_str());
  } else {
    notWhole.clear();
  }
  return std::move(read.lines);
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
  for (std::string& line : loadList(app, "kill", app.vars.sKillFile, app.vars.sKillFileNotWhole)) {
    // The size key is the text before the first blank; a line without one,
    // or starting with one, has none.
    const auto blank = line.find(' ');
    if (blank != std::string::npos && blank > 0) {
      app.vars.colKill.Add(1, std::string_view(line).substr(0, blank));
    }
    app.main.lstKill.addItem(std::move(line));
  }
}

void LoadDontList(Engine& app) {
  for (std::string& line : loadList(app, "spare", app.vars.sDontFile, app.vars.sDontFileNotWhole)) {
    app.vars.colDont.Add("no", line);
    app.main.lstDont.addItem(std::move(line));
  }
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
