#pragma once

// Reading a file named from outside (a setting, the component registry): a
// pipe, a device or a folder put at that path must not hang the program, and
// a huge file must not swallow its memory. Header-only and free of the rest
// of the program, so that the tray library reads its registry the same way.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/posix/UniqueFd.h"

namespace vantorix::posix {

enum class ReadOutcome {
  Whole,       // every byte of the file
  Missing,     // no file at the path
  Unopenable,  // there, but it cannot be opened (error holds why)
  NotRegular,  // a folder, a pipe, a device, a socket
  TooLarge,    // longer than the limit: bytes holds its first limit bytes
  Broken,      // a read failed part-way: bytes holds what came before
};

struct FileRead {
  ReadOutcome outcome = ReadOutcome::Unopenable;
  int error = 0;  // errno of an open or read that failed
  std::string bytes;
};

// Reads the regular file at path, at most limit bytes of it, one readChunk(fd,
// buffer, size) call at a time (read(2) unless a test fails it on purpose).
template <class ReadChunk>
FileRead readRegularFile(const std::string& path, std::size_t limit, ReadChunk&& readChunk) {
  constexpr std::size_t kChunk = 64 * 1024;
  // The size announced by fstat is only a hint, and may be a lie.
  constexpr std::size_t kMaxReserve = 64 * 1024 * 1024;
  FileRead result;
  // O_NONBLOCK: opening a pipe must not wait for a writer; it is refused below.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd) {
    result.error = errno;
    result.outcome = errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Unopenable;
    return result;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    result.error = errno;
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    result.outcome = ReadOutcome::NotRegular;
    return result;
  }
  if (st.st_size > 0) {
    result.bytes.reserve(std::min({static_cast<std::size_t>(st.st_size), limit, kMaxReserve}));
  }
  auto buffer = std::make_unique<char[]>(kChunk);
  for (;;) {
    // One byte beyond the limit tells a file of exactly the limit from a longer one.
    const std::size_t left = limit - result.bytes.size();
    const ssize_t got = readChunk(fd.get(), buffer.get(), left < kChunk ? left + 1 : kChunk);
    if (got > 0) {
      const auto count = static_cast<std::size_t>(got);
      if (count > limit - result.bytes.size()) {
        result.bytes.append(buffer.get(), limit - result.bytes.size());
        result.outcome = ReadOutcome::TooLarge;
        return result;
      }
      result.bytes.append(buffer.get(), count);
    } else if (got == 0) {
      result.outcome = ReadOutcome::Whole;
      return result;
    } else if (errno != EINTR) {
      result.error = errno;
      result.outcome = ReadOutcome::Broken;
      return result;
    }
  }
}

inline FileRead readRegularFile(const std::string& path, std::size_t limit) {
  return readRegularFile(
      path, limit, [](int fd, char* buffer, std::size_t size) { return ::read(fd, buffer, size); });
}

}  // namespace vantorix::posix
