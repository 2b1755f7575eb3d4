// Text typed into a number field, any bytes: a number is in the signed 32-bit
// range, the whole-number reading is that number rounded, and a text in
// progress is never a number.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/NumberText.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto number = vantorix::textToNumber(text);
  const auto whole = vantorix::textToInt32(text);
  const bool inProgress = vantorix::isNumberInProgress(text);

  if (inProgress) FUZZ_CHECK(!number && !whole);
  if (whole) FUZZ_CHECK(number.has_value());
  if (number) {
    FUZZ_CHECK(std::isfinite(*number));
    // The bound is on the value as a whole number: 2147483647.4 still is one.
    FUZZ_CHECK(*number > -2147483649.0 && *number < 2147483648.0);
    if (whole) FUZZ_CHECK(std::fabs(*number - static_cast<double>(*whole)) <= 0.5);
  }
  return 0;
}
