#include "platform/qt/LayoutStyle.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace vantorix::qt {

void useLayoutStyle() {
  QStyle* chosen = QApplication::style();
  if (!chosen || chosen->name().compare("fusion", Qt::CaseInsensitive) == 0) return;
  QStyle* layout = QStyleFactory::create("Fusion");
  if (!layout) return;
  QPalette colours = chosen->standardPalette();
  // Some styles grey out the texts of a window that has not the focus: the
  // lists would look disabled whenever the user works elsewhere.
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    const auto which = static_cast<QPalette::ColorRole>(role);
    colours.setColor(QPalette::Inactive, which, colours.color(QPalette::Active, which));
  }
  QApplication::setStyle(layout);
  QApplication::setPalette(colours);
}

}  // namespace vantorix::qt
