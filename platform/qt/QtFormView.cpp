#include "platform/qt/QtFormView.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "platform/qt/Artwork.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/X11WindowHints.h"
#include "platform/toolkit/CheckBox.h"
#include "platform/toolkit/CommandButton.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/ListBox.h"
#include "platform/toolkit/TextBox.h"

namespace vantorix::qt {
namespace {

int px(int twips) {
  return twips / kTwipsPerPixel;
}
int twips(int pixels) {
  return pixels * kTwipsPerPixel;
}

QFont qtFont(const Font& font) {
  // The layout was drawn in pixels around a narrow 8-point face at 96 dots
  // per inch. The desktop's default sans serif is wider and grows with the
  // screen's resolution, so texts ran into their neighbours: a face of the
  // same widths, sized in pixels, keeps every text inside its box.
  QFont qfont;
  qfont.setFamilies({QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                     QStringLiteral("Arimo"), QStringLiteral("Arial"),
                     QStringLiteral("Helvetica")});
  qfont.setStyleHint(QFont::SansSerif);
  qfont.setPixelSize(((font.points * 100 + font.hundredths) * 96 + 3600) / 7200);
  qfont.setBold(font.bold);
  qfont.setUnderline(font.underline);
  return qfont;
}

// Applies the model's latest change to the rows shown, so that loading a list
// of n lines costs n row insertions and not n redraws of the whole list.
// False when the rows shown are not the model's but for that change (a list
// view just made): the caller then redraws the list whole.
bool mirrorItemsChange(const ListBox& model, QListWidget& list) {
  const ListBox::ItemsChange& change = model.lastItemsChange();
  switch (change.kind) {
    case ListBox::ItemsChange::Inserted:
      if (list.count() + 1 != model.listCount()) return false;
      list.insertItem(change.index, QString::fromStdString(*model.list(change.index)));
      return true;
    case ListBox::ItemsChange::Removed:
      if (list.count() - 1 != model.listCount()) return false;
      delete list.takeItem(change.index);
      return true;
    case ListBox::ItemsChange::Cleared:
      list.clear();
      return model.listCount() == 0;
  }
  return false;
}

// The symbol face of the layout's close button has no counterpart here:
// its three glyphs are drawn as the face drew them, in the label's colour.
class ModelLabel final : public QLabel {
 public:
  ModelLabel(QWidget* parent, const Label& model) : QLabel(parent), model_(model) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (model_.font().name != "Marlett") {
      QLabel::paintEvent(event);
      return;
    }
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1));
    const std::string& glyph = model_.caption();
    const int w = width();
    const int h = height();
    if (glyph == "r") {
      // The close cross: two strokes two pixels wide, corner to corner.
      const int size = std::min(w, h) - 4;
      const int x0 = (w - size) / 2;
      const int y0 = (h - size) / 2;
      for (int d = 0; d < 2; ++d) {
        p.drawLine(x0 + d, y0, x0 + size - 1, y0 + size - 1 - d);
        p.drawLine(x0, y0 + d, x0 + size - 1 - d, y0 + size - 1);
        p.drawLine(x0 + size - 1 - d, y0, x0, y0 + size - 1 - d);
        p.drawLine(x0 + size - 1, y0 + d, x0 + d, y0 + size - 1);
      }
    } else if (glyph == "c" || glyph == "d") {
      // The two halves of a button's frame, square in the glyph's cell,
      // which the face draws one pixel right of and three below its top.
      const QRect square(3, 4, std::min(w, h) - 4, std::min(w, h) - 4);
      if (glyph == "c") {
        p.drawLine(square.topLeft(), square.topRight() - QPoint(1, 0));
        p.drawLine(square.topLeft(), square.bottomLeft() - QPoint(0, 1));
      } else {
        p.drawLine(square.bottomLeft(), square.bottomRight());
        p.drawLine(square.topRight(), square.bottomRight());
      }
    }
  }

 private:
  const Label& model_;
};

}  // namespace

