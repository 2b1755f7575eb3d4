/*
 * Tests editing the two list boxes through the right-click menu. The last mouse press on a list
 * makes it the target, and the menu's delete and clear entries change that list's view and its
 * lookup collection together. Each test drives the window through mouse events and a menu choice
 * set in advance on the toolkit, then checks the items, the counts and the keys.
 */
#include <string>
#include <vector>

#include "mainwindow/Quellar.h"
#include "tests/engine/EngineFixture.h"

namespace vantorix::test {
namespace {

class ListEditing : public EngineFixture {
 protected:
  ListEditing() {
    for (const char* entry : {"468-60 X", "468-60 Y", "sansblanc", "300-200 Offre"}) {
      main.lstKill.addItem(entry);
      const std::string line(entry);
      const auto blank = line.find(' ');
      // Only entries with a blank give a key, made from the text before that blank. "sansblanc"
      // gives none, and the second "468-60" key is not counted again, so colKill holds two keys
      // for four entries.
      if (blank != std::string::npos) app.vars.colKill.Add(1, line.substr(0, blank));
    }
    for (const char* entry : {"Amie", "Copine"}) {
      main.lstDont.addItem(entry);
      app.vars.colDont.Add("no", entry);
    }
  }

  // A right click on a list box: press, release, then the menu entry chosen.
  void rightClick(ListBox& list, Menu* choice) {
    // Set before the press, so whichever menu the click pops up answers with choice.
    toolkit.chooseFromMenu = [choice](Menu&) { return choice; };
    // Ten pixels inside the list's top-left corner, so both the press and the release land on that
    // list.
    const MouseEvent event{kRightButton, 0, list.left() + 10, list.top() + 10};
    main.mouseDownAt(event);
    main.mouseUpAt(event);
  }

  frmQuellar& main = app.main;
};

TEST_F(ListEditing, TheLastPressPicksTheTargetList) {
  // A left press on lstDont makes it the target; the right click on lstKill then moves the target
  // back to the kill list.
  main.mouseDownAt(MouseEvent{kLeftButton, 0, main.lstDont.left() + 5, main.lstDont.top() + 5});
  EXPECT_TRUE(main.bDontTarget);
  main.lstKill.setListIndex(3);
  rightClick(main.lstKill, &main.mnuSup);
  EXPECT_EQ(toolkit.popups(), std::vector<std::string>{"mnuLst"});
  EXPECT_FALSE(main.bDontTarget);
  // Index 3 is "300-200 Offre", the only entry removed; lstDont keeps both of its entries.
  EXPECT_EQ(main.lstKill.listCount(), 3);
  EXPECT_EQ(main.lstDont.listCount(), 2);
}

TEST_F(ListEditing, DeletingOneOfTwoEntriesOfASizeForgetsTheSize) {
  main.lstKill.setListIndex(0);
  rightClick(main.lstKill, &main.mnuSup);
  EXPECT_EQ(main.lstKill.items(),
            (std::vector<std::string>{"468-60 Y", "sansblanc", "300-200 Offre"}));
  // The key goes away with the first "468-60" entry, even though "468-60 Y" is still shown.
  EXPECT_FALSE(app.vars.colKill.Item("468-60").has_value());
  EXPECT_TRUE(app.vars.colKill.Item("300-200").has_value());
}

TEST_F(ListEditing, DeletingAKeylessEntryTouchesTheViewOnly) {
  main.lstKill.setListIndex(2);
  rightClick(main.lstKill, &main.mnuSup);
  // Index 2 is "sansblanc", which had no key, so colKill still counts two.
  EXPECT_EQ(main.lstKill.listCount(), 3);
  EXPECT_EQ(app.vars.colKill.Count(), 2u);
}

TEST_F(ListEditing, DeletingASpareEntryAndDeletingNothing) {
  // With no index selected, delete leaves both entries.
  rightClick(main.lstDont, &main.mnuSup);  // nothing selected
  EXPECT_EQ(main.lstDont.listCount(), 2);
  main.lstDont.setListIndex(1);
  rightClick(main.lstDont, &main.mnuSup);
  EXPECT_EQ(main.lstDont.items(), std::vector<std::string>{"Amie"});
  // The deleted entry's key is gone from colDont, and the kill lookup still holds its two keys.
  EXPECT_FALSE(app.vars.colDont.Item("copine").has_value());
  EXPECT_EQ(app.vars.colKill.Count(), 2u);
}

TEST_F(ListEditing, ClearingAsksFirstAndEmptiesOnlyTheTargetOnYes) {
  rightClick(main.lstDont, &main.mnuEfface);
  ASSERT_EQ(toolkit.messages().size(), 1u);
  const auto& asked = toolkit.messages().front();
  EXPECT_EQ(asked.text, "Etes vous sur de vouloir tous supprimer ?");
  EXPECT_EQ(asked.title, "Confirmation");
  EXPECT_EQ(asked.icon, MsgIcon::Question);
  EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
  EXPECT_EQ(main.lstDont.listCount(), 2) << "answered No";

  // From here on, every question is answered Yes, so the second clear goes through.
  toolkit.answerMessage = [](const auto&) { return MsgAnswer::Yes; };
  rightClick(main.lstDont, &main.mnuEfface);
  EXPECT_EQ(main.lstDont.listCount(), 0);
  EXPECT_EQ(app.vars.colDont.Count(), 0u);
  EXPECT_EQ(main.lstKill.listCount(), 4);
  EXPECT_EQ(app.vars.colKill.Count(), 2u);
  // Add succeeds for a key that was loaded before, which shows the clear emptied the lookup and
  // not only the view.
  EXPECT_TRUE(app.vars.colDont.Add("no", "Amie")) << "a fresh lookup";
}

}  // namespace
}  // namespace vantorix::test
