#include "mainwindow/ListFiles.h"

#include "mainwindow/Quellar.h"
#include "storage/ListFile.h"

namespace vantorix {

void LoadKillList(Quellar& app) {
  for (std::string& line : readListFile(app.svc.files, app.vars.sKillFile).lines) {
    // The size key is the text before the first blank; a line without one,
    // or starting with one, has none.
    const auto blank = line.find(' ');
    if (blank != std::string::npos && blank > 0) {
      app.vars.colKill.Add(1, std::string_view(line).substr(0, blank));
    }
    app.main.lstKill.addItem(std::move(line));
  }
}

void LoadDontList(Quellar& app) {
  for (std::string& line : readListFile(app.svc.files, app.vars.sDontFile).lines) {
    app.vars.colDont.Add("no", line);
    app.main.lstDont.addItem(std::move(line));
  }
}

void LoadLists(Quellar& app) {
  LoadKillList(app);
  LoadDontList(app);
}

bool SaveKillList(Quellar& app) {
  return writeListFile(app.svc.files, app.vars.sKillFile, app.main.lstKill.items());
}

bool SaveDontList(Quellar& app) {
  return writeListFile(app.svc.files, app.vars.sDontFile, app.main.lstDont.items());
}

void SaveLists(Quellar& app) {
  // Each list on its own: one that cannot be written does not stop the other.
  SaveKillList(app);
  SaveDontList(app);
}

}  // namespace vantorix
