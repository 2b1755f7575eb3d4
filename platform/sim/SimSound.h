#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Sound.h"

namespace vantorix::sim {

class SimSound final : public Sound {
 public:
  void play(const std::string& path) override {
    played.push_back(path);
    if (onPlay) onPlay();
  }
  std::vector<std::string> played;
  // Runs as each sound starts: a test can look at the program at that moment.
  std::function<void()> onPlay;
};

}  // namespace vantorix::sim
