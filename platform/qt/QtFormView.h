#pragma once

#include <QPointer>
#include <QWidget>
#include <unordered_map>

#include "platform/toolkit/Form.h"
#include "platform/toolkit/FormView.h"

namespace vantorix::qt {

class FormWindow;

// Renders a form with Qt widgets at its twips positions (15 twips to the
// logical pixel) and feeds the user's input back to the model.
class QtFormView final : public FormView {
 public:
  explicit QtFormView(Form& form);
  ~QtFormView() override;

  WindowHandle handle() const override;
  void formChanged(Prop what) override;
  void controlChanged(Control& control, Prop what) override;
  void controlAdded(Control& control) override;
  void controlRemoved(Control& control) override;

  QWidget* window() const;
  QWidget* widgetFor(const Control& control) const;

 private:
  void create(Control& control);
  void apply(Control& control, QWidget& widget, Prop what);
  void applyGeometry();
  void applyTitle();
  void followOwner();
  void keepOnScreen();
  void fitLabel(Control& control, QWidget& widget);

  Form& form_;
  QPointer<FormWindow> window_;
  std::unordered_map<const Control*, QPointer<QWidget>> widgets_;
  // Set while the view writes a measured size back into the model.
  bool reporting_ = false;
  bool shownOnce_ = false;
  // The model's place last given to the window.
  QPoint placed_{-1, -1};
};

// Twips of the frame around a titled window's client area: the title bar and
// borders of the desktop the layout was drawn on, which leave the bottom row
// of the expanded main window a few pixels above the edge.
inline constexpr int kCaptionTwips = 285;
inline constexpr int kBorderTwips = 60;

}  // namespace vantorix::qt
