#pragma once

#include "platform/Toolkit.h"
#include "platform/qt/CaretRest.h"
#include "platform/qt/QtEventLoop.h"

namespace vantorix::qt {

// The window toolkit on Qt Widgets; needs a running QApplication.
class QtToolkit final : public Toolkit {
 public:
  // Every window it makes is drawn in the style its layout was made for.
  QtToolkit();
  EventLoop& loop() override { return loop_; }
  QtEventLoop& qtLoop() { return loop_; }
  std::unique_ptr<FormView> createView(Form& form) override;
  void beep() override;
  IconImage picture(const std::string& name) override;
  void popupMenu(Form& owner, Menu& menu) override;
  void popupMenuAt(Form& owner, Menu& menu, int left, int top) override;
  MsgAnswer msgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                   const std::string& title) override;
  OpenOutcome openDocument(const std::string& target) override;
  bool startProgram(const std::vector<std::string>& argv) override;
  // $VISUAL is the editor the user chose for the session.
  bool openTextEditor(const std::string& file) override;
  bool quitRequested() override;

 private:
  QtEventLoop loop_;
  CaretRest caretRest_;
};

}  // namespace vantorix::qt
