// The library's exported entry points: the four of an in-process component
// server, where registration writes, and the hooks the library's tests use.
#include "platform/component/ComponentAbi.h"
#include "trayctl/ControlWindow.h"
#include "trayctl/Face.h"
#include "trayctl/Identity.h"
#include "trayctl/KestrineTestHooks.h"
#include "trayctl/Registration.h"
#include "trayctl/ServerLock.h"
#include "trayctl/Shell.h"
#include "trayctl/TrayAreaObject.h"

#define KESTRINE_EXPORT __attribute__((visibility("default")))

namespace kestrine {
namespace {

// The class object of TrayArea: one for the process, alive while referenced.
struct ClassFactory {
  static const VxClassFactoryVtbl kTable;
  // iface is the first member, so the pointer handed out as the class factory is the address of
  // this object's table pointer.
  VxClassFactory iface{&kTable};
};

std::uint32_t factoryAddRef(VxClassFactory*) {
  // Each reference to the factory counts as a live object in ServerLock, so DllCanUnloadNow
  // refuses while a caller holds one; the returned counts are fixed numbers.
  ServerLock::objectCreated();
  return 2;  // a static object: the count means nothing to the caller
}

std::uint32_t factoryRelease(VxClassFactory*) {
  ServerLock::objectDestroyed();
  return 1;
}

VxResult factoryQueryInterface(VxClassFactory* self, const VxGuid* iid, void** out) {
  if (out == nullptr) return VX_E_POINTER;
  *out = nullptr;
  if (iid == nullptr) return VX_E_INVALIDARG;
  if (!vxGuidEqual(iid, &IID_Unknown) && !vxGuidEqual(iid, &IID_ClassFactory)) {
    return VX_E_NOINTERFACE;
  }
  // A successful query adds a reference that the caller must release.
  factoryAddRef(self);
  *out = self;
  return VX_OK;
}

const VxClassFactoryVtbl ClassFactory::kTable = {
    factoryQueryInterface,
    factoryAddRef,
    factoryRelease,
    [](VxClassFactory*, VxUnknown* outer, const VxGuid* iid, void** out) -> VxResult {
      if (out != nullptr) *out = nullptr;
      // Aggregation is refused: an outer unknown gives VX_E_NOAGGREGATION with *out already null.
      if (outer != nullptr) return VX_E_NOAGGREGATION;
      return createTrayAreaObject(iid, out);
    },
    [](VxClassFactory*, std::int32_t lock) -> VxResult {
      // Any non-zero lock value locks the server and zero unlocks it.
      if (lock != 0) {
        ServerLock::lock();
      } else {
        ServerLock::unlock();
      }
      return VX_OK;
    },
};

// One static factory for the process; DllGetClassObject hands out its interface, never a new
// object.
ClassFactory trayAreaFactory;

}  // namespace
}  // namespace kestrine

using namespace kestrine;

extern "C" {

KESTRINE_EXPORT VxResult DllRegisterServer(void) {
  return registerClass(CLSID_TrayArea, kProgId, kLibraryId, libraryPath());
}

KESTRINE_EXPORT VxResult DllUnregisterServer(void) {
  return unregisterClass(CLSID_TrayArea, kProgId);
}

KESTRINE_EXPORT VxResult DllGetClassObject(const VxGuid* classId, const VxGuid* iid, void** out) {
  if (out == nullptr) return VX_E_POINTER;
  *out = nullptr;
  if (classId == nullptr) return VX_E_INVALIDARG;
  // Only CLSID_TrayArea is served; the iid check and the added reference then come from
  // factoryQueryInterface.
  if (!vxGuidEqual(classId, &CLSID_TrayArea)) return VX_E_CLASSNOTAVAILABLE;
  return factoryQueryInterface(&trayAreaFactory.iface, iid, out);
}

KESTRINE_EXPORT VxResult DllCanUnloadNow(void) {
  // Unloading needs all three at once: ServerLock free, no control window registered, and the
  // shell idle.
  return ServerLock::free() && openWindows() == 0 && shellIdle() ? VX_OK : VX_FALSE;
}

KESTRINE_EXPORT void VxSetRegistryPath(const char* path) {
  setRegistryPath(path != nullptr ? path : "");
}

KESTRINE_EXPORT void KestrineTestSetShell(KestrineShellHook hook, void* context) {
  setShellHook(hook, context);
}

KESTRINE_EXPORT VxResult KestrineTestSendMessage(std::uint32_t hWnd, std::uint32_t message,
                                                 std::uint32_t wParam, std::int32_t lParam) {
  std::int32_t result = 0;
  if (!SendMessage(hWnd, message, wParam, lParam, &result)) return VX_E_INVALIDARG;
  return result;
}

}  // extern "C"
