/*
 * Tests the UTF-8 text helpers: case folding and case-blind comparison and search, truncation and
 * length counted in characters, exact replacement, trimming of spaces, encoding of code points,
 * and validation. The cases show how malformed input is handled: each invalid or orphaned byte
 * counts as one character of its own and is kept unchanged.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

namespace vantorix::utf8 {
namespace {

TEST(Utf8, FoldsAsciiAndAccentedLettersWithoutChangingLength) {
  struct Case {
    std::string upper, lower;
  };
  // The cases cover Latin-1, Latin Extended, Greek and Cyrillic letters, plus `×`, which has no
  // case partner. In each pair both forms use the same number of bytes, so folding must keep the
  // size.
  const Case cases[] = {
      {"OFFRE", "offre"}, {"ÉTÉ À ÇA", "été à ça"}, {"ŒUVRE Ÿ Ł Ž", "œuvre ÿ ł ž"},
      {"ΑΒΓ", "αβγ"},     {"ДОМ Ё", "дом ё"},       {"×", "×"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(foldCase(c.upper), foldCase(c.lower)) << c.upper;
    EXPECT_EQ(foldCase(c.upper).size(), c.upper.size()) << c.upper;
  }
  EXPECT_TRUE(equalsNoCase("Élan", "éLAN"));
  // Folding changes case only; it does not strip accents.
  EXPECT_FALSE(equalsNoCase("elan", "élan"));
}

TEST(Utf8, ContainsIgnoringCaseAndEmptyNeedleAlwaysFound) {
  EXPECT_TRUE(containsNoCase("Pub - MICROSOFT Internet", "- microsoft internet"));
  EXPECT_TRUE(containsNoCase("anything", ""));
  // The haystack lacks the `- ` that the needle starts with.
  EXPECT_FALSE(containsNoCase("Pub Microsoft", "- Microsoft"));
  // ASCII needles among accented, non-Latin and malformed text.
  EXPECT_TRUE(containsNoCase("Été \xff - MICROSOFT é", "- microsoft"));
  EXPECT_TRUE(containsNoCase("ÉTÉ", "été"));
  // `ö` does not match `o`.
  EXPECT_FALSE(containsNoCase("- Micrösoft", "- microsoft"));
  EXPECT_FALSE(containsNoCase("Pub - Micro", "- microsoft"));
}

TEST(Utf8, TruncatesByCharactersNeverCuttingOneInTwo) {
  EXPECT_EQ(truncateChars("ééé", 2), "éé");
  EXPECT_EQ(truncateChars("a€b", 2), "a€");
  EXPECT_EQ(truncateChars("short", 199), "short");
  // An invalid byte counts as one character and is kept as it is.
  EXPECT_EQ(truncateChars("\xff\xfe"
                          "abc",
                          3),
            "\xff\xfe"
            "a");
  // `a` is not a continuation byte, so the orphaned lead byte counts alone, giving 2.
  EXPECT_EQ(length("\xc3"
                   "a"),
            2u);  // a lead byte cut off from its tail
}

TEST(Utf8, ReplacesEveryOccurrenceLeftToRightExactly) {
  EXPECT_EQ(replaceAll("A -X B -X", "-X", ""), "A  B ");
  // Matches do not overlap: after `aa` is replaced, the scan resumes at the third `a`.
  EXPECT_EQ(replaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(replaceAll("A -x", "-X", ""), "A -x");
  // An empty pattern leaves the text as it is rather than matching everywhere.
  EXPECT_EQ(replaceAll("abc", "", "z"), "abc");
}

TEST(Utf8, TrimsSpacesOnly) {
  EXPECT_EQ(trimBlanks("  a b  "), "a b");
  // Tabs are not blanks here; only spaces are trimmed.
  EXPECT_EQ(trimBlanks("\ta\t"), "\ta\t");
  EXPECT_EQ(trimBlanks("    "), "");
}

TEST(Utf8, FourByteCharactersCountAsOne) {
  EXPECT_EQ(length("a😀b"), 3u);
  EXPECT_EQ(truncateChars("😀😀x", 1), "😀");
  // The three bytes of a cut-short sequence count as three characters, so two characters are `a`
  // and `\xF0`.
  EXPECT_EQ(truncateChars("a\xF0\x9F\x98", 2), "a\xF0");  // cut off: bytes of their own
  std::string out;
  // A lone surrogate and a value past U+10FFFF each come out as U+FFFD.
  for (const char32_t cp : {U'A', U'é', U'€', U'😀', char32_t{0xD800}, char32_t{0x110000}}) {
    appendCodePoint(out, cp);
  }
  EXPECT_EQ(out, "Aé€😀\uFFFD\uFFFD");
}

TEST(Utf8, ValidatesSequences) {
  EXPECT_TRUE(isValid("Fenêtre € 😀"));
  EXPECT_FALSE(isValid("\xF0\x9F\x98"));  // a four-byte character cut short
  EXPECT_FALSE(isValid("caf\xe9"));       // Windows-1252 é
  EXPECT_FALSE(isValid("\xed\xa0\x80"));  // a surrogate
  EXPECT_FALSE(isValid("\xc0\xaf"));      // overlong
}

}  // namespace
}  // namespace vantorix::utf8
