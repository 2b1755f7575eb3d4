#include "platform/qt/QtToolkit.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>
#include <map>

#include "platform/qt/Artwork.h"
#include "platform/qt/QtFormView.h"
#include "platform/toolkit/Menu.h"

namespace vantorix::qt {

std::unique_ptr<FormView> QtToolkit::createView(Form& form) {
  return std::make_unique<QtFormView>(form);
}

void QtToolkit::beep() {
  QApplication::beep();
}

IconImage QtToolkit::picture(const std::string& name) {
  return toIconImage(artwork(name));
}

void QtToolkit::popupMenu(Form&, Menu& menu) {
  QMenu popup;
  std::map<QAction*, Menu*> entries;
  for (Menu* entry : menu.entries()) {
    if (!entry->visible()) continue;
    if (entry->isSeparator()) {
      popup.addSeparator();
      continue;
    }
    // A window title may hold "&", which a menu would take for a mnemonic.
    QString caption = QString::fromStdString(entry->caption());
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* action = popup.addAction(caption);
    action->setEnabled(entry->enabled());
    if (entry->checked()) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    entries[action] = entry;
  }
  // Timers keep ticking in the menu's own loop; the entries may change
  // meanwhile, but the handler runs on the entry as it is now.
  QAction* chosen = popup.exec(QCursor::pos());
  if (const auto found = entries.find(chosen); found != entries.end()) found->second->click();
}

MsgAnswer QtToolkit::msgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                            const std::string& title) {
  QMessageBox box;
  box.setText(QString::fromStdString(text));
  box.setWindowTitle(QString::fromStdString(title));
  switch (icon) {
    case MsgIcon::Critical:
      box.setIcon(QMessageBox::Critical);
      break;
    case MsgIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MsgIcon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case MsgIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MsgIcon::None:
      break;
  }
  if (buttons == MsgButtons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return MsgAnswer::Ok;
}

bool QtToolkit::openDocument(const std::string& target) {
  const QUrl url = QUrl::fromUserInput(QString::fromStdString(target));
  return url.isValid() && QDesktopServices::openUrl(url);
}

bool QtToolkit::startProgram(const std::string& commandLine) {
  QStringList words = QProcess::splitCommand(QString::fromStdString(commandLine));
  if (words.isEmpty()) return false;
  const QString program = words.takeFirst();
  return QProcess::startDetached(program, words);
}

}  // namespace vantorix::qt
