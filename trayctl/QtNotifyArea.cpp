#include "trayctl/QtNotifyArea.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QThread>
#include <compare>
#include <map>
#include <vector>

#include "trayctl/ControlWindow.h"
#include "trayctl/PictureHandles.h"

namespace kestrine {
namespace {

struct Key {
  std::uint32_t hWnd;
  std::uint32_t uID;
  auto operator<=>(const Key&) const = default;
};

struct Entry {
  QSystemTrayIcon* icon;
  bool sendsMessages;
  std::uint32_t callbackMessage;
};

// Raw pointers on purpose: nothing may delete a Qt object from a static
// destructor, after the host's QApplication is gone.
std::map<Key, Entry>& icons() {
  static std::map<Key, Entry> shown;
  return shown;
}

// Removed while one of their own clicks was being delivered: Qt is still
// inside the icon's mouse handler, so the icon goes with deleteLater, or here
// once no delivery runs.
std::vector<QPointer<QSystemTrayIcon>>& dying() {
  static std::vector<QPointer<QSystemTrayIcon>> icons;
  return icons;
}

int delivering = 0;

bool onUiThread() {
  const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  return app != nullptr && QThread::currentThread() == app->thread();
}

void buryTheDying() {
  if (delivering > 0) return;
  for (QPointer<QSystemTrayIcon>& icon : dying()) delete icon.data();
  dying().clear();
}

QIcon blankIcon() {
  QPixmap blank(16, 16);
  blank.fill(Qt::transparent);
  return QIcon(blank);
}

// The picture behind a handle, or a blank one: the shell shows an empty slot
// for an icon without a usable picture.
QIcon iconFor(std::uint32_t hIcon) {
  VxPicture* picture = PictureHandles::find(hIcon);
  if (picture == nullptr) return blankIcon();
  std::int32_t width = 0;
  std::int32_t height = 0;
  const std::uint32_t* argb = nullptr;
  constexpr std::int32_t kLargest = 1024;
  if (VX_FAILED(picture->vtbl->GetPixels(picture, &width, &height, &argb)) || argb == nullptr ||
      width <= 0 || height <= 0 || width > kLargest || height > kLargest) {
    return blankIcon();
  }
  const QImage view(reinterpret_cast<const uchar*>(argb), width, height,
                    static_cast<qsizetype>(width) * 4, QImage::Format_ARGB32);
  return QIcon(QPixmap::fromImage(view.copy()));
}

// What the shell reports for one activation: the press, then the release.
// Qt reports a double click as a press, then a double click; the second
// press arrives as the double-click message, as the shell sends it.
std::vector<std::uint32_t> mouseMessagesFor(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      return {WM_LBUTTONDOWN, WM_LBUTTONUP};
    case QSystemTrayIcon::DoubleClick:
      return {WM_LBUTTONDBLCLK, WM_LBUTTONUP};
    case QSystemTrayIcon::Context:
      return {WM_RBUTTONDOWN, WM_RBUTTONUP};
    case QSystemTrayIcon::MiddleClick:
      return {WM_MBUTTONDOWN, WM_MBUTTONUP};
    case QSystemTrayIcon::Unknown:
      break;
  }
  return {};
}

void deliver(Key key, QSystemTrayIcon::ActivationReason reason) {
  ++delivering;
  for (const std::uint32_t mouseMessage : mouseMessagesFor(reason)) {
    // A handler may have removed or changed the icon since the last message.
    const auto found = icons().find(key);
    if (found == icons().end() || !found->second.sendsMessages) break;
    SendMessage(key.hWnd, found->second.callbackMessage, key.uID,
                static_cast<std::int32_t>(mouseMessage));
  }
  --delivering;
}

void applyFields(Entry& entry, const NOTIFYICONDATA& data) {
  if (data.uFlags & NIF_MESSAGE) {
    entry.sendsMessages = true;
    entry.callbackMessage = data.uCallbackMessage;
  }
  if (data.uFlags & NIF_ICON) entry.icon->setIcon(iconFor(data.hIcon));
  if (data.uFlags & NIF_TIP) {
    const std::string_view tip = tipText(data.szTip);
    entry.icon->setToolTip(QString::fromUtf8(tip.data(), static_cast<qsizetype>(tip.size())));
  }
}

bool add(Key key, const NOTIFYICONDATA& data) {
  if (icons().count(key) != 0 || !QSystemTrayIcon::isSystemTrayAvailable()) return false;
  Entry entry{new QSystemTrayIcon(), false, 0};
  entry.icon->setIcon(blankIcon());
  applyFields(entry, data);
  QObject::connect(entry.icon, &QSystemTrayIcon::activated, entry.icon,
                   [key](QSystemTrayIcon::ActivationReason reason) { deliver(key, reason); });
  icons().emplace(key, entry);
  entry.icon->show();
  return true;
}

bool modify(Key key, const NOTIFYICONDATA& data) {
  const auto found = icons().find(key);
  if (found == icons().end()) return false;
  applyFields(found->second, data);
  return true;
}

bool remove(Key key) {
  const auto found = icons().find(key);
  if (found == icons().end()) return false;
  QSystemTrayIcon* icon = found->second.icon;
  icons().erase(found);
  if (delivering > 0) {
    dying().emplace_back(icon);
    icon->deleteLater();
  } else {
    delete icon;
  }
  return true;
}

}  // namespace

bool QtNotifyIcon(std::uint32_t message, const NOTIFYICONDATA& data) {
  if (!onUiThread() || data.cbSize != sizeof(NOTIFYICONDATA)) return false;
  buryTheDying();
  const Key key{data.hWnd, data.uID};
  switch (message) {
    case NIM_ADD:
      return add(key, data);
    case NIM_MODIFY:
      return modify(key, data);
    case NIM_DELETE:
      return remove(key);
    default:
      return false;
  }
}

bool QtNotifyAreaIdle() {
  std::erase_if(dying(), [](const QPointer<QSystemTrayIcon>& icon) { return icon.isNull(); });
  if (!dying().empty() && onUiThread()) buryTheDying();
  return icons().empty() && dying().empty();
}

}  // namespace kestrine
