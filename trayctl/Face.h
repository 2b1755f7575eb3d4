#pragma once

// One interface of an object: the table pointer the other side sees, then
// the object it belongs to. A pointer to the interface is a pointer to the
// Face (its first member, in a standard-layout struct).
namespace kestrine {

template <class Interface, class Owner>
struct Face {
  Interface iface;
  Owner* owner;

  static Owner* of(Interface* self) { return reinterpret_cast<Face*>(self)->owner; }
};

}  // namespace kestrine
