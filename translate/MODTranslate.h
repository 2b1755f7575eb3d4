#pragma once

#include <cstddef>
#include <string>

#include "platform/FileSystem.h"

namespace vantorix {

class Form;

// The most characters a text taken from a language file (or kept as its
// default) can have; longer ones are cut.
inline constexpr std::size_t kMaxLanguageTextChars = 254;

// The value of key in section of the language file, or defaultText when the
// file, the section or the key is missing; cut to kMaxLanguageTextChars either
// way. Reads the file at each call.
std::string ReadLng(FileSystem& files, const std::string& file, const std::string& section,
                    const std::string& key, const std::string& defaultText);

// Sets sLngFile to file, then replaces the window's title ("Form.Caption") and
// every caption and tooltip of its controls, menu entries included, from the
// window's section of the language file: "name.Caption" and "name.ToolTipText"
// for a control alone, "name(index).Caption" and "name(index).ToolTipText" for
// an element of a control array. A text the file does not name keeps its
// current wording; a property the control does not have is left alone.
// Reports nothing: a missing or unreadable file changes nothing. Works on any
// form; the file is read once per call, so an edit shows at the next one.
void Translate(FileSystem& files, std::string& sLngFile, Form& window, std::string file);

}  // namespace vantorix
