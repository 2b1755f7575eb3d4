/* Hooks the library's tests reach with dlsym. They are not part of the
 * component interface: a host never calls them. */
#ifndef VANTORIX_TRAYCTL_KESTRINETESTHOOKS_H
#define VANTORIX_TRAYCTL_KESTRINETESTHOOKS_H

#include <stdint.h>

#include "platform/component/ComponentAbi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Stands in for the shell's notification area: gets the command (NIM_ADD 0,
 * NIM_MODIFY 1, NIM_DELETE 2) and the record's 88 bytes, and answers non-zero
 * for a call it takes. */
typedef int32_t (*KestrineShellHook)(void* context, uint32_t message, const uint8_t* record);

/* Sends every later shell call to hook; NULL returns to the desktop's tray. */
typedef void (*KestrineTestSetShellFn)(KestrineShellHook hook, void* context);
#define KESTRINE_TEST_SET_SHELL_SYMBOL "KestrineTestSetShell"

/* Delivers a window message to a control's window as the shell delivers its
 * callback: VX_E_INVALIDARG when no window has that handle, else what the
 * window's procedure answered. */
typedef VxResult (*KestrineTestSendMessageFn)(uint32_t hWnd, uint32_t message, uint32_t wParam,
                                              int32_t lParam);
#define KESTRINE_TEST_SEND_MESSAGE_SYMBOL "KestrineTestSendMessage"

#ifdef __cplusplus
}
#endif

#endif
