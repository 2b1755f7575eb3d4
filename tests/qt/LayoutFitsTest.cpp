// What a person sees of the main window in each shipped language: every text
// inside its box, the lowest row clear of the window's edge.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <string>

#include "forms/frmQuellar.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/qt/QtFormView.h"
#include "platform/qt/QtToolkit.h"
#include "translate/MODTranslate.h"

namespace vantorix::qt {
namespace {

class MainWindowLayout : public ::testing::TestWithParam<const char*> {};

TEST_P(MainWindowLayout, EveryTextFitsItsBox) {
  QtToolkit toolkit;
  frmQuellar window(toolkit);
  posix::PosixFileSystem files;
  std::string sLngFile;
  Translate(files, sLngFile, window,
            std::string(VANTORIX_LANGUAGE_FOLDER) + "/" + std::string(GetParam()));
  window.load();
  auto& view = *static_cast<QtFormView*>(window.view());

  for (const Control* control : window.controls()) {
    QWidget* widget = view.widgetFor(*control);
    if (!widget || control->caption().empty()) continue;
    const QFontMetrics metrics = widget->fontMetrics();
    const QString text = QString::fromStdString(control->caption());
    // What the widget needs for its text: a label its text alone, a check
    // box its indicator too, a button a little room around it.
    int needed = metrics.horizontalAdvance(text);
    if (auto* box = qobject_cast<QCheckBox*>(widget)) needed = box->sizeHint().width();
    if (qobject_cast<QPushButton*>(widget)) needed += 8;
    EXPECT_LE(needed, widget->width()) << control->name() << ": \"" << control->caption() << "\"";
    EXPECT_LE(metrics.height(), widget->height()) << control->name();
  }

  // Expanded, the lowest row stays off the window's bottom edge.
  window.setHeight(2505 + 2900);
  int lowest = 0;
  for (const Control* control : window.controls()) {
    if (control->isPlaced() && control != &window.FileLNG) {
      lowest = std::max(lowest, control->top() + control->height());
    }
  }
  EXPECT_LT(lowest / kTwipsPerPixel + 2, view.window()->height());
  window.unload();
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, MainWindowLayout,
                         ::testing::Values("Francais.lng", "English.lng", "Deutsch.lng",
                                           "Espanol.lng", "Italiano.lng"));

}  // namespace
}  // namespace vantorix::qt
