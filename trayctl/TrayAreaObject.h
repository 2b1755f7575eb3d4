#pragma once

#include "platform/component/ComponentAbi.h"

// The component object around a TrayArea: its interfaces (the control
// interface for the container, the dispatch interface for properties by
// dispatch id), its reference count, its site and event sinks, and its window.
namespace kestrine {

// Makes one instance and hands out its interface iid (VX_E_NOINTERFACE and
// nothing made for an interface it lacks).
VxResult createTrayAreaObject(const VxGuid* iid, void** out);

}  // namespace kestrine
