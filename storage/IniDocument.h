#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantorix {

// The text of a settings file as its lines, so that changing one value keeps
// every other line a person wrote: unknown sections and keys, comments, blank
// lines and lines nobody can parse.
//
// Form: "[section]" headers and "key=value" lines; blanks and tabs around
// names and values do not count; a value in double quotes keeps the blanks
// inside them. Section and key names match without regard to letter case; the
// first occurrence wins. Lines starting with ";" or "#" are comments. Line
// ends may be LF or CR LF, the last line may have none; text() writes LF.
class IniDocument {
 public:
  // Never fails: a line that is not understood is kept and skipped.
  static IniDocument parse(std::string_view bytes);

  // nullopt when the key is absent; an empty value is present.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;

  // Creates or replaces the value. False, changing nothing, when a name or the
  // value cannot be written as one line that reads back the same: an empty
  // name, blanks (or CR) around a name, a line end or NUL anywhere, "]" in a section
  // name, "=" in a key, a key starting with "[", ";" or "#".
  bool set(std::string_view section, std::string_view key, std::string_view value);

  std::string text() const;

 private:
  enum class Kind { Other, Section, Key };
  struct Line {
    std::string raw;
    Kind kind = Kind::Other;
    std::string name;   // section or key name, trimmed
    std::string value;  // a key's value, unquoted
  };
  static Line parseLine(std::string raw, bool firstLine);

  std::vector<Line> lines_;
};

}  // namespace vantorix
