/*
 * Tests of loading and saving the kill and spare lists. The first tests use real files in a
 * temporary folder; the later ones use an in-memory file set whose reads, writes and free space
 * can be made to fail. LoadLists fills each list box and its lookup from the file its vars path
 * names. SaveLists, SaveKillList and SaveDontList write the entries back, ending each with CR LF.
 * The tests require three things. A list not read whole, because of the size bound, a failed read
 * or a stop request, gets its later save refused. A failed save leaves the old file untouched and
 * is reported on standard error. No entry is ever split into two lines.
 */
#include "mainwindow/ListFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mainwindow/Quellar.h"
#include "platform/posix/PosixFileSystem.h"
#include "storage/DefaultFolders.h"
#include "storage/ListFile.h"
#include "tests/engine/EngineFixture.h"

namespace vantorix::test {
namespace {

namespace fs = std::filesystem;

// The lists on real files in a fresh temporary folder.
class ListFilesOnDisk : public EngineFixture {
 protected:
  // mkdtemp replaces the X's in the pattern in place, and both list paths are built under the
  // folder it made.
  ListFilesOnDisk() {
    char pattern[] = "/tmp/vantorix-lists-XXXXXX";
    folder = mkdtemp(pattern);
    disk.vars.sKillFile = folder + "/Dadure.kil";
    disk.vars.sDontFile = folder + "/VezAr.nml";
  }
  // Removes the folder and everything written into it, so nothing is left behind between tests.
  ~ListFilesOnDisk() override { fs::remove_all(folder); }

  // Binary streams, so the test bytes are written and read back exactly as given.
  static void put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
  }

  std::string folder;
  posix::PosixFileSystem realFiles;
  // A second instance that shares the fixture's services except the file system, which here is the
  // real disk. The tests in this class act on disk, not on app.
  Quellar disk{Services{desktop, sound, toolkit, realFiles, settings, info, chooser}};
};

TEST_F(ListFilesOnDisk, RoundTripsByteForByte) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> entries;
    std::string saved;  // the bytes written back
  };
  // Each case loads the same bytes into both lists. Every saved entry ends with CR LF, whatever
  // ends the input used, and bytes that are not UTF-8 are saved as UTF-8. A NUL stays inside its
  // entry, and an input with no final line end still keeps its last entry.
  const Case cases[] = {
      {"CR LF",
       "468-60 X\r\n468-60 Y\r\nsansblanc\r\n",
       {"468-60 X", "468-60 Y", "sansblanc"},
       "468-60 X\r\n468-60 Y\r\nsansblanc\r\n"},
      {"LF", "a\nb\n", {"a", "b"}, "a\r\nb\r\n"},
      {"CR", "a\rb\r", {"a", "b"}, "a\r\nb\r\n"},
      {"mixed ends", "a\r\nb\nc\rd", {"a", "b", "c", "d"}, "a\r\nb\r\nc\r\nd\r\n"},
      {"blanks at both ends", "  a b  \r\n", {"  a b  "}, "  a b  \r\n"},
      {"empty lines", "a\r\n\r\n\r\nb\r\n", {"a", "", "", "b"}, "a\r\n\r\n\r\nb\r\n"},
      {"only an empty line", "\r\n", {""}, "\r\n"},
      {"no final line end", "a\r\nb", {"a", "b"}, "a\r\nb\r\n"},
      {"zero bytes", "", {}, ""},
      {"Windows-1252 accents",
       "300-200 Fen\xeatre \x80\r\n",
       {"300-200 Fenêtre €"},
       "300-200 Fen\xc3\xaatre \xe2\x82\xac\r\n"},
      {"UTF-8 kept", "Été\r\n", {"Été"}, "Été\r\n"},
      {"binary bytes",
       std::string("a\0b\xff\r\n", 6),
       {std::string("a\0bÿ", 5)},
       std::string("a\0bÿ\r\n", 7)},
      {"a huge line",
       std::string(1 << 20, 'x') + "\r\n",
       {std::string(1 << 20, 'x')},
       std::string(1 << 20, 'x') + "\r\n"},
  };
  for (const auto& c : cases) {
    put(disk.vars.sKillFile, c.bytes);
    put(disk.vars.sDontFile, c.bytes);
    // Both views are emptied first, so each case's check sees only that case's entries.
    disk.main.lstKill.clear();
    disk.main.lstDont.clear();
    LoadLists(disk);
    EXPECT_EQ(disk.main.lstKill.items(), c.entries) << c.what;
    EXPECT_EQ(disk.main.lstDont.items(), c.entries) << c.what;
    // The kill file is removed before the save, so the comparison sees a file written anew and not
    // the bytes put there.
    fs::remove(disk.vars.sKillFile);
    SaveLists(disk);
    EXPECT_EQ(get(disk.vars.sKillFile), c.saved) << c.what;
    EXPECT_EQ(get(disk.vars.sDontFile), c.saved) << c.what;
  }
}

