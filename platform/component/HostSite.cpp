/*
 * Gives the site and the event sink their interface tables. The site answers only the UserMode
 * ambient and reports twips per pixel. It forwards the control's property and extent notices to
 * its callbacks when they are set, and its answersAmbient and answersScreen flags make those
 * queries fail on demand. The event sink accepts only method invocations and passes them to its
 * handler.
 */
#include "platform/component/HostSite.h"

#include <utility>

namespace vantorix::component {
namespace {

constexpr VxGuid kSiteIid = VX_IID_CONTROLSITE;
constexpr VxGuid kDispatchIid = VX_IID_DISPATCH;

}  // namespace

const VxControlSiteVtbl HostSite::kTable = {
    [](VxControlSite* self, const VxGuid* iid, void** out) {
      return of<HostSite>(self)->query(iid, kSiteIid, out);
    },
    [](VxControlSite* self) { return of<HostSite>(self)->addRef(); },
    [](VxControlSite* self) { return of<HostSite>(self)->release(); },
    [](VxControlSite* self, VxDispId ambient, VxVariant* result) -> VxResult {
      const HostSite* site = of<HostSite>(self);
      if (result == nullptr) return VX_E_POINTER;
      // Every ambient but UserMode is unknown; answersAmbient is checked only after that, so
      // turning it off makes only UserMode fail.
      if (ambient != VX_DISPID_AMBIENT_USERMODE) return VX_E_MEMBERNOTFOUND;
      if (!site->answersAmbient) return VX_E_FAIL;
      result->vt = VX_VT_BOOL;
      result->value.boolean = site->userMode ? VX_VARIANT_TRUE : VX_VARIANT_FALSE;
      return VX_OK;
    },
    [](VxControlSite* self, VxDispId property) {
      const HostSite* site = of<HostSite>(self);
      // With no callback set, the notice is dropped.
      if (site->onPropertyChanged) site->onPropertyChanged(property);
    },
    [](VxControlSite* self, std::int32_t width, std::int32_t height) {
      const HostSite* site = of<HostSite>(self);
      if (site->onExtentChanged) site->onExtentChanged(width, height);
    },
    [](VxControlSite* self, float* x, float* y) -> VxResult {
      const HostSite* site = of<HostSite>(self);
      if (x == nullptr || y == nullptr) return VX_E_POINTER;
      // Pointers are checked before the flag, so null output still gives VX_E_POINTER when the
      // query is turned off.
      if (!site->answersScreen) return VX_E_FAIL;
      *x = site->twipsPerPixelX;
      *y = site->twipsPerPixelY;
      return VX_OK;
    },
};

HostSite::HostSite() : HostObject(&kTable) {}

const VxDispatchVtbl EventSink::kTable = {
    [](VxDispatch* self, const VxGuid* iid, void** out) {
      return of<EventSink>(self)->query(iid, kDispatchIid, out);
    },
    [](VxDispatch* self) { return of<EventSink>(self)->addRef(); },
    [](VxDispatch* self) { return of<EventSink>(self)->release(); },
    [](VxDispatch* self, VxDispId event, std::uint16_t kind, VxVariant* args,
       std::uint32_t argCount, VxVariant*) -> VxResult {
      // Property gets and puts on the sink are refused; events arrive as method calls, and their
      // result pointer is ignored.
      if (kind != VX_INVOKE_METHOD) return VX_E_MEMBERNOTFOUND;
      // A copy, so that a handler that clears the sink's handler runs whole.
      const Handler handler = of<EventSink>(self)->handler;
      if (handler) handler(event, args, argCount);
      // Succeeds even when no handler is left, so the control sees no error for events sent after
      // the receiver went.
      return VX_OK;
    },
};

EventSink::EventSink(Handler events) : HostObject(&kTable), handler(std::move(events)) {}

}  // namespace vantorix::component
