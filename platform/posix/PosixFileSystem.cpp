/*
 * Implements FileSystem with POSIX calls. Every read goes through readAtMost, which calls
 * readRegularFile with a chunk callback that checks the stop request and then calls the virtual
 * readChunk, and turns the outcome into FileContent. Atomic writes and stale-temporary cleanup
 * pass to the AtomicFileWriter helpers. The folder checks, creation and listing use stat, mkdir
 * and readdir, with an empty path read as the root.
 */
#include "platform/posix/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/posix/AtomicFileWriter.h"
#include "platform/posix/RegularFileReader.h"
#include "platform/posix/UniqueFd.h"
#include "platform/text/Wildcard.h"

namespace vantorix::posix {
namespace {

std::string folderPath(const std::string& path) {
  return path.empty() ? "/" : path;
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// stat follows symbolic links, so a link to a folder counts as a folder.
bool isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// Also follows links; folders, pipes and devices answer false.
bool PosixFileSystem::fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

ssize_t PosixFileSystem::readChunk(int fd, char* buffer, std::size_t size) {
  return ::read(fd, buffer, size);
}

std::optional<FileContent> PosixFileSystem::readFile(const std::string& path) {
  return readAtMost(path, maxFileBytes_, false);
}

std::optional<FileContent> PosixFileSystem::readFileUpTo(const std::string& path,
                                                         std::size_t maxBytes) {
  // The caller's limit is capped by the object's, and here a longer file gives nothing instead of
  // its first bytes.
  return readAtMost(path, std::min(maxBytes, maxFileBytes_), true);
}

std::optional<FileContent> PosixFileSystem::readFileBounded(
    const std::string& path, std::size_t maxBytes, const std::function<bool()>& stopRequested) {
  return readAtMost(path, std::min(maxBytes, maxFileBytes_), false, stopRequested);
}

std::optional<FileContent> PosixFileSystem::readAtMost(const std::string& path, std::size_t limit,
                                                       bool refuseLonger,
                                                       const std::function<bool()>& stopRequested) {
  // A stop request fails the next chunk with an error of its own, which no
  // read(2) of a regular file gives.
  bool stopped = false;
  // The callback runs before each chunk; a stop sets the flag and fails that chunk with ECANCELED.
  FileRead file = readRegularFile(
      path, limit, [this, &stopRequested, &stopped](int fd, char* buffer, std::size_t size) {
        if (stopRequested && stopRequested()) {
          stopped = true;
          errno = ECANCELED;
          return ssize_t{-1};
        }
        return readChunk(fd, buffer, size);
      });
  // The stop is checked before the outcome, so the bytes read so far come back with complete=false
  // and the third field true, whatever outcome was reported.
  if (stopped) return FileContent{std::move(file.bytes), false, true};
  switch (file.outcome) {
    case ReadOutcome::Whole:
      return FileContent{std::move(file.bytes), true};
    case ReadOutcome::TooLarge:
      // Only readFileUpTo refuses; readFile and readFileBounded give the first limit bytes,
      // incomplete.
      if (refuseLonger) return std::nullopt;
      return FileContent{std::move(file.bytes), false};
    case ReadOutcome::Broken:
      return FileContent{std::move(file.bytes), false};
    // Any other outcome gives nothing.
    default:
      return std::nullopt;
  }
}

bool PosixFileSystem::writeFileAtomically(const std::string& path, std::string_view bytes) {
  return posix::writeFileAtomically(path, bytes);
}

void PosixFileSystem::removeStaleTemporaryFiles(const std::string& path) {
  posix::removeStaleTemporaries(path);
}

bool PosixFileSystem::isWritableFolder(const std::string& path) {
  const std::string folder = folderPath(path);
  // Write and search permission are both needed to create an entry in the folder.
  if (!isDirectory(folder) || ::access(folder.c_str(), W_OK | X_OK) != 0) return false;
  // access() trusts permission bits, which root ignores; only creating a file
  // tells for sure.
  if (UniqueFd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600))) return true;
  // Fallback where O_TMPFILE fails: a named probe made with O_EXCL, retried under new names on
  // EEXIST up to 100 times and unlinked at once. Any other error answers false.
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
  // Creates each prefix that ends before a "/" and then the whole path: for "/a/b" it tries "/a",
  // then "/a/b". An existing part is accepted.
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  // Checked again because EEXIST also comes from a file that is not a folder.
  return isDirectory(folder);
}

std::vector<std::string> PosixFileSystem::listFiles(const std::string& folder,
                                                    const std::string& pattern) {
  std::vector<std::string> names;
  std::unique_ptr<DIR, DirCloser> dir(::opendir(folderPath(folder).c_str()));
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    // Names are matched against the wildcard without regard to case. fstatat follows links, so
    // links to regular files are listed and folders are not.
    if (name == "." || name == ".." || !utf8::wildcardMatchNoCase(name, pattern)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir.get()), name.c_str(), &st, 0) == 0 && S_ISREG(st.st_mode)) {
      names.push_back(name);
    }
  }
  // Sorted bytewise because readdir gives no order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vantorix::posix
