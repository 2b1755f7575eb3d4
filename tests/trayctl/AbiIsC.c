/* Compiled as C: the component interface header must stay usable from C. */
#include "platform/component/ComponentAbi.h"
#include "trayctl/KestrineTestHooks.h"

int vxAbiIsC(void);

int vxAbiIsC(void) {
  const VxGuid control = VX_IID_CONTROL;
  char text[VX_GUID_TEXT_LENGTH + 1];
  VxGuid back;
  VxVariant empty = {0};
  vxGuidToText(&control, text);
  vxVariantClear(&empty);
  return vxGuidFromText(text, VX_GUID_TEXT_LENGTH, &back) && vxGuidEqual(&control, &back);
}
