#include "dialogs/OpenFileName.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "dialogs/mCommonDialog.h"
#include "platform/text/Utf8.h"

namespace vantorix {
namespace {

// The dialog reads the list up to its first empty string; a description left
// without a pattern is no entry.
std::vector<FileFilter> filterPairs(std::string_view filter) {
  std::vector<std::string_view> parts;
  while (!filter.empty()) {
    const auto nul = filter.find('\0');
    const std::string_view part = filter.substr(0, nul);
    if (part.empty()) break;
    parts.push_back(part);
    if (nul == std::string_view::npos) break;
    filter.remove_prefix(nul + 1);
  }
  std::vector<FileFilter> pairs;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    pairs.push_back({std::string(parts[i]), std::string(parts[i + 1])});
  }
  return pairs;
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

std::string extensionOf(const std::string& name) {
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// text followed by NULs up to size characters, or by one NUL when it is longer.
std::string padded(std::string text, std::uint32_t size) {
  text.resize(std::max<std::size_t>(text.size() + 1, size), '\0');
  return text;
}

std::int32_t show(FileChooser& chooser, OPENFILENAME& record, FileChooserMode mode) {
  FileChooserRequest request;
  request.mode = mode;
  request.owner = record.hwndOwner;
  request.title = NulTrim(record.lpstrTitle);
  request.initialFolder = NulTrim(record.lpstrInitialDir);
  request.initialFile = NulTrim(record.lpstrFile);
  request.filters = filterPairs(record.lpstrFilter);
  request.selectedFilter = record.nFilterIndex;
  request.mustExist = (record.Flags & OFN_FILEMUSTEXIST) != 0;
  request.overwritePrompt = (record.Flags & OFN_OVERWRITEPROMPT) != 0;
  request.hideReadOnly = (record.Flags & OFN_HIDEREADONLY) != 0;
  request.readOnlyChecked = (record.Flags & OFN_READONLY) != 0;
  request.multiSelect = (record.Flags & OFN_ALLOWMULTISELECT) != 0;
  request.defaultExtension = NulTrim(record.lpstrDefExt);

  const FileChooserResult result = chooser.choose(request);
  if (result.outcome != FileChooserOutcome::Chosen || result.paths.empty()) return 0;
  for (const std::string& path : result.paths) {
    if (path.empty() || path.back() == '/') return 0;
  }

  std::string file;
  std::string title = record.lpstrFileTitle;
  if (result.paths.size() == 1) {
    file = result.paths.front();
    title = nameOf(file);
  } else {
    if (!request.multiSelect) return 0;
    const std::string folder = folderOf(result.paths.front());
    const char separator = (record.Flags & OFN_EXPLORER) != 0 ? '\0' : ' ';
    file = folder;
    for (const std::string& path : result.paths) {
      if (folderOf(path) != folder) return 0;
      file += separator;
      file += nameOf(path);
    }
    if (separator == '\0') file += '\0';
  }

  std::uint32_t flags = record.Flags & ~(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
  if (result.readOnly) flags |= OFN_READONLY;
  if (!request.defaultExtension.empty() && result.paths.size() == 1 &&
      !utf8::equalsNoCase(extensionOf(title), request.defaultExtension)) {
    flags |= OFN_EXTENSIONDIFFERENT;
  }

  record.lpstrFile = padded(std::move(file), record.nMaxFile);
  record.lpstrFileTitle = padded(std::move(title), record.nMaxFileTitle);
  record.nFilterIndex = result.filterIndex;
  record.Flags = flags;
  return 1;
}

}  // namespace

std::int32_t GetOpenFileName(FileChooser& chooser, OPENFILENAME& record) {
  return show(chooser, record, FileChooserMode::Open);
}

std::int32_t GetSaveFileName(FileChooser& chooser, OPENFILENAME& record) {
  return show(chooser, record, FileChooserMode::Save);
}

}  // namespace vantorix
