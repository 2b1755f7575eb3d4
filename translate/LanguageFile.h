#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/FileSystem.h"

namespace vantorix {

// Language files larger than this are not read at all: no real one comes near.
inline constexpr std::size_t kMaxLanguageFileBytes = 1024 * 1024;

// The sections and keys of a language file, an INI text read the way the
// desktop's profile readers read one:
// - "[name]" opens a section; "key=value" lines belong to the section above;
// - section and key names match without regard to letter case, and only the
//   first section of a name and the first key of a name in it count;
// - blanks and tabs around names and values do not count; a value wholly
//   enclosed in matching single or double quotes loses them;
// - lines starting with ";" are comments, lines without "=" are ignored;
// - UTF-8, or Windows-1252 when the bytes are not valid UTF-8; CR LF, LF or CR
//   line ends.
class LanguageFile {
 public:
  // Never fails: what cannot be understood is skipped.
  static LanguageFile parse(std::string_view bytes);

  // The file at path; an empty one when it is missing, unreadable, not a
  // regular file, read only in part, or larger than kMaxLanguageFileBytes.
  static LanguageFile read(FileSystem& files, const std::string& path);

  // nullopt when the section or the key is absent; an empty value is present.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;

 private:
  using Keys = std::unordered_map<std::string, std::string>;
  // Folded section name -> folded key name -> value.
  std::unordered_map<std::string, Keys> sections_;
};

}  // namespace vantorix
