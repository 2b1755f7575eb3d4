#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/component/ComponentAbi.h"
#include "platform/component/ComponentModule.h"
#include "platform/component/Variant.h"

namespace vantorix::component {

// One hosted control, created by the component runtime: its interfaces, the
// library it came from and the event sinks connected through it.
class ControlInstance {
 public:
  ControlInstance(std::shared_ptr<ComponentModule> module, VxRef<VxControl> control,
                  VxRef<VxDispatch> dispatch);
  // Disconnects its sinks, detaches the site and releases the control, then
  // lets go of the library (which unloads once nothing else holds it and it
  // agrees).
  ~ControlInstance();
  ControlInstance(const ControlInstance&) = delete;
  ControlInstance& operator=(const ControlInstance&) = delete;

  // Property access by dispatch id; the control's own result comes back.
  VxResult get(VxDispId property, Variant& value);
  VxResult let(VxDispId property, const Variant& value);
  // Set by reference; nullptr sets "nothing".
  VxResult setRef(VxDispId property, VxUnknown* object);

  // Connects sink to the event interface eventIid until the instance goes.
  VxResult advise(const VxGuid& eventIid, VxDispatch* sink);

  VxControl* control() const { return control_.get(); }
  VxDispatch* dispatch() const { return dispatch_.get(); }
  const std::shared_ptr<ComponentModule>& module() const { return module_; }

 private:
  VxResult put(VxDispId property, std::uint16_t kind, const Variant& value);

  std::shared_ptr<ComponentModule> module_;
  VxRef<VxControl> control_;
  VxRef<VxDispatch> dispatch_;
  std::vector<std::uint32_t> cookies_;
};

}  // namespace vantorix::component
