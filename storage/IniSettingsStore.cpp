#include "storage/IniSettingsStore.h"

#include <utility>

#include "storage/IniDocument.h"

namespace vantorix {
namespace {

// The application name becomes a folder and a file name: nothing that could
// leave the configuration folder.
bool isPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

}  // namespace

IniSettingsStore::IniSettingsStore(FileSystem& files, std::string configHome)
    : files_(files), configHome_(std::move(configHome)) {}

std::string IniSettingsStore::pathFor(const std::string& application) const {
  if (!configHome_.starts_with('/') || !isPlainName(application)) return {};
  return configHome_ + "/" + application + "/" + application + ".ini";
}

std::string IniSettingsStore::read(const std::string& application, const std::string& section,
                                   const std::string& key, const std::string& defaultValue) {
  const std::string path = pathFor(application);
  if (path.empty()) return defaultValue;
  const auto content = files_.readFile(path);
  if (!content) return defaultValue;
  std::string_view bytes = content->bytes;
  if (!content->complete) {
    // The last line read may have been cut short: a value half read is worse
    // than the default.
    const auto lastEnd = bytes.rfind('\n');
    bytes = lastEnd == std::string_view::npos ? std::string_view() : bytes.substr(0, lastEnd + 1);
  }
  return IniDocument::parse(bytes).value(section, key).value_or(defaultValue);
}

bool IniSettingsStore::write(const std::string& application, const std::string& section,
                             const std::string& key, const std::string& value) {
  const std::string path = pathFor(application);
  if (path.empty() || !IniDocument().set(section, key, value)) return false;

  IniDocument document;
  if (const auto content = files_.readFile(path)) {
    if (!content->complete) return false;
    document = IniDocument::parse(content->bytes);
  } else if (files_.fileExists(path)) {
    return false;  // there but unreadable: rewriting it would lose it
  } else if (!files_.createFolders(configHome_ + "/" + application)) {
    return false;
  }

  if (document.value(section, key) == value) return true;
  document.set(section, key, value);
  return files_.writeFileAtomically(path, document.text());
}

}  // namespace vantorix
