/*
 * Parses settings text into Line records that keep each raw line beside its parsed kind, name and
 * value, so text() writes every untouched line back unchanged. parse splits on LF, drops one
 * trailing CR and a leading byte-order mark, and hands each line to parseLine. value and set walk
 * the lines with the same section tracking, so set replaces exactly the key value would read. A
 * new key goes into the first matching section, or into a new section at the end.
 */
#include "storage/IniDocument.h"

#include "platform/text/Utf8.h"

namespace vantorix {
namespace {

// A CR left over from a doubled line end counts as a blank too.
constexpr std::string_view kBlanks = " \t\r";
// Only the first line may carry it; a mark anywhere else stays part of the text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // find_last_not_of cannot fail once first was found; for " a " first and last are both 1, giving
  // a length of 1.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool isTrimmed(std::string_view text) {
  return trim(text).size() == text.size();
}

bool hasLineBreakOrNul(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool isQuoted(std::string_view text) {
  return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

// Quotes a value that would otherwise lose its outer blanks or quotes on the
// way back.
std::string encodeValue(std::string_view value) {
  // A value such as "x" with its quotes is quoted again as ""x"", so decodeValue strips only the
  // outer pair and gives back "x".
  if (isTrimmed(value) && !isQuoted(value)) return std::string(value);
  std::string quoted;
  quoted.reserve(value.size() + 2);
  quoted += '"';
  quoted += value;
  quoted += '"';
  return quoted;
}

std::string decodeValue(std::string_view text) {
  text = trim(text);
  // Only one pair of quotes comes off, and only after trimming, so blanks inside the quotes
  // survive.
  if (isQuoted(text)) text = text.substr(1, text.size() - 2);
  return std::string(text);
}

}  // namespace

IniDocument::Line IniDocument::parseLine(std::string raw, bool firstLine) {
  Line line;
  std::string_view text = raw;
  if (firstLine && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  text = trim(text);
  if (text.starts_with('[')) {
    const auto close = text.find(']');
    // A '[' without ']' stays Kind::Other and is kept only as raw text.
    if (close != std::string_view::npos) {
      line.kind = Kind::Section;
      line.name = std::string(trim(text.substr(1, close - 1)));
    }
  } else if (!text.starts_with(';') && !text.starts_with('#')) {
    const auto equals = text.find('=');
    // Because text is already trimmed, equals > 0 means the key name holds at least one non-blank
    // character.
    if (equals != std::string_view::npos && equals > 0) {
      line.kind = Kind::Key;
      line.name = std::string(trim(text.substr(0, equals)));
      line.value = decodeValue(text.substr(equals + 1));
    }
  }
  line.raw = std::move(raw);
  return line;
}

IniDocument IniDocument::parse(std::string_view bytes) {
  IniDocument document;
  while (!bytes.empty()) {
    const auto end = bytes.find('\n');
    std::string_view raw = bytes.substr(0, end);
    // Without a final LF, find gives npos and the rest is taken whole, so the last line still
    // counts; empty input gives no lines.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (raw.ends_with('\r')) raw.remove_suffix(1);
    document.lines_.push_back(parseLine(std::string(raw), document.lines_.empty()));
  }
  return document;
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
  bool inSection = false;
  for (const Line& line : lines_) {
    if (line.kind == Kind::Section) {
      // Every header resets inSection, so a later section of the same name is searched too, and
      // the first matching key in file order wins.
      inSection = utf8::equalsNoCase(line.name, section);
    } else if (inSection && line.kind == Kind::Key && utf8::equalsNoCase(line.name, key)) {
      return line.value;
    }
  }
  return std::nullopt;
}

bool IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  if (section.empty() || !isTrimmed(section) || hasLineBreakOrNul(section) ||
      section.find(']') != std::string_view::npos) {
    return false;
  }
  if (key.empty() || !isTrimmed(key) || hasLineBreakOrNul(key) ||
      key.find('=') != std::string_view::npos || key.starts_with('[') || key.starts_with(';') ||
      key.starts_with('#')) {
    return false;
  }
  // A value may hold blanks, quotes or '=' because encodeValue quotes it; only a line break or NUL
  // cannot be read back the same.
  if (hasLineBreakOrNul(value)) return false;

  const auto makeKeyLine = [&] {
    Line line;
    line.raw = std::string(key) + "=" + encodeValue(value);
    line.kind = Kind::Key;
    line.name = std::string(key);
    line.value = std::string(value);
    return line;
  };

  // The line value() reads is the one replaced, keeping the spelling of its key.
  std::optional<std::size_t> header;
  bool inSection = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    Line& line = lines_[i];
    if (line.kind == Kind::Section) {
      inSection = utf8::equalsNoCase(line.name, section);
      // Only the first matching header is remembered, so a new key goes into the first section of
      // that name.
      if (inSection && !header) header = i;
    } else if (inSection && line.kind == Kind::Key && utf8::equalsNoCase(line.name, key)) {
      // line.name keeps the file's spelling, so "Key" stays "Key" when set is called with "KEY".
      line.raw = line.name + "=" + encodeValue(value);
      line.value = std::string(value);
      return true;
    }
  }

  if (header) {
    // After the last non-blank line of the section, so that a blank line
    // before the next section stays where it was.
    std::size_t insertAt = *header + 1;
    for (std::size_t i = *header + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i) {
      // For a header at 0, a key at 1, a blank at 2 and the next section at 3, insertAt ends at 2,
      // which puts the new key before the blank; comment lines count as non-blank.
      if (!trim(lines_[i].raw).empty()) insertAt = i + 1;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), makeKeyLine());
    return true;
  }

  // A blank separator is added only when the document is non-empty and does not already end in a
  // blank line.
  if (!lines_.empty() && !trim(lines_.back().raw).empty()) lines_.push_back(Line{});
  Line headerLine;
  headerLine.raw = "[" + std::string(section) + "]";
  headerLine.kind = Kind::Section;
  headerLine.name = std::string(section);
  lines_.push_back(std::move(headerLine));
  lines_.push_back(makeKeyLine());
  return true;
}

std::string IniDocument::text() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.raw;
    // Every line gets an LF, the last one included, so a file read without a final line end gains
    // one.
    out += '\n';
  }
  return out;
}

}  // namespace vantorix