QtFormView::QtFormView(Form& form) : form_(form), window_(new FormWindow(form)) {
  const FormStyle& style = form.style;
  Qt::WindowFlags flags = style.showInTaskbar ? Qt::Window : Qt::Tool;
  if (!style.titleBar) flags |= Qt::FramelessWindowHint;
  if (style.titleBar) {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
             Qt::WindowSystemMenuHint;
    if (style.minButton) flags |= Qt::WindowMinimizeButtonHint;
    if (style.maxButton) flags |= Qt::WindowMaximizeButtonHint;
  }
  if (style.alwaysOnTop) flags |= Qt::WindowStaysOnTopHint;
  if (!style.activates) {
    flags |= Qt::WindowDoesNotAcceptFocus;
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
  }
  window_->setWindowFlags(flags);
  window_->setWindowIcon(windowIcon());
  applyTitle();
  window_->setAttribute(Qt::WA_QuitOnClose, false);
  for (Control* control : form.controls()) create(*control);
  applyGeometry();
}

QtFormView::~QtFormView() {
  if (!window_) return;
  window_->forget();
  window_->hide();
  // Possibly inside one of the window's own event handlers right now.
  window_->deleteLater();
}

WindowHandle QtFormView::handle() const {
  return window_ ? static_cast<WindowHandle>(window_->winId()) : 0;
}

QWidget* QtFormView::window() const {
  return window_;
}

QWidget* QtFormView::widgetFor(const Control& control) const {
  const auto found = widgets_.find(&control);
  return found == widgets_.end() ? nullptr : found->second.data();
}

void QtFormView::create(Control& control) {
  if (!window_ || !control.isPlaced()) return;
  QWidget* parent = window_;
  if (control.container()) parent = widgetFor(*control.container());
  if (!parent) return;
  QWidget* widget = nullptr;
  switch (control.kind()) {
    case ControlKind::Label: {
      const auto& model = static_cast<Label&>(control);
      auto* label = new ModelLabel(parent, model);
      if (model.centred) label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      // Clicks on a label go to whatever the model finds under the pointer.
      label->setAttribute(Qt::WA_TransparentForMouseEvents);
      widget = label;
      break;
    }
    case ControlKind::Image: {
      auto* image = new QLabel(parent);
      image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      image->setAttribute(Qt::WA_TransparentForMouseEvents);
      widget = image;
      break;
    }
    case ControlKind::PictureBox: {
      auto* box = new QFrame(parent);
      box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      box->setLineWidth(kPictureBoxBorder / kTwipsPerPixel);
      box->setAttribute(Qt::WA_TransparentForMouseEvents);
      widget = box;
      break;
    }
    case ControlKind::TextBox: {
      auto& model = static_cast<TextBox&>(control);
      auto* edit = new QLineEdit(parent);
      if (model.maxLength() > 0) edit->setMaxLength(model.maxLength());
      edit->setText(QString::fromStdString(model.text()));
      QObject::connect(edit, &QLineEdit::textEdited, edit, [&model, edit](const QString& text) {
        if (!model.userEdit(text.toStdString()))
          edit->setText(QString::fromStdString(model.text()));
      });
      QObject::connect(edit, &QLineEdit::returnPressed, edit, [&model] { model.userKeyPress(13); });
      // Also emitted for Enter; only a field that no longer has the focus has
      // lost it.
      QObject::connect(edit, &QLineEdit::editingFinished, edit, [&model, edit] {
        if (!edit->hasFocus()) model.userLostFocus();
      });
      widget = edit;
      break;
    }
    case ControlKind::CheckBox: {
      auto& model = static_cast<CheckBox&>(control);
      auto* box = new QCheckBox(parent);
      QObject::connect(box, &QCheckBox::clicked, box, [&model] { model.userClick(); });
      widget = box;
      break;
    }
    case ControlKind::CommandButton: {
      auto& model = static_cast<CommandButton&>(control);
      auto* button = new QPushButton(parent);
      QObject::connect(button, &QPushButton::clicked, button, [&model] { model.click(); });
      widget = button;
      break;
    }
    case ControlKind::ListBox:
    case ControlKind::FileListBox: {
      auto& model = static_cast<ListBox&>(control);
      auto* list = new QListWidget(parent);
      // One line of text a row: no row needs measuring on its own, which
      // keeps showing a list of a million rows quick.
      list->setUniformItemSizes(true);
      QObject::connect(list, &QListWidget::currentRowChanged, list,
                       [&model](int row) { model.setListIndex(row); });
      list->viewport()->installEventFilter(window_);
      widget = list;
      break;
    }
    default:
      return;
  }
  // The design's small sans serif for every control; a label may set its own.
  widget->setFont(qtFont(Font{}));
  if (control.kind() != ControlKind::ListBox) widget->installEventFilter(window_);
  widgets_[&control] = widget;
  for (Prop what :
       {Prop::Caption, Prop::ToolTip, Prop::Font, Prop::ForeColor, Prop::Picture, Prop::Geometry,
        Prop::Text, Prop::Value, Prop::Items, Prop::Enabled, Prop::Visible}) {
    apply(control, *widget, what);
  }
}

