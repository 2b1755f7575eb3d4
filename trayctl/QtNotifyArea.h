#pragma once

#include <cstdint>

#include "trayctl/NotifyIconData.h"

// The notification area of the desktop, through Qt's tray icon (XEmbed on
// X11): one icon per window handle and icon id. Each press, release and
// double click on an icon reaches its window as the record's callback
// message, with the icon id as wParam and the mouse message as lParam.
namespace kestrine {

// NIM_ADD, NIM_MODIFY or NIM_DELETE. Refuses (false) without the host's
// QApplication, off its thread, without a running tray (add), for an icon
// that is already there (add) or not there (modify, delete).
bool QtNotifyIcon(std::uint32_t message, const NOTIFYICONDATA& data);

// True when no tray icon object of the library remains; first deletes the
// removed icons whose deletion had to wait, when it now safely can.
bool QtNotifyAreaIdle();

}  // namespace kestrine