TEST_F(ListFilesOnDisk, LookupsTakeKeysOnceAndSkipKeylessLines) {
  put(disk.vars.sKillFile, "468-60 X\r\n468-60 Y\r\nsansblanc\r\n 12 lead blank\r\n");
  put(disk.vars.sDontFile, "Amie\r\nAMIE\r\n");
  LoadLists(disk);
  // Of the four kill lines only "468-60" gives a key: the repeat adds nothing, "sansblanc" has no
  // blank, and the line that starts with a blank is skipped too.
  EXPECT_EQ(disk.vars.colKill.Count(), 1u);
  EXPECT_TRUE(disk.vars.colKill.Item("468-60").has_value());
  EXPECT_EQ(disk.main.lstDont.listCount(), 2);
  // "Amie" and "AMIE" stay two entries in the view but make one key. That key is found as "amie"
  // and holds the value "no".
  EXPECT_EQ(disk.vars.colDont.Count(), 1u);
  EXPECT_EQ(disk.vars.colDont.Item("amie"), "no");
}

TEST_F(ListFilesOnDisk, MissingFilesAndFoldersInPlaceOfFilesLeaveTheListsAlone) {
  disk.main.lstKill.addItem("kept");
  // With a folder at the spare path, the load finds no list, and the save must leave the folder in
  // place.
  disk.vars.sDontFile = folder;  // a folder where a file should be
  LoadLists(disk);
  EXPECT_EQ(disk.main.lstKill.items(), std::vector<std::string>{"kept"});
  EXPECT_TRUE(disk.main.lstDont.items().empty());
  SaveLists(disk);
  EXPECT_EQ(get(disk.vars.sKillFile), "kept\r\n") << "the other list is still saved";
  // The folder at the spare path still stands after the save.
  EXPECT_TRUE(fs::is_directory(folder));
}

// A pipe where a list should be: opened plainly, the load would wait for a
// writer for ever; replaced at the save, whatever feeds it would be cut off.
TEST_F(ListFilesOnDisk, AFifoInPlaceOfAListNeitherHangsTheLoadNorIsReplaced) {
  // The pipe takes the kill file's place before any load. Nothing ever writes to it, so a plain
  // blocking open for reading would not return.
  ASSERT_EQ(::mkfifo(disk.vars.sKillFile.c_str(), 0600), 0);
  testing::internal::CaptureStderr();
  LoadLists(disk);
  EXPECT_TRUE(disk.main.lstKill.items().empty());
  disk.main.lstKill.addItem("300-200 Offre");
  SaveLists(disk);
  const std::string said = testing::internal::GetCapturedStderr();
  // The save reports the kill list it could not write and leaves the pipe in place rather than
  // putting a regular file there.
  EXPECT_NE(said.find("could not save the kill list to " + disk.vars.sKillFile), std::string::npos)
      << said;
  EXPECT_TRUE(fs::is_fifo(disk.vars.sKillFile));
}

TEST_F(ListFilesOnDisk, AHundredMegabyteListLoadsWholeAndSavesBackByteForByte) {
  // 1000 x's plus CR LF make a 1002-byte line; 100,000 of them give 100,200,000 bytes.
  std::string line(1000, 'x');
  line += "\r\n";
  std::string bytes;
  bytes.reserve(100 * line.size() * 1000);
  for (int i = 0; i < 100 * 1000; ++i) bytes += line;
  put(disk.vars.sKillFile, bytes);
  LoadLists(disk);
  EXPECT_EQ(disk.main.lstKill.listCount(), 100 * 1000);
  disk.main.lstKill.addItem("300-200 Offre");
  SaveLists(disk);
  // The added entry follows all 100,000 loaded lines, and each of those is written back unchanged.
  EXPECT_EQ(get(disk.vars.sKillFile), bytes + "300-200 Offre\r\n");
}

