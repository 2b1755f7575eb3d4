#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantorix {

struct FileContent {
  std::string bytes;
  // False when reading stopped on an error part-way, at a bound or for a
  // stop request: bytes holds what was read.
  bool complete = true;
  // True when a stop request ended the reading (readFileBounded).
  bool stopped = false;
};

// Files on disk, as the program's lists, settings and language files use them.
// Paths are UTF-8 with "/" separators. A folder given as "" is the root, the
// form a program folder at the root takes.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // True for an existing regular file (not a folder).
  virtual bool fileExists(const std::string& path) = 0;

  // The whole file; nullopt when it cannot be opened (missing, a folder, no
  // permission).
  virtual std::optional<FileContent> readFile(const std::string& path) = 0;

  // The whole file when it holds at most maxBytes; nullopt as for readFile,
  // and for a larger file, which is not read past the bound.
  virtual std::optional<FileContent> readFileUpTo(const std::string& path,
                                                  std::size_t maxBytes) = 0;

  // At most maxBytes of the file, for a file that may be long: a longer one
  // gives its first maxBytes with complete=false. stopRequested (when set) is
  // asked before each chunk read; once it answers true the reading ends with
  // what was read so far, complete=false and stopped=true. nullopt as for
  // readFile.
  virtual std::optional<FileContent> readFileBounded(
      const std::string& path, std::size_t maxBytes,
      const std::function<bool()>& stopRequested) = 0;

  // Replaces the file with bytes, atomically: a temporary file in the same
  // folder, flushed to disk, then renamed over the old one. On any failure the
  // old file is left whole, the temporary one removed, and false returned.
  virtual bool writeFileAtomically(const std::string& path, std::string_view bytes) = 0;

  // Removes the temporary copies that atomic writes of the file at path left
  // behind when their writer was killed part-way (never those of a save
  // still under way). Nothing to do where writes leave none.
  virtual void removeStaleTemporaryFiles(const std::string& path) = 0;

  // True when the user can create files in the folder.
  virtual bool isWritableFolder(const std::string& path) = 0;

  // Creates the folder and its missing parents; true when it exists afterwards.
  virtual bool createFolders(const std::string& path) = 0;

  // Names (not paths) of the regular files in folder matching a pattern such
  // as "*.lng" (letter case ignored), sorted; empty when the folder cannot be
  // read.
  virtual std::vector<std::string> listFiles(const std::string& folder,
                                             const std::string& pattern) = 0;
};

}  // namespace vantorix
