/*
 * Checks FindIEwindows, which builds a new survey collection for each call from the desktop's
 * windows whose titles hold the browser text. Each record is keyed by handle plus "hwnd" and
 * stores the cleaned title and the rectangle. The tests cover the title rules, the length cut,
 * window roles, topmost-first order and windows closing during the survey.
 */
#include <optional>
#include <string>

#include "tests/engine/EngineFixture.h"

namespace vantorix::test {
namespace {

using Survey = EngineFixture;

std::string key(WindowHandle window) {
  return std::to_string(window) + "hwnd";
}

// Each occurrence of the browser text is removed and the rest is trimmed. A title that holds the
// text in another letter case is still recorded, but that text stays in it. Line ends and other
// control characters each become one blank (the two-byte "\xc2\x85" gives one), and NUL is
// dropped.
TEST_F(Survey, TitleRules) {
  const std::string ie = "- Microsoft Internet Explorer";
  struct Case {
    const char* what;
    std::string title;
    std::string browserText;
    std::optional<std::string> recorded;  // nullopt: not recorded
  };
  const Case cases[] = {
      {"browser window", "Pub " + ie, ie, "Pub"},
      {"text without its dash", "Pub Microsoft Internet Explorer", ie, std::nullopt},
      {"text twice", "A " + ie + " B " + ie, ie, "A  B"},
      {"exactly the text", ie, ie, ""},
      {"other letter case", "  Pub - MICROSOFT Internet Explorer ", ie,
       "Pub - MICROSOFT Internet Explorer"},
      // While the field is cleared to type another text, no window is a
      // browser window: every other program's dialog would be.
      {"empty browser text", "  Bloc-notes  ", "", std::nullopt},
      {"browser text of blanks", "  Bloc-notes  ", "   ", std::nullopt},
      // A line end in a title would plant a second entry in a list file.
      {"line ends in the title", "Ad\r\n1000-700 planted " + ie, ie, "Ad  1000-700 planted"},
      {"other control characters",
       "A\tb\x7f"
       "c\xc2\x85"
       "d " +
           ie,
       ie, "A b c d"},
      {"no title", "", ie, std::nullopt},
      {"blanks only", "      ", "", std::nullopt},
      {"NUL inside", std::string("Pu\0b ", 5) + ie, ie, "Pub"},
      {"250 characters, text first", ie + std::string(221, 'a'), ie, std::string(170, 'a')},
      {"250 characters, text cut off", std::string(221, 'a') + ie, ie, std::nullopt},
  };
  for (const auto& c : cases) {
    enterBrowserText(c.browserText);
    const WindowHandle window = desktop.open(c.title, 10, 20, 300, 200);
    FindIEwindows(app);
    const auto record = app.vars.colIEwindows->Item(key(window));
    if (c.recorded) {
      ASSERT_NE(record, nullptr) << c.what;
      EXPECT_EQ(record->Title, *c.recorded) << c.what;
      EXPECT_EQ(record->hWnd, window) << c.what;
    } else {
      EXPECT_EQ(record, nullptr) << c.what;
    }
    desktop.close(window);
  }
}

// "B:" plus 250 two-byte characters is cut to 199 characters: "B:" and 197 characters, or 394
// bytes, with no character split.
TEST_F(Survey, LongTitlesAreCutToTheirFirst199CharactersNeverInsideOne) {
  enterBrowserText("B:");
  std::string accented;
  for (int i = 0; i < 250; ++i) accented += "é";
  const WindowHandle window = desktop.open("B:" + accented, 0, 0, 10, 10);
  FindIEwindows(app);
  const auto record = app.vars.colIEwindows->Item(key(window));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Title, accented.substr(0, 197 * 2));
}

// A browser that tells its pop-ups from its normal windows is heard: the
// user's own window is no pop-up, whatever its size.
TEST_F(Survey, ANormalWindowOfABrowserThatSaysSoIsNoPopup) {
  // A window kind is a role and a class. Only the "browser" role with a class equal to "Chromium"
  // in any letter case is taken as a normal window and left out.
  struct Case {
    const char* what;
    WindowKind kind;
    bool recorded;
  };
  const Case cases[] = {
      {"Chromium's normal window", {"browser", "Chromium"}, false},
      {"class in another letter case", {"browser", "chromium"}, false},
      {"Chromium's pop-up", {"pop-up", "Chromium"}, true},
      {"a browser that gives every window that role", {"browser", "firefox-esr"}, true},
      {"no role", {"", "Chromium"}, true},
      {"says nothing", {}, true},
  };
  for (const auto& c : cases) {
    const WindowHandle window = browser("Accueil", 300, 200);
    desktop.find(window)->kind = c.kind;
    FindIEwindows(app);
    EXPECT_EQ(app.vars.colIEwindows->Item(key(window)) != nullptr, c.recorded) << c.what;
    desktop.close(window);
  }
}

// Hidden and minimised windows are recorded too, in stacking order from the top. Item(1) is the
// last window opened, and a negative handle gives the key "-42hwnd".
TEST_F(Survey, RecordsTopmostFirstWithRectanglesHiddenAndMinimisedIncluded) {
  const WindowHandle low = browser("Bas", 300, 200, 10, 20);
  const WindowHandle hidden = browser("Cachée", 400, 300, 30, 40);
  const WindowHandle minimised = browser("Réduite", 160, 28, -32000, -32000);
  desktop.find(hidden)->visible = false;
  desktop.find(minimised)->minimised = true;
  const WindowHandle negative = desktop.open("Négatif" + kBrowserSuffix, 0, 0, 50, 60, -42);

  FindIEwindows(app);
  const IEwindows& survey = *app.vars.colIEwindows;
  ASSERT_EQ(survey.Count(), 4u);
  EXPECT_EQ(survey.Item(1)->hWnd, negative);
  EXPECT_EQ(survey.Item("-42hwnd")->Title, "Négatif");
  EXPECT_EQ(survey.Item(2)->hWnd, minimised);
  EXPECT_EQ(survey.Item(2)->Left, -32000);
  EXPECT_EQ(survey.Item(3)->hWnd, hidden);
  EXPECT_EQ(survey.Item(4)->hWnd, low);
  const auto& bas = *survey.Item(key(low));
  EXPECT_EQ((std::vector<int>{bas.Left, bas.TOp, bas.Width, bas.Height}),
            (std::vector<int>{10, 20, 300, 200}));
}

// Closing both windows once the upper title has been read gives the upper one a record with a zero
// rectangle, and the lower one is never reached.
TEST_F(Survey, AWindowClosingMidSurveyIsSkippedOrRecordedWithAZeroRectangle) {
  const WindowHandle closesBeforeTitle = browser("Avant", 300, 200);
  const WindowHandle closesAfterTitle = browser("Après", 300, 200);
  // The upper window goes just after its title was read, taking the lower one along.
  desktop.onTitleRead = [&](WindowHandle read) {
    if (read != closesAfterTitle) return;
    desktop.close(closesAfterTitle);
    desktop.close(closesBeforeTitle);
  };
  FindIEwindows(app);
  const IEwindows& survey = *app.vars.colIEwindows;
  EXPECT_EQ(survey.Item(key(closesBeforeTitle)), nullptr);
  const auto after = survey.Item(key(closesAfterTitle));
  ASSERT_NE(after, nullptr);
  EXPECT_EQ((std::vector<int>{after->Left, after->TOp, after->Width, after->Height}),
            (std::vector<int>{0, 0, 0, 0}));
}

// The collection pointer changes with each survey, so a record reflects the title at survey time,
// and a closed window leaves the next survey empty.
TEST_F(Survey, EachSurveyStartsAfreshAndSeesRenamedWindows) {
  const WindowHandle window = desktop.open("Chargement...", 0, 0, 300, 200);
  FindIEwindows(app);
  const auto before = app.vars.colIEwindows;
  EXPECT_EQ(before->Count(), 0u);
  desktop.find(window)->title = "Offre" + kBrowserSuffix;
  FindIEwindows(app);
  EXPECT_NE(app.vars.colIEwindows, before);
  EXPECT_EQ(app.vars.colIEwindows->Item(key(window))->Title, "Offre");
  desktop.close(window);
  FindIEwindows(app);
  EXPECT_EQ(app.vars.colIEwindows->Count(), 0u);
}

}  // namespace
}  // namespace vantorix::test
