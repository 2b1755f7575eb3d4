// Bytes from files and from other programs' titles, any bytes: every decoder
// gives well-formed UTF-8; UTF-8 that is already well formed passes
// unchanged; the text helpers keep their promises on whatever they get.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/text/Encoding.h"
#include "platform/text/Utf8.h"
#include "platform/x11/TitleText.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace utf8 = vantorix::utf8;
  namespace text = vantorix::text;
  namespace x11 = vantorix::x11;
  FuzzedDataProvider input(data, size);
  const auto chars = input.ConsumeIntegralInRange<std::size_t>(0, 64);
  const std::string needle = input.ConsumeRandomLengthString(8);
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  const bool valid = utf8::isValid(bytes);

  FUZZ_CHECK(utf8::isValid(text::windows1252ToUtf8(bytes)));
  const std::string fromFile = text::decodeFileText(bytes);
  FUZZ_CHECK(utf8::isValid(fromFile));
  if (valid && !bytes.starts_with("\xEF\xBB\xBF")) FUZZ_CHECK(fromFile == bytes);

  for (const bool cut : {false, true}) {
    const std::string title = x11::utf8FromUtf8(bytes, cut);
    FUZZ_CHECK(utf8::isValid(title));
    if (valid) FUZZ_CHECK(title == bytes);
    FUZZ_CHECK(utf8::isValid(x11::utf8FromCompoundText(bytes, cut)));
  }
  const std::string latin1 = x11::utf8FromLatin1(bytes);
  FUZZ_CHECK(utf8::isValid(latin1));
  FUZZ_CHECK(utf8::length(latin1) == bytes.size());

  const std::string_view head = utf8::truncateChars(bytes, chars);
  FUZZ_CHECK(bytes.starts_with(head));
  FUZZ_CHECK(utf8::length(head) == std::min(chars, utf8::length(bytes)));
  FUZZ_CHECK(utf8::foldCase(bytes).size() == bytes.size());
  FUZZ_CHECK(utf8::equalsNoCase(bytes, bytes));
  FUZZ_CHECK(utf8::containsNoCase(bytes, head));
  // Byte by byte, a needle of broken UTF-8 may join the haystack's last
  // character; whole characters are always found.
  if (valid && utf8::isValid(needle)) FUZZ_CHECK(utf8::containsNoCase(bytes + needle, needle));
  const std::string_view trimmed = utf8::trimBlanks(bytes);
  FUZZ_CHECK(trimmed.empty() || (trimmed.front() != ' ' && trimmed.back() != ' '));
  if (!needle.empty()) {
    FUZZ_CHECK(utf8::replaceAll(bytes, needle, needle) == bytes);
    FUZZ_CHECK(utf8::replaceAll(bytes, needle, "").find(needle) == std::string::npos ||
               needle.size() > 1);
  }
  return 0;
}
