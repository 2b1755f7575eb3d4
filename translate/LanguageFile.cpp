/*
 * Turns the bytes of a language file into a map from folded section names to maps of folded key
 * names and values, and answers lookups on it. parse decodes the bytes, walks the text line by
 * line with nextLine and trim, and keeps the current section as a pointer into sections_. value
 * folds its arguments the same way, so a lookup matches whatever case the file used.
 */
#include "translate/LanguageFile.h"

#include "platform/text/Encoding.h"
#include "platform/text/Utf8.h"

namespace vantorix {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The next line of text, advancing past its end: CR LF, LF or CR.
std::string_view nextLine(std::string_view& text) {
  const auto end = text.find_first_of("\r\n");
  const std::string_view line = text.substr(0, end);
  if (end == std::string_view::npos) {
    text = {};
  } else {
    // A CR at the very end of the text ends the line alone; the bounds check keeps text[end + 1]
    // in range.
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crlf ? 2 : 1));
  }
  return line;
}

}  // namespace

LanguageFile LanguageFile::parse(std::string_view bytes) {
  LanguageFile file;
  const std::string text = text::decodeFileText(bytes);
  std::string_view rest = text;
  // The section keys are read into; nullptr before the first section and in
  // a repeated one, whose keys never count.
  Keys* section = nullptr;
  while (!rest.empty()) {
    const std::string_view line = trim(nextLine(rest));
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // rfind takes the last ']', so a name containing ']' stays whole; a '[' line with no ']'
      // falls through and may still be read as a key line.
      const auto close = line.rfind(']');
      if (close != std::string_view::npos) {
        const auto [entry, fresh] =
            file.sections_.try_emplace(utf8::foldCase(trim(line.substr(1, close - 1))));
        section = fresh ? &entry->second : nullptr;
        continue;
      }
    }
    const auto equals = line.find('=');
    if (section == nullptr || equals == std::string_view::npos) continue;
    const std::string_view key = trim(line.substr(0, equals));
    if (key.empty()) continue;
    // try_emplace keeps the first value of a repeated key; trimming comes before unquoting, so
    // blanks inside the quotes stay.
    section->try_emplace(utf8::foldCase(key), unquote(trim(line.substr(equals + 1))));
  }
  return file;
}

LanguageFile LanguageFile::read(FileSystem& files, const std::string& path) {
  const auto content = files.readFileUpTo(path, kMaxLanguageFileBytes);
  // A read cut off at the limit leaves complete false, so an oversized file gives an empty result
  // rather than a partial parse.
  if (!content || !content->complete) return {};
  return parse(content->bytes);
}

std::optional<std::string> LanguageFile::value(std::string_view section,
                                               std::string_view key) const {
  const auto found = sections_.find(utf8::foldCase(section));
  if (found == sections_.end()) return std::nullopt;
  const auto entry = found->second.find(utf8::foldCase(key));
  if (entry == found->second.end()) return std::nullopt;
  return entry->second;
}

}  // namespace vantorix
