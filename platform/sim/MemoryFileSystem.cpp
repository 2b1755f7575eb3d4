/*
 * Keeps files as a map from path to bytes and folders as a set that starts with "/". Each read or
 * write first checks the failure sets the test injected, then touches the map. parentOf walks up a
 * path for folder creation and the read-only checks, and folderPath makes "" stand for the root.
 * The add, remove and file helpers bypass every failure.
 */
#include "platform/sim/MemoryFileSystem.h"

#include <algorithm>

#include "platform/text/Wildcard.h"

namespace vantorix::sim {
namespace {

// "/a/b" -> "/a"; "/a" -> "/"; "" and "/" -> "".
std::string parentOf(const std::string& path) {
  if (path.empty() || path == "/") return {};
  const auto slash = path.rfind('/');
  // A relative name such as "a" has no parent either.
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : path.substr(0, slash);
}

// An empty folder path stands for the root, the form a program folder at the
// root takes.
std::string folderPath(const std::string& path) {
  return path.empty() ? "/" : path;
}

}  // namespace

bool MemoryFileSystem::fileExists(const std::string& path) {
  // A file marked unreadable still counts as existing.
  return files_.contains(path);
}

std::optional<FileContent> MemoryFileSystem::readFile(const std::string& path) {
  const auto found = files_.find(path);
  // An unreadable file looks like a missing one to a reader.
  if (found == files_.end() || unreadablePaths_.contains(path)) return std::nullopt;
  const auto limit = readLimits_.find(path);
  // A limit of 3 on "hello" gives "hel" marked incomplete; a limit at or past the size reads
  // everything.
  if (limit != readLimits_.end() && limit->second < found->second.size()) {
    return FileContent{found->second.substr(0, limit->second), false};
  }
  return FileContent{found->second, true};
}

std::optional<FileContent> MemoryFileSystem::readFileUpTo(const std::string& path,
                                                          std::size_t maxBytes) {
  const auto found = files_.find(path);
  // A file over maxBytes is refused whole rather than cut; a missing file falls through to
  // readFile, which gives nullopt.
  if (found != files_.end() && found->second.size() > maxBytes) return std::nullopt;
  return readFile(path);
}

std::optional<FileContent> MemoryFileSystem::readFileBounded(
    const std::string& path, std::size_t maxBytes, const std::function<bool()>& stopRequested) {
  // The file is read before stopRequested is asked, so a missing file gives nullopt even when a
  // stop is waiting. A stop gives empty, incomplete content with its third flag set.
  auto content = readFile(path);
  if (!content) return content;
  if (stopRequested && stopRequested()) return FileContent{{}, false, true};
  if (content->bytes.size() > maxBytes) {
    // For example, 10 bytes with maxBytes 4 keeps the first 4 and marks the result incomplete.
    content->bytes.resize(maxBytes);
    content->complete = false;
  }
  return content;
}

bool MemoryFileSystem::writeFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string parent = parentOf(path);
  // The parent must be a known folder and the path must not be one. A relative path has parent "",
  // so it fails.
  if (parent.empty() || !folders_.contains(parent) || folders_.contains(path)) return false;
  if (unwritablePaths_.contains(path) || insideReadOnly(parent)) return false;
  // The temporary copy needs room beside the old file until the rename.
  if (freeSpace_ && bytes.size() > *freeSpace_) return false;
  const auto old = files_.find(path);
  if (freeSpace_) {
    const std::size_t released = old == files_.end() ? 0 : old->second.size();
    *freeSpace_ = *freeSpace_ - bytes.size() + released;
  }
  files_[path] = std::string(bytes);
  // Only writes that succeed are counted.
  ++writes_;
  return true;
}

bool MemoryFileSystem::isWritableFolder(const std::string& path) {
  const std::string folder = folderPath(path);
  return folders_.contains(folder) && !insideReadOnly(folder);
}

bool MemoryFileSystem::createFolders(const std::string& path) {
  const std::string folder = folderPath(path);
  // An existing folder counts as created even inside a read-only folder.
  if (folders_.contains(folder)) return true;
  // A path already held by a file, or one under a read-only folder, fails. The recursion checks
  // every level before inserting any, so a call that fails adds no folder; it stops at "/", which
  // always exists.
  if (folder.front() != '/' || files_.contains(folder) || insideReadOnly(folder)) return false;
  const std::string parent = parentOf(folder);
  if (!createFolders(parent)) return false;
  folders_.insert(folder);
  return true;
}

std::vector<std::string> MemoryFileSystem::listFiles(const std::string& folder,
                                                     const std::string& pattern) {
  const std::string dir = folderPath(folder);
  std::vector<std::string> names;
  if (!folders_.contains(dir)) return names;
  for (const auto& [path, bytes] : files_) {
    if (parentOf(path) != dir) continue;
    // Strips the folder and its slash: folder "/a" and path "/a/x.txt" give "x.txt".
    const std::string name = path.substr(dir == "/" ? 1 : dir.size() + 1);
    // Matching ignores case, and the names come back in byte order.
    if (utf8::wildcardMatchNoCase(name, pattern)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void MemoryFileSystem::addFile(const std::string& path, std::string bytes) {
  // Every ancestor is added as a folder, with no read-only or file-in-the-way checks.
  folders_.insert("/");
  for (std::string parent = parentOf(path); !parent.empty() && parent != "/";
       parent = parentOf(parent)) {
    folders_.insert(parent);
  }
  files_[path] = std::move(bytes);
}

void MemoryFileSystem::addFolder(const std::string& path) {
  // Adds the path and each ancestor up to "/"; parentOf("/") is "", which ends the loop.
  for (std::string folder = path; !folder.empty(); folder = parentOf(folder)) {
    folders_.insert(folder);
  }
}

void MemoryFileSystem::remove(const std::string& path) {
  // Only entries for that exact path go, so files and folders below it remain.
  files_.erase(path);
  folders_.erase(path);
}

std::optional<std::string> MemoryFileSystem::file(const std::string& path) const {
  const auto found = files_.find(path);
  if (found == files_.end()) return std::nullopt;
  return found->second;
}

bool MemoryFileSystem::folderExists(const std::string& path) const {
  return folders_.contains(folderPath(path));
}

bool MemoryFileSystem::insideReadOnly(const std::string& path) const {
  // The path itself and each ancestor are checked: a read-only "/a" covers "/a/b/c".
  for (std::string folder = path; !folder.empty(); folder = parentOf(folder)) {
    if (readOnlyFolders_.contains(folder)) return true;
  }
  return false;
}

}  // namespace vantorix::sim
