/*
 * Converts file bytes to UTF-8: valid UTF-8 passes through, otherwise each byte is taken as
 * Windows-1252 and re-encoded code point by code point.
 */
#include "platform/text/Encoding.h"

#include <cstdint>

#include "platform/text/Utf8.h"

namespace vantorix::text {
namespace {

// Code points of 0x80..0x9F in Windows-1252.
constexpr std::uint16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

std::string windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Only 0x80..0x9F differ from Latin-1; every other byte is its own code point.
    utf8::appendCodePoint(out, byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte);
  }
  return out;
}

std::string decodeFileText(std::string_view bytes) {
  if (!utf8::isValid(bytes)) return windows1252ToUtf8(bytes);
  // The mark is dropped only on the UTF-8 path.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return std::string(bytes);
}

}  // namespace vantorix::text