// Regression: a list of 3 GB was read up to the general 512 MiB bound, and
// held 560 to 670 MB of memory.
TEST_F(ListFilesOnDisk, AListLongerThanItsBoundIsReadInPartAndNeverWrittenOver) {
  // Reads like the real thing, counting the bytes.
  struct CountingReads final : posix::PosixFileSystem {
    std::size_t bytes = 0;
    // Adds only positive results to the count, so errors and end of file leave it unchanged.
    ssize_t readChunk(int fd, char* buffer, std::size_t size) override {
      const ssize_t got = PosixFileSystem::readChunk(fd, buffer, size);
      if (got > 0) bytes += static_cast<std::size_t>(got);
      return got;
    }
  };
  put(disk.vars.sKillFile, "300-200 Offre\r\n468-60 Pub\r\n");
  // Extends the file to 3 << 30 = 3,221,225,472 bytes; the part after the two real lines reads as
  // zero bytes.
  ASSERT_EQ(::truncate(disk.vars.sKillFile.c_str(), off_t{3} << 30), 0);
  CountingReads counting;
  const ListFileRead read = readListFile(counting, disk.vars.sKillFile);
  // The read is marked Partial, not failed, and keeps the two lines that came before the padding.
  EXPECT_EQ(read.status, ListFileRead::Status::Partial);
  EXPECT_EQ(read.lines, (std::vector<std::string>{"300-200 Offre", "468-60 Pub"}));
  // At most one byte past the bound is read, which is enough to tell that the file is longer. The
  // bound itself is at most 128 << 20 = 134,217,728 bytes.
  EXPECT_LE(counting.bytes, kMaxListFileBytes + 1);
  EXPECT_LE(kMaxListFileBytes, std::size_t{128} << 20);

  testing::internal::CaptureStderr();
  LoadLists(disk);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(disk.main.lstKill.listCount(), 2);
  EXPECT_NE(said.find("could not be read whole"), std::string::npos) << said;
  // The list loaded in part is Refused at the save, and the file keeps its full size.
  EXPECT_EQ(SaveKillList(disk), ListSave::Refused);
  EXPECT_EQ(fs::file_size(disk.vars.sKillFile), std::uintmax_t{3} << 30);
}

// Failures a disk can produce, in memory.
class ListFilesInMemory : public EngineFixture {};

TEST_F(ListFilesInMemory, AFileThatCannotBeWrittenKeepsItsOldVersionWhole) {
  files.addFile("/lists/Dadure.kil", "old\r\n");
  files.addFile("/lists/VezAr.nml", "old too\r\n");
  app.vars.sKillFile = "/lists/Dadure.kil";
  app.vars.sDontFile = "/lists/VezAr.nml";
  app.main.lstKill.addItem("new");
  app.main.lstDont.addItem("new too");
  // Only writes to the kill file fail, so the kill file stays old while the spare file is written.
  files.failWritesTo("/lists/Dadure.kil");
  SaveLists(app);
  EXPECT_EQ(files.file("/lists/Dadure.kil"), "old\r\n");
  EXPECT_EQ(files.file("/lists/VezAr.nml"), "new too\r\n");

  // With three bytes free, "new too\r\nmore\r\n" (15 bytes) cannot fit, and the spare file keeps
  // its last good contents.
  files.setFreeSpace(3);  // a full disk
  app.main.lstDont.addItem("more");
  SaveLists(app);
  EXPECT_EQ(files.file("/lists/VezAr.nml"), "new too\r\n");
}

// Each way a save can fail keeps the old file whole and is said.
TEST_F(ListFilesInMemory, AFailedSaveLeavesTheOldFileAndIsSaidOnStandardError) {
  struct Case {
    const char* what;
    std::string path;
    void (*breakDisk)(sim::MemoryFileSystem&);
  };
  // Each case breaks a fresh disk. The missing-folder case adds nothing, because "/gone" never
  // exists, so its path cannot be written.
  const Case cases[] = {
      {"full disk", "/lists/Dadure.kil", [](sim::MemoryFileSystem& f) { f.setFreeSpace(0); }},
      {"read-only folder", "/lists/Dadure.kil",
       [](sim::MemoryFileSystem& f) { f.makeReadOnlyFolder("/lists"); }},
      {"missing folder", "/gone/Dadure.kil", [](sim::MemoryFileSystem&) {}},
  };
  for (const Case& c : cases) {
    // A new disk for each case, so one case's breakage does not carry into the next.
    sim::MemoryFileSystem disk;
    disk.addFile("/lists/Dadure.kil", "old\r\n");
    c.breakDisk(disk);
    // Built on the broken disk for each case; the fixture's other services are shared.
    Quellar broken{Services{desktop, sound, toolkit, disk, settings, info, chooser}};
    broken.vars.sKillFile = c.path;
    broken.main.lstKill.addItem("new");
    testing::internal::CaptureStderr();
    // SaveKillList is called on its own, so the stderr check sees only the kill list's message.
    EXPECT_EQ(SaveKillList(broken), ListSave::Failed) << c.what;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("could not save the kill list to " + c.path), std::string::npos)
        << c.what << ": " << said;
    EXPECT_EQ(disk.file("/lists/Dadure.kil"), "old\r\n") << c.what;
  }
}

