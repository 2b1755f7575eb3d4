/*
 * Gives the in-memory property bag its interface table: reads look names up in values and hand out
 * copies, and writes store a copy under the name, replacing any earlier value.
 */
#include "platform/component/PropertyBag.h"

namespace vantorix::component {
namespace {

constexpr VxGuid kBagIid = VX_IID_PROPERTYBAG;

}  // namespace

const VxPropertyBagVtbl PropertyBag::kTable = {
    [](VxPropertyBag* self, const VxGuid* iid, void** out) {
      return of<PropertyBag>(self)->query(iid, kBagIid, out);
    },
    [](VxPropertyBag* self) { return of<PropertyBag>(self)->addRef(); },
    [](VxPropertyBag* self) { return of<PropertyBag>(self)->release(); },
    [](VxPropertyBag* self, const char* name, VxVariant* result) -> VxResult {
      if (name == nullptr || result == nullptr) return VX_E_POINTER;
      const PropertyBag* bag = of<PropertyBag>(self);
      // The flag is checked before the name, so a broken bag fails even for names it holds.
      if (!bag->readable) return VX_E_FAIL;
      const auto found = bag->values.find(name);
      if (found == bag->values.end()) return VX_E_NOTFOUND;
      *result = Variant(found->second).detach();
      return VX_OK;
    },
    [](VxPropertyBag* self, const char* name, const VxVariant* value) -> VxResult {
      if (name == nullptr || value == nullptr) return VX_E_POINTER;
      of<PropertyBag>(self)->values[name] = Variant::copyOf(*value);
      return VX_OK;
    },
};

PropertyBag::PropertyBag() : HostObject(&kTable) {}

}  // namespace vantorix::component
