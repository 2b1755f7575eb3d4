// The shell calls the control makes and the record it passes, byte for byte,
// through a stand-in shell installed in the built library.
#include "tests/trayctl/KestrineFixture.h"

namespace vantorix::test {
namespace {

using TrayRecord = KestrineTest;

// The flag bits the tests expect in the record's uFlags field.
constexpr std::uint32_t NIF_MESSAGE = 1, NIF_ICON = 2, NIF_TIP = 4;

// Builds an expected tip field: the text, one NUL, then the given number of spaces. For the
// 64-byte field the count is 63 minus the text length, e.g. tip("12 Hits", 56) is 7 + 1 + 56 = 64
// bytes.
std::string tip(const std::string& text, std::size_t blanks) {
  return text + std::string(1, '\0') + std::string(blanks, ' ');
}

TEST_F(TrayRecord, AddingFillsTheWholeRecord) {
  ControlInstance& control = create();
  const VxRef<VxPicture> picture = KestrineTest::picture();
  setIcon(control, picture);
  letToolTip(control, "12 Hits");
  // Only the add caused by showing is measured, so the calls and notices from setting the picture
  // and tooltip are cleared first.
  calls.clear();
  notices.clear();
  ASSERT_EQ(letVisible(control, true), VX_OK);

  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].message, kAdd);
  const NotifyRecord& added = calls[0].record;
  // The size field must be 88, the length of the all-zero record a never-shown control deletes
  // with.
  EXPECT_EQ(added.cbSize, 88u);
  EXPECT_NE(added.hWnd, 0u);
  EXPECT_GE(added.uID, 1u);
  EXPECT_LE(added.uID, 65535u);
  // With a picture and a tooltip set, the add carries all three flags. Its tip field is padded
  // with spaces after the NUL.
  EXPECT_EQ(added.uFlags, NIF_MESSAGE | NIF_ICON | NIF_TIP);
  EXPECT_EQ(added.uCallbackMessage, 0x200u);
  EXPECT_EQ(added.hIcon, handleOf(picture));
  EXPECT_EQ(added.szTip, tip("12 Hits", 56));
  EXPECT_EQ(notices, std::vector<VxDispId>{TrayAreaClass::kVisible});
}

TEST_F(TrayRecord, NoPictureAndNoTooltipAddsWithTheMessageFlagOnly) {
  ControlInstance& control = create();
  ASSERT_EQ(letVisible(control, true), VX_OK);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].record.uFlags, NIF_MESSAGE);
  EXPECT_EQ(calls[0].record.hIcon, 0u);
  // Without a picture or tooltip, only the message flag is set and the tip field stays all NULs.
  EXPECT_EQ(calls[0].record.szTip, std::string(64, '\0'));  // never filled
}

// One tooltip case: the text let, the text read back, and the exact 64 bytes expected in the
// record.
struct TipCase {
  std::string name;
  std::string text;
  std::string stored;
  std::string szTip;
};

// Each let sends one modify carrying only the tip flag. Spaces, but not tabs, are trimmed from
// both ends of the stored text. Text of 64 bytes or more fills the field with no NUL. Shorter text
// gets a NUL and spaces after it. A multi-byte character that would cross the end is left out
// whole, and its bytes become spaces.
TEST_F(TrayRecord, TheTooltipIsTrimmedAndLaidOutInSixtyFourBytes) {
  const std::string seventy =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!?#$%&*+";
  ASSERT_EQ(seventy.size(), 70u);
  const std::string sixtyThree = seventy.substr(0, 63);
  // 62 bytes, then a three-byte character across the 64th byte.
  const std::string straddling = seventy.substr(0, 62) + "\xE2\x82\xAC" + "end";
  const std::vector<TipCase> cases = {
      {"blanks around", "  Abcdefg  ", "Abcdefg", tip("Abcdefg", 56)},
      {"seventy characters", seventy, seventy, seventy.substr(0, 64)},
      {"exactly sixty-four", seventy.substr(0, 64), seventy.substr(0, 64), seventy.substr(0, 64)},
      {"sixty-three", sixtyThree, sixtyThree, tip(sixtyThree, 0)},
      {"empty", "", "", tip("", 63)},
      {"only blanks", "    ", "", tip("", 63)},
      {"tabs are no blanks", "\tx\t", "\tx\t", tip("\tx\t", 60)},
      {"a character across the end", straddling, straddling, seventy.substr(0, 62) + "  "},
  };
  ControlInstance& control = create();
  for (const TipCase& test : cases) {
    SCOPED_TRACE(test.name);
    calls.clear();
    notices.clear();
    ASSERT_EQ(letToolTip(control, test.text), VX_OK);
    EXPECT_EQ(get(control, TrayAreaClass::kToolTip).asText(), test.stored);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, kModify);
    EXPECT_EQ(calls[0].record.uFlags, NIF_TIP);
    EXPECT_EQ(calls[0].record.szTip, test.szTip);
    EXPECT_EQ(notices, std::vector<VxDispId>{TrayAreaClass::kToolTip});
  }
}

