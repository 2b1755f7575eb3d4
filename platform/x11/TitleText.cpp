#include "platform/x11/TitleText.h"

#include "platform/text/Utf8.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>

namespace vantorix::x11 {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kCsi = 0x9B;

unsigned char at(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]);
}

// One conversion from a named character set to UTF-8.
class Iconv {
 public:
  explicit Iconv(const std::string& from) : cd_(iconv_open("UTF-8", from.c_str())) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Appends the converted run; a byte the set cannot read becomes U+FFFD, and
  // so does a character left incomplete at the end unless dropIncomplete.
  void convert(std::string_view run, std::string& out, bool dropIncomplete) {
    if (!ok()) {
      if (!run.empty()) out += kReplacement;
      return;
    }
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(run.data());
    std::size_t inLeft = run.size();
    while (inLeft > 0) {
      char buffer[256];
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t done = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
      if (done != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
      if (errno == EINVAL) {
        if (!dropIncomplete) out += kReplacement;
        break;
      }
      out += kReplacement;
      ++in;
      --inLeft;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
  }

 private:
  iconv_t cd_;
};

// A character set designated into GL or GR by an escape sequence.
struct Charset {
  enum Kind { Ascii, JisRoman, JisKatakana, Single96, Double94, Unknown } kind = Ascii;
  // Single96: the ISO 8859 part; Double94: the EUC form that reads it.
  const char* iconvName = nullptr;
  // JIS X 0212 is reached in EUC-JP through the single shift 0x8F.
  bool shift3 = false;
};

Charset set94(unsigned char final) {
  switch (final) {
    case 'B':
      return {Charset::Ascii};
    case 'J':
      return {Charset::JisRoman};
    case 'I':
      return {Charset::JisKatakana};
    default:
      return {Charset::Unknown};
  }
}

Charset set96(unsigned char final) {
  static const std::map<unsigned char, const char*> kSets = {
      {'A', "ISO-8859-1"},  {'B', "ISO-8859-2"},  {'C', "ISO-8859-3"},  {'D', "ISO-8859-4"},
      {'F', "ISO-8859-7"},  {'G', "ISO-8859-6"},  {'H', "ISO-8859-8"},  {'L', "ISO-8859-5"},
      {'M', "ISO-8859-9"},  {'T', "TIS-620"},     {'V', "ISO-8859-10"}, {'Y', "ISO-8859-13"},
      {'_', "ISO-8859-14"}, {'b', "ISO-8859-15"}, {'f', "ISO-8859-16"},
  };
  const auto found = kSets.find(final);
  return found == kSets.end() ? Charset{Charset::Unknown}
                              : Charset{Charset::Single96, found->second};
}

Charset set94x94(unsigned char final) {
  switch (final) {
    case 'A':
      return {Charset::Double94, "EUC-CN"};
    case 'B':
    case '@':
      return {Charset::Double94, "EUC-JP"};
    case 'C':
      return {Charset::Double94, "EUC-KR"};
    case 'D':
      return {Charset::Double94, "EUC-JP", true};
    default:
      return {Charset::Unknown};
  }
}

// The character set names of extended segments are X font registries.
std::string iconvNameOfRegistry(std::string name) {
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (name == "ISO10646-1") return "UCS-2BE";
  if (name.size() > 2 && name.compare(name.size() - 2, 2, "-0") == 0) name.resize(name.size() - 2);
  return name;
}

class CompoundTextDecoder {
 public:
  CompoundTextDecoder(std::string_view text, bool cut) : text_(text), cut_(cut) {}

  std::string decode() {
    while (i_ < text_.size()) {
      const unsigned char byte = at(text_, i_);
      if (byte == kEsc) {
        if (!escape()) break;
      } else if (byte == kCsi) {
        skipDirection();
      } else if (byte < 0x20 || byte == 0x7F) {
        out_ += static_cast<char>(byte);
        ++i_;
      } else if (byte == 0x20) {
        out_ += ' ';
        ++i_;
      } else if (byte < 0x80) {
        character(gl_, false);
      } else if (byte >= 0xA0) {
        character(gr_, true);
      } else {
        ++i_;  // other C1 controls carry nothing for a title
      }
    }
    return std::move(out_);
  }

 private:
  bool atEnd(std::size_t i) const { return i >= text_.size(); }

  // A sequence cut off by the end of the text: dropped when the reader cut it.
  bool truncated() {
    if (!cut_) out_ += kReplacement;
    i_ = text_.size();
    return false;
  }

  bool escape() {
    if (atEnd(i_ + 2)) return truncated();
    const unsigned char first = at(text_, i_ + 1);
    const unsigned char second = at(text_, i_ + 2);
    switch (first) {
      case '(':
        gl_ = set94(second);
        i_ += 3;
        return true;
      case ')':
        gr_ = set94(second);
        i_ += 3;
        return true;
      case '-':
        gr_ = set96(second);
        i_ += 3;
        return true;
      case '$':
        if (second == '(' || second == ')') {
          if (atEnd(i_ + 3)) return truncated();
          (second == '(' ? gl_ : gr_) = set94x94(at(text_, i_ + 3));
          i_ += 4;
        } else if (second >= 0x40) {
          gl_ = set94x94(second);  // the old short form, GL implied
          i_ += 3;
        } else {
          break;  // a set for G2 or G3, which compound text never shifts to
        }
        return true;
      case '%':
        if (second == 'G') return utf8Segment();
        if (second == '/') return extendedSegment();
        break;
      default:
        break;
    }
    // Some other escape: skip it whole (intermediates, then the final byte).
    std::size_t end = i_ + 1;
    while (!atEnd(end) && at(text_, end) >= 0x20 && at(text_, end) <= 0x2F) ++end;
    if (atEnd(end)) return truncated();
    i_ = end + 1;
    return true;
  }

  // ESC % G, UTF-8 up to ESC % @ or the end.
  bool utf8Segment() {
    const std::size_t from = i_ + 3;
    const std::size_t end = text_.find("\x1b%@", from);
    if (end == std::string_view::npos) {
      out_ += utf8FromUtf8(text_.substr(from), cut_);
      i_ = text_.size();
    } else {
      out_ += utf8FromUtf8(text_.substr(from, end - from), false);
      i_ = end + 3;
    }
    return true;
  }

  // ESC % / F M L, then the set's name ended by STX and its bytes; M and L
  // hold the length of name, STX and bytes in two 7-bit digits.
  bool extendedSegment() {
    if (atEnd(i_ + 5)) return truncated();
    const std::size_t length =
        (std::size_t{at(text_, i_ + 4)} & 0x7F) * 128 + (std::size_t{at(text_, i_ + 5)} & 0x7F);
    const std::size_t from = i_ + 6;
    const bool whole = from + length <= text_.size();
    const std::string_view segment = text_.substr(from, length);
    const std::size_t stx = segment.find('\x02');
    i_ = whole ? from + length : text_.size();
    if (stx == std::string_view::npos) {
      if (whole || !cut_) out_ += kReplacement;
      return whole;
    }
    const std::string name = iconvNameOfRegistry(std::string(segment.substr(0, stx)));
    converter(name).convert(segment.substr(stx + 1), out_, !whole && cut_);
    if (!whole && !cut_) out_ += kReplacement;
    return whole;
  }

  void skipDirection() {
    std::size_t end = i_ + 1;
    while (!atEnd(end) && at(text_, end) >= 0x20 && at(text_, end) <= 0x3F) ++end;
    i_ = atEnd(end) ? end : end + 1;
  }

  void character(const Charset& set, bool right) {
    const unsigned char byte = at(text_, i_);
    const unsigned char low = byte & 0x7F;
    switch (set.kind) {
      case Charset::Single96: {
        converter(set.iconvName).convert(text_.substr(i_, 1), out_, false);
        ++i_;
        return;
      }
      case Charset::Double94: {
        const std::size_t next = i_ + 1;
        if (atEnd(next)) {
          truncated();
          return;
        }
        const unsigned char second = at(text_, next);
        const bool sameSide =
            right ? second >= 0xA1 && second <= 0xFE : second >= 0x21 && second <= 0x7E;
        if (low == 0x7F || low == 0x20 || !sameSide) {
          out_ += kReplacement;
          ++i_;
          return;
        }
        std::string euc;
        if (set.shift3) euc += '\x8F';
        euc += static_cast<char>(low | 0x80);
        euc += static_cast<char>(second | 0x80);
        converter(set.iconvName).convert(euc, out_, false);
        i_ += 2;
        return;
      }
      default:
        break;
    }
    ++i_;
    // A 94-character set has nothing at the corners of the right half.
    if (low == 0x20 || low == 0x7F) {
      out_ += kReplacement;
      return;
    }
    switch (set.kind) {
      case Charset::Ascii:
        out_ += static_cast<char>(low);
        return;
      case Charset::JisRoman:
        if (low == 0x5C) {
          utf8::appendCodePoint(out_, 0xA5);
        } else if (low == 0x7E) {
          utf8::appendCodePoint(out_, 0x203E);
        } else {
          out_ += static_cast<char>(low);
        }
        return;
      case Charset::JisKatakana:
        if (low <= 0x5F) {
          utf8::appendCodePoint(out_, 0xFF61 + (low - 0x21));
        } else {
          out_ += kReplacement;
        }
        return;
      default:
        out_ += kReplacement;
        return;
    }
  }

  Iconv& converter(const std::string& name) {
    auto& slot = converters_[name];
    if (!slot) slot = std::make_unique<Iconv>(name);
    return *slot;
  }

  std::string_view text_;
  bool cut_;
  std::size_t i_ = 0;
  std::string out_;
  Charset gl_{Charset::Ascii};
  Charset gr_{Charset::Single96, "ISO-8859-1"};
  std::map<std::string, std::unique_ptr<Iconv>> converters_;
};

}  // namespace

std::string utf8FromUtf8(std::string_view bytes, bool cut) {
  // Nearly every title is well formed: one copy, not one append a character.
  if (utf8::isValid(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const utf8::Sequence sequence = utf8::sequenceAt(bytes, i);
    if (sequence.form == utf8::Sequence::Whole) {
      out.append(bytes.substr(i, sequence.length));
    } else if (cut && sequence.form == utf8::Sequence::Incomplete) {
      break;  // the start of a character the reader cut off
    } else {
      out += kReplacement;
    }
    i += sequence.length;
  }
  return out;
}

std::string utf8FromLatin1(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) utf8::appendCodePoint(out, static_cast<unsigned char>(c));
  return out;
}

std::string utf8FromCompoundText(std::string_view bytes, bool cut) {
  return CompoundTextDecoder(bytes, cut).decode();
}

}  // namespace vantorix::x11
