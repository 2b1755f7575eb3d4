/*
 * Tests the toolkit's control model on a headless toolkit, so no real window appears. A virtual
 * clock drives timers, and a simulated desktop holds the windows. TestForm builds each control as
 * a member that registers with the form passed as `*this`. The fixture declares the clock,
 * desktop, toolkit and form in that order, and members are built in declaration order, so each
 * exists before the next one needs it. Each test sets handlers, drives the form through setters or
 * simulated input, and checks the handler counts or the state that results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/HeadlessToolkit.h"
#include "platform/toolkit/CheckBox.h"
#include "platform/toolkit/Form.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/ListBox.h"
#include "platform/toolkit/Menu.h"
#include "platform/toolkit/TextBox.h"
#include "platform/toolkit/Timer.h"

namespace vantorix {
namespace {

class TestForm : public Form {
 public:
  explicit TestForm(Toolkit& toolkit) : Form(toolkit, "TestForm") {}
  // Per the test below, the last argument acts as a length limit: a user edit of five characters
  // is refused and one of four is accepted.
  TextBox txt{*this, "txt", "1", 4};
  CheckBox chk{*this, "chk", "Check"};
  Label lbl{*this, "lbl", "9"};
  ListBox lst{*this, "lst"};
  // A 1000 ms interval, created enabled; it still does not tick until the form is loaded.
  Timer tmr{*this, "tmr", 1000, true};
  Menu mnu{*this, "mnu", "mnu"};
  Menu first{*this, "first", "First", &mnu};
  // Declared between `first` and `last` under `mnu`, so its elements sit between those two
  // entries, as `names` shows.
  MenuArray items{*this, "items", "items", mnu};
  Menu last{*this, "last", "Last", &mnu};
};

class ToolkitModel : public ::testing::Test {
 protected:
  sim::VirtualClock clock;
  sim::SimDesktop desktop;
  sim::HeadlessToolkit toolkit{clock, desktop};
  TestForm form{toolkit};
};

// Element names are suffixed with their index, for example `items` with index 2 gives `items2`;
// menus outside an array have no index and keep their plain name.
std::vector<std::string> names(const Menu& menu) {
  std::vector<std::string> out;
  for (const Menu* entry : menu.entries()) {
    out.push_back(entry->name() + (entry->index() ? std::to_string(*entry->index()) : ""));
  }
  return out;
}

TEST_F(ToolkitModel, TextChangeRunsOnEveryAssignmentCheckClickOnlyOnAChange) {
  int changes = 0, clicks = 0;
  form.txt.onChange = [&] { ++changes; };
  form.chk.onClick = [&] { ++clicks; };
  form.txt.setText("2");
  // The repeated identical text still counts as a change, while the repeated `setValue(1)` below
  // does not count as a click: 2 changes and 2 clicks.
  form.txt.setText("2");
  form.chk.setValue(1);
  form.chk.setValue(1);
  form.chk.setValue(2);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(form.txt.userEdit("12345"));  // over the length limit
  EXPECT_TRUE(form.txt.userEdit("1234"));
  // The caret ends after the accepted four characters.
  EXPECT_EQ(form.txt.selStart(), 4);
}

TEST_F(ToolkitModel, MenuArrayLoadsEachIndexOnceInOrderAmongItsSiblings) {
  // Index 0 already exists, so loading it again fails; 2 then 1 are accepted in either order, and
  // a duplicate or a negative index is refused.
  EXPECT_FALSE(form.items.load(0));
  EXPECT_TRUE(form.items.load(2));
  EXPECT_TRUE(form.items.load(1));
  EXPECT_FALSE(form.items.load(1));
  EXPECT_FALSE(form.items.load(-1));
  EXPECT_EQ(form.items.count(), 3);
  // Entries appear in index order, not in load order.
  EXPECT_EQ(names(form.mnu),
            (std::vector<std::string>{"first", "items0", "items1", "items2", "last"}));
  int chosen = -1;
  form.items.onClick = [&](int index) { chosen = index; };
  form.items.element(2)->click();
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(form.items.element(3), nullptr);
}

TEST_F(ToolkitModel, TimerTicksOnlyWhileItsFormIsLoadedAndItIsEnabled) {
  int ticks = 0;
  form.tmr.onTimer = [&] { ++ticks; };
  // Trace: 3000 ms before load gives 0 ticks, 2000 ms loaded gives 2, 2000 ms disabled gives 0,
  // 1000 ms re-enabled gives 1, and nothing after unload, for 3 in all.
  clock.advance(3000);
  EXPECT_EQ(ticks, 0);
  form.load();
  clock.advance(2000);
  form.tmr.setEnabled(false);
  clock.advance(2000);
  form.tmr.setEnabled(true);
  clock.advance(1000);
  form.unload();
  clock.advance(5000);
  EXPECT_EQ(ticks, 3);
}

TEST_F(ToolkitModel, AReleaseGoesToTheControlUnderThePointerOrElseTheForm) {
  // Hiding the other positioned controls leaves only the label able to be under the pointer.
  form.txt.setVisible(false);
  form.chk.setVisible(false);
  form.lst.setVisible(false);
  form.lbl.move(720, 0, 200, 300);
  std::vector<std::string> got;
  form.onMouseUp = [&](const MouseEvent& e) { got.push_back("form" + std::to_string(e.button)); };
  // Only one form entry is expected, so this release over the label does not reach the form even
  // though the label has no handler; the right release at 100,100 over nothing does.
  form.mouseUpAt(MouseEvent{kLeftButton, 0, 800, 100});  // over the label, which has no handler
  form.mouseUpAt(MouseEvent{kRightButton, 0, 100, 100});
  form.lbl.onMouseUp = [&](const MouseEvent& e) { got.push_back("lbl" + std::to_string(e.x)); };
  form.mouseUpAt(MouseEvent{kLeftButton, 0, 800, 100});
  // 80 is 800 minus the label's left edge at 720, so the label gets coordinates relative to
  // itself.
  EXPECT_EQ(got, (std::vector<std::string>{"form2", "lbl80"}));
}

TEST_F(ToolkitModel, ListKeepsItsSelectionOnTheSameEntry) {
  form.lst.addItem("a");
  form.lst.addItem("c");
  form.lst.setListIndex(1);
  // Inserting before the selected `c` moves it to index 2, and the selection follows it.
  EXPECT_TRUE(form.lst.addItem("b", 1));
  EXPECT_EQ(form.lst.listIndex(), 2);
  EXPECT_FALSE(form.lst.addItem("z", 9));
  EXPECT_FALSE(form.lst.removeItem(3));
  // With three entries, index 3 is out of range; removing the selected entry clears the selection
  // to -1.
  EXPECT_TRUE(form.lst.removeItem(2));
  EXPECT_EQ(form.lst.listIndex(), -1);
  EXPECT_EQ(form.lst.items(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ToolkitModel, ALoadedFormIsAWindowOfTheDesktopUntilUnloaded) {
  form.setCaption("Titre");
  // Loading creates the desktop window with the caption but leaves it hidden until `show`.
  form.load();
  const WindowHandle handle = form.hWnd();
  ASSERT_NE(desktop.find(handle), nullptr);
  EXPECT_EQ(desktop.windowText(handle), "Titre");
  EXPECT_FALSE(desktop.find(handle)->visible);
  form.show();
  EXPECT_TRUE(desktop.find(handle)->visible);
  EXPECT_TRUE(desktop.find(handle)->activated);
  form.unload();
  EXPECT_EQ(desktop.find(handle), nullptr);
  EXPECT_EQ(form.hWnd(), 0);
}

}  // namespace
}  // namespace vantorix
