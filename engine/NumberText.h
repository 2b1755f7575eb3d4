#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantorix {

// Numbers typed into the program's fields: blanks around, an optional sign,
// decimal digits and an optional fraction after "." or ",". Anything else, and
// any value that does not round into the signed 32-bit range, is no number.

// The value as typed, fraction kept (the judging bounds).
std::optional<double> textToNumber(std::string_view text);

// True for what the start of a number looks like while it is typed: blanks
// around a sign, a decimal separator, or a sign then a separator ("-", ",",
// "+."). It is no number yet.
bool isNumberInProgress(std::string_view text);

// The value rounded half to even (the numeric settings fields).
std::optional<std::int32_t> textToInt32(std::string_view text);

}  // namespace vantorix
