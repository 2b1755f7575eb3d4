#include "platform/posix/PosixAppInfo.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/posix/DefaultWebBrowser.h"

#ifndef VANTORIX_VERSION_MAJOR
#error "the build defines VANTORIX_VERSION_MAJOR, _MINOR and _PATCH from the project version"
#endif

namespace vantorix::posix {
namespace {

std::string withoutTrailingSlashes(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

// The variable's value when it is an absolute path, without trailing "/";
// nullopt when unset, empty or relative.
std::optional<std::string> absoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return withoutTrailingSlashes(value);
}

// "" is the root folder; nullopt: no home folder known.
std::optional<std::string> homeFolder() {
  if (auto home = absoluteEnv("HOME")) return home;
  // No usable $HOME (a service started without one): the account's entry.
  const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') {
    return std::nullopt;
  }
  return withoutTrailingSlashes(found->pw_dir);
}

std::string xdgFolder(const char* variable, const char* underHome) {
  // "/" alone would read as "no folder" once its trailing "/" is gone.
  if (auto folder = absoluteEnv(variable); folder && !folder->empty()) return *folder;
  const auto home = homeFolder();
  return home ? *home + underHome : std::string();
}

// <prefix>/<below> for a program in <prefix>/<folder>, when that is a
// folder; the program folder otherwise (a program run where it was built).
std::string installedFolder(const std::string& programFolder, const char* below) {
  const auto slash = programFolder.rfind('/');
  if (slash == std::string::npos) return programFolder;
  const std::string folder = programFolder.substr(0, slash) + below;
  struct stat status {};
  if (::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return folder;
  return programFolder;
}

std::string readExecutablePath() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size()) {
      return std::string(buffer.data(), static_cast<std::size_t>(length));
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

PosixAppInfo::PosixAppInfo() {
  std::string exe = readExecutablePath();
  // The kernel marks an executable replaced while it runs (a reinstall).
  const std::string deleted = " (deleted)";
  if (exe.size() > deleted.size() && exe.ends_with(deleted) && ::access(exe.c_str(), F_OK) != 0) {
    exe.resize(exe.size() - deleted.size());
  }
  const auto slash = exe.rfind('/');
  if (slash == std::string::npos) {
    // Without /proc the current folder is the best guess.
    std::vector<char> cwd(4096);
    programFolder_ = ::getcwd(cwd.data(), cwd.size()) ? withoutTrailingSlashes(cwd.data()) : "";
    exeName_ = "Quellar";
    dataFolder_ = programFolder_;
    libraryFolder_ = programFolder_;
    return;
  }
  programFolder_ = exe.substr(0, slash);
  exeName_ = exe.substr(slash + 1);
  dataFolder_ = installedFolder(programFolder_, "/share/vantorix");
  libraryFolder_ = installedFolder(programFolder_, "/libexec/vantorix");
}

int PosixAppInfo::versionMajor() {
  return VANTORIX_VERSION_MAJOR;
}
int PosixAppInfo::versionMinor() {
  return VANTORIX_VERSION_MINOR;
}
int PosixAppInfo::versionRevision() {
  return VANTORIX_VERSION_PATCH;
}

std::string PosixAppInfo::configHome() {
  return xdgFolder("XDG_CONFIG_HOME", "/.config");
}
std::string PosixAppInfo::dataHome() {
  return xdgFolder("XDG_DATA_HOME", "/.local/share");
}
std::string PosixAppInfo::defaultWebBrowser() {
  return findDefaultWebBrowser(configHome(), dataHome());
}

}  // namespace vantorix::posix
