#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

namespace vantorix {

// A list file's entries: one a line, whatever the line end (CR LF, LF or CR
// alone); empty lines are empty entries; nothing is trimmed.
std::vector<std::string> splitListLines(std::string_view text);
// Entries as a list file holds them: each followed by CR LF; no entry, no byte.
std::string joinListLines(const std::vector<std::string>& entries);

// The most of a list file read: 128 MiB, far beyond any list a person keeps;
// the bytes, then their text and lines, hold about twice that in memory. A
// longer file is read in part, as if a read failed there.
inline constexpr std::size_t kMaxListFileBytes = std::size_t{128} * 1024 * 1024;

struct ListFileRead {
  enum class Status {
    Missing,     // no path, or no file there: nothing to lose by writing one
    Whole,       // every line was read
    Partial,     // reading failed part-way, or the file is longer than
                 // kMaxListFileBytes: lines holds those whose end was reached
    Unreadable,  // there, but it could not be opened or is no regular file
    Stopped,     // a stop request ended the reading: no line
  };
  Status status = Status::Missing;
  std::vector<std::string> lines;
};

// The lines of the list file at path, and whether they are all of it.
// stopRequested (when set) is asked while the file is read.
ListFileRead readListFile(FileSystem& files, const std::string& path,
                          const std::function<bool()>& stopRequested = {});

// Replaces the file at path with the entries; false when the path is empty,
// an entry holds a line end, or the file could not be written (the old one is
// then untouched).
bool writeListFile(FileSystem& files, const std::string& path,
                   const std::vector<std::string>& entries);

}  // namespace vantorix
