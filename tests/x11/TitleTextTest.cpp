/*
 * Checks the decoders that turn raw title property bytes into UTF-8: UTF-8 repair, Latin-1 and
 * compound text. Each case pairs input bytes with the UTF-8 expected. The cut flag marks bytes
 * from a read that stopped early, so an unfinished character at the very end is dropped instead of
 * replaced.
 */
#include "platform/x11/TitleText.h"

#include <gtest/gtest.h>

namespace vantorix::x11 {
namespace {

// The UTF-8 bytes of U+FFFD; expected strings hold one copy per rejected unit of input.
const std::string kFffd = "\uFFFD";

TEST(TitleText, Utf8KeepsWellFormedTextAndReplacesEveryMalformedSequence) {
  struct Case {
    const char* what;
    std::string bytes;
    // True when the read stopped short of the property's end, so a trailing partial character may
    // go on past what was read.
    bool cut;
    std::string expected;
  };
  // As the cases show, each byte that can never begin a valid character (overlong lead, surrogate,
  // past U+10FFFF) gets its own replacement, while a valid prefix broken by a later byte gets only
  // one. With cut set, a malformed sequence followed by more bytes is still replaced.
  const Case cases[] = {
      {"well formed", "Offre été 日本 😀", false, "Offre été 日本 😀"},
      {"stray continuation byte", "a\x80z", false, "a" + kFffd + "z"},
      {"byte that leads nothing", "a\xFFz", false, "a" + kFffd + "z"},
      {"overlong slash", "a\xC0\xAFz", false, "a" + kFffd + kFffd + "z"},
      {"surrogate", "a\xED\xA0\x80z", false, "a" + kFffd + kFffd + kFffd + "z"},
      {"past U+10FFFF", "a\xF4\x90\x80\x80z", false, "a" + kFffd + kFffd + kFffd + kFffd + "z"},
      {"sequence broken by ASCII", "a\xE6\x97z", false, "a" + kFffd + "z"},
      {"incomplete at the end", "ab\xE6\x97", false, "ab" + kFffd},
      {"incomplete at the end of a cut read", "ab\xE6\x97", true, "ab"},
      {"four-byte character cut by the read", "ab\xF0\x9F\x98", true, "ab"},
      {"four-byte character broken", "ab\xF0\x9F\x98z", false, "ab" + kFffd + "z"},
      {"malformed at the end of a cut read", "ab\xE6z", true, "ab" + kFffd + "z"},
      {"NUL kept for the survey to drop", std::string("a\0b", 3), false, std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8FromUtf8(c.bytes, c.cut), c.expected) << c.what;
  }
}

TEST(TitleText, Latin1BecomesUtf8) {
  // The literal is split so that the hex escape before "cr" does not swallow the hex digit c.
  EXPECT_EQ(utf8FromLatin1("Caf\xE9 \xAB\xA0"
                           "cr\xE8me\xBB \xFF"),
            "Café «\u00A0crème» ÿ");
}

// Byte strings as Xlib writes them for the UTF-8 titles on the right.
TEST(TitleText, CompoundTextReadsWhatXlibWrites) {
  struct Case {
    std::string bytes;
    std::string expected;
  };
  const Case cases[] = {
      {"Caf\xE9", "Café"},
      {"\x1b-L\xbf\xe0\xd8\xd2\xd5\xe2", "Привет"},
      {"\x1b$(BF|K\x5c"
       "8l",
       "日本語"},
      {"\x1b$(CGQ19", "한국"},
      {"\x1b$(BCfJ8", "中文"},
      {"\x1b-F\xd9\xec\xdd\xe3\xe1", "Ωμέγα"},
      {"\x1b-b\xa4uro", "€uro"},
      {"a\x1b%G\xf0\x9f\x98\x80\x1b%@b", "a😀b"},
      {"\x1b-B\xaelu\xbb", "Žluť"},
  };
  // With cut false, each byte string counts as complete.
  for (const Case& c : cases) EXPECT_EQ(utf8FromCompoundText(c.bytes, false), c.expected);
}

TEST(TitleText, CompoundTextBeyondWhatXlibWritesStillReads) {
  struct Case {
    const char* what;
    std::string bytes;
    bool cut;
    std::string expected;
  };
  // Without cut, a double-byte character left short becomes a replacement. With cut, an unfinished
  // character, escape or UTF-8 segment at the end is dropped.
  const Case cases[] = {
      {"Katakana designated into GR", "\x1b)I\xb6\xc0\xb6\xc5", false, "ｶﾀｶﾅ"},
      {"JIS X 0208 in GR", "\x1b$)B\xc6\xfc\xcb\xdc", false, "日本"},
      {"back to ASCII after a double-byte set", "\x1b$(BF|\x1b(Bok", false, "日ok"},
      {"direction markers skipped",
       "\x9b"
       "1]abc\x9b]",
       false, "abc"},
      {"extended segment in KOI8-R", "\x1b%/1\x80\x8akoi8-r\x02\xf0\xd2\xc9", false, "При"},
      {"unknown 96-set", "\x1b-~\xe0x", false, kFffd + "x"},
      {"unknown escape skipped", "a\x1b$+Zb", false, "ab"},
      {"double-byte character cut in two", "\x1b$(BF|K", true, "日"},
      {"double-byte character cut short", "\x1b$(BF|K", false, "日" + kFffd},
      {"escape cut short by the reader", "ab\x1b$(", true, "ab"},
      {"UTF-8 segment cut inside a character", "a\x1b%G\xe6\x97", true, "a"},
  };
  for (const Case& c : cases) {
    // what names the failing case, which the compared strings alone would not show.
    EXPECT_EQ(utf8FromCompoundText(c.bytes, c.cut), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace vantorix::x11
