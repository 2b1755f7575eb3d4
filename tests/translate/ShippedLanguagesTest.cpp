/*
 * Checks the language files in VANTORIX_LANGUAGE_FOLDER against each other and against the windows
 * they translate. entriesOf is a plain line reader separate from LanguageFile: it keys each value
 * as "section/key", keeps the first of a repeat, and lists repeats and lines without '=' so tests
 * can report them. textsOf keys a form's own texts the same way, so a file and a window compare
 * map to map. Each shipped file must be valid UTF-8, name exactly the keys of Francais.lng, agree
 * with LanguageFile::parse, and keep every text non-empty and within kMaxLanguageTextChars. The
 * French file must also match the built-in texts of the main and About windows.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "about/FRMabout.h"
#include "engine/Engine.h"
#include "forms/frmQuellar.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/text/Utf8.h"
#include "tests/support/SimServices.h"
#include "tests/translate/FormTexts.h"
#include "translate/LanguageFile.h"
#include "translate/MODTranslate.h"

namespace vantorix::test {
namespace {

// Every file the tests read comes from this folder, named by the build.
const std::string kFolder = VANTORIX_LANGUAGE_FOLDER;

// Reads the whole file as raw bytes. A file that cannot be opened yields an empty string, which
// the tests treat as missing.
std::string bytesOf(const std::string& name) {
  std::ifstream in(kFolder + "/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// "section/key" -> value, as a person reads them off the file; a key named
// twice is reported by the test, not folded here.
struct Entries {
  // The first value seen for each "section/key".
  std::map<std::string, std::string> values;
  // Keys seen more than once, plus lines that are neither comment, section nor key.
  std::vector<std::string> repeated;
};

Entries entriesOf(const std::string& bytes) {
  Entries entries;
  std::istringstream lines(bytes);
  std::string section;
  for (std::string line; std::getline(lines, line);) {
    // getline splits only on '\n', so the '\r' of a CR LF line end is dropped here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Lines are not trimmed, so only a ';' in the first column is a comment, and a line of blanks
    // is reported as "not a key".
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // Keeps what lies between '[' and the first ']'. Without a ']', find gives npos, npos - 1 is
      // huge, and substr keeps the rest of the line.
      section = line.substr(1, line.find(']') - 1);
      continue;
    }
    const auto equals = line.find('=');
    if (equals == std::string::npos) {
      entries.repeated.push_back("not a key: " + line);
      continue;
    }
    const std::string key = section + "/" + line.substr(0, equals);
    // emplace leaves the first value in place, so a repeat is only recorded.
    if (!entries.values.emplace(key, line.substr(equals + 1)).second) {
      entries.repeated.push_back(key);
    }
  }
  return entries;
}

std::set<std::string> keysOf(const Entries& entries) {
  std::set<std::string> keys;
  for (const auto& [key, value] : entries.values) keys.insert(key);
  return keys;
}

// The texts of a form keyed as "form/key", as entriesOf() keys a file.
std::map<std::string, std::string> textsOf(const Form& form) {
  std::map<std::string, std::string> texts;
  // Prefixes each key with the form's name, e.g. "Label1.Caption" on frmQuellar becomes
  // "frmQuellar/Label1.Caption".
  for (const auto& [key, text] : formTexts(form)) texts[form.name() + "/" + key] = text;
  return texts;
}

class ShippedLanguage : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedLanguage, NamesExactlyTheKeysOfTheFrenchFileWithTextsThatFit) {
  const std::string bytes = bytesOf(GetParam());
  ASSERT_FALSE(bytes.empty()) << "missing " << GetParam();
  EXPECT_TRUE(utf8::isValid(bytes));
  const Entries entries = entriesOf(bytes);
  // The streamed message, front() included, is evaluated only when the expectation fails, that is,
  // when the list is not empty.
  EXPECT_TRUE(entries.repeated.empty()) << entries.repeated.front();
  EXPECT_EQ(keysOf(entries), keysOf(entriesOf(bytesOf("Francais.lng"))));

  const LanguageFile parsed = LanguageFile::parse(bytes);
  for (const auto& [key, text] : entries.values) {
    const auto slash = key.find('/');
    // The plain reader and LanguageFile::parse must read the same value for every key.
    EXPECT_EQ(parsed.value(key.substr(0, slash), key.substr(slash + 1)), text) << key;
    EXPECT_FALSE(text.empty()) << key;
    EXPECT_LE(utf8::length(text), kMaxLanguageTextChars) << key;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedLanguage,
                         ::testing::Values("Francais.lng", "English.lng", "Deutsch.lng",
                                           "Espanol.lng", "Italiano.lng"));

// Every frmQuellar key of the French file must name a text the window is built with and hold
// exactly that text. Every non-empty built-in text must in turn be named, except those in
// notNamed. Translating with the French file must then leave every text as built.
TEST(ShippedLanguages, TheFrenchFileNamesEveryTextOfTheMainWindowAsBuiltIn) {
  SimServices sim;
  frmQuellar window(sim.toolkit);
  const auto builtIn = textsOf(window);
  const Entries french = entriesOf(bytesOf("Francais.lng"));

  for (const auto& [key, text] : french.values) {
    if (!key.starts_with("frmQuellar/")) continue;
    ASSERT_TRUE(builtIn.contains(key)) << key << " names nothing in the window";
    EXPECT_EQ(text, builtIn.at(key)) << key;
  }
  // Not for translation: the hit count's caption is rewritten with the count
  // at every start, array elements are file names and window titles, and the
  // captions of the menus themselves and of separators never show.
  std::set<std::string> notNamed{"frmQuellar/lblHits.Caption"};
  // Array elements, menus without a parent, and separators are added to notNamed, with keys
  // spelled as formTexts spells them.
  for (const Control* control : window.controls()) {
    const auto* menu =
        control->kind() == ControlKind::Menu ? static_cast<const Menu*>(control) : nullptr;
    if (control->index() || (menu && (!menu->parent() || menu->isSeparator()))) {
      notNamed.insert("frmQuellar/" + control->name() +
                      (control->index() ? "(" + std::to_string(*control->index()) + ")" : "") +
                      ".Caption");
    }
  }
  for (const auto& [key, text] : builtIn) {
    if (text.empty() || notNamed.contains(key)) continue;
    EXPECT_TRUE(french.values.contains(key)) << key << " (\"" << text << "\") is not named";
  }

  posix::PosixFileSystem files;
  std::string sLngFile;
  Translate(files, sLngFile, window, kFolder + "/Francais.lng");
  EXPECT_EQ(textsOf(window), builtIn);
}

TEST(ShippedLanguages, EveryFileNamesTheAboutWindowsTexts) {
  std::set<std::string> about;
  for (const auto& [key, text] : entriesOf(bytesOf("Francais.lng")).values) {
    // substr(9) drops the "FRMabout/" prefix, which is nine characters long.
    if (key.starts_with("FRMabout/")) about.insert(key.substr(9));
  }
  const std::set<std::string> expected{
      "lbl(0).Caption", "lbl(1).Caption", "lbl(2).Caption", "lbl(3).Caption", "lbl(4).Caption",
      "lbl(5).Caption", "lbl(6).Caption", "lbl(7).Caption", "Label1.Caption", "Label2.Caption",
      "Label3.Caption", "Label4.Caption", "Label5.Caption", "LBLexit.Caption"};
  EXPECT_EQ(about, expected);
}

// The fourteen About keys of the French file must match the window's built-in texts. English and
// German must then change lbl(0) while LBLexit stays "r".
TEST(ShippedLanguages, TheAboutWindowsKeysNameItsControlsWithTheirBuiltInTexts) {
  SimServices sim;
  Engine app(sim.services());
  FRMabout window(app);
  const auto builtIn = textsOf(window);
  const Entries french = entriesOf(bytesOf("Francais.lng"));
  int named = 0;
  for (const auto& [key, text] : french.values) {
    if (!key.starts_with("FRMabout/")) continue;
    ++named;
    ASSERT_TRUE(builtIn.contains(key)) << key << " names nothing in the About window";
    EXPECT_EQ(text, builtIn.at(key)) << key;
  }
  EXPECT_EQ(named, 14);

  std::string sLngFile;
  posix::PosixFileSystem files;
  // The same sLngFile is passed to both calls; each Translate records its own file in it.
  for (const char* language : {"English.lng", "Deutsch.lng"}) {
    Translate(files, sLngFile, window, kFolder + "/" + language);
    EXPECT_NE(window.lbl[0]->caption(), builtIn.at("FRMabout/lbl(0).Caption")) << language;
    EXPECT_EQ(window.LBLexit.caption(), "r") << "the glyph stays a glyph in " << language;
  }
}

}  // namespace
}  // namespace vantorix::test
