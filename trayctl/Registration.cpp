/*
 * Treats the registry file as a list of lines: readLines loads it, registerClass and
 * unregisterClass drop or add this class's lines, and replaceFile makes any missing folders and
 * writes the whole list back.
 */
#include "trayctl/Registration.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/posix/AtomicFileWriter.h"
#include "platform/posix/RegularFileReader.h"

namespace kestrine {
namespace {

namespace posix = vantorix::posix;

// Empty means no path was set, so registryPath asks for the default.
std::string chosenPath;

// A new registry is readable by all, as the library has always made it.
constexpr mode_t kNewRegistryMode = 0644;

bool names(std::string_view line, const VxGuid& classId, std::string_view progId) {
  return vxRegistryLineNames(line.data(), line.size(), &classId, progId.data(), progId.size()) != 0;
}

// The file's lines; an empty list for a missing file, nothing when it exists
// but cannot be read whole.
std::optional<std::vector<std::string>> readLines(const std::string& path) {
  const posix::FileRead file = posix::readRegularFile(path, VX_REGISTRY_MAX_BYTES);
  if (file.outcome == posix::ReadOutcome::Missing) return std::vector<std::string>{};
  if (file.outcome != posix::ReadOutcome::Whole) return std::nullopt;
  std::vector<std::string> lines;
  const std::string_view text = file.bytes;
  // Splits on newlines; a final newline adds no empty line, while blank lines inside are kept.
  // Example: "a\n\nb\n" gives "a", "", "b".
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool makeFolders(const std::string& folder) {
  if (folder.empty()) return true;
  struct stat info {};
  // An existing path succeeds only if it is a folder; a file in the way fails.
  if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  const auto slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !makeFolders(folder.substr(0, slash))) {
    return false;
  }
  return ::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST;
}

bool replaceFile(const std::string& path, const std::vector<std::string>& lines) {
  const auto slash = path.find_last_of('/');
  if (slash != std::string::npos && !makeFolders(path.substr(0, slash))) return false;
  std::string text;
  // Every line gets its newline, so the text ends with one and an empty list writes an empty file.
  for (const std::string& line : lines) text += line + "\n";
  return posix::writeFileAtomically(path, text, kNewRegistryMode);
}

}  // namespace

void setRegistryPath(std::string path) {
  chosenPath = std::move(path);
}

std::string registryPath() {
  if (!chosenPath.empty()) return chosenPath;
  // Two calls: the first, with no buffer, returns the length; the second fills the string, passing
  // size() + 1 to count the terminator.
  std::string path(vxRegistryDefaultPath(nullptr, 0), '\0');
  if (!path.empty()) vxRegistryDefaultPath(path.data(), path.size() + 1);
  return path;
}

std::string libraryPath() {
  Dl_info info{};
  // dladdr on a function of this library reports the file it was loaded from; realpath then makes
  // it absolute.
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
  // An empty list, from a missing or empty file or one whose lines all named this class, starts
  // with the registry comment line.
  if (lines->empty()) lines->push_back(VX_REGISTRY_COMMENT);
  // Sized by a first call without a buffer, as in registryPath; an empty answer means no line
  // could be formatted.
  std::string line(
      vxRegistryFormatLine(nullptr, 0, &classId, progId.c_str(), &libraryId, library.c_str()),
      '\0');
  // A path no line can carry is not written as a broken line.
  if (line.empty()) return VX_E_REGISTRY;
  vxRegistryFormatLine(line.data(), line.size() + 1, &classId, progId.c_str(), &libraryId,
                       library.c_str());
  lines->push_back(std::move(line));
  return replaceFile(path, *lines) ? VX_OK : VX_E_REGISTRY;
}

VxResult unregisterClass(const VxGuid& classId, const std::string& progId) {
  const std::string path = registryPath();
  if (path.empty()) return VX_E_REGISTRY;
  auto lines = readLines(path);
  if (!lines) return VX_E_REGISTRY;
  const auto removed =
      std::erase_if(*lines, [&](const std::string& line) { return names(line, classId, progId); });
  // Nothing to remove leaves the file unwritten, so a missing file stays missing.
  if (removed == 0) return VX_OK;
  return replaceFile(path, *lines) ? VX_OK : VX_E_REGISTRY;
}

}  // namespace kestrine
