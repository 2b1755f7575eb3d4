#include "platform/qt/QtToolkit.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <map>

#include "platform/qt/Artwork.h"
#include "platform/qt/LayoutStyle.h"
#include "platform/qt/QtFormView.h"
#include "platform/qt/QuitSignals.h"
#include "platform/qt/TextEditor.h"
#include "platform/toolkit/Menu.h"

namespace vantorix::qt {

QtToolkit::QtToolkit() {
  useLayoutStyle();
}

std::unique_ptr<FormView> QtToolkit::createView(Form& form) {
  return std::make_unique<QtFormView>(form);
}

void QtToolkit::beep() {
  QApplication::beep();
}

IconImage QtToolkit::picture(const std::string& name) {
  return toIconImage(artwork(name));
}

namespace {

void showMenu(Menu& menu, QPoint at) {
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
  QAction* chosen = popup.exec(at);
  if (const auto found = entries.find(chosen); found != entries.end()) found->second->click();
}

}  // namespace

void QtToolkit::popupMenu(Form&, Menu& menu) {
  showMenu(menu, QCursor::pos());
}

void QtToolkit::popupMenuAt(Form& owner, Menu& menu, int left, int top) {
  const auto* view = dynamic_cast<QtFormView*>(owner.view());
  QWidget* window = view ? view->window() : nullptr;
  // A form without a window on screen has no place to show it at.
  const QPoint at = window
                        ? window->mapToGlobal(QPoint(left / kTwipsPerPixel, top / kTwipsPerPixel))
                        : QCursor::pos();
  showMenu(menu, at);
}

MsgAnswer QtToolkit::msgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                            const std::string& title) {
  QMessageBox box;
  // The program's texts break lines with CR LF, as its files do; Qt breaks at LF.
  box.setText(QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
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

OpenOutcome QtToolkit::openDocument(const std::string& target) {
  const QString text = QString::fromStdString(target);
  const QUrl url = QUrl::fromUserInput(text, QDir::currentPath(), QUrl::AssumeLocalFile);
  if (!url.isValid()) return OpenOutcome::NoHandler;
  // A missing file is told apart from a missing folder, as a shell would.
  if (url.isLocalFile()) {
    const QFileInfo file(url.toLocalFile());
    if (!file.dir().exists()) return OpenOutcome::NoSuchPath;
    if (!file.exists()) return OpenOutcome::NoSuchFile;
  }
  // Qt hands everything to xdg-open on this desktop and reports only whether
  // it could start it; without xdg-open it would print a warning of its own.
  if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
    return OpenOutcome::NoOpener;
  return QDesktopServices::openUrl(url) ? OpenOutcome::Opened : OpenOutcome::NoHandler;
}

bool QtToolkit::startProgram(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) return false;
  QStringList arguments;
  for (auto it = argv.begin() + 1; it != argv.end(); ++it) {
    arguments.append(QString::fromStdString(*it));
  }
  return QProcess::startDetached(QString::fromStdString(argv.front()), arguments);
}

bool QtToolkit::openTextEditor(const std::string& file) {
  const EditorLauncher launcher{
      [this](const std::vector<std::string>& argv) { return startProgram(argv); },
      [this](const std::string& path) { return openDocument(path) == OpenOutcome::Opened; },
      [](const std::string& name) {
        return QStandardPaths::findExecutable(QString::fromStdString(name)).toStdString();
      }};
  return openInTextEditor(file, qEnvironmentVariable("VISUAL").toStdString(), launcher);
}

bool QtToolkit::quitRequested() {
  // A signal is pending until its call runs; that call leaves every loop,
  // and a handler returning from a modal step then sees the loop quitting.
  return QuitSignals::pending() || loop_.quitting();
}

}  // namespace vantorix::qt
