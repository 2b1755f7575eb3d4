/*
 * Specifies the INI store over an in-memory file system: each application name maps to one file
 * under the configuration folder, reads match sections and keys without regard to case and survive
 * any bytes, and writes rewrite the file keeping every other line. Writes are refused, touching
 * nothing, for names or values one line cannot hold, unreadable or partly read files, a folder in
 * the file's place, and an empty or relative configuration home. The fixture fixes the application
 * name.
 */
#include "storage/IniSettingsStore.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sim/MemoryFileSystem.h"

namespace vantorix {
namespace {

const std::string kConfig = "/home/user/.config";
// The path pathFor gives for Vantorix: a folder and a file named after the application.
const std::string kFile = "/home/user/.config/Vantorix/Vantorix.ini";

class IniSettingsStoreTest : public ::testing::Test {
 protected:
  std::string read(const std::string& section, const std::string& key,
                   const std::string& defaultValue = "") {
    return store.read("Vantorix", section, key, defaultValue);
  }
  bool write(const std::string& section, const std::string& key, const std::string& value) {
    return store.write("Vantorix", section, key, value);
  }

  sim::MemoryFileSystem files;
  IniSettingsStore store{files, kConfig};
};

TEST_F(IniSettingsStoreTest, FirstWriteCreatesTheFolderAndAPlainFile) {
  // Before any write, a read gives the default, or an empty string when none is passed.
  EXPECT_EQ(read("CONST", "INIT", "0"), "0");
  EXPECT_EQ(read("CONST", "WAIT"), "");

  ASSERT_TRUE(write("CONST", "WAIT", "5"));
  ASSERT_TRUE(write("FILES", "WAV", "/opt/vantorix/Shoot.wav"));
  ASSERT_TRUE(write("CONST", "HITS", "0"));

  EXPECT_EQ(store.pathFor("Vantorix"), kFile);
  // New keys go after the last key of their section; a new section follows a blank line.
  EXPECT_EQ(files.file(kFile), "[CONST]\nWAIT=5\nHITS=0\n\n[FILES]\nWAV=/opt/vantorix/Shoot.wav\n");
  EXPECT_EQ(read("CONST", "WAIT", "9"), "5");
  EXPECT_EQ(read("CONST", "HITS", "9"), "0");
  EXPECT_EQ(read("CONST", "WORK", "1"), "1");
  EXPECT_EQ(read("VALUE", "WAIT", "none"), "none");  // a key belongs to its section
}

TEST_F(IniSettingsStoreTest, SectionsAndKeysMatchWithoutRegardToCaseAndKeepTheirSpelling) {
  files.addFile(kFile, "[const]\nwait=7\n[Fichiers]\nÉté=chaud\n");
  EXPECT_EQ(read("CONST", "WAIT"), "7");
  // Case folding covers accented letters too: ÉTÉ finds Été.
  EXPECT_EQ(read("fichiers", "ÉTÉ"), "chaud");

  ASSERT_TRUE(write("CONST", "Wait", "8"));
  // The value changes in place, under the spelling already in the file.
  EXPECT_EQ(files.file(kFile), "[const]\nwait=8\n[Fichiers]\nÉté=chaud\n");
}

TEST_F(IniSettingsStoreTest, RewriteKeepsEverythingAPersonWrote) {
  files.addFile(kFile,
                "; my settings\n"
                "[CONST]\n"
                "WAIT = 5\n"
                "Colour=blue\n"
                "this line means nothing\n"
                "\n"
                "[Mine]\n"
                "note=keep me\n"
                "[VALUE]\n"
                "Hmin=50");
  // Blanks around = are dropped once the line is rewritten.
  ASSERT_TRUE(write("CONST", "WAIT", "9"));
  // A new key goes after the section's last non-blank line, even one that means nothing, and
  // before the blank line.
  ASSERT_TRUE(write("CONST", "HITS", "3"));
  // Hmin=50 had no line end; one is added before Hmax is appended.
  ASSERT_TRUE(write("VALUE", "Hmax", "400"));
  // FILES did not exist, so it is added at the end after one blank line.
  ASSERT_TRUE(write("FILES", "LNG", "/opt/vantorix/Francais.lng"));

  EXPECT_EQ(files.file(kFile),
            "; my settings\n"
            "[CONST]\n"
            "WAIT=9\n"
            "Colour=blue\n"
            "this line means nothing\n"
            "HITS=3\n"
            "\n"
            "[Mine]\n"
            "note=keep me\n"
            "[VALUE]\n"
            "Hmin=50\n"
            "Hmax=400\n"
            "\n"
            "[FILES]\n"
            "LNG=/opt/vantorix/Francais.lng\n");
}

TEST_F(IniSettingsStoreTest, ReadsTheFormsPeopleAndOtherEditorsWrite) {
  struct Case {
    const char* name;
    std::string file;
    std::string expected;
  };
  // Quotes around a value are removed and keep the blanks inside; outside quotes, blanks around
  // names and values are trimmed. Only the first match counts, even across a repeated section, and
  // a key before any section belongs to none.
  const Case cases[] = {
      {"CR LF line ends", "[CONST]\r\nWAIT=6\r\nHITS=1\r\n", "6"},
      {"last line without an end", "[CONST]\nHITS=1\nWAIT=6", "6"},
      {"CR CR LF from a doubled conversion", "[CONST]\r\r\nWAIT=6\r\r\n", "6"},
      {"last line ending in a bare CR", "[CONST]\r\nWAIT=6\r", "6"},
      {"byte-order mark", "\xEF\xBB\xBF[CONST]\nWAIT=6\n", "6"},
      {"blanks and tabs around", "  [ CONST ]  \n\t WAIT \t=\t 6 \t\n", "6"},
      {"quoted value keeps inner blanks", "[CONST]\nWAIT=\" 6 \"\n", " 6 "},
      {"equals sign inside the value", "[CONST]\nWAIT=a=b\n", "a=b"},
      {"empty value is a value", "[CONST]\nWAIT=\n", ""},
      {"first occurrence wins", "[CONST]\nWAIT=6\nWAIT=7\n", "6"},
      {"a repeated section is searched too", "[CONST]\nX=1\n[VALUE]\n[CONST]\nWAIT=6\n", "6"},
      {"comment is no key", "[CONST]\n;WAIT=1\n#WAIT=2\nWAIT=6\n", "6"},
      {"junk lines skipped", "garbage\n=7\n[broken\n[CONST]\nno equals\n\x01\xFF\xFE\nWAIT=6\n",
       "6"},
      {"key before any section ignored", "WAIT=1\n[CONST]\nWAIT=6\n", "6"},
      {"absent key", "[CONST]\nHITS=1\n", "default"},
      {"empty file", "", "default"},
  };
  // Each case replaces the whole file and reads WAIT in CONST with "default" as fallback.
  for (const Case& c : cases) {
    files.addFile(kFile, c.file);
    EXPECT_EQ(read("CONST", "WAIT", "default"), c.expected) << c.name;
  }
}

TEST_F(IniSettingsStoreTest, ValuesComeBackExactlyAsWritten) {
  const std::string values[] = {
      "",          "plain",      " leading and trailing ", "\"quoted\"", "\"",
      "a=b=c",     "[not]",      "; not a comment",        "Fenêtre €",  "tab\tinside",
      "caf\xe9 1", " \"both\" ",
  };
  // Outer blanks, quotes, a second =, brackets and a leading ; must all survive the line format
  // the writer uses.
  for (const std::string& value : values) {
    ASSERT_TRUE(write("FILES", "WAV", value)) << value;
    EXPECT_EQ(read("FILES", "WAV", "default"), value) << value;
  }
}

TEST_F(IniSettingsStoreTest, RefusesWhatOneLineCannotHoldAndChangesNothing) {
  files.addFile(kFile, "[CONST]\nWAIT=5\n");
  // A value holding a line end would become more lines; a lone CR counts too.
  EXPECT_FALSE(write("CONST", "WAIT", "5\n[CONST]\nHITS=99"));
  EXPECT_FALSE(write("CONST", "WAIT", "5\r"));
  // Keys with = or a leading blank, empty keys, keys holding a NUL, and sections that are empty or
  // hold ] are refused.
  EXPECT_FALSE(write("CONST", "WA=IT", "1"));
  EXPECT_FALSE(write("CONST", " WAIT", "1"));
  EXPECT_FALSE(write("CONST", "", "1"));
  EXPECT_FALSE(write("CO]NST", "WAIT", "1"));
  EXPECT_FALSE(write("", "WAIT", "1"));
  EXPECT_FALSE(write("CONST", std::string("WA\0IT", 5), "1"));
  // An application name that leaves the configuration folder, or is empty, is refused.
  EXPECT_FALSE(store.write("../Other", "CONST", "WAIT", "1"));
  EXPECT_FALSE(store.write("", "CONST", "WAIT", "1"));
  EXPECT_EQ(files.file(kFile), "[CONST]\nWAIT=5\n");
  // A write count of zero shows no refused call touched the file system.
  EXPECT_EQ(files.writeCount(), 0);
}

TEST_F(IniSettingsStoreTest, WritingTheStoredValueLeavesTheFileAlone) {
  files.addFile(kFile, "[CONST]\r\nWAIT=5\r\n");
  // An equal value, even with names in other case, returns true without writing, so the CR LF file
  // stays as it is.
  ASSERT_TRUE(write("const", "wait", "5"));
  EXPECT_EQ(files.writeCount(), 0);
  EXPECT_EQ(files.file(kFile), "[CONST]\r\nWAIT=5\r\n");
}

TEST_F(IniSettingsStoreTest, AnyBytesInTheFileNeverCrashAndSurviveARewrite) {
  std::string noise;
  // A fixed seed gives the same noise on every run.
  unsigned state = 12345;
  for (int i = 0; i < 64 * 1024; ++i) {
    state = state * 1103515245u + 12345u;
    noise.push_back(static_cast<char>(state >> 16));
  }
  // An 8 MiB line with no = and no line end.
  const std::string hugeLine(8 * 1024 * 1024, 'x');
  const std::string contents[] = {
      noise,
      hugeLine,
      hugeLine + "=" + hugeLine + "\n[CONST]\nWAIT=4\n",
      std::string("[CONST]\nWAIT=4\0\0\n", 17),
      "\xC3\x28[\xFF]\n\xE2\x82=\xF0\x9F\n[CONST]\nWAIT=4\n",
      std::string(100000, '['),
      std::string(100000, '\n'),
  };
  for (const std::string& content : contents) {
    files.addFile(kFile, content);
    const std::string wait = read("CONST", "WAIT", "d");
    // WAIT is absent, 4, or 4 followed by the two NUL bytes kept in the value.
    EXPECT_TRUE(wait == "d" || wait == "4" || wait == std::string("4\0\0", 3));
    ASSERT_TRUE(write("FILES", "LNG", "/x.lng"));
    EXPECT_EQ(read("FILES", "LNG"), "/x.lng");
    // Rewriting another key must not change what WAIT reads.
    EXPECT_EQ(read("CONST", "WAIT", "d"), wait);
  }
  // The noise itself is still in the rewritten file, line by line.
  files.addFile(kFile, "[CONST]\nWAIT=4\n" + hugeLine + "\n");
  ASSERT_TRUE(write("CONST", "HITS", "1"));
  EXPECT_NE(files.file(kFile)->find(hugeLine + "\n"), std::string::npos);
}

TEST_F(IniSettingsStoreTest, AFolderWhereTheFileShouldBeGivesDefaultsAndRefusesWrites) {
  files.addFolder(kFile);
  EXPECT_EQ(read("CONST", "HITS", "0"), "0");
  EXPECT_FALSE(write("CONST", "HITS", "1"));
  // Reads fall back to defaults, writes fail, and the folder is not replaced.
  EXPECT_TRUE(files.folderExists(kFile));
}

TEST_F(IniSettingsStoreTest, AFileThatCannotBeReadWholeIsNeverRewritten) {
  const std::string content = "[CONST]\nWAIT=5\nHITS=12345\nWORK=1\n";
  files.addFile(kFile, content);

  // Reads fail after "HITS=12", so the file seems to end mid-value.
  files.failReadAfter(kFile, content.find("HITS=12") + 7);
  EXPECT_EQ(read("CONST", "WAIT"), "5");
  EXPECT_EQ(read("CONST", "HITS", "0"), "0");  // cut short: the default, not "12"
  EXPECT_EQ(read("CONST", "WORK", "d"), "d");
  // A partly read file is never written back, since its lost tail would be erased.
  EXPECT_FALSE(write("CONST", "WORK", "0"));

  // Every read now fails, so even WAIT gives its default.
  files.failReadsOf(kFile);
  EXPECT_EQ(read("CONST", "WAIT", "d"), "d");
  EXPECT_FALSE(write("CONST", "WORK", "0"));

  EXPECT_EQ(files.file(kFile), content);
}

TEST_F(IniSettingsStoreTest, AFailedWriteLeavesTheOldFileWhole) {
  const std::string content = "[CONST]\nWAIT=5\n";
  files.addFile(kFile, content);

  // Adding HITS=1 needs more than the old file's size, so the write fails.
  files.setFreeSpace(content.size());  // the new file needs a little more
  EXPECT_FALSE(write("CONST", "HITS", "1"));
  EXPECT_EQ(files.file(kFile), content);

  files.setFreeSpace(std::nullopt);
  // Unlimited space again, but writes to the file itself fail.
  files.failWritesTo(kFile);
  EXPECT_FALSE(write("CONST", "HITS", "1"));
  EXPECT_EQ(files.file(kFile), content);
  // Nothing from the failed write is kept for later reads.
  EXPECT_EQ(read("CONST", "HITS", "0"), "0");
}

TEST_F(IniSettingsStoreTest, AConfigurationFolderThatCannotBeMadeRefusesWrites) {
  // A file where the configuration folder should be means the Vantorix folder cannot be made.
  files.addFile("/home/user/.config", "a file, not a folder");
  EXPECT_FALSE(write("CONST", "HITS", "1"));
  EXPECT_EQ(read("CONST", "HITS", "0"), "0");
}

TEST(IniSettingsStoreWithoutHome, HoldsNothingAndTakesNothing) {
  sim::MemoryFileSystem files;
  // An empty or relative home gives no path, refuses writes and reads defaults, without a single
  // write.
  for (const std::string& configHome : {std::string(), std::string("relative/.config")}) {
    IniSettingsStore store(files, configHome);
    EXPECT_EQ(store.pathFor("Vantorix"), "");
    EXPECT_FALSE(store.write("Vantorix", "CONST", "HITS", "1"));
    EXPECT_EQ(store.read("Vantorix", "CONST", "HITS", "0"), "0");
  }
  EXPECT_EQ(files.writeCount(), 0);
}

}  // namespace
}  // namespace vantorix
