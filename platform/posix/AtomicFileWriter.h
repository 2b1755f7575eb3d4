#pragma once

// The one way the program and the tray library replace a file: a reader sees
// the old bytes or the new ones, never half of them, and a power cut after a
// success keeps the new ones. Header-only and free of the rest of the program,
// so that the tray library, which links nothing of it, writes the same way.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/posix/UniqueFd.h"

namespace vantorix::posix {

// The folder part of a path: "." for a bare name, "/" for a name at the root.
inline std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A hidden name in folder, unique within this process; across processes the
// pid tells them apart, and O_EXCL catches a leftover from an earlier run.
inline std::string siblingName(const std::string& folder, const std::string& stem) {
  static unsigned long counter = 0;
  return (folder == "/" ? "" : folder) + "/." + stem + "." + std::to_string(::getpid()) + "-" +
         std::to_string(++counter) + ".tmp";
}

// The process id in a name siblingName(folder, stem) gave, or 0 when name is
// not such a name.
inline pid_t siblingNameWriter(const std::string& name, const std::string& stem) {
  const std::string head = "." + stem + ".";
  const std::string tail = ".tmp";
  if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
      name.compare(name.size() - tail.size(), tail.size(), tail) != 0) {
    return 0;
  }
  const std::string middle = name.substr(head.size(), name.size() - head.size() - tail.size());
  const auto dash = middle.find('-');
  if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size() ||
      middle.find_first_not_of("0123456789-") != std::string::npos ||
      middle.find('-', dash + 1) != std::string::npos || dash > 9) {
    return 0;
  }
  return static_cast<pid_t>(std::strtol(middle.substr(0, dash).c_str(), nullptr, 10));
}

inline bool processIsAlive(pid_t pid) {
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Removes what writeFileAtomically left beside the file at path when its
// writer was killed in the middle of a save: the hidden temporary copies
// named after the file whose writing process is gone. A live process's copy
// (a save under way) is left alone. Returns how many were removed.
inline int removeStaleTemporaries(const std::string& path);

// The file a write to path lands in: the end of its chain of symbolic links,
// each relative link read from its own folder. The end may not exist yet (a
// dangling link names the file to create). Nothing for a chain longer than the
// kernel would follow (a loop) or a link that cannot be read.
inline std::optional<std::string> linkTarget(std::string path) {
  constexpr int kMaxLinks = 40;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 256, '\0');
    for (;;) {
      const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
      if (length <= 0) return std::nullopt;
      if (static_cast<std::size_t>(length) < target.size()) {
        target.resize(static_cast<std::size_t>(length));
        break;
      }
      target.resize(target.size() * 2);  // the link changed since lstat
    }
    path = target.front() == '/' ? target : folderOf(path) + "/" + target;
  }
  return std::nullopt;
}

namespace detail {

inline bool writeAll(int fd, std::string_view bytes) {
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

}  // namespace detail

// Replaces the file at path with bytes: through symbolic links, the file at
// the end of the chain is replaced in its own folder, and created there when
// the last link dangles. A replaced file keeps its permission bits (and its
// owner, when the caller may give it back); a new file gets newFileMode
// exactly, or 0666 less the umask when none is given. False, with the old file
// untouched and no temporary file left, on any failure; also when the path
// names something other than a regular file (a folder, a pipe).
inline bool writeFileAtomically(const std::string& path, std::string_view bytes,
                                std::optional<mode_t> newFileMode = std::nullopt) {
  if (path.empty()) return false;
  const std::optional<std::string> found = linkTarget(path);
  if (!found) return false;
  const std::string& target = *found;
  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed && !S_ISREG(old.st_mode)) return false;

  const std::string folder = folderOf(target);
  const auto slash = target.rfind('/');
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temp;
  UniqueFd fd;
  // An existing file may be private: the copy starts private too and only
  // then takes the old file's bits.
  const mode_t createMode = existed || newFileMode ? 0600 : 0666;
  for (int attempt = 0; attempt < 100 && !fd; ++attempt) {
    temp = siblingName(folder, name);
    fd.reset(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode));
    if (!fd && errno != EEXIST) return false;
  }
  if (!fd) return false;

  bool ok = detail::writeAll(fd.get(), bytes);
  if (ok && existed) {
    // Only root can give the file back to another owner; for anyone else the
    // owner is already right.
    if (::fchown(fd.get(), old.st_uid, old.st_gid) != 0 && errno != EPERM) ok = false;
    if (ok && ::fchmod(fd.get(), old.st_mode & 07777) != 0) ok = false;
  } else if (ok && newFileMode) {
    ok = ::fchmod(fd.get(), *newFileMode) == 0;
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

inline int removeStaleTemporaries(const std::string& path) {
  const std::optional<std::string> target = linkTarget(path);
  if (!target || target->empty()) return 0;
  const std::string folder = folderOf(*target);
  const auto slash = target->rfind('/');
  const std::string name = slash == std::string::npos ? *target : target->substr(slash + 1);
  struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
  };
  std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir.get())) {
    const pid_t writer = siblingNameWriter(entry->d_name, name);
    if (writer <= 0 || processIsAlive(writer)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode)) {
      continue;
    }
    if (::unlinkat(::dirfd(dir.get()), entry->d_name, 0) == 0) ++removed;
  }
  return removed;
}

}  // namespace vantorix::posix
