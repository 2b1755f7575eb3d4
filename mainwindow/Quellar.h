#pragma once

#include "engine/Engine.h"

namespace vantorix {

// The running program: the engine's services, state, main window and markers,
// with every handler of the main window bound to its event.
class Quellar : public Engine {
 public:
  explicit Quellar(Services services);

  // Set once start-up has read the settings and lists: before that, the
  // program-wide values are not the user's and must not be saved.
  bool started = false;
};

}  // namespace vantorix
