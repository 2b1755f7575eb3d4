#pragma once

#include <memory>
#include <string>

#include "platform/EventLoop.h"
#include "platform/IconImage.h"
#include "platform/toolkit/FormView.h"

namespace vantorix {

class Form;
class Menu;

enum class MsgButtons { Ok, YesNo };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { Ok, Yes, No };

// The window toolkit under the program's own windows.
class Toolkit {
 public:
  virtual ~Toolkit() = default;

  virtual EventLoop& loop() = 0;
  virtual std::unique_ptr<FormView> createView(Form& form) = 0;
  virtual void beep() = 0;
  // One of the program's pictures by name ("Quellar64"); empty when unknown.
  virtual IconImage picture(const std::string& name) = 0;
  // Shows the menu's visible entries at the pointer and returns once the menu
  // has closed and the chosen entry's handler has run.
  virtual void popupMenu(Form& owner, Menu& menu) = 0;
  // A modal message box; timers keep ticking while it is open. Closing it
  // without a button answers No (or Ok).
  virtual MsgAnswer msgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                           const std::string& title) = 0;
  // Hands a file, a web address or a mail link to the desktop's handler for
  // it and returns at once; false when nothing could take it.
  virtual bool openDocument(const std::string& target) = 0;
  // Starts a program from a command line without waiting for it; false when
  // it could not be started.
  virtual bool startProgram(const std::string& commandLine) = 0;
};

}  // namespace vantorix
