#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/component/ComponentAbi.h"

namespace vantorix::component {

// Owns one VxVariant: frees its text and releases its object when replaced or
// destroyed.
class Variant {
 public:
  Variant() = default;
  Variant(const Variant& other);
  Variant(Variant&& other) noexcept;
  Variant& operator=(Variant other) noexcept;
  ~Variant() { vxVariantClear(&value_); }

  static Variant boolean(bool value);
  static Variant int16(std::int16_t value);
  // Empty when memory runs out.
  static Variant text(std::string_view value);
  // Adds a reference; nullptr is "nothing".
  static Variant object(VxUnknown* value);
  // Copies value (a new reference, a new text).
  static Variant copyOf(const VxVariant& value);

  std::uint16_t type() const { return value_.vt; }
  // The value as that type, or nothing when it has another.
  std::optional<bool> asBoolean() const;
  std::optional<std::string> asText() const;
  // The object without a new reference (nullptr for nothing or another type).
  VxUnknown* asObject() const;

  const VxVariant& get() const { return value_; }
  // Where a call writes a result; empties the variant first.
  VxVariant* out();
  // Hands over what the variant owns and leaves it empty.
  VxVariant detach() { return std::exchange(value_, VxVariant{}); }

 private:
  VxVariant value_{};
};

}  // namespace vantorix::component
