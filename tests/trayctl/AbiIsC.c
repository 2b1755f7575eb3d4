/* Compiled as C: the component interface header must stay usable from C. */
#include "platform/component/ComponentAbi.h"
#include "trayctl/KestrineTestHooks.h"

/* Declared first so the definition has a prototype; the C++ test declares it extern "C" to call
   it. */
int vxAbiIsC(void);

/* Calls each function of the interface header from C. It returns 1 only if a GUID survives a text
   round trip, and a formatted line parses back with a three-character ProgID and is found naming
   "a.b". */
int vxAbiIsC(void) {
  const VxGuid control = VX_IID_CONTROL;
  char text[VX_GUID_TEXT_LENGTH + 1];
  VxGuid back;
  VxVariant empty = {0};
  char line[128];
  size_t length;
  VxRegistryClass entry;
  vxGuidToText(&control, text);
  vxVariantClear(&empty);
  length = vxRegistryFormatLine(line, sizeof line, &control, "A.B", &control, "/lib.so");
  return vxGuidFromText(text, VX_GUID_TEXT_LENGTH, &back) && vxGuidEqual(&control, &back) &&
         length < sizeof line && vxRegistryParseLine(line, length, &entry) &&
         entry.progIdLength == 3 && vxRegistryLineNames(line, length, &control, "a.b", 3);
}
