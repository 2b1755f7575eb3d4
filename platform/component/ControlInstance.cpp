/*
 * Wraps one created control for property access and event connections. Properties go through the
 * dispatch interface's Invoke. Event connections are made on the control and their cookies kept,
 * so the destructor can undo each one before detaching the site and releasing the interfaces.
 */
#include "platform/component/ControlInstance.h"

#include <utility>

namespace vantorix::component {

ControlInstance::ControlInstance(std::shared_ptr<ComponentModule> module, VxRef<VxControl> control,
                                 VxRef<VxDispatch> dispatch)
    : module_(std::move(module)), control_(std::move(control)), dispatch_(std::move(dispatch)) {}

ControlInstance::~ControlInstance() {
  VxControl* control = control_.get();
  // Only successful connections were recorded, so each cookie names a connection that was made.
  for (const std::uint32_t cookie : cookies_) control->vtbl->Unadvise(control, cookie);
  control->vtbl->SetSite(control, nullptr);
  dispatch_.reset();
  control_.reset();
  // module_ goes last, after every reference into the library.
}

VxResult ControlInstance::get(VxDispId property, Variant& value) {
  VxDispatch* dispatch = dispatch_.get();
  // A property get passes no arguments; the result is written straight into value.
  return dispatch->vtbl->Invoke(dispatch, property, VX_INVOKE_PROPERTYGET, nullptr, 0, value.out());
}

VxResult ControlInstance::put(VxDispId property, std::uint16_t kind, const Variant& value) {
  // The callee may not keep or change the argument; a copy keeps ours whole.
  Variant argument = value;
  // raw is a shallow view of argument, which stays alive until Invoke returns.
  VxVariant raw = argument.get();
  VxDispatch* dispatch = dispatch_.get();
  return dispatch->vtbl->Invoke(dispatch, property, kind, &raw, 1, nullptr);
}

VxResult ControlInstance::let(VxDispId property, const Variant& value) {
  return put(property, VX_INVOKE_PROPERTYPUT, value);
}

VxResult ControlInstance::setRef(VxDispId property, VxUnknown* object) {
  return put(property, VX_INVOKE_PROPERTYPUTREF, Variant::object(object));
}

VxResult ControlInstance::advise(const VxGuid& eventIid, VxDispatch* sink) {
  std::uint32_t cookie = 0;
  VxControl* control = control_.get();
  const VxResult result = control->vtbl->Advise(control, &eventIid, sink, &cookie);
  if (VX_SUCCEEDED(result)) cookies_.push_back(cookie);
  return result;
}

}  // namespace vantorix::component
