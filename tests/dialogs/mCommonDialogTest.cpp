/*
 * Tests the common-dialog layer. OpenDlg and SaveDlg build a file-chooser request from an argument
 * record and write the answer back into that record. convertFilter, FilterPick and NulTrim handle
 * the NUL-separated filter strings passed between them. A sim::ScriptedFileChooser plays the user:
 * each pick, pickMany, cancel or fail queues one answer for the next dialog, and every request it
 * receives is kept in requests for inspection. The last test calls GetOpenFileName with a raw
 * OPENFILENAME record.
 */
#include "dialogs/mCommonDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/ScriptedFileChooser.h"

namespace vantorix {
namespace {

using namespace std::string_literals;

TEST(mCommonDialog, OpenFlagsComeFromTheSwitchesAndTheCallersFlagsLessHookAndTemplate) {
  struct Case {
    bool bMustExist, bMulti, bReadOnly, bHideReadOnly;
    std::int32_t nFlags;
    std::uint32_t expected;
  };
  // The flag word is each switch's flag ORed with the caller's nFlags, with bits 0x20 and 0x40
  // cleared. So 0x80000|0x800|0x60|0x8 gives 0x80808, and -1 with bMustExist gives 0xFFFFFFFF less
  // 0x60, that is 0xFFFFFF9F. The four switches together are expected as 0x1205.
  const Case cases[] = {
      {false, false, false, false, 0, 0},
      {true, false, false, false, 0, OFN_FILEMUSTEXIST},
      {false, true, false, false, 0, OFN_ALLOWMULTISELECT},
      {false, false, true, false, 0, OFN_READONLY},
      {false, false, false, true, 0, OFN_HIDEREADONLY},
      {true, true, true, true, 0, 0x1205},
      {false, false, false, false, 0x20 | 0x40, 0},
      {false, false, false, false, 0x80000 | 0x800 | 0x60 | 0x8, 0x80808},
      {true, false, false, false, -1, 0xFFFFFF9Fu},
  };
  // A fresh chooser with one queued pick per case, so OpenDlg succeeds and its single request is
  // the one checked.
  for (const Case& c : cases) {
    sim::ScriptedFileChooser chooser;
    chooser.pick("/home/user/Listes/x.kil");
    OpenDlgArgs args{.bMustExist = c.bMustExist,
                     .bMulti = c.bMulti,
                     .bReadOnly = c.bReadOnly,
                     .bHideReadOnly = c.bHideReadOnly,
                     .nFlags = c.nFlags};
    ASSERT_TRUE(OpenDlg(chooser, args));
    ASSERT_EQ(chooser.requests.size(), 1u);
    // The record's flag word comes back as the dialog was asked, the box
    // left as it started; the extension bit is the answer's own.
    EXPECT_EQ(static_cast<std::uint32_t>(args.nFlags), c.expected & ~OFN_EXTENSIONDIFFERENT)
        << std::hex << c.expected;
    // Each box in the request follows its bit in the expected word, so a caller's nFlags of -1
    // also ticks every box.
    const FileChooserRequest& shown = chooser.requests[0];
    EXPECT_EQ(shown.mustExist, (c.expected & OFN_FILEMUSTEXIST) != 0);
    EXPECT_EQ(shown.multiSelect, (c.expected & OFN_ALLOWMULTISELECT) != 0);
    EXPECT_EQ(shown.readOnlyChecked, (c.expected & OFN_READONLY) != 0);
    EXPECT_EQ(shown.hideReadOnly, (c.expected & OFN_HIDEREADONLY) != 0);
    EXPECT_EQ(shown.mode, FileChooserMode::Open);
  }
}

TEST(mCommonDialog, TheSaveDialogNeverShowsTheReadOnlyBox) {
  struct Case {
    bool bAskReplace;
    std::int32_t nFlags;
    std::uint32_t expected;
  };
  // Hide-read-only is always added and the overwrite prompt follows bAskReplace. Bits 0x20 and
  // 0x40 are dropped as in the open dialog and 0x800 passes through, so {true, 0x800} gives 0x806.
  const Case cases[] = {
      {false, 0, OFN_HIDEREADONLY},
      {true, 0, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT},
      {false, 0x1 | 0x20 | 0x40, OFN_HIDEREADONLY | OFN_READONLY},
      {true, 0x800, 0x806},
  };
  for (const Case& c : cases) {
    sim::ScriptedFileChooser chooser;
    // The answer comes back with the box ticked, yet no case gains a read-only bit from it.
    chooser.pick("/home/user/Listes/x.kil", 0, true);
    SaveDlgArgs args{.bAskReplace = c.bAskReplace, .nFlags = c.nFlags};
    ASSERT_TRUE(SaveDlg(chooser, args));
    EXPECT_TRUE(chooser.requests[0].hideReadOnly);
    EXPECT_EQ(chooser.requests[0].overwritePrompt, c.bAskReplace);
    EXPECT_EQ(chooser.requests[0].mode, FileChooserMode::Save);
    EXPECT_EQ(static_cast<std::uint32_t>(args.nFlags), c.expected);  // a hidden box stays as set
  }
}

// Every '|' and ':' becomes a NUL and two NULs are appended, so the empty string gives "\0\0". The
// work is done byte by byte, so multibyte letters pass through unchanged.
TEST(mCommonDialog, FilterConversionTurnsBarsAndColonsIntoNuls) {
  EXPECT_EQ(convertFilter("Wav files|*.wav"), "Wav files\0*.wav\0\0"s);
  EXPECT_EQ(convertFilter("VezAr List|*.nml|All|*.*"), "VezAr List\0*.nml\0All\0*.*\0\0"s);
  EXPECT_EQ(convertFilter("Text: plain|*.txt"), "Text\0 plain\0*.txt\0\0"s);
  EXPECT_EQ(convertFilter("a:b:c"), "a\0b\0c\0\0"s);
  EXPECT_EQ(convertFilter(""), "\0\0"s);
  EXPECT_EQ(convertFilter("Fenêtre|*.é"), "Fenêtre\0*.é\0\0"s);
}

TEST(mCommonDialog, FilterPickGivesThePairTheIndexNames) {
  const std::string two = "Wav\0*.wav\0All\0*.*\0\0"s;
  struct Case {
    std::string filter;
    std::int32_t n;
    std::string expected;
  };
  // FilterPick returns the n-th description/pattern pair joined by its NUL, counting from 1. An n
  // of zero or below, or a string with no NUL at all, gives the empty string.
  const Case cases[] = {
      {two, 1, "Wav\0*.wav"s},
      {two, 2, "All\0*.*"s},
      {"", 1, ""},
      {"no nul at all", 1, ""},
      {"Desc\0*.d"s, 1, "Desc\0*.d"s},  // no second NUL: up to the end
      {"Desc\0*.d"s, 2, "Desc\0*.d"s},  // ... and the walk starts again
      {"A\0*.a\0B"s, 2, ""},            // a description with no NUL after it
      {two, 0, ""},
      {two, -5, ""},
      {"A\0*.a\0\0"s, 2'000'000'001, "A\0*.a"s},  // counts round without walking forever
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FilterPick(c.filter, c.n), c.expected) << c.n;
  }
  // NulTrim keeps the text up to the first NUL, so a leading NUL leaves nothing.
  EXPECT_EQ(NulTrim("abc\0def"s), "abc");
  EXPECT_EQ(NulTrim("abc"), "abc");
  EXPECT_EQ(NulTrim("\0abc"s), "");
}

TEST(mCommonDialog, OpenShowsWhatTheCallerAskedAndReturnsTheChoice) {
  sim::ScriptedFileChooser chooser;
  chooser.pick("/home/user/sons/Bang.wav");
  // An owner of -1 reaches the chooser as 0 (see shown.owner below).
  OpenDlgArgs args{.sPath = "",
                   .bMustExist = true,
                   .sFilter = "Wav files|*.wav",
                   .nFilter = 1,
                   .sFolder = "/home/user/sons",
                   .sTitle = "Choose Gun-shot Wav",
                   .hOwner = -1,
                   .nFlags = 0};

  ASSERT_TRUE(OpenDlg(chooser, args));

  const FileChooserRequest& shown = chooser.requests.at(0);
  EXPECT_EQ(shown.title, "Choose Gun-shot Wav");
  EXPECT_EQ(shown.initialFolder, "/home/user/sons");
  EXPECT_EQ(shown.initialFile, "");
  EXPECT_EQ(shown.owner, 0);
  EXPECT_EQ(shown.filters, (std::vector<FileFilter>{{"Wav files", "*.wav"}}));
  EXPECT_EQ(shown.selectedFilter, 1);
  EXPECT_TRUE(shown.mustExist);
  EXPECT_EQ(shown.defaultExtension, "");

  // sName is the last path component. sFilter comes back as the chosen pair in NUL form rather
  // than the bar form given, and nFlags gains the must-exist bit from bMustExist.
  EXPECT_EQ(args.sPath, "/home/user/sons/Bang.wav");
  EXPECT_EQ(args.sName, "Bang.wav");
  EXPECT_EQ(args.sFilter, "Wav files\0*.wav"s);
  EXPECT_EQ(args.nFilter, 1);
  EXPECT_EQ(args.nFlags, static_cast<std::int32_t>(OFN_FILEMUSTEXIST));
  EXPECT_FALSE(args.bReadOnly);
}

TEST(mCommonDialog, TheSecondFilterChosenComesBackAsItsPair) {
  sim::ScriptedFileChooser chooser;
  // The second argument answers with filter 2 selected, so args.nFilter follows the answer rather
  // than the 1 passed in.
  chooser.pick("/data/Dadure.kil", 2);
  OpenDlgArgs args{.sFilter = "VezAr List|*.nml|Dave Ru List|*.kil", .nFilter = 1};
  ASSERT_TRUE(OpenDlg(chooser, args));
  EXPECT_EQ(chooser.requests[0].filters,
            (std::vector<FileFilter>{{"VezAr List", "*.nml"}, {"Dave Ru List", "*.kil"}}));
  EXPECT_EQ(args.sFilter, "Dave Ru List\0*.kil"s);
  EXPECT_EQ(args.nFilter, 2);
}

TEST(mCommonDialog, AColonInADescriptionSplitsItAndShiftsThePairs) {
  sim::ScriptedFileChooser chooser;
  chooser.pick("/data/a.txt", 2);
  // Splitting on both characters gives "Text", " plain", "*.txt", "Wav" and "*.wav". Every pair
  // therefore shifts by one, and index 2 returns "*.txt\0Wav".
  OpenDlgArgs args{.sFilter = "Text: plain|*.txt|Wav|*.wav"};
  ASSERT_TRUE(OpenDlg(chooser, args));
  // "*.wav" is left without a pattern and so is no entry of the dialog.
  EXPECT_EQ(chooser.requests[0].filters,
            (std::vector<FileFilter>{{"Text", " plain"}, {"*.txt", "Wav"}}));
  EXPECT_EQ(args.sFilter, "*.txt\0Wav"s);
}

TEST(mCommonDialog, AFilterLeftOutIsAllFiles) {
  // Nothing is queued, so both dialogs return without a choice; only their requests are checked.
  // The expected all-files pattern keeps a leading space.
  sim::ScriptedFileChooser chooser;
  OpenDlgArgs open;
  OpenDlg(chooser, open);
  SaveDlgArgs save;
  SaveDlg(chooser, save);
  for (const FileChooserRequest& shown : chooser.requests) {
    EXPECT_EQ(shown.filters, (std::vector<FileFilter>{{"All (*.*)", " *.*"}}));
  }
}

TEST(mCommonDialog, CancelAndFailureEmptyTheOutputsAlike) {
  for (bool failure : {false, true}) {
    sim::ScriptedFileChooser chooser;
    // Each of these two lines queues one answer: the first for OpenDlg, the second for SaveDlg.
    failure ? chooser.fail() : chooser.cancel();
    failure ? chooser.fail() : chooser.cancel();

    OpenDlgArgs open{.sPath = "start.wav",
                     .sName = "start.wav",
                     .bReadOnly = true,
                     .sFilter = "Wav|*.wav",
                     .nFilter = 1,
                     .nFlags = 0x800};
    EXPECT_FALSE(OpenDlg(chooser, open));
    EXPECT_EQ(open.sPath, "");
    EXPECT_EQ(open.sName, "");
    EXPECT_EQ(open.sFilter, "");
    // The open dialog's nFilter becomes -1 while the save dialog's becomes 0. bReadOnly keeps its
    // input, and every other output is emptied.
    EXPECT_EQ(open.nFilter, -1);
    EXPECT_EQ(open.nFlags, 0);
    EXPECT_TRUE(open.bReadOnly);

    SaveDlgArgs save{.sPath = "x.kil", .sFilter = "Kil|*.kil", .nFilter = 1, .nFlags = 0x800};
    EXPECT_FALSE(SaveDlg(chooser, save));
    EXPECT_EQ(save.sPath, "");
    EXPECT_EQ(save.sName, "");
    EXPECT_EQ(save.sFilter, "");
    EXPECT_EQ(save.nFilter, 0);
    EXPECT_EQ(save.nFlags, 0);
  }
}

TEST(mCommonDialog, TheReadOnlyBoxOnlyEverTurnsTheArgumentOn) {
  struct Case {
    bool startTicked, endTicked, expected;
  };
  const Case cases[] = {
      {false, true, true},
      {true, false, true},  // unticking leaves the argument as it was
      {false, false, false},
  };
  for (const Case& c : cases) {
    sim::ScriptedFileChooser chooser;
    // The third argument is the box's state when the dialog closes. The box opens as bReadOnly.
    // OFN_READONLY in nFlags follows the closing state, but bReadOnly only ever moves from false
    // to true.
    chooser.pick("/data/list.kil", 0, c.endTicked);
    OpenDlgArgs args{.bReadOnly = c.startTicked};
    ASSERT_TRUE(OpenDlg(chooser, args));
    EXPECT_EQ(chooser.requests[0].readOnlyChecked, c.startTicked);
    EXPECT_EQ(args.bReadOnly, c.expected);
    EXPECT_EQ((args.nFlags & OFN_READONLY) != 0, c.endTicked);
  }
}

TEST(mCommonDialog, TheRecordCarriesTheInitialNameOwnerAndExtension) {
  sim::ScriptedFileChooser chooser;
  // Two answers, one for each SaveDlg call below.
  chooser.pick("/data/Sauvegarde.TXT");
  chooser.pick("/data/Sauvegarde.kil");
  SaveDlgArgs args{.sPath = "Sauvegarde", .sTitle = "Sauvegarde", .sExt = "kil", .hOwner = 42};
  ASSERT_TRUE(SaveDlg(chooser, args));
  const FileChooserRequest& shown = chooser.requests[0];
  EXPECT_EQ(shown.initialFile, "Sauvegarde");
  EXPECT_EQ(shown.owner, 42);
  EXPECT_EQ(shown.defaultExtension, "kil");
  // ".TXT" differs from the default "kil", so the extension-different bit is set. The second
  // answer's "kil" against "KIL" leaves it clear, so the comparison ignores letter case.
  EXPECT_NE(args.nFlags & OFN_EXTENSIONDIFFERENT, 0);

  args.sExt = "KIL";
  ASSERT_TRUE(SaveDlg(chooser, args));
  EXPECT_EQ(args.nFlags & OFN_EXTENSIONDIFFERENT, 0);
}

TEST(mCommonDialog, SeveralFilesComeBackAsTheirFolderAndNames) {
  sim::ScriptedFileChooser chooser;
  // Four answers, consumed in order by the four OpenDlg calls.
  chooser.pickMany({"/data/a.kil", "/data/b.kil"});
  chooser.pickMany({"/data/a.kil", "/data/b.kil"});
  chooser.pickMany({"/data/a.kil", "/data/b.kil"});
  chooser.pickMany({"/data/a.kil", "/other/b.kil"});

  OpenDlgArgs explorer{.bMulti = true, .nFlags = static_cast<std::int32_t>(OFN_EXPLORER)};
  ASSERT_TRUE(OpenDlg(chooser, explorer));
  EXPECT_EQ(explorer.sPath, "/data");  // the names follow after NULs

  OpenDlgArgs oldStyle{.bMulti = true};
  ASSERT_TRUE(OpenDlg(chooser, oldStyle));
  // Without OFN_EXPLORER, the folder and the names come back separated by spaces.
  EXPECT_EQ(oldStyle.sPath, "/data a.kil b.kil");

  OpenDlgArgs single;  // several files where only one may be chosen
  // Several files when bMulti is off, or files from two folders, make OpenDlg fail.
  EXPECT_FALSE(OpenDlg(chooser, single));
  OpenDlgArgs twoFolders{.bMulti = true};
  EXPECT_FALSE(OpenDlg(chooser, twoFolders));
}

TEST(mCommonDialog, APathLongerThanTheRecordsBufferComesBackWhole) {
  // Over 300 characters, more than the 260-character buffer the raw record uses below.
  const std::string deep = "/data/" + std::string(300, 'd') + "/Dadure.kil";
  sim::ScriptedFileChooser chooser;
  chooser.pick(deep);
  OpenDlgArgs args;
  ASSERT_TRUE(OpenDlg(chooser, args));
  EXPECT_EQ(args.sPath, deep);
  EXPECT_EQ(args.sName, "Dadure.kil");
}

TEST(mCommonDialog, TheRecordIsTheDialogsFixedForm) {
  sim::ScriptedFileChooser chooser;
  OPENFILENAME record;
  record.lpstrFilter = convertFilter("Wav|*.wav");
  record.nFilterIndex = 1;
  // "old.wav" plus 253 NULs fills the 260-character buffer, and the request's initialFile comes
  // back with the padding trimmed.
  record.lpstrFile = "old.wav"s + std::string(253, '\0');
  record.nMaxFile = kDialogBufferSize;
  EXPECT_EQ(record.lStructSize, 76u);
  EXPECT_EQ(GetOpenFileName(chooser, record), 0);  // nothing scripted: the user cancels
  EXPECT_EQ(record.lpstrFile.size(), 260u);        // and the record is untouched
  EXPECT_EQ(chooser.requests[0].initialFile, "old.wav");

  chooser.pick("/a/new.wav");
  ASSERT_EQ(GetOpenFileName(chooser, record), 1);
  // The 10-character path is padded with 250 NULs, so the buffer keeps its fixed length of 260.
  EXPECT_EQ(record.lpstrFile, "/a/new.wav"s + std::string(250, '\0'));
}

}  // namespace
}  // namespace vantorix
