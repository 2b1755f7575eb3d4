#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/IconImage.h"
#include "platform/toolkit/FormView.h"

namespace vantorix {

class Form;
class Menu;

enum class MsgButtons { Ok, YesNo };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { Ok, Yes, No };

// What became of a document handed to the desktop.
enum class OpenOutcome {
  Opened,
  NoSuchFile,
  NoSuchPath,
  // The desktop knows no application for this kind of document.
  NoHandler,
  // The desktop has no opener at all.
  NoOpener,
};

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
  // The same, with the menu's top left corner at (left, top), twips from the
  // top left of the owner's client area.
  virtual void popupMenuAt(Form& owner, Menu& menu, int left, int top) = 0;
  // A modal message box; timers keep ticking while it is open. Closing it
  // without a button answers No (or Ok).
  virtual MsgAnswer msgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                           const std::string& title) = 0;
  // Hands a file, a web address or a mail link to the desktop's handler for
  // it and returns at once, saying whether a handler took it or why not.
  virtual OpenOutcome openDocument(const std::string& target) = 0;
  // Starts argv[0] (looked for on the path when it holds no "/") with the rest
  // of argv as its arguments, each passed as it is, and does not wait for it;
  // false when it could not be started.
  virtual bool startProgram(const std::vector<std::string>& argv) = 0;
  // Opens the file in a text editor and does not wait for it: the one the
  // user chose for the session, else the desktop's application for text,
  // else a common graphical editor found on the path. False when none could
  // be started.
  virtual bool openTextEditor(const std::string& file) = 0;
  // True once the session's end or a stop request has asked the program to
  // end, before the loop has carried the request out: a long task that does
  // not return to the loop stops early for it.
  virtual bool quitRequested() = 0;
};

}  // namespace vantorix
