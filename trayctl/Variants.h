#pragma once

#include <string>
#include <string_view>

#include "platform/component/ComponentAbi.h"

// Conversions between the boundary's variants and the control's values, with
// the coercions a late-bound caller may rely on.
namespace kestrine {

// A Boolean, 16-bit or 32-bit integer: non-zero is true.
bool toBoolean(const VxVariant& value, bool& result);
// A string, an empty variant (""), or an integer in decimal.
bool toText(const VxVariant& value, std::string& result);

VxVariant booleanVariant(bool value);
// The text copied with malloc; an empty variant when memory runs out.
VxVariant textVariant(std::string_view text);

// Removes leading and trailing blanks (U+0020 only).
std::string_view trimBlanks(std::string_view text);

}  // namespace kestrine
