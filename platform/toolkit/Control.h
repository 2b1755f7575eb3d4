#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vantorix {

class Form;

enum class ControlKind {
  Label,
  TextBox,
  CheckBox,
  CommandButton,
  ListBox,
  FileListBox,
  Image,
  PictureBox,
  Timer,
  Menu
};

// What a binding must redraw after the model changed.
enum class Prop {
  Caption,
  ToolTip,
  Visible,
  Enabled,
  Geometry,
  Text,
  SelStart,
  Value,
  Items,
  ListIndex,
  Checked,
  Tag,
  Picture,
  WindowState,
  Font,
  Focus,
  ZOrder,
  ForeColor,
  Cursor,
};

// The pointer's shape over a control.
enum class MousePointer { Default, Hand };

// The program's own windows are laid out in twips, at this fixed scale.
inline constexpr int kTwipsPerPixel = 15;

// Mouse buttons as a bit set, as the handlers receive them.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

struct MouseEvent {
  // The button pressed or released; for a move, every button held.
  int button = 0;
  int shift = 0;
  int x = 0;  // twips, relative to whoever receives the event
  int y = 0;
};

using MouseHandler = std::function<void(const MouseEvent&)>;

// One control of a form. Positions and sizes are twips. Setting a property
// tells the form's binding; the events a handler expects fire from the setter.
class Control {
 public:
  Control(Form& form, ControlKind kind, std::string name, std::optional<int> index = std::nullopt);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  // Set only for an element of a control array.
  std::optional<int> index() const { return index_; }
  Form& form() const { return form_; }

  // Whether the control has the property at all (the translator asks).
  bool hasCaption() const;
  bool hasToolTip() const;
  // True for controls that sit on the form's surface and take mouse input.
  bool isPlaced() const;

  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  const std::string& toolTip() const { return toolTip_; }
  void setToolTip(std::string toolTip);

  bool visible() const { return visible_; }
  void setVisible(bool visible);
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void move(int left, int top, int width, int height);
  void setLeft(int left) { move(left, top_, width_, height_); }
  void setTop(int top) { move(left_, top, width_, height_); }

  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);

  // Whether (x, y), in the coordinates of the control's own position, lies on it.
  bool contains(int x, int y) const;

  // The picture box this control sits in, or nullptr for the form itself.
  // Its position is then relative to the box's inside, and it shows only
  // there. Set once, at design time.
  Control* container() const { return container_; }
  void setContainer(Control& box) { container_ = &box; }
  // Position in twips from the form's client area, containers included.
  int formLeft() const;
  int formTop() const;
  // Whether the form's point (twips) lies on the control where it shows.
  bool containsFormPoint(int x, int y) const;

  // Brings the control above its siblings, for drawing and for the mouse.
  void bringToFront();

  MousePointer mousePointer() const { return mousePointer_; }
  void setMousePointer(MousePointer pointer);

  // A press and release of the left button on the control.
  virtual void clicked() {}

  MouseHandler onMouseDown;
  MouseHandler onMouseUp;
  MouseHandler onMouseMove;

 protected:
  void changed(Prop what);

 private:
  Form& form_;
  ControlKind kind_;
  std::string name_;
  std::optional<int> index_;
  std::string caption_;
  std::string toolTip_;
  std::string tag_;
  bool visible_ = true;
  bool enabled_ = true;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  Control* container_ = nullptr;
  MousePointer mousePointer_ = MousePointer::Default;
};

// The thickness of a picture box's sunken border, in twips: its inside
// starts this far from its outer edge.
inline constexpr int kPictureBoxBorder = 2 * kTwipsPerPixel;

}  // namespace vantorix
