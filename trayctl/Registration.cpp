#include "trayctl/Registration.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrine {
namespace {

std::string chosenPath;

bool equalsNoCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Whether a registry line is a class line for this class id or ProgID.
bool names(std::string_view line, const VxGuid& classId, std::string_view progId) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::string_view fields[3];
  for (std::string_view& field : fields) {
    const auto tab = line.find('\t');
    if (tab == std::string_view::npos) return false;
    field = line.substr(0, tab);
    line.remove_prefix(tab + 1);
  }
  if (fields[0] != "class") return false;
  VxGuid lineClass{};
  const bool sameClass = vxGuidFromText(fields[1].data(), fields[1].size(), &lineClass) &&
                         vxGuidEqual(&lineClass, &classId);
  return sameClass || equalsNoCaseAscii(fields[2], progId);
}

// The file's lines; an empty list for a missing file, nothing when it exists
// but cannot be read.
std::optional<std::vector<std::string>> readLines(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::vector<std::string>{};
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
  if (in.bad()) return std::nullopt;
  return lines;
}

bool makeFolders(const std::string& folder) {
  if (folder.empty()) return true;
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  const auto slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !makeFolders(folder.substr(0, slash))) {
    return false;
  }
  return ::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST;
}

// Writes a sibling file and renames it over path, so that a reader sees the
// old file or the new one, never half of one.
bool replaceFile(const std::string& path, const std::vector<std::string>& lines) {
  const auto slash = path.find_last_of('/');
  if (slash != std::string::npos && !makeFolders(path.substr(0, slash))) return false;
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  bool written = ::fchmod(fd, 0644) == 0;
  for (std::size_t done = 0; written && done < text.size();) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    written = wrote > 0;
    if (written) done += static_cast<std::size_t>(wrote);
  }
  written = written && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

void setRegistryPath(std::string path) {
  chosenPath = std::move(path);
}

std::string registryPath() {
  if (!chosenPath.empty()) return chosenPath;
  std::string config = environment("XDG_CONFIG_HOME");
  if (config.empty()) {
    const std::string home = environment("HOME");
    if (home.empty()) return {};
    config = home + "/.config";
  }
  return config + "/Vantorix/components.reg";
}

std::string libraryPath() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<const void*>(&libraryPath), &info) == 0 ||
      info.dli_fname == nullptr) {
    return {};
  }
  char resolved[PATH_MAX];
  if (::realpath(info.dli_fname, resolved) == nullptr) return {};
  return resolved;
}

VxResult registerClass(const VxGuid& classId, const std::string& progId, const VxGuid& libraryId,
                       const std::string& library) {
  const std::string path = registryPath();
  if (path.empty() || library.empty()) return VX_E_REGISTRY;
  auto lines = readLines(path);
  if (!lines) return VX_E_REGISTRY;
  std::erase_if(*lines, [&](const std::string& line) { return names(line, classId, progId); });
  if (lines->empty()) {
    lines->push_back("# Component registry: class, class id, ProgID, library id, library path");
  }
  char classText[VX_GUID_TEXT_LENGTH + 1];
  char libraryText[VX_GUID_TEXT_LENGTH + 1];
  vxGuidToText(&classId, classText);
  vxGuidToText(&libraryId, libraryText);
  lines->push_back(std::string("class\t") + classText + "\t" + progId + "\t" + libraryText + "\t" +
                   library);
  return replaceFile(path, *lines) ? VX_OK : VX_E_REGISTRY;
}

VxResult unregisterClass(const VxGuid& classId, const std::string& progId) {
  const std::string path = registryPath();
  if (path.empty()) return VX_E_REGISTRY;
  auto lines = readLines(path);
  if (!lines) return VX_E_REGISTRY;
  const auto removed =
      std::erase_if(*lines, [&](const std::string& line) { return names(line, classId, progId); });
  if (removed == 0) return VX_OK;
  return replaceFile(path, *lines) ? VX_OK : VX_E_REGISTRY;
}

}  // namespace kestrine