TEST_F(ListFilesInMemory, AReadFailingPartWayKeepsTheLinesReadSoFar) {
  files.addFile("/lists/VezAr.nml", "Une\r\nDeux\r\nTrois\r\n");
  // Nine bytes cover "Une\r\n" (5) and "Deux" (4). The read fails before the second line's end, so
  // only "Une" is kept.
  files.failReadAfter("/lists/VezAr.nml", 9);  // inside "Deux"
  app.vars.sDontFile = "/lists/VezAr.nml";
  LoadLists(app);
  EXPECT_EQ(app.main.lstDont.items(), std::vector<std::string>{"Une"});
  files.addFile("/lists/Dadure.kil", "300-200 a\r\n");
  // A read that fails from the first byte leaves the kill view empty.
  files.failReadsOf("/lists/Dadure.kil");
  app.vars.sKillFile = "/lists/Dadure.kil";
  LoadLists(app);
  EXPECT_TRUE(app.main.lstKill.items().empty());
}

TEST_F(ListFilesInMemory, AListThatDidNotLoadWholeIsNeverWrittenOver) {
  const std::string partly = "Une\r\nDeux\r\nTrois\r\n";
  files.addFile("/lists/VezAr.nml", partly);
  files.failReadAfter("/lists/VezAr.nml", 9);
  files.addFile("/lists/Dadure.kil", "300-200 a\r\n");
  files.failReadsOf("/lists/Dadure.kil");
  app.vars.sDontFile = "/lists/VezAr.nml";
  app.vars.sKillFile = "/lists/Dadure.kil";
  testing::internal::CaptureStderr();
  LoadLists(app);
  const std::string said = testing::internal::GetCapturedStderr();
  // Each list that was not read whole is named once on standard error, at load time.
  EXPECT_NE(said.find("spare list /lists/VezAr.nml could not be read whole"), std::string::npos);
  EXPECT_NE(said.find("kill list /lists/Dadure.kil could not be read whole"), std::string::npos);

  // The program keeps working with what was read, and learns on.
  app.main.lstDont.addItem("Quatre");
  app.main.lstKill.addItem("468-60 b");
  testing::internal::CaptureStderr();
  // Both saves are Refused without any new message, and both files keep their old bytes.
  EXPECT_EQ(SaveDontList(app), ListSave::Refused);
  EXPECT_EQ(SaveKillList(app), ListSave::Refused);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "said once, at the load";
  EXPECT_EQ(files.file("/lists/VezAr.nml"), partly);
  EXPECT_EQ(files.file("/lists/Dadure.kil"), "300-200 a\r\n");

  // Another path for the list is a file of its own: written.
  app.vars.sDontFile = "/lists/Nouvelle.nml";
  EXPECT_EQ(SaveDontList(app), ListSave::Saved);
  // The written lines are what loaded before the failure ("Une") plus the entry added afterwards
  // ("Quatre").
  EXPECT_EQ(files.file("/lists/Nouvelle.nml"), "Une\r\nQuatre\r\n");
}

// A stop request arriving in the middle of a long list is answered without
// waiting for the rest; what was not shown is not written over.
TEST_F(ListFilesInMemory, AStopRequestWhileAListIsReadEndsItsLoadAndKeepsTheFileWhole) {
  files.addFile("/lists/Dadure.kil", "300-200 a\r\n");
  files.addFile("/lists/VezAr.nml", "Une\r\n");
  app.vars.sKillFile = "/lists/Dadure.kil";
  app.vars.sDontFile = "/lists/VezAr.nml";
  // Answers yes at the very first call, so the kill list's load stops while its file is read and
  // the spare list is never filled.
  toolkit.askedToQuit = [] { return true; };
  testing::internal::CaptureStderr();
  LoadLists(app);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(app.main.lstKill.listCount(), 0);
  EXPECT_EQ(app.main.lstDont.listCount(), 0);
  EXPECT_NE(said.find("loading the kill list stopped while it was read"), std::string::npos)
      << said;
  // Neither list showed anything of its file, so both saves are refused.
  EXPECT_EQ(SaveKillList(app), ListSave::Refused);
  EXPECT_EQ(SaveDontList(app), ListSave::Refused);
}

