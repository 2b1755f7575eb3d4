#pragma once

#include <QSoundEffect>
#include <QTemporaryDir>

#include "platform/Sound.h"

namespace vantorix::qt {

// Wave files through Qt Multimedia. A file that cannot be played gives the
// program's own gunshot instead; with no audio output at all, nothing sounds.
class QtSound final : public Sound {
 public:
  QtSound();
  void play(const std::string& path) override;

 private:
  void playBuiltIn();

  QSoundEffect chosen_;
  QSoundEffect builtIn_;
  QString source_;
  bool wanted_ = false;
  QTemporaryDir scratch_;
};

}  // namespace vantorix::qt