// A tooltip let while hidden still sends a modify, which leaves no icon behind. The next add
// carries the tooltip: "later" + NUL + 58 spaces is 64 bytes.
TEST_F(TrayRecord, ATooltipSetWhileAbsentIsRefusedByTheShellAndUsedAtTheNextAdd) {
  ControlInstance& control = create();
  ASSERT_EQ(letToolTip(control, "later"), VX_OK);
  EXPECT_EQ(callsOf(kModify).size(), 1u);
  EXPECT_TRUE(trayIcons.empty());
  ASSERT_EQ(letVisible(control, true), VX_OK);
  EXPECT_EQ(shownIcon().uFlags, NIF_MESSAGE | NIF_TIP);
  EXPECT_EQ(shownIcon().szTip, tip("later", 58));
}

// Letting the value it already holds sends no further shell call and no further notice.
TEST_F(TrayRecord, LettingVisibleTwiceAddsOnce) {
  ControlInstance& control = create();
  ASSERT_EQ(letVisible(control, true), VX_OK);
  ASSERT_EQ(letVisible(control, true), VX_OK);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(notices.size(), 1u);
  ASSERT_EQ(letVisible(control, false), VX_OK);
  ASSERT_EQ(letVisible(control, false), VX_OK);
  EXPECT_EQ(callsOf(kDelete).size(), 1u);
  EXPECT_EQ(notices.size(), 2u);
}

TEST_F(TrayRecord, ModifyAndDeleteNameTheIconTheAddDrew) {
  ControlInstance& control = create();
  const VxRef<VxPicture> picture = KestrineTest::picture();
  ASSERT_EQ(letVisible(control, true), VX_OK);
  const NotifyRecord first = shownIcon();
  letToolTip(control, "tip");
  setIcon(control, picture);
  letVisible(control, false);
  // Add, tooltip modify, icon modify and delete all name the window and id of the first add.
  ASSERT_EQ(calls.size(), 4u);
  for (const ShellCall& call : calls) {
    EXPECT_EQ(call.record.hWnd, first.hWnd);
    EXPECT_EQ(call.record.uID, first.uID);
  }
  // A picture set while shown changes the icon in place, its flag alone.
  EXPECT_EQ(calls[2].message, kModify);
  EXPECT_EQ(calls[2].record.uFlags, NIF_ICON);
  EXPECT_EQ(calls[2].record.hIcon, handleOf(picture));
  EXPECT_TRUE(trayIcons.empty());

  // The next add draws a new id.
  letVisible(control, true);
  EXPECT_NE(shownIcon().uID, first.uID);
  EXPECT_EQ(shownIcon().hWnd, first.hWnd);
}

TEST_F(TrayRecord, InADesignerVisibleAddsNothingButStillDeletes) {
  // create(false) makes a control outside user mode. Showing only sets the flag, while hiding
  // still sends a delete, and both lets send a notice.
  ControlInstance& control = create(false);
  ASSERT_EQ(letVisible(control, true), VX_OK);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(get(control, TrayAreaClass::kVisible).asBoolean(), true);
  ASSERT_EQ(letVisible(control, false), VX_OK);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].message, kDelete);
  EXPECT_EQ(notices, (std::vector<VxDispId>{TrayAreaClass::kVisible, TrayAreaClass::kVisible}));
}

TEST_F(TrayRecord, SettingNoPictureWhileShownDeletesTheIcon) {
  ControlInstance& control = create();
  const VxRef<VxPicture> picture = KestrineTest::picture();
  setIcon(control, picture);
  ASSERT_EQ(letVisible(control, true), VX_OK);
  calls.clear();
  notices.clear();
  // Clearing the picture while shown deletes the icon and turns Visible off, sending the Visible
  // notice before the Icon one.
  ASSERT_EQ(control.setRef(TrayAreaClass::kIcon, nullptr), VX_OK);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].message, kDelete);
  EXPECT_TRUE(trayIcons.empty());
  EXPECT_EQ(get(control, TrayAreaClass::kVisible).asBoolean(), false);
  EXPECT_EQ(notices, (std::vector<VxDispId>{TrayAreaClass::kVisible, TrayAreaClass::kIcon}));
}

TEST_F(TrayRecord, PicturesSetWhileAbsentOnlyChangeTheField) {
  ControlInstance& control = create();
  // While hidden, clearing or setting the picture calls no shell function but sends an Icon notice
  // each time; the next add uses the picture.
  ASSERT_EQ(control.setRef(TrayAreaClass::kIcon, nullptr), VX_OK);
  const VxRef<VxPicture> picture = KestrineTest::picture();
  ASSERT_EQ(setIcon(control, picture), VX_OK);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(notices, (std::vector<VxDispId>{TrayAreaClass::kIcon, TrayAreaClass::kIcon}));
  ASSERT_EQ(letVisible(control, true), VX_OK);
  EXPECT_EQ(shownIcon().uFlags, NIF_MESSAGE | NIF_ICON);
  EXPECT_EQ(shownIcon().hIcon, handleOf(picture));
}

TEST_F(TrayRecord, DestroyingTheControlAlwaysDeletesOnce) {
  create();  // never shown
  // Destruction sends exactly one delete. A never-shown control sends an all-zero 88-byte record.
  // A shown one sends its icon's id, after its add.
  controls.clear();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].message, kDelete);
  EXPECT_EQ(calls[0].record.bytes, std::vector<std::uint8_t>(88, 0));

  calls.clear();
  ControlInstance& shown = create();
  letVisible(shown, true);
  const NotifyRecord icon = shownIcon();
  controls.clear();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].message, kDelete);
  EXPECT_EQ(calls[1].record.uID, icon.uID);
  EXPECT_TRUE(trayIcons.empty());
}

}  // namespace
}  // namespace vantorix::test
