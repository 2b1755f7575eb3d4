#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ProgramState.h"
#include "engine/Services.h"
#include "forms/frmQuellar.h"

namespace vantorix {

class frmKill;

// What every handler works on: the platform services, the program-wide state,
// the main window's controls and the countdown markers alive. It binds no
// handler: the program built on it does.
class Engine {
 public:
  explicit Engine(Services services);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Services svc;
  ProgramState vars;
  frmQuellar main;
  // The About window, once it was first opened; it lives on across closings.
  std::unique_ptr<Form> about;

  // Creates and loads a new marker; it lives until it unloads itself.
  frmKill& newMarker();
  // Called by a marker that has unloaded: it is destroyed once the handler
  // that unloaded it has returned.
  void markerUnloaded(frmKill& marker);
  const std::vector<std::unique_ptr<frmKill>>& markers() const { return markers_; }
  // True for a window of this program: the main window, the About window or
  // a marker.
  bool isOwnWindow(WindowHandle window) const;

  // Something the program keeps on disk has changed (a list, the hit count, a
  // saved setting): the program built on the engine saves it soon.
  void learned() {
    if (onLearned) onLearned();
  }
  std::function<void()> onLearned;

 private:
  std::vector<std::unique_ptr<frmKill>> markers_;
  // Lets a posted clean-up see that the program is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vantorix
