#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 text helpers. A byte that does not start a valid sequence counts as one
// character of its own, so no input makes them fail.
namespace vantorix::utf8 {

// One character as it stands in text at a byte position.
struct Sequence {
  enum Form {
    Whole,       // a well-formed character of length bytes
    Incomplete,  // a correct start of length bytes, cut off by the end of text
    Malformed,   // length bytes (at least one) that begin no character or break off
  };
  std::size_t length;
  Form form;
};
// at must be inside text. Overlong forms, surrogates and code points past
// U+10FFFF are malformed.
Sequence sequenceAt(std::string_view text, std::size_t at);

// Appends code point cp in one to four bytes; a surrogate or a value past
// U+10FFFF becomes U+FFFD.
void appendCodePoint(std::string& out, char32_t cp);

// Characters (code points) in text.
std::size_t length(std::string_view text);

// The first maxChars characters of text, never cutting a character in two.
std::string_view truncateChars(std::string_view text, std::size_t maxChars);

// Folds letter case for ASCII, the Latin-1 and Latin Extended-A letters, Greek
// and Cyrillic, keeping every character's byte length; other bytes pass as
// they are.
std::string foldCase(std::string_view text);

bool equalsNoCase(std::string_view a, std::string_view b);
// True when needle occurs in haystack ignoring case; an empty needle always does.
bool containsNoCase(std::string_view haystack, std::string_view needle);

// Removes leading and trailing space characters (only U+0020).
std::string_view trimBlanks(std::string_view text);

// Replaces every occurrence of from, left to right without overlap, exactly
// (case-sensitive). An empty from replaces nothing.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

// The text with each control character (C0 but NUL, DEL, C1) replaced by one
// blank, so that no line end survives in it.
std::string blankControls(std::string_view text);

// Whether text is well-formed UTF-8.
bool isValid(std::string_view text);

}  // namespace vantorix::utf8
