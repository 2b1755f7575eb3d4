// The interface header: GUID text both ways, and usable from C.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/component/ComponentAbi.h"
#include "tests/platform/EnvVar.h"

// Defined in the C source, so C linkage is needed for this C++ test to call it.
extern "C" int vxAbiIsC(void);

namespace vantorix::test {
namespace {

// The text form is braced, uppercase and hyphenated. A missing brace, a non-hex digit, a wrong
// separator or a trailing byte is refused, and the output GUID keeps its old value.
TEST(ComponentAbi, GuidsReadBackWhatTheyWriteAndRefuseAnythingElse) {
  const VxGuid guid = {
      0xE1ACECA2u, 0x648E, 0x11D4, {0x88, 0x9D, 0x00, 0x10, 0x5A, 0xB0, 0xD2, 0xBD}};
  char text[VX_GUID_TEXT_LENGTH + 1];
  vxGuidToText(&guid, text);
  EXPECT_STREQ(text, "{E1ACECA2-648E-11D4-889D-00105AB0D2BD}");
  VxGuid back{};
  ASSERT_TRUE(vxGuidFromText(text, VX_GUID_TEXT_LENGTH, &back));
  EXPECT_TRUE(vxGuidEqual(&guid, &back));

  for (const char* bad :
       {"", "{E1ACECA2-648E-11D4-889D-00105AB0D2BD", "E1ACECA2-648E-11D4-889D-00105AB0D2BD}",
        "{E1ACECA2-648E-11D4-889D-00105AB0D2BG}", "{E1ACECA2+648E-11D4-889D-00105AB0D2BD}",
        "{E1ACECA2-648E-11D4-889D-00105AB0D2BD} "}) {
    // Preloaded with guid, so the check after a refusal shows vxGuidFromText wrote nothing.
    VxGuid untouched = guid;
    EXPECT_FALSE(vxGuidFromText(bad, std::strlen(bad), &untouched)) << bad;
    EXPECT_TRUE(vxGuidEqual(&guid, &untouched));
  }
  EXPECT_EQ(vxAbiIsC(), 1);
}

const VxGuid kClass = {
    0xE1ACECA2u, 0x648E, 0x11D4, {0x88, 0x9D, 0x00, 0x10, 0x5A, 0xB0, 0xD2, 0xBD}};
const VxGuid kLibrary = {
    0xE1ACECA0u, 0x648E, 0x11D4, {0x88, 0x9D, 0x00, 0x10, 0x5A, 0xB0, 0xD2, 0xBD}};
const std::string kClassText = "{E1ACECA2-648E-11D4-889D-00105AB0D2BD}";
const std::string kLibraryText = "{E1ACECA0-648E-11D4-889D-00105AB0D2BD}";

// Calls the writer twice: with a null buffer of size 0 it returns the length needed, then a buffer
// of that length + 1 receives the text and its terminator. A line that cannot be written gives
// length 0, hence an empty string.
std::string formatLine(const char* progId, const char* library) {
  std::string line(vxRegistryFormatLine(nullptr, 0, &kClass, progId, &kLibrary, library), '\0');
  vxRegistryFormatLine(line.data(), line.size() + 1, &kClass, progId, &kLibrary, library);
  return line;
}

TEST(ComponentAbi, RegistryLinesReadBackWhatTheWriterWrites) {
  // Fields are tab-separated: the word class, class GUID, ProgID, library GUID and library path.
  const std::string line = formatLine("Projet1.TrayArea", "/opt/lib/libKestrine.so");
  EXPECT_EQ(line, "class\t" + kClassText + "\tProjet1.TrayArea\t" + kLibraryText +
                      "\t/opt/lib/libKestrine.so");
  // One trailing '\r' is accepted, so lines with CR LF ends read the same.
  for (const std::string& read : {line, line + "\r"}) {
    VxRegistryClass entry{};
    ASSERT_TRUE(vxRegistryParseLine(read.data(), read.size(), &entry));
    EXPECT_TRUE(vxGuidEqual(&entry.classId, &kClass));
    EXPECT_TRUE(vxGuidEqual(&entry.libraryId, &kLibrary));
    EXPECT_EQ(std::string(entry.progId, entry.progIdLength), "Projet1.TrayArea");
    EXPECT_EQ(std::string(entry.library, entry.libraryLength), "/opt/lib/libKestrine.so");
  }
  // The path is the rest of the line, tabs and blanks included.
  const std::string odd = formatLine("P", "/a b\tc");
  VxRegistryClass entry{};
  ASSERT_TRUE(vxRegistryParseLine(odd.data(), odd.size(), &entry));
  EXPECT_EQ(std::string(entry.library, entry.libraryLength), "/a b\tc");

  // What no line could carry back is neither written nor read.
  const struct {
    const char* progId;
    const char* library;
  } unwritable[] = {{"P", "/a\nb"}, {"P", "/a\r"}, {"P\r", "/a"}, {"P Q", "/a"},
                    {"P\tQ", "/a"}, {"", "/a"},    {"P", "a"}};
  // A line break or carriage return anywhere, a blank or tab in the ProgID, an empty ProgID, or a
  // path not starting with '/' makes the writer produce nothing.
  for (const auto& test : unwritable) {
    EXPECT_EQ(formatLine(test.progId, test.library), "") << test.progId << " " << test.library;
  }
  // Two trailing '\r', or a '\n', make the line unreadable.
  for (const std::string& broken : {line + "\r\r", line + "\n"}) {
    EXPECT_FALSE(vxRegistryParseLine(broken.data(), broken.size(), &entry));
  }
}

// A line names the class when its first field is exactly "class", it has at least four
// tab-separated fields, and its class GUID matches or its ProgID matches in any letter case. The
// rest of the line may be broken.
TEST(ComponentAbi, AWriterReplacesEveryClassLineNamingItsClassOrProgId) {
  const std::string other = "{00000000-1111-2222-3333-444444444444}";
  const struct {
    std::string line;
    bool names;
  } cases[] = {
      {"class\t" + kClassText + "\tOther\t" + kLibraryText + "\t/x.so", true},
      {"class\t" + other + "\tprojet1.TRAYAREA\t" + kLibraryText + "\t/x.so", true},
      {"class\t" + kClassText + "\tOther\tjunk", true},  // broken, yet ours
      {"class\tjunk\tProjet1.TrayArea\t", true},
      {"class\t" + other + "\tOther\t" + kLibraryText + "\t/x.so", false},
      {"class\t" + kClassText + "\tProjet1.TrayArea", false},  // too few fields to tell
      {"klass\t" + kClassText + "\tProjet1.TrayArea\t", false},
      {"# class\t" + kClassText + "\tProjet1.TrayArea\t", false},
      {"", false},
  };
  for (const auto& test : cases) {
    // 16 is the length of "Projet1.TrayArea", since the ProgID is passed with its length.
    EXPECT_EQ(vxRegistryLineNames(test.line.data(), test.line.size(), &kClass, "Projet1.TrayArea",
                                  16) != 0,
              test.names)
        << test.line;
  }
}

// The path is XDG_CONFIG_HOME/Vantorix/components.reg. It falls back to HOME/.config when that
// variable is unset or empty, and is empty when neither gives a folder.
TEST(ComponentAbi, ThePerUserRegistryFollowsTheConfigurationFolder) {
  const struct {
    std::optional<std::string> config;
    std::optional<std::string> home;
    std::string path;
  } cases[] = {
      {"/cfg", "/home/u", "/cfg/Vantorix/components.reg"},
      {"", "/home/u", "/home/u/.config/Vantorix/components.reg"},
      {std::nullopt, "/home/u", "/home/u/.config/Vantorix/components.reg"},
      {std::nullopt, std::nullopt, ""},
      {"", "", ""},
  };
  for (const auto& test : cases) {
    EnvVar config("XDG_CONFIG_HOME", test.config);
    EnvVar home("HOME", test.home);
    // A null buffer of size 0 asks only for the length needed.
    std::string path(vxRegistryDefaultPath(nullptr, 0), '\0');
    if (!path.empty()) {
      char small[8];
      // A buffer too small still returns the full length and receives the first seven characters
      // plus a terminator.
      EXPECT_EQ(vxRegistryDefaultPath(small, sizeof small), path.size());
      EXPECT_EQ(std::string(small), test.path.substr(0, 7));  // cut, still terminated
      vxRegistryDefaultPath(path.data(), path.size() + 1);
    }
    EXPECT_EQ(path, test.path);
  }
}

}  // namespace
}  // namespace vantorix::test