// Making the entries of a long list takes a while too (a minute and more for a
// million under a sanitizer on a loaded machine): a stop request that came
// once the file was read used to wait for all of them.
TEST_F(ListFilesInMemory, AStopRequestWhileALongListsLinesAreMadeEndsItsLoad) {
  std::string lines;
  // 100,000 lines of the form "300-N a", so making the entries takes long enough for a request to
  // arrive during it.
  for (int i = 0; i < 100000; ++i) lines += "300-" + std::to_string(i) + " a\r\n";
  files.addFile("/lists/Dadure.kil", lines);
  app.vars.sKillFile = "/lists/Dadure.kil";
  int looks = 0;
  // The answer turns to yes at the second call. A listCount of 0 below shows that the load ended
  // before any entry was added.
  toolkit.askedToQuit = [&looks] { return ++looks > 1; };  // once the bytes are in
  testing::internal::CaptureStderr();
  LoadKillList(app);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(app.main.lstKill.listCount(), 0);
  EXPECT_NE(said.find("loading the kill list stopped while it was read"), std::string::npos)
      << said;
  EXPECT_EQ(SaveKillList(app), ListSave::Refused);
}

TEST_F(ListFilesInMemory, AStopRequestCutsALongLoadShortAndKeepsTheFileWhole) {
  std::string lines;
  for (int i = 0; i < 5000; ++i) lines += "300-" + std::to_string(i) + " a\r\n";
  files.addFile("/lists/Dadure.kil", lines);
  files.addFile("/lists/VezAr.nml", "Une\r\n");
  app.vars.sKillFile = "/lists/Dadure.kil";
  app.vars.sDontFile = "/lists/VezAr.nml";
  // The request comes once the first lines are on screen.
  toolkit.askedToQuit = [this] { return app.main.lstKill.listCount() > 0; };
  testing::internal::CaptureStderr();
  LoadLists(app);
  const std::string said = testing::internal::GetCapturedStderr();

  // The stop came after some entries were shown; shown is how many reached the view before the
  // load ended.
  const int shown = app.main.lstKill.listCount();
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 5000);
  EXPECT_EQ(app.vars.colKill.Count(), static_cast<std::size_t>(shown))
      << "the lookup holds what the view shows";
  EXPECT_EQ(app.main.lstDont.listCount(), 0) << "the next list waits no more";
  // The message gives the count shown and the file's total; for example, "stopped after 1 of its
  // 5000 lines" if a single entry had been added.
  EXPECT_NE(said.find("loading the kill list stopped after " + std::to_string(shown) +
                      " of its 5000 lines"),
            std::string::npos)
      << said;
  // Stopped loads refuse both saves even though the files themselves are fine, and both files stay
  // byte for byte.
  EXPECT_EQ(SaveKillList(app), ListSave::Refused);
  EXPECT_EQ(SaveDontList(app), ListSave::Refused);
  EXPECT_EQ(files.file("/lists/Dadure.kil"), lines);
  EXPECT_EQ(files.file("/lists/VezAr.nml"), "Une\r\n");

  // Without a stop request the same lists load whole and are written again.
  toolkit.askedToQuit = nullptr;
  // A new instance on the same files, so the refusals recorded by app do not apply to it.
  Quellar again{Services{desktop, sound, toolkit, files, settings, info, chooser}};
  again.vars.sKillFile = app.vars.sKillFile;
  again.vars.sDontFile = app.vars.sDontFile;
  LoadLists(again);
  EXPECT_EQ(again.main.lstKill.listCount(), 5000);
  EXPECT_EQ(SaveKillList(again), ListSave::Saved);
  EXPECT_EQ(SaveDontList(again), ListSave::Saved);
}

