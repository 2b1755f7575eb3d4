/*
 * Runs forms without a screen. Each form's view opens a window on SimDesktop and copies caption,
 * geometry, visibility, minimised state and focus into it as the form reports changes. Pop-up
 * menus and message boxes are recorded and answered by the test's callbacks, and posted work runs
 * on the VirtualClock, which serves as the event loop.
 */
#include "platform/sim/HeadlessToolkit.h"

#include <memory>

#include "platform/toolkit/Form.h"
#include "platform/toolkit/Menu.h"

namespace vantorix::sim {
namespace {

WindowRect pixelRect(const Form& form) {
  // Each edge is converted on its own and right and bottom are pixel left or top plus pixel size,
  // so integer truncation never makes the size depend on the position.
  const int left = form.left() / kTwipsPerPixel;
  const int top = form.top() / kTwipsPerPixel;
  return WindowRect{left, top, left + form.width() / kTwipsPerPixel,
                    top + form.height() / kTwipsPerPixel};
}

// Mirrors a form as one window of the simulated desktop.
class HeadlessView final : public FormView {
 public:
  HeadlessView(Form& form, SimDesktop& desktop, EventLoop& loop)
      : form_(form),
        desktop_(desktop),
        loop_(loop),
        handle_(desktop.openOwn(form.caption(), pixelRect(form), form.visible())) {}
  ~HeadlessView() override { desktop_.close(handle_); }

  WindowHandle handle() const override { return handle_; }

  void formChanged(Prop what) override {
    SimWindow* window = desktop_.find(handle_);
    // A window already closed on the desktop makes later changes do nothing.
    if (!window) return;
    switch (what) {
      case Prop::Caption:
        window->title = form_.caption();
        break;
      case Prop::Geometry:
        window->rect = pixelRect(form_);
        break;
      case Prop::Visible:
        window->visible = form_.visible();
        // Showing a window takes the focus unless the form is made not to;
        // the desktop says so once the showing handler has returned.
        if (window->visible && form_.style.activates) {
          window->activated = true;
          // Posting delays activated() until the showing handler has returned. alive_ dies with
          // the view, so a task left after the view is destroyed does nothing.
          loop_.post([form = &form_, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired()) form->activated();
          });
        }
        break;
      case Prop::WindowState:
        window->minimised = form_.windowState() == kWindowMinimized;
        break;
      case Prop::Focus:
        window->activated = true;
        // Only focus requests are counted; activation on showing sets the flag without counting.
        ++window->activations;
        break;
      default:
        break;
    }
  }
  // Controls have no counterpart on the simulated desktop.
  void controlChanged(Control&, Prop) override {}
  void controlAdded(Control&) override {}
  void controlRemoved(Control&) override {}

 private:
  Form& form_;
  SimDesktop& desktop_;
  EventLoop& loop_;
  WindowHandle handle_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<FormView> HeadlessToolkit::createView(Form& form) {
  // The clock is passed as the view's event loop, the same object loop() returns.
  return std::make_unique<HeadlessView>(form, desktop_, clock_);
}

void HeadlessToolkit::popupMenu(Form&, Menu& menu) {
  // The menu is recorded before any choice, even when nothing is chosen.
  popups_.push_back(menu.name());
  Menu* chosen = chooseFromMenu ? chooseFromMenu(menu) : nullptr;
  // A hidden, disabled or separator entry is not clicked, so choosing it acts like closing the
  // menu.
  if (chosen && chosen->visible() && chosen->enabled() && !chosen->isSeparator()) chosen->click();
}

void HeadlessToolkit::popupMenuAt(Form& owner, Menu& menu, int left, int top) {
  lastPopupPlace_ = Place{left, top};
  popupMenu(owner, menu);
}

MsgAnswer HeadlessToolkit::msgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                  const std::string& title) {
  messages_.push_back(AskedMessage{text, buttons, icon, title});
  if (answerMessage) return answerMessage(messages_.back());
  // With no answering callback, a Yes/No question gets No and every other kind gets Ok.
  return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
}

}  // namespace vantorix::sim
