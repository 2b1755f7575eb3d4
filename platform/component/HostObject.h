#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/component/ComponentAbi.h"

namespace vantorix::component {

// Base of the host's objects that cross to a control: one interface, counted
// references, deleted at the last release. Made with new and handed out as
// VxRef<Interface>::adopt(object->iface()).
template <class Interface>
class HostObject {
 public:
  using Table = std::remove_cv_t<std::remove_pointer_t<decltype(Interface::vtbl)>>;

  HostObject(const HostObject&) = delete;
  HostObject& operator=(const HostObject&) = delete;

  Interface* iface() { return &face_.iface; }

 protected:
  explicit HostObject(const Table* table) : face_{{table}, this} {}
  virtual ~HostObject() = default;

  // The object behind an interface pointer this class handed out.
  template <class Derived>
  static Derived* of(Interface* self) {
    return static_cast<Derived*>(reinterpret_cast<Face*>(self)->owner);
  }

  std::uint32_t addRef() { return ++refs_; }
  std::uint32_t release() {
    const std::uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  // QueryInterface for the one interface (and VxUnknown) under iid.
  VxResult query(const VxGuid* iid, const VxGuid& own, void** out) {
    static constexpr VxGuid kUnknown = VX_IID_UNKNOWN;
    if (out == nullptr) return VX_E_POINTER;
    *out = nullptr;
    if (iid == nullptr) return VX_E_INVALIDARG;
    if (!vxGuidEqual(iid, &own) && !vxGuidEqual(iid, &kUnknown)) return VX_E_NOINTERFACE;
    addRef();
    *out = iface();
    return VX_OK;
  }

 private:
  // Standard layout, interface first: a pointer to it is a pointer to the Face.
  struct Face {
    Interface iface;
    HostObject* owner;
  };
  Face face_;
  std::uint32_t refs_ = 1;
};

}  // namespace vantorix::component
