#pragma once

#include <string>

namespace vantorix {

class Sound {
 public:
  virtual ~Sound() = default;

  // Starts playing the wave file and returns at once; a sound still playing is
  // cut off. A file that cannot be played gives a built-in shot sound instead.
  virtual void play(const std::string& path) = 0;
};

}  // namespace vantorix