void QtFormView::formChanged(Prop what) {
  if (!window_) return;
  switch (what) {
    case Prop::Caption:
      applyTitle();
      break;
    case Prop::Geometry:
      applyGeometry();
      break;
    case Prop::Visible:
      if (form_.visible()) {
        if (!shownOnce_ && form_.style.centred) {
          const QRect screen = window_->screen()->availableGeometry();
          window_->move(screen.center() - window_->rect().center());
        }
        if (!shownOnce_ && !form_.style.showInTaskbar) keepOutOfTaskbar(*window_);
        followOwner();
        shownOnce_ = true;
        window_->show();
        if (form_.style.activates) window_->activateWindow();
      } else {
        window_->hide();
      }
      break;
    case Prop::Focus:
      window_->raise();
      window_->activateWindow();
      break;
    case Prop::WindowState:
      if (form_.windowState() == kWindowMinimized && !window_->isMinimized()) {
        window_->showMinimized();
      } else if (form_.windowState() == kWindowNormal &&
                 (window_->isMinimized() || window_->isMaximized())) {
        window_->showNormal();
      }
      break;
    default:
      break;
  }
}

void QtFormView::followOwner() {
  const auto* owner = form_.owner ? dynamic_cast<const QtFormView*>(form_.owner->view()) : nullptr;
  if (!owner || !owner->window()) return;
  owner->window()->winId();
  window_->winId();
  window_->windowHandle()->setTransientParent(owner->window()->windowHandle());
}

void QtFormView::applyTitle() {
  window_->setWindowTitle(QString::fromStdString(form_.caption()));
  if (form_.caption().empty()) showEmptyTitle(*window_);
}

void QtFormView::applyGeometry() {
  const bool framed = form_.style.titleBar;
  const int width = px(form_.width() - (framed ? 2 * kBorderTwips : 0));
  const int height = px(form_.height() - (framed ? kCaptionTwips + kBorderTwips : 0));
  if (form_.style.resizable) {
    window_->resize(width, height);
  } else {
    window_->setFixedSize(width, height);
  }
  // Only a change of place moves the window: the user may have moved it.
  const QPoint place = window_->placeOf(form_);
  if (place != placed_ && (!form_.style.centred || shownOnce_)) window_->move(place);
  placed_ = place;
  if (framed && shownOnce_) keepOnScreen();
}

// A window that grows on screen (the main window's detail, at a large scale)
// is moved back up and left as far as needed to show it whole.
void QtFormView::keepOnScreen() {
  const QScreen* screen = window_->screen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  const QRect frame = window_->frameGeometry();
  const int dx = std::min(std::max(0, frame.right() - room.right()), frame.left() - room.left());
  const int dy = std::min(std::max(0, frame.bottom() - room.bottom()), frame.top() - room.top());
  if (dx > 0 || dy > 0) window_->move(window_->pos() - QPoint(std::max(dx, 0), std::max(dy, 0)));
}

