/*
 * Sends each notification-area call to the hook when one is set, passing the record as its 88
 * bytes, else to the Qt tray; shellIdle always asks the Qt tray.
 */
#include "trayctl/Shell.h"

#include "trayctl/QtNotifyArea.h"

namespace kestrine {
namespace {

ShellHook hook = nullptr;
void* hookContext = nullptr;

}  // namespace

bool Shell_NotifyIcon(std::uint32_t dwMessage, const NOTIFYICONDATA& lpData) {
  if (hook != nullptr) return hook(hookContext, dwMessage, bytesOf(lpData).data()) != 0;
  return QtNotifyIcon(dwMessage, lpData);
}

void setShellHook(ShellHook newHook, void* context) {
  hook = newHook;
  hookContext = context;
}

bool shellIdle() {
  return QtNotifyAreaIdle();
}

}  // namespace kestrine