TEST_F(ListFilesInMemory, ARelativePathIsTakenFromTheListsFolder) {
  // The lists' folder, worked out from info and files; the relative kill path is resolved under it
  // for both the load and the save.
  const std::string lists = defaultFilesFolder(info, files);
  files.addFile(lists + "/listes/Dadure.kil", "300-200 a\r\n");
  app.vars.sKillFile = "listes/Dadure.kil";
  LoadKillList(app);
  EXPECT_EQ(app.main.lstKill.items(), std::vector<std::string>{"300-200 a"});
  app.main.lstKill.addItem("468-60 b");
  EXPECT_EQ(SaveKillList(app), ListSave::Saved);
  EXPECT_EQ(files.file(lists + "/listes/Dadure.kil"), "300-200 a\r\n468-60 b\r\n");
  EXPECT_EQ(app.vars.sKillFile, "listes/Dadure.kil") << "the setting is kept as the user wrote it";
}

// The reader takes a byte-order mark off a file's start; an entry starting
// with U+FEFF used to lose it at each save and load.
TEST_F(ListFilesInMemory, AFirstEntryStartingWithAByteOrderMarkKeepsIt) {
  files.addFolder("/lists");
  // After a save and a load, both entries must come back unchanged, including the mark bytes at
  // the start of the first.
  const std::vector<std::string> entries{"\xEF\xBB\xBFMarque", "Autre"};
  for (const std::string& entry : entries) app.main.lstDont.addItem(entry);
  app.vars.sDontFile = "/lists/VezAr.nml";
  ASSERT_EQ(SaveDontList(app), ListSave::Saved);
  app.main.lstDont.clear();
  LoadDontList(app);
  EXPECT_EQ(app.main.lstDont.items(), entries);

  // A file another program wrote with a mark loads without it.
  files.addFile("/lists/Autre.nml", "\xEF\xBB\xBFTitre\r\n");
  app.vars.sDontFile = "/lists/Autre.nml";
  app.main.lstDont.clear();
  LoadDontList(app);
  EXPECT_EQ(app.main.lstDont.items(), std::vector<std::string>{"Titre"});
}

// Any program sets its own window titles: a line end in one used to be
// written as two lines, and the second was obeyed at the next start.
TEST_F(ListFilesInMemory, ATitleWithLineEndsIsLearnedAsOneEntryAndNoEntryIsEverSplit) {
  files.addFolder("/lists");
  app.vars.sKillFile = "/lists/Dadure.kil";
  app.vars.sDontFile = "/lists/VezAr.nml";
  // The first title carries a second line shaped like a kill entry; the checks below show it stays
  // inside a single entry.
  const WindowHandle ad = browser("Ad\r\n1000-700 planted", 300, 200);
  const WindowHandle other = browser("Amie\nplanted", 310, 210);
  tick();
  ASSERT_NE(markerFor(ad), nullptr);
  // A right release on the second window's marker puts its title in the spare list, as the saved
  // spare file shows.
  markerFor(other)->mouseUpAt(MouseEvent{kRightButton, 0, 100, 500});
  tick(5);
  ASSERT_EQ(closeRequests(ad), 1);
  ASSERT_EQ(SaveKillList(app), ListSave::Saved);
  ASSERT_EQ(SaveDontList(app), ListSave::Saved);
  // The kill entry is the window's size followed by its title, with the CR and the LF each written
  // as a blank; the spare entry's lone LF becomes one blank.
  EXPECT_EQ(files.file("/lists/Dadure.kil"), "300-200 Ad  1000-700 planted\r\n");
  EXPECT_EQ(files.file("/lists/VezAr.nml"), "Amie planted\r\n");

  app.main.lstKill.clear();
  app.vars.colKill = {};
  LoadKillList(app);
  EXPECT_EQ(app.main.lstKill.items(), std::vector<std::string>{"300-200 Ad  1000-700 planted"});
  // Read back, the line gives only the key "300-200", and "1000-700" never becomes a key of its
  // own.
  EXPECT_FALSE(app.vars.colKill.Item("1000-700").has_value());

  // However an entry with a line end got into a list, it is not written.
  app.main.lstKill.addItem("Pub\r\n640-480 planted");
  testing::internal::CaptureStderr();
  // A single entry holding a line end makes the whole save Failed, and the file keeps its earlier
  // one line.
  EXPECT_EQ(SaveKillList(app), ListSave::Failed);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(files.file("/lists/Dadure.kil"), "300-200 Ad  1000-700 planted\r\n");
}

TEST(ListLines, ManyEntriesAreNeitherCappedNorLost) {
  std::vector<std::string> entries(40000, "x");
  // 40,000 one-character entries, joined and then split again, must come back as exactly 40,000
  // entries.
  EXPECT_EQ(splitListLines(joinListLines(entries)).size(), 40000u);
}

}  // namespace
}  // namespace vantorix::test
