#include "engine/NumberText.h"

#include <charconv>
#include <string>

namespace vantorix {
namespace {

constexpr std::int64_t kMin = INT32_MIN;
constexpr std::int64_t kMax = INT32_MAX;

struct Parsed {
  bool negative = false;
  std::int64_t whole = 0;  // capped just above the 32-bit range
  std::string fraction;    // the digits after the separator
};

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<Parsed> parse(std::string_view text) {
  text = trimBlanks(text);
  Parsed out;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    out.negative = text.front() == '-';
    text.remove_prefix(1);
  }
  bool anyDigit = false;
  std::size_t at = 0;
  for (; at < text.size() && isDigit(text[at]); ++at) {
    anyDigit = true;
    if (out.whole <= kMax + 1) out.whole = out.whole * 10 + (text[at] - '0');
  }
  if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
    for (++at; at < text.size() && isDigit(text[at]); ++at) {
      anyDigit = true;
      out.fraction.push_back(text[at]);
    }
  }
  if (!anyDigit || at != text.size()) return std::nullopt;
  return out;
}

// The whole number the text stands for, rounded half to even, if it fits in 32
// bits. Both readings share it so that a text is a number for one exactly
// when it is for the other: "2147483647.2" is a bound, and rounds to one.
std::optional<std::int32_t> roundedInRange(const Parsed& parsed) {
  std::int64_t magnitude = parsed.whole;
  if (!parsed.fraction.empty()) {
    const char first = parsed.fraction.front();
    const bool restNonZero = parsed.fraction.find_first_not_of('0', 1) != std::string::npos;
    const bool up = first > '5' || (first == '5' && (restNonZero || magnitude % 2 == 1));
    if (up) ++magnitude;
  }
  const std::int64_t value = parsed.negative ? -magnitude : magnitude;
  if (value < kMin || value > kMax) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<double> textToNumber(std::string_view text) {
  const auto parsed = parse(text);
  if (!parsed || !roundedInRange(*parsed)) return std::nullopt;
  // from_chars rounds a fraction of any length correctly, where summing its
  // digits one by one gathers an error with each digit.
  const std::string digits = std::to_string(parsed->whole) + '.' + parsed->fraction + '0';
  double magnitude = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  return parsed->negative ? -magnitude : magnitude;
}

std::optional<std::int32_t> textToInt32(std::string_view text) {
  const auto parsed = parse(text);
  if (!parsed) return std::nullopt;
  return roundedInRange(*parsed);
}

bool isNumberInProgress(std::string_view text) {
  text = trimBlanks(text);
  if (text.empty()) return false;
  if (text.front() == '-' || text.front() == '+') text.remove_prefix(1);
  if (!text.empty() && (text.front() == '.' || text.front() == ',')) text.remove_prefix(1);
  return text.empty();
}

}  // namespace vantorix
