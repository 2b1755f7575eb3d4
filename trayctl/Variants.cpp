/*
 * Converts between boundary variants and plain bool and string values. The readers report whether
 * the variant's type is supported and leave the result untouched when it is not, while the makers
 * build a fresh variant whose text is a malloc'd copy.
 */
#include "trayctl/Variants.h"

#include <cstdlib>
#include <cstring>

namespace kestrine {

bool toBoolean(const VxVariant& value, bool& result) {
  switch (value.vt) {
    case VX_VT_BOOL:
      result = value.value.boolean != 0;
      return true;
    case VX_VT_I2:
      result = value.value.i2 != 0;
      return true;
    case VX_VT_I4:
      result = value.value.i4 != 0;
      return true;
    default:
      return false;
  }
}

bool toText(const VxVariant& value, std::string& result) {
  switch (value.vt) {
    case VX_VT_STRING:
      // A null string pointer reads as empty text rather than being dereferenced.
      result = value.value.string != nullptr ? value.value.string : "";
      return true;
    case VX_VT_EMPTY:
      result.clear();
      return true;
    case VX_VT_I2:
      result = std::to_string(value.value.i2);
      return true;
    case VX_VT_I4:
      result = std::to_string(value.value.i4);
      return true;
    default:
      return false;
  }
}

VxVariant booleanVariant(bool value) {
  VxVariant variant{};
  variant.vt = VX_VT_BOOL;
  variant.value.boolean = value ? VX_VARIANT_TRUE : VX_VARIANT_FALSE;
  return variant;
}

VxVariant textVariant(std::string_view text) {
  VxVariant variant{};
  auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy == nullptr) return variant;
  std::memcpy(copy, text.data(), text.size());
  // A string_view need not end in a terminator, so one is written after the copied bytes.
  copy[text.size()] = '\0';
  variant.vt = VX_VT_STRING;
  variant.value.string = copy;
  return variant;
}

std::string_view trimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // Once a non-blank exists, the last non-blank cannot be npos; for "  ab " first is 2, last is 3,
  // giving "ab".
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace kestrine
