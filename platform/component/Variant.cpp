/*
 * Builds and copies owned VxVariant values: the factories set the type tag and payload, taking
 * their own malloc'd copy of text and a reference on an object, so the destructor's vxVariantClear
 * can free them. copyOf is the one copy path, used by the copy constructor. Move and assignment
 * exchange the raw value so that only one Variant holds it. out() clears before handing the slot
 * to a call that writes a result.
 */
#include "platform/component/Variant.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace vantorix::component {

// Delegates to copyOf, so the copy gets its own text and its own object reference rather than
// sharing the source's.
Variant::Variant(const Variant& other) : Variant(copyOf(other.value_)) {}

// The source is left as an empty VxVariant, so its destructor frees nothing the new one now owns.
Variant::Variant(Variant&& other) noexcept : value_(std::exchange(other.value_, VxVariant{})) {}

// Takes the argument by value (copied or moved in); after the swap the old content leaves with
// other and is cleared by its destructor.
Variant& Variant::operator=(Variant other) noexcept {
  std::swap(value_, other.value_);
  return *this;
}

Variant Variant::boolean(bool value) {
  Variant result;
  result.value_.vt = VX_VT_BOOL;
  result.value_.value.boolean = value ? VX_VARIANT_TRUE : VX_VARIANT_FALSE;
  return result;
}

Variant Variant::int16(std::int16_t value) {
  Variant result;
  result.value_.vt = VX_VT_I2;
  result.value_.value.i2 = value;
  return result;
}

Variant Variant::text(std::string_view value) {
  Variant result;
  auto* copy = static_cast<char*>(std::malloc(value.size() + 1));
  // On allocation failure the result stays the default, empty variant rather than a string tag
  // with no text.
  if (copy == nullptr) return result;
  std::memcpy(copy, value.data(), value.size());
  copy[value.size()] = '\0';
  result.value_.vt = VX_VT_STRING;
  result.value_.value.string = copy;
  return result;
}

Variant Variant::object(VxUnknown* value) {
  Variant result;
  result.value_.vt = VX_VT_UNKNOWN;
  result.value_.value.object = value;
  if (value != nullptr) value->vtbl->AddRef(value);
  return result;
}

Variant Variant::copyOf(const VxVariant& value) {
  switch (value.vt) {
    case VX_VT_STRING:
      // A null string pointer is copied as an empty text, so the copy holds its own buffer.
      return text(value.value.string != nullptr ? value.value.string : "");
    case VX_VT_UNKNOWN:
      return object(value.value.object);
    default: {
      // Plain numbers copy as they are; a reference is not kept past the call.
      Variant result;
      if ((value.vt & VX_VT_BYREF) == 0) result.value_ = value;
      return result;
    }
  }
}

std::optional<bool> Variant::asBoolean() const {
  switch (value_.vt) {
    case VX_VT_BOOL:
      // Integer types count as true when nonzero: an I2 of 5 gives true, an I4 of 0 gives false.
      return value_.value.boolean != 0;
    case VX_VT_I2:
      return value_.value.i2 != 0;
    case VX_VT_I4:
      return value_.value.i4 != 0;
    default:
      return std::nullopt;
  }
}

std::optional<std::string> Variant::asText() const {
  if (value_.vt != VX_VT_STRING) return std::nullopt;
  return std::string(value_.value.string != nullptr ? value_.value.string : "");
}

VxUnknown* Variant::asObject() const {
  return value_.vt == VX_VT_UNKNOWN ? value_.value.object : nullptr;
}

VxVariant* Variant::out() {
  // Clearing first frees any held text or reference before the callee writes into the slot, which
  // would otherwise leak it.
  vxVariantClear(&value_);
  return &value_;
}

}  // namespace vantorix::component
