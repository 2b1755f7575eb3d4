#include "platform/posix/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

#include "platform/posix/UniqueFd.h"
#include "platform/text/Wildcard.h"

namespace vantorix::posix {
namespace {

constexpr std::size_t kChunk = 64 * 1024;
// Reserving for a file's announced size is only a hint; a huge size must not
// make the reservation itself fail.
constexpr std::size_t kMaxReserve = 64 * 1024 * 1024;

std::string folderPath(const std::string& path) {
  return path.empty() ? "/" : path;
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

bool isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Unique within this process; across processes the pid tells them apart, and
// O_EXCL catches a leftover from an earlier run.
std::string siblingName(const std::string& folder, const std::string& stem) {
  static unsigned long counter = 0;
  return (folder == "/" ? "" : folder) + "/." + stem + "." + std::to_string(::getpid()) + "-" +
         std::to_string(++counter) + ".tmp";
}

// Where the bytes must go: through a symbolic link to the file it names, so
// that a linked settings file stays linked.
std::string resolveTarget(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : path;
}

}  // namespace

bool PosixFileSystem::fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

ssize_t PosixFileSystem::readChunk(int fd, char* buffer, std::size_t size) {
  return ::read(fd, buffer, size);
}

std::optional<FileContent> PosixFileSystem::readFile(const std::string& path) {
  return readAtMost(path, std::numeric_limits<std::size_t>::max());
}

std::optional<FileContent> PosixFileSystem::readFileUpTo(const std::string& path,
                                                         std::size_t maxBytes) {
  return readAtMost(path, maxBytes);
}

std::optional<FileContent> PosixFileSystem::readAtMost(const std::string& path,
                                                       std::size_t maxBytes) {
  // O_NONBLOCK: opening a pipe must not wait for a writer; it is refused below.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd) return std::nullopt;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return std::nullopt;

  FileContent content;
  if (st.st_size > 0) {
    content.bytes.reserve(std::min(static_cast<std::size_t>(st.st_size), kMaxReserve));
  }
  auto buffer = std::make_unique<char[]>(kChunk);
  for (;;) {
    const ssize_t got = readChunk(fd.get(), buffer.get(), kChunk);
    if (got > 0) {
      content.bytes.append(buffer.get(), static_cast<std::size_t>(got));
      // A file that grew past the bound while it was read.
      if (content.bytes.size() > maxBytes) return std::nullopt;
    } else if (got == 0) {
      break;
    } else if (errno != EINTR) {
      content.complete = false;
      break;
    }
  }
  return content;
}

bool PosixFileSystem::writeFileAtomically(const std::string& path, std::string_view bytes) {
  if (path.empty()) return false;
  const std::string target = resolveTarget(path);
  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed && !S_ISREG(old.st_mode)) return false;

  const std::string folder = folderOf(target);
  std::string temp;
  UniqueFd fd;
  // An existing file may be private: the copy starts private too and only
  // then takes the old file's bits.
  const mode_t createMode = existed ? 0600 : 0666;
  for (int attempt = 0; attempt < 100 && !fd; ++attempt) {
    temp = siblingName(folder, nameOf(target));
    fd.reset(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode));
    if (!fd && errno != EEXIST) return false;
  }
  if (!fd) return false;

  bool ok = writeAll(fd.get(), bytes);
  if (ok && existed) {
    // Only root can give the file back to another owner; for anyone else the
    // owner is already right.
    if (::fchown(fd.get(), old.st_uid, old.st_gid) != 0 && errno != EPERM) ok = false;
    if (ok && ::fchmod(fd.get(), old.st_mode & 07777) != 0) ok = false;
  }
  ok = ok && ::fsync(fd.get()) == 0;
  ok = fd.close() && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename is done; syncing the folder makes it survive a power cut. A
  // folder that cannot be synced does not undo the replacement.
  UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir) ::fsync(dir.get());
  return true;
}

bool PosixFileSystem::isWritableFolder(const std::string& path) {
  const std::string folder = folderPath(path);
  if (!isDirectory(folder) || ::access(folder.c_str(), W_OK | X_OK) != 0) return false;
  // access() trusts permission bits, which root ignores; only creating a file
  // tells for sure.
  if (UniqueFd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600))) return true;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string probe = siblingName(folder, "vantorix-probe");
    UniqueFd fd(::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd) {
      ::unlink(probe.c_str());
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool PosixFileSystem::createFolders(const std::string& path) {
  const std::string folder = folderPath(path);
  if (isDirectory(folder)) return true;
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return isDirectory(folder);
}

std::vector<std::string> PosixFileSystem::listFiles(const std::string& folder,
                                                    const std::string& pattern) {
  std::vector<std::string> names;
  std::unique_ptr<DIR, DirCloser> dir(::opendir(folderPath(folder).c_str()));
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || !utf8::wildcardMatchNoCase(name, pattern)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir.get()), name.c_str(), &st, 0) == 0 && S_ISREG(st.st_mode)) {
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vantorix::posix
