#pragma once

#include <cstdint>

#include "trayctl/NotifyIconData.h"

// The shell's notification-area call. It goes to the desktop's tray, or to a
// hook a test installed in its place.
namespace kestrine {

// True when the shell took the call. Callers in the control never look.
bool Shell_NotifyIcon(std::uint32_t dwMessage, const NOTIFYICONDATA& lpData);

// A stand-in for the shell: gets the command and the record's 88 bytes and
// answers non-zero for a call it takes.
using ShellHook = std::int32_t (*)(void* context, std::uint32_t message,
                                   const std::uint8_t* record);
// nullptr returns to the desktop's tray.
void setShellHook(ShellHook hook, void* context);

// True when the shell keeps nothing of the library's: the library may go.
bool shellIdle();

}  // namespace kestrine
