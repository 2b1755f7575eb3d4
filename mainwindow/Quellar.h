#pragma once

#include "engine/Engine.h"

namespace vantorix {

// The running program: the engine's services, state, main window and markers,
// with every handler of the main window bound to its event.
class Quellar : public Engine {
 public:
  explicit Quellar(Services services);
};

}  // namespace vantorix
