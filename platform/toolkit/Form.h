#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DesktopWindows.h"
#include "platform/toolkit/Control.h"
#include "platform/toolkit/FormView.h"

namespace vantorix {

class Toolkit;

// How the window looks to the desktop; fixed at design time.
struct FormStyle {
  bool titleBar = true;
  bool showInTaskbar = true;
  // False for a window that must never take the focus from the user.
  bool activates = true;
  bool resizable = true;
  bool minButton = true;
  bool maxButton = true;
  bool alwaysOnTop = false;
  // Centred on the screen when first shown.
  bool centred = false;
  // A raised edge drawn inside a window without a title bar, as a dialog's
  // frame looks; it covers the outermost pixels of the client area.
  bool dialogFrame = false;
  // Placed over other programs' windows: its place (not its size) is in the
  // screen's own pixels, as their rectangles are, whatever the scale the
  // toolkit draws at.
  bool placedInScreenPixels = false;
};

inline constexpr int kWindowNormal = 0;
inline constexpr int kWindowMinimized = 1;
inline constexpr int kWindowMaximized = 2;

// A window and its ordered collection of controls (menu entries included).
// Sizes are twips, outer size of the window.
class Form {
 public:
  Form(Toolkit& toolkit, std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return name_; }
  Toolkit& toolkit() const { return toolkit_; }

  // Creates the view and runs onLoad; nothing when loaded already.
  void load();
  // Runs onUnload, which may cancel; then stops the timers and drops the view.
  void unload();
  bool loaded() const { return loaded_; }

  // Loads the form first when needed.
  void show();
  // Shows the form and returns once it is hidden or unloaded; timers and
  // other windows' events run meanwhile. Showing a form that is visible
  // already only brings it to the front.
  void showModal();
  void hide();
  bool visible() const { return visible_; }

  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);

  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void move(int left, int top, int width, int height);
  void setLeft(int left) { move(left, top_, width_, height_); }
  void setTop(int top) { move(left_, top, width_, height_); }
  void setWidth(int width) { move(left_, top_, width, height_); }
  void setHeight(int height) { move(left_, top_, width_, height); }

  int windowState() const { return windowState_; }
  // Runs onResize when the state changes.
  void setWindowState(int state);

  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  // Brings the window to the front and gives it the focus.
  void activate();
  // From a binding: the desktop made the window the active one.
  void activated();
  // From a binding: the window stands at (left, top), twips, where the user
  // or the desktop put it. Tells nobody.
  void placedAt(int left, int top);

  // The control that has the focus, or nullptr.
  Control* focused() const { return focused_; }
  void setFocus(Control& control);

  WindowHandle hWnd() const { return view_ ? view_->handle() : 0; }
  FormView* view() const { return view_.get(); }

  FormStyle style;
  // The window this one stays above while both are shown, and comes to the
  // front with: the caller of a modal window. Set before the first show.
  Form* owner = nullptr;
  // Background picture, a resource the binding knows; drawn from the top left.
  std::string picture;
  // The window's icon, a resource name as for picture.
  std::string icon;

  const std::vector<Control*>& controls() const { return controls_; }

  // Input from a binding, in twips from the form's top left: the placed
  // control under the point receives it, or the form's own surface.
  // A press sends the moves and the release that follow it to the same
  // receiver, wherever the pointer goes meanwhile; a release on the control
  // that took a left press is also its click.
  void mouseDownAt(const MouseEvent& event);
  void mouseUpAt(const MouseEvent& event);
  void mouseMoveAt(const MouseEvent& event);
  // The placed, visible control under the point (twips), or nullptr for the
  // form's own surface.
  Control* controlAt(int x, int y) const;

  std::function<void()> onLoad;
  std::function<void(bool& cancel)> onUnload;
  std::function<void()> onResize;
  std::function<void()> onActivate;
  MouseHandler onMouseDown;
  MouseHandler onMouseUp;
  MouseHandler onMouseMove;

  // For Control's own bookkeeping.
  void registerControl(Control& control);
  void unregisterControl(Control& control);
  void controlChanged(Control& control, Prop what);
  void raiseControl(Control& control);

 private:
  void formChanged(Prop what);
  void syncTimers();
  void deliver(Control* receiver, const MouseEvent& event, MouseHandler Control::*controlHandler,
               const MouseHandler& formHandler);

  Toolkit& toolkit_;
  std::string name_;
  std::unique_ptr<FormView> view_;
  std::vector<Control*> controls_;
  Control* focused_ = nullptr;
  // Who took the last press, while a button is held: a control, or the form.
  std::optional<Control*> captured_;
  std::string caption_;
  std::string tag_;
  bool loaded_ = false;
  bool visible_ = false;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  int windowState_ = kWindowNormal;
};

}  // namespace vantorix
