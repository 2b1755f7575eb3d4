#pragma once

#include <cstdint>
#include <string>

#include "platform/toolkit/Form.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Timer.h"

namespace vantorix {

class Engine;

// The countdown marker over the top left corner of a pop-up candidate. Its Tag
// holds the marked window's handle. It shoots the window when the count runs
// out or on a left click, spares it on any other click, then unloads itself.
class frmKill : public Form {
 public:
  explicit frmKill(Engine& app);

  Label lblTime;
  Timer Timer1;
  // Whole seconds counted since load.
  std::int32_t nElapsed = 0;

  // The marked window's key in the survey.
  std::string windowKey() const { return tag() + "hwnd"; }

 private:
  void Form_Load();
  void Timer1_Timer();
  void Form_MouseUp(const MouseEvent& event);
  void Form_Unload(bool& cancel);
  void Shoot();
  void Spare();

  Engine& app_;
};

}  // namespace vantorix
