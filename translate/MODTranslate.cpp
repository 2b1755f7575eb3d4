/*
 * Applies a language file's texts to a form. Translate reads the file once and, through lngText,
 * replaces the form's title and each control's caption and tooltip, with the current text as the
 * default. ReadLng does a single lookup the same way. keyStem builds each key's prefix from the
 * control's name and array index.
 */
#include "translate/MODTranslate.h"

#include "platform/text/Utf8.h"
#include "platform/toolkit/Form.h"
#include "translate/LanguageFile.h"

namespace vantorix {
namespace {

std::string lngText(const LanguageFile& lng, const std::string& section, const std::string& key,
                    const std::string& defaultText) {
  const auto value = lng.value(section, key);
  // The default is cut too, so a long current caption shrinks to kMaxLanguageTextChars even when
  // the file does not name it.
  return std::string(utf8::truncateChars(value ? *value : defaultText, kMaxLanguageTextChars));
}

// "name" for a control alone, "name(index)" for an element of an array.
std::string keyStem(const Control& control) {
  if (!control.index()) return control.name();
  return control.name() + "(" + std::to_string(*control.index()) + ")";
}

}  // namespace

std::string ReadLng(FileSystem& files, const std::string& file, const std::string& section,
                    const std::string& key, const std::string& defaultText) {
  return lngText(LanguageFile::read(files, file), section, key, defaultText);
}

void Translate(FileSystem& files, std::string& sLngFile, Form& window, std::string file) {
  sLngFile = file;
  const LanguageFile lng = LanguageFile::read(files, file);
  const std::string& section = window.name();
  window.setCaption(lngText(lng, section, "Form.Caption", window.caption()));
  for (Control* control : window.controls()) {
    const std::string stem = keyStem(*control);
    if (control->hasCaption()) {
      control->setCaption(lngText(lng, section, stem + ".Caption", control->caption()));
    }
    if (control->hasToolTip()) {
      control->setToolTip(lngText(lng, section, stem + ".ToolTipText", control->toolTip()));
    }
  }
}

}  // namespace vantorix
