/*
 * Checks the two readings of typed number text. textToInt32 rounds to a signed 32-bit whole
 * number, and textToNumber keeps the fraction. Both trim blanks, accept a leading sign and a comma
 * or dot before the fraction, and give nullopt for anything else or out of range.
 */
#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace vantorix {
namespace {

// Halves go to the even neighbour: "2.5" gives 2, "3.5" gives 4, "-2.5" gives -2 and ".5" gives 0.
// "2147483647.5" would round to 2147483648, so it is rejected. Exponents, hex, inner blanks and a
// lone sign or dot are not numbers.
TEST(NumberText, ConvertsToInt32RoundingHalfToEven) {
  struct Case {
    std::string text;
    std::optional<std::int32_t> value;
  };
  const Case cases[] = {
      {"300", 300},
      {"  -5 ", -5},
      {"+7", 7},
      {"2.5", 2},
      {"3.5", 4},
      {"2,5", 2},
      {"2.51", 3},
      {"-2.5", -2},
      {".5", 0},
      {"0.500001", 1},
      {"12.", 12},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"2147483647.5", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"abc", std::nullopt},
      {"4a", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"1 2", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1.2.3", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(textToInt32(c.text), c.value) << '"' << c.text << '"';
}

// "3OO" is written with letters O. "9999999999" is refused even though fractions are allowed,
// because it is outside the 32-bit range.
TEST(NumberText, BoundsKeepTheirFraction) {
  EXPECT_EQ(textToNumber(" 300.5 "), 300.5);
  EXPECT_EQ(textToNumber("-5"), -5.0);
  EXPECT_EQ(textToNumber(""), std::nullopt);
  EXPECT_EQ(textToNumber("3OO"), std::nullopt);
  EXPECT_EQ(textToNumber("1e9999"), std::nullopt);
  EXPECT_EQ(textToNumber("9999999999"), std::nullopt);
}

// A bound typed with a fraction is a number exactly when its rounded reading
// is a 32-bit whole number, and stays within half a unit of that reading.
TEST(NumberText, BothReadingsAgreeAtTheEdgesOfTheRange) {
  struct Case {
    std::string text;
    std::optional<std::int32_t> whole;
  };
  // A dot, a 4 and 3000 nines: whether it is read exactly or as a double (where it reaches 0.5 and
  // rounds to even), the whole reading is 0.
  const std::string longNines = "0.4" + std::string(3000, '9');
  // "-2148483648.5" rounds to the even INT32_MIN, while "-2147483648.51" rounds below it.
  // "-2147483647.9" rounds down to INT32_MIN.
  const Case cases[] = {
      {"2147483647.2", 2147483647},   {"2147483647.5", std::nullopt},
      {"-2147483648.5", INT32_MIN},   {"-2147483648.51", std::nullopt},
      {"-2147483647.9", INT32_MIN},   {longNines, 0},
      {"2147483648.0", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto number = textToNumber(c.text);
    EXPECT_EQ(textToInt32(c.text), c.whole) << '"' << c.text << '"';
    ASSERT_EQ(number.has_value(), c.whole.has_value()) << '"' << c.text << '"';
    if (number) {
      // The fractional reading never strays more than half a unit from the whole one.
      EXPECT_LE(std::fabs(*number - *c.whole), 0.5) << '"' << c.text << '"';
    }
  }
}

}  // namespace
}  // namespace vantorix
