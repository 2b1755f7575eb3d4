#pragma once

#include <string>

#include "platform/posix/UniqueFd.h"

namespace vantorix::posix {

// One running program per user's data: a lock on the file <folder>/<name>,
// held from construction for the object's life (flock(2), so that the kernel
// drops it with the process, however it ends, and a crash leaves nothing that
// blocks the next start). The holder writes who it is into the file; a
// program that finds the lock taken reads it from there.
class FolderLock {
 public:
  enum class State {
    Held,           // ours until the object goes
    HeldElsewhere,  // another program holds it: holder() says who
    Unavailable,    // no lock file could be made (a read-only folder): no lock
  };

  // Takes the lock without waiting. who is written into the file when the
  // lock is ours (one line, such as "1234 :0": the process and its display).
  FolderLock(const std::string& folder, const std::string& name, const std::string& who);

  State state() const { return state_; }
  const std::string& path() const { return path_; }
  // What the holder wrote, without its line end, when HeldElsewhere; may be
  // empty (a holder that has not written it yet).
  const std::string& holder() const { return holder_; }

 private:
  std::string path_;
  UniqueFd fd_;
  State state_ = State::Unavailable;
  std::string holder_;
};

}  // namespace vantorix::posix
