/*
 * Implements the utf8 helpers on one decoder, sequenceAt, which classifies the bytes at a position
 * without building code points. length, truncateChars and isValid walk text with it, advancing one
 * byte past anything not whole; foldCase decodes only one- and two-byte characters and rewrites
 * them in place, and the no-case comparisons build on it.
 */
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cstdint>

namespace vantorix::utf8 {
namespace {

// Whole characters only: any other byte counts as one.
std::size_t step(std::string_view text, std::size_t at) {
  // An Incomplete or Malformed run advances one byte, so its later bytes count as characters of
  // their own.
  const Sequence sequence = sequenceAt(text, at);
  return sequence.form == Sequence::Whole ? sequence.length : 1;
}

std::uint32_t foldTwoByte(std::uint32_t cp) {
  // Latin-1 capitals U+00C0..U+00DE, skipping the multiplication sign U+00D7.
  if ((cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)) return cp + 0x20;
  if (cp >= 0x100 && cp <= 0x17F) {
    // These have no case pair here and stay as they are.
    if (cp == 0x130 || cp == 0x131 || cp == 0x138 || cp == 0x149 || cp == 0x17F) return cp;
    if (cp == 0x178) return 0xFF;
    // In these two runs capitals sit on odd code points, elsewhere in the block on even ones:
    // U+0139 folds to U+013A, U+0100 to U+0101.
    const bool oddUpper = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
    if (oddUpper) return (cp % 2 == 1) ? cp + 1 : cp;
    return (cp % 2 == 0) ? cp + 1 : cp;
  }
  // U+03A2 is unassigned, so it is skipped.
  if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2) return cp + 0x20;
  if (cp >= 0x410 && cp <= 0x42F) return cp + 0x20;
  // Cyrillic U+0400..U+040F fold to U+0450..U+045F, just as U+0410..U+042F fold to U+0430..U+044F
  // above.
  if (cp >= 0x400 && cp <= 0x40F) return cp + 0x50;
  return cp;
}

}  // namespace

Sequence sequenceAt(std::string_view text, std::size_t at) {
  // byte(i) reads text[at + i]; the loop below checks at + good against the size before each read
  // past the lead.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  std::size_t need = 0;
  // The second byte's range rules out overlong forms, surrogates and code
  // points past U+10FFFF.
  unsigned char lowest = 0x80;
  unsigned char highest = 0xBF;
  // ASCII is always whole, even at the last byte.
  if (lead < 0x80) return {1, Sequence::Whole};
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 3;
    if (lead == 0xE0) lowest = 0xA0;
    if (lead == 0xED) highest = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 4;
    if (lead == 0xF0) lowest = 0x90;
    if (lead == 0xF4) highest = 0x8F;
  } else {
    // Continuation bytes, C0, C1 and F5..FF cannot start a character.
    return {1, Sequence::Malformed};
  }
  std::size_t good = 1;
  // Stops at the first byte out of range or at the end of text. Example: E0 80 gives {1,
  // Malformed}; E2 82 at the end gives {2, Incomplete}.
  for (; good < need && at + good < text.size(); ++good) {
    const unsigned char next = byte(good);
    const bool fits = good == 1 ? next >= lowest && next <= highest : next >= 0x80 && next <= 0xBF;
    if (!fits) return {good, Sequence::Malformed};
  }
  return {good, good == need ? Sequence::Whole : Sequence::Incomplete};
}

void appendCodePoint(std::string& out, char32_t cp) {
  // Example: U+20AC becomes E2 82 AC.
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::size_t length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += step(text, at)) ++count;
  return count;
}

std::string_view truncateChars(std::string_view text, std::size_t maxChars) {
  std::size_t at = 0;
  // maxChars zero yields an empty view; counting uses the same step as length.
  for (std::size_t count = 0; at < text.size() && count < maxChars; ++count) at += step(text, at);
  return text.substr(0, at);
}

std::string foldCase(std::string_view text) {
  std::string out(text);
  for (std::size_t at = 0; at < out.size();) {
    const auto lead = static_cast<unsigned char>(out[at]);
    const Sequence sequence = sequenceAt(out, at);
    // n is zero for anything not whole, which is left untouched and skipped one byte at a time.
    const std::size_t n = sequence.form == Sequence::Whole ? sequence.length : 0;
    if (n == 1) {
      if (lead >= 'A' && lead <= 'Z') out[at] = static_cast<char>(lead + 0x20);
    } else if (n == 2) {
      const std::uint32_t cp =
          ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(out[at + 1]) & 0x3Fu);
      const std::uint32_t folded = foldTwoByte(cp);
      // Every fold above stays within two bytes.
      out[at] = static_cast<char>(0xC0 | (folded >> 6));
      out[at + 1] = static_cast<char>(0x80 | (folded & 0x3F));
    }
    at += n == 0 ? 1 : n;
  }
  return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  // Folding keeps byte length, so differing sizes can never match and skip both copies.
  return a.size() == b.size() && foldCase(a) == foldCase(b);
}

bool containsNoCase(std::string_view haystack, std::string_view needle) {
  // An empty needle matches before any scan, even in an empty haystack.
  if (needle.empty()) return true;
  const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  if (std::all_of(needle.begin(), needle.end(), ascii)) {
    // Folding keeps every byte of a longer character at 0x80 or above, so an
    // ASCII needle can only meet ASCII bytes: compare in place, without the
    // two folded copies. The survey asks this of every title every second.
    const auto lower = [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c;
    };
    const char first = lower(needle[0]);
    for (std::size_t at = 0; at + needle.size() <= haystack.size(); ++at) {
      if (lower(haystack[at]) != first) continue;
      std::size_t i = 1;
      while (i < needle.size() && lower(haystack[at + i]) == lower(needle[i])) ++i;
      if (i == needle.size()) return true;
    }
    return false;
  }
  return foldCase(haystack).find(foldCase(needle)) != std::string::npos;
}

std::string_view trimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // Empty or all-blank text gives an empty view.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string blankControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const bool c0 = byte != 0 && byte < 0x20;
    // A C1 control is the two-byte UTF-8 form C2 80..C2 9F; both bytes become a single blank.
    const bool c1 = byte == 0xC2 && at + 1 < text.size() &&
                    static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[at + 1]) <= 0x9F;
    if (c0 || byte == 0x7F || c1) {
      out += ' ';
      if (c1) ++at;
    } else {
      out += text[at];
    }
  }
  return out;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  for (std::size_t found; (found = text.find(from, at)) != std::string_view::npos;
       at = found + from.size()) {
    out.append(text.substr(at, found - at));
    out.append(to);
  }
  out.append(text.substr(at));
  return out;
}

bool isValid(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Sequence sequence = sequenceAt(text, at);
    // Incomplete text at the end fails too, as does any malformed run.
    if (sequence.form != Sequence::Whole) return false;
    at += sequence.length;
  }
  return true;
}

}  // namespace vantorix::utf8
