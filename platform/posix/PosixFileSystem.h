#pragma once

#include <sys/types.h>

#include <cstddef>

#include "platform/FileSystem.h"

namespace vantorix::posix {

// The files of the local disk through POSIX calls. An empty folder path means
// the root "/", the form a program folder at the root takes.
class PosixFileSystem : public FileSystem {
 public:
  // Far beyond any list, settings or language file a person keeps.
  static constexpr std::size_t kMaxFileBytes = 512 * 1024 * 1024;

  explicit PosixFileSystem(std::size_t maxFileBytes = kMaxFileBytes)
      : maxFileBytes_(maxFileBytes) {}

  bool fileExists(const std::string& path) override;
  // Reads in chunks; an error part-way gives the bytes so far, complete=false,
  // and so does a file longer than maxFileBytes (its first maxFileBytes).
  // Only regular files are opened, so a pipe or device never blocks the call.
  std::optional<FileContent> readFile(const std::string& path) override;
  std::optional<FileContent> readFileUpTo(const std::string& path, std::size_t maxBytes) override;
  // Asks stopRequested before each read(2) of at most 64 KiB.
  std::optional<FileContent> readFileBounded(const std::string& path, std::size_t maxBytes,
                                             const std::function<bool()>& stopRequested) override;
  // Symbolic links at path are kept: the file at the end of the chain is
  // replaced (created, when the last link dangles). A replaced file keeps its
  // permission bits.
  bool writeFileAtomically(const std::string& path, std::string_view bytes) override;
  // The hidden copies beside the file (through its symbolic links) named for
  // a process that is gone.
  void removeStaleTemporaryFiles(const std::string& path) override;
  // Tries to create a file there (an unnamed one where the file system allows),
  // so a read-only mount or a special folder answers false even for root.
  bool isWritableFolder(const std::string& path) override;
  bool createFolders(const std::string& path) override;
  std::vector<std::string> listFiles(const std::string& folder,
                                     const std::string& pattern) override;

 protected:
  // One read(2); tests replace it to fail part-way through a file.
  virtual ssize_t readChunk(int fd, char* buffer, std::size_t size);

 private:
  // At most limit bytes; a longer file is refused, or given in part.
  std::optional<FileContent> readAtMost(const std::string& path, std::size_t limit,
                                        bool refuseLonger,
                                        const std::function<bool()>& stopRequested = {});

  std::size_t maxFileBytes_;
};

}  // namespace vantorix::posix
