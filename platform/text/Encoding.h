#pragma once

#include <string>
#include <string_view>

namespace vantorix::text {

// Windows-1252 bytes as UTF-8. The five bytes the code page leaves undefined
// map to the control characters of the same number, as Windows does.
std::string windows1252ToUtf8(std::string_view bytes);

// Text read from a file: UTF-8 when it is valid UTF-8 (a leading byte-order
// mark dropped), otherwise Windows-1252, so that files made on Windows load as
// they were meant.
std::string decodeFileText(std::string_view bytes);

}  // namespace vantorix::text
