#pragma once

#include <QObject>
#include <QThread>
#include <memory>
#include <string>

#include "platform/Sound.h"

namespace vantorix::qt {

class ShotPlayer;

// Wave files (plain PCM) through Qt Multimedia. A file that cannot be played
// gives the program's own gunshot instead; with no audio output at all,
// nothing sounds.
// The sound plays on a thread of its own: the program's waits block its
// user-interface thread, and the sound must play on through them.
class QtSound final : public Sound {
 public:
  QtSound();
  ~QtSound() override;
  QtSound(const QtSound&) = delete;
  QtSound& operator=(const QtSound&) = delete;

  void play(const std::string& path) override;

  // Ends the sound thread, waiting a few seconds for it. False when the
  // thread did not end: a sound server that stopped answering can hold it
  // inside the audio library for good. It is then left to the end of the
  // process (destroying a running thread aborts), and nothing sounds again.
  bool stop();

 private:
  std::unique_ptr<QThread> thread_;
  // Lives in thread_; the player is made and dropped there.
  std::unique_ptr<QObject> anchor_;
  ShotPlayer* player_ = nullptr;
};

}  // namespace vantorix::qt
