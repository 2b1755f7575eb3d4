#pragma once

#include "engine/Engine.h"
#include "mainwindow/DelayedAction.h"

namespace vantorix {

// The running program: the engine's services, state, main window and markers,
// with every handler of the main window bound to its event.
class Quellar : public Engine {
 public:
  explicit Quellar(Services services);

  // Saves the lists and settings a moment after the first change not yet
  // saved: what the program learns reaches the disk even when it never gets
  // to shut down (the X server gone, a crash, a power cut).
  DelayedAction timelySave;
  // Makes txtTitre's text the one the survey looks for after a pause in typing.
  DelayedAction browserTextCommit;
  // Set once start-up has read the settings and lists: before that, the
  // program-wide values are not the user's and must not be saved.
  bool started = false;
};

}  // namespace vantorix
