// The main window as designed: texts, tooltips, limits and menus, as the
// translator and the user find them.
#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"

namespace vantorix::test {
namespace {

using Design = EngineFixture;

// Searches the form's controls by name in order and returns nullptr when none matches.
const Control* find(const Form& form, const std::string& name) {
  for (const Control* control : form.controls()) {
    if (control->name() == name) return control;
  }
  return nullptr;
}

std::vector<std::string> entryNames(const Menu& menu) {
  std::vector<std::string> names;
  for (const Menu* entry : menu.entries()) names.push_back(entry->name());
  return names;
}

// Text fields (maxLength 0 or more) are compared on text() and their limit, and other controls on
// caption(). The static_cast relies on this table marking the text boxes.
TEST_F(Design, ControlsCarryTheirDesignTextsTooltipsAndLimits) {
  struct Case {
    std::string name, text, toolTip;
    int maxLength;  // -1: not a text field
  };
  const Case cases[] = {
      {"Label10", "Détruit toutes les fenêtres dont :", "", -1},
      {"txtTitre", "- Microsoft Internet Explorer", "Titre du navigateur", 0},
      {"txtHmin", "50", "", 4},
      {"txtHmax", "300", "", 4},
      {"txtLmin", "100", "", 4},
      {"txtLmax", "500", "", 4},
      {"lblHits", "0 Hits", "Nombre de fenêtres abattues", -1},
      {"chkEnable", "Surveillance Active", "", -1},
      {"cmdDetail", "Détails =>", "Voir/Cacher les listes", -1},
      {"Label8", "Tire instantanément sur :", "", -1},
      {"chkToutes", "toutes", "Abattre toutes les fenêtres", -1},
      {"Label9", "Epargne celles-ci :", "", -1},
      {"lstKill", "", "Liste des méchants", -1},
      {"lstDont", "", "Liste des gentils", -1},
      {"chkSound", "Avec un silencieux", "Sans bruit SVP", -1},
      {"cmdWav", "Wav ...", "Choisir une arme", -1},
      {"Label12", "Délai", "", -1},
      {"txtWait", "5", "Attentre avant de tirer", 1},
      {"Label11", "secondes", "", -1},
  };
  for (const auto& c : cases) {
    const Control* control = find(app.main, c.name);
    ASSERT_NE(control, nullptr) << c.name;
    if (c.maxLength >= 0) {
      const auto* field = static_cast<const TextBox*>(control);
      EXPECT_EQ(field->text(), c.text) << c.name;
      EXPECT_EQ(field->maxLength(), c.maxLength) << c.name;
    } else {
      EXPECT_EQ(control->caption(), c.text) << c.name;
    }
    EXPECT_EQ(control->toolTip(), c.toolTip) << c.name;
  }
  EXPECT_EQ(app.main.caption(), "Vantorix");
  // The timer carries no tooltip at all and the title field no caption, as distinct from an empty
  // one.
  EXPECT_FALSE(find(app.main, "tmrKiller")->hasToolTip());
  EXPECT_FALSE(find(app.main, "txtTitre")->hasCaption());
}

// Separators count as entries. The language choice's first element has the caption "#", and none
// of the three top menus is visible as designed.
TEST_F(Design, TheThreePopUpMenusHoldTheirItemsInOrder) {
  EXPECT_EQ(entryNames(app.main.mnuPopup),
            (std::vector<std::string>{"mnuAbout", "mnuSep4", "mnuIEtitle", "mnuSep2", "mnuSurveil",
                                      "mnuSep", "mnuQuitter", "mnuSep3", "mnuAnul"}));
  EXPECT_EQ(app.main.mnuQuitter.caption(), "Quittter");
  EXPECT_TRUE(app.main.mnuSurveil.checked());
  EXPECT_EQ(
      entryNames(app.main.mnuLst),
      (std::vector<std::string>{"mnuSup", "mnuEfface", "mnuLstSep", "MnuOpen", "mnuEnregistre"}));
  EXPECT_EQ(entryNames(app.main.MNlangue),
            (std::vector<std::string>{"MNlangueChoice", "MNlangueSep", "MNlangueOther"}));
  EXPECT_EQ(app.main.MNlangueChoice.element(0)->caption(), "#");
  for (const Menu* top : {&app.main.mnuPopup, &app.main.mnuLst, &app.main.MNlangue}) {
    EXPECT_FALSE(top->visible()) << top->name();
  }
}

}  // namespace
}  // namespace vantorix::test
