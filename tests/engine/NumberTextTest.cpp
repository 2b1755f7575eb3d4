#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vantorix {
namespace {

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

TEST(NumberText, BoundsKeepTheirFraction) {
  EXPECT_EQ(textToNumber(" 300.5 "), 300.5);
  EXPECT_EQ(textToNumber("-5"), -5.0);
  EXPECT_EQ(textToNumber(""), std::nullopt);
  EXPECT_EQ(textToNumber("3OO"), std::nullopt);
  EXPECT_EQ(textToNumber("1e9999"), std::nullopt);
  EXPECT_EQ(textToNumber("9999999999"), std::nullopt);
}

}  // namespace
}  // namespace vantorix
