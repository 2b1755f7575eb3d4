// Libraries that look like control libraries and are not quite: built in
// several variants to prove that the runtime refuses each with a reason.
//   VX_TEST_LEAVE_OUT_CAN_UNLOAD: exports only three of the four entry points.
//   VX_TEST_ABI_VERSION: exports a self-description of that interface version.
#include "platform/component/ComponentAbi.h"

#define VX_TEST_EXPORT extern "C" __attribute__((visibility("default")))

VX_TEST_EXPORT VxResult DllRegisterServer(void) {
  return VX_OK;
}
VX_TEST_EXPORT VxResult DllUnregisterServer(void) {
  return VX_OK;
}
VX_TEST_EXPORT VxResult DllGetClassObject(const VxGuid*, const VxGuid*, void** out) {
  if (out != nullptr) *out = nullptr;
  return VX_E_CLASSNOTAVAILABLE;
}
#ifndef VX_TEST_LEAVE_OUT_CAN_UNLOAD
VX_TEST_EXPORT VxResult DllCanUnloadNow(void) {
  return VX_OK;
}
#endif

#ifdef VX_TEST_ABI_VERSION
namespace {
const VxVersionInfo kVersion = {"test", "test.ocx", "test", {1, 0, 0, 0}, VX_VERSION_SELFREGISTER};
}
VX_TEST_EXPORT const VxModuleInfo VxModule = {VX_TEST_ABI_VERSION, &kVersion};
#endif