void QtFormView::controlChanged(Control& control, Prop what) {
  if (reporting_) return;
  if (what == Prop::Focus) {
    if (QWidget* widget = widgetFor(control)) widget->setFocus();
    return;
  }
  if (QWidget* widget = widgetFor(control)) apply(control, *widget, what);
}

void QtFormView::apply(Control& control, QWidget& widget, Prop what) {
  const QString caption = QString::fromStdString(control.caption());
  switch (what) {
    case Prop::Caption:
      if (auto* label = qobject_cast<QLabel*>(&widget);
          label && control.kind() == ControlKind::Label) {
        label->setText(caption);
        fitLabel(control, widget);
      } else if (auto* box = qobject_cast<QCheckBox*>(&widget)) {
        box->setText(caption);
      } else if (auto* button = qobject_cast<QPushButton*>(&widget)) {
        button->setText(caption);
      }
      break;
    case Prop::ToolTip:
      widget.setToolTip(QString::fromStdString(control.toolTip()));
      break;
    case Prop::Visible:
      widget.setVisible(control.visible());
      break;
    case Prop::Enabled:
      widget.setEnabled(control.enabled());
      break;
    case Prop::Geometry: {
      // Inside a picture box, positions start inside its border.
      const int inset = control.container() ? kPictureBoxBorder : 0;
      widget.setGeometry(px(control.left() + inset), px(control.top() + inset), px(control.width()),
                         px(control.height()));
      break;
    }
    case Prop::Picture:
      if (control.kind() == ControlKind::Image) {
        static_cast<QLabel&>(widget).setPixmap(
            QPixmap::fromImage(artwork(static_cast<Image&>(control).picture())));
      }
      break;
    case Prop::ZOrder:
      widget.raise();
      break;
    case Prop::ForeColor:
      if (control.kind() == ControlKind::Label) {
        if (const auto colour = static_cast<Label&>(control).foreColor()) {
          QPalette palette = widget.palette();
          palette.setColor(QPalette::WindowText, QColor::fromRgb(*colour));
          widget.setPalette(palette);
        }
        widget.update();
      }
      break;
    case Prop::Font:
      if (control.kind() == ControlKind::Label) {
        widget.setFont(qtFont(static_cast<Label&>(control).font()));
        fitLabel(control, widget);
      }
      break;
    case Prop::Text:
    case Prop::SelStart:
      if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        const auto& model = static_cast<TextBox&>(control);
        const QString text = QString::fromStdString(model.text());
        if (edit->text() != text) edit->setText(text);
        edit->setCursorPosition(model.selStart());
      }
      break;
    case Prop::Value:
      if (auto* box = qobject_cast<QCheckBox*>(&widget)) {
        const int value = static_cast<CheckBox&>(control).value();
        box->setTristate(value == 2);
        box->setCheckState(value == 1 ? Qt::Checked
                                      : (value == 2 ? Qt::PartiallyChecked : Qt::Unchecked));
      }
      break;
    case Prop::Items:
    case Prop::ListIndex:
      if (auto* list = qobject_cast<QListWidget*>(&widget)) {
        const auto& model = static_cast<ListBox&>(control);
        const QSignalBlocker quiet(list);
        if (what == Prop::Items && !mirrorItemsChange(model, *list)) {
          list->clear();
          for (const std::string& item : model.items()) list->addItem(QString::fromStdString(item));
        }
        list->setCurrentRow(model.listIndex());
      }
      break;
    default:
      break;
  }
}

void QtFormView::fitLabel(Control& control, QWidget& widget) {
  const auto& label = static_cast<Label&>(control);
  if (!label.autoSize()) return;
  widget.adjustSize();
  reporting_ = true;
  control.move(control.left(), control.top(), twips(widget.width()), twips(widget.height()));
  reporting_ = false;
}

void QtFormView::controlAdded(Control& control) {
  create(control);
}

void QtFormView::controlRemoved(Control& control) {
  const auto found = widgets_.find(&control);
  if (found == widgets_.end()) return;
  if (found->second) found->second->deleteLater();
  widgets_.erase(found);
}

}  // namespace vantorix::qt
