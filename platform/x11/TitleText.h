#pragma once

#include <string>
#include <string_view>

// Window titles as X clients store them, turned into well-formed UTF-8. No
// input makes these fail: a byte or character that cannot be read becomes
// U+FFFD. When cut is true the reader stopped before the end of the property,
// so a character left incomplete at the end is dropped instead of replaced.
namespace vantorix::x11 {

// UTF8_STRING (_NET_WM_NAME): malformed bytes replaced.
std::string utf8FromUtf8(std::string_view bytes, bool cut);

// STRING (WM_NAME): ISO 8859-1.
std::string utf8FromLatin1(std::string_view bytes);

// COMPOUND_TEXT (WM_NAME of Xlib clients): ISO 2022 designations of the ISO
// 8859 sets, the JIS, GB and KS double-byte sets, UTF-8 segments and extended
// segments named after an iconv character set.
std::string utf8FromCompoundText(std::string_view bytes, bool cut);

}  // namespace vantorix::x11
