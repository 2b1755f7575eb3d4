#include "platform/posix/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace vantorix::posix {

FolderLock::FolderLock(const std::string& folder, const std::string& name, const std::string& who)
    : path_((folder == "/" ? "" : folder) + "/" + name) {
  // Never truncated on opening: the holder's words must stay readable for
  // the program that finds the lock taken.
  fd_.reset(::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0644));
  if (!fd_) fd_.reset(::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
  if (!fd_) return;
  int result;
  do {
    result = ::flock(fd_.get(), LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    state_ = State::Held;
    const std::string line = who + "\n";
    if (::ftruncate(fd_.get(), 0) == 0) {
      const ssize_t written = ::pwrite(fd_.get(), line.data(), line.size(), 0);
      (void)written;  // the lock holds whether or not its note could be written
    }
    return;
  }
  if (errno != EWOULDBLOCK) {
    fd_.reset();
    return;
  }
  state_ = State::HeldElsewhere;
  char buffer[256];
  const ssize_t got = ::pread(fd_.get(), buffer, sizeof buffer, 0);
  if (got > 0) holder_.assign(buffer, static_cast<std::size_t>(got));
  if (const auto end = holder_.find('\n'); end != std::string::npos) holder_.resize(end);
  fd_.reset();
}

}  // namespace vantorix::posix
