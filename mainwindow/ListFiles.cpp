#include "mainwindow/ListFiles.h"

#include "engine/Quellar.h"
#include "platform/text/Encoding.h"

namespace vantorix {
namespace {

// The lines of a list file; after a read that failed part-way, only the lines
// whose end was reached.
std::vector<std::string> readListFile(FileSystem& files, const std::string& path) {
  if (path.empty() || !files.fileExists(path)) return {};
  auto content = files.readFile(path);
  if (!content) return {};
  std::string_view bytes = content->bytes;
  if (!content->complete) {
    const auto lastEnd = bytes.find_last_of("\r\n");
    bytes = lastEnd == std::string_view::npos ? std::string_view() : bytes.substr(0, lastEnd + 1);
  }
  return splitListLines(text::decodeFileText(bytes));
}

}  // namespace

std::vector<std::string> splitListLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\r' && text[at] != '\n') continue;
    lines.emplace_back(text.substr(start, at - start));
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    start = at + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string joinListLines(const std::vector<std::string>& entries) {
  std::string bytes;
  for (const std::string& entry : entries) {
    bytes += entry;
    bytes += "\r\n";
  }
  return bytes;
}

void LoadKillList(Quellar& app) {
  for (std::string& line : readListFile(app.svc.files, app.vars.sKillFile)) {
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
  for (std::string& line : readListFile(app.svc.files, app.vars.sDontFile)) {
    app.vars.colDont.Add("no", line);
    app.main.lstDont.addItem(std::move(line));
  }
}

void LoadLists(Quellar& app) {
  LoadKillList(app);
  LoadDontList(app);
}

bool SaveKillList(Quellar& app) {
  return !app.vars.sKillFile.empty() &&
         app.svc.files.writeFileAtomically(app.vars.sKillFile,
                                           joinListLines(app.main.lstKill.items()));
}

bool SaveDontList(Quellar& app) {
  return !app.vars.sDontFile.empty() &&
         app.svc.files.writeFileAtomically(app.vars.sDontFile,
                                           joinListLines(app.main.lstDont.items()));
}

void SaveLists(Quellar& app) {
  // Each list on its own: one that cannot be written does not stop the other.
  SaveKillList(app);
  SaveDontList(app);
}

}  // namespace vantorix
