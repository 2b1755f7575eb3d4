#pragma once

#include <map>
#include <string>

#include "platform/component/ComponentAbi.h"
#include "platform/component/HostObject.h"
#include "platform/component/Variant.h"

namespace vantorix::component {

// A property bag in memory: what a saved layout holds for one control.
class PropertyBag final : public HostObject<VxPropertyBag> {
 public:
  // Made with one reference, which the caller adopts.
  static PropertyBag* create() { return new PropertyBag(); }

  std::map<std::string, Variant> values;
  // False makes every read fail (not "not found": a broken bag).
  bool readable = true;

 private:
  PropertyBag();
  static const VxPropertyBagVtbl kTable;
};

}  // namespace vantorix::component
