#pragma once

#include <string_view>

namespace vantorix::utf8 {

// Whether a file name matches a pattern such as "*.lng", letter case ignored
// as foldCase does: "*" stands for any run of characters, "?" for exactly one
// character. "*.*" matches every name, dot or not, as users of file filters
// expect. No other character is special.
bool wildcardMatchNoCase(std::string_view name, std::string_view pattern);

}  // namespace vantorix::utf8
