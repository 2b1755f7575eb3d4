#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/FileSystem.h"

namespace vantorix::sim {

// Files and folders in memory, for tests of the logic that reads and writes
// them, with the failures a real disk can produce. Paths are absolute, "/"
// separated, without a trailing "/"; the root "/" always exists. Writes need
// the parent folder to exist, as on a disk.
class MemoryFileSystem final : public FileSystem {
 public:
  bool fileExists(const std::string& path) override;
  std::optional<FileContent> readFile(const std::string& path) override;
  std::optional<FileContent> readFileUpTo(const std::string& path, std::size_t maxBytes) override;
  // Asks stopRequested once, before the first byte.
  std::optional<FileContent> readFileBounded(const std::string& path, std::size_t maxBytes,
                                             const std::function<bool()>& stopRequested) override;
  bool writeFileAtomically(const std::string& path, std::string_view bytes) override;
  // Writes here leave no temporary copy.
  void removeStaleTemporaryFiles(const std::string&) override {}
  bool isWritableFolder(const std::string& path) override;
  bool createFolders(const std::string& path) override;
  std::vector<std::string> listFiles(const std::string& folder,
                                     const std::string& pattern) override;

  // Puts a file in place (its folders are created), bypassing every failure.
  void addFile(const std::string& path, std::string bytes);
  void addFolder(const std::string& path);
  void remove(const std::string& path);
  // The file's bytes, or nullopt: what a test checks after the logic ran.
  std::optional<std::string> file(const std::string& path) const;
  bool folderExists(const std::string& path) const;

  // Failure injection.
  // Writes to this path fail (the target cannot be written).
  void failWritesTo(const std::string& path) { unwritablePaths_.insert(path); }
  // No file can be created in the folder or its subfolders, and
  // isWritableFolder says so; folders cannot be created there either.
  void makeReadOnlyFolder(const std::string& path) { readOnlyFolders_.insert(path); }
  // Bytes the disk can still take; a write needing more fails. nullopt: no limit.
  void setFreeSpace(std::optional<std::size_t> bytes) { freeSpace_ = bytes; }
  // The file cannot be opened for reading, though it exists.
  void failReadsOf(const std::string& path) { unreadablePaths_.insert(path); }
  // Reading the file stops with an error after this many bytes.
  void failReadAfter(const std::string& path, std::size_t bytes) { readLimits_[path] = bytes; }

  // Successful writes so far, all paths together.
  int writeCount() const { return writes_; }

 private:
  bool insideReadOnly(const std::string& path) const;

  std::map<std::string, std::string> files_;
  std::set<std::string> folders_{"/"};
  std::set<std::string> unwritablePaths_;
  std::set<std::string> readOnlyFolders_;
  std::set<std::string> unreadablePaths_;
  std::map<std::string, std::size_t> readLimits_;
  std::optional<std::size_t> freeSpace_;
  int writes_ = 0;
};

}  // namespace vantorix::sim
