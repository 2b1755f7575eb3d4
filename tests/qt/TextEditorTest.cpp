/*
 * Checks how a language file is opened for editing: editorCommand splits a $VISUAL string into
 * argv words with shell-like quoting, shell operators left as plain words, and appends the file
 * last; absoluteFilePath anchors names to the current folder; openInTextEditor tries the user's
 * command, then the desktop's opener, then an editor found on the path, through an EditorLauncher
 * of three callbacks. Fakes record what each callback received, and one test starts a real script
 * to see the argv an editor gets.
 */
#include "platform/qt/TextEditor.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/qt/QtToolkit.h"

namespace vantorix::qt {
namespace {

using Argv = std::vector<std::string>;

TEST(TextEditor, TheCommandLineIsSplitIntoWordsAndTheFileComesLast) {
  const std::string file = "/opt/mon dossier/l'un.lng";
  EXPECT_EQ(editorCommand("gedit", file), (Argv{"gedit", file}));
  EXPECT_EQ(editorCommand("/usr/bin/kate", file), (Argv{"/usr/bin/kate", file}));
  // Leading, trailing and repeated blanks only separate words.
  EXPECT_EQ(editorCommand("  code --wait ", file), (Argv{"code", "--wait", file}));
  // Single quotes keep everything literal; double quotes and a backslash keep blanks inside one
  // word.
  EXPECT_EQ(editorCommand("'/opt/my editor/run' \"a b\" c\\ d", file),
            (Argv{"/opt/my editor/run", "a b", "c d", file}));
  // Inside double quotes a backslash escapes a quote but stays as written before z, giving x"y\z.
  EXPECT_EQ(editorCommand("ed \"x\\\"y\\z\"", file), (Argv{"ed", "x\"y\\z", file}));
  // An empty argv means there is nothing to run.
  EXPECT_TRUE(editorCommand("", file).empty());
  EXPECT_TRUE(editorCommand(" \t", file).empty());
  // An unclosed quote of either kind gives nothing to run.
  EXPECT_TRUE(editorCommand("'gedit", file).empty());
  EXPECT_TRUE(editorCommand("gedit \"--new", file).empty());
  // An empty quoted word as the program name also gives nothing.
  EXPECT_TRUE(editorCommand("'' x", file).empty());
}

// Regression: a $VISUAL ending in "&", ";" or "|" ran through a shell that
// started the editor without the file and then tried to run the file.
TEST(TextEditor, ShellSyntaxInTheCommandLineRunsNothing) {
  const std::string file = "/opt/v/Francais.lng";
  // A trailing & is dropped so the file stays last; quoted, it is an ordinary argument.
  EXPECT_EQ(editorCommand("gedit &", file), (Argv{"gedit", file}));
  EXPECT_EQ(editorCommand("gedit '&'", file), (Argv{"gedit", "&", file}));
  EXPECT_EQ(editorCommand("gedit ;", file), (Argv{"gedit", ";", file}));
  EXPECT_EQ(editorCommand("gedit |", file), (Argv{"gedit", "|", file}));
  // Words split on blanks alone, with nothing expanded or redirected.
  EXPECT_EQ(editorCommand("gedit $(touch x) `y` >z", file),
            (Argv{"gedit", "$(touch", "x)", "`y`", ">z", file}));
}

// Regression: a language path from the settings starting with "-" or "+"
// reached the editor as an option.
TEST(TextEditor, TheEditorIsHandedAnAbsolutePath) {
  char folder[] = "/tmp/vantorix-editor-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string before = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  // A relative name starting with - or + gets the current folder in front, so it cannot be read as
  // an option; absolute paths are unchanged.
  EXPECT_EQ(absoluteFilePath("-n.lng"), std::string(folder) + "/-n.lng");
  EXPECT_EQ(absoluteFilePath("+5"), std::string(folder) + "/+5");
  EXPECT_EQ(absoluteFilePath("/a/-b"), "/a/-b");
  std::vector<Argv> started;
  std::vector<std::string> opened;
  // Starting and opening both fail so every attempt is recorded; the third callback finds any name
  // under /usr/bin.
  const EditorLauncher launcher{[&](const Argv& argv) {
                                  started.push_back(argv);
                                  return false;
                                },
                                [&](const std::string& path) {
                                  opened.push_back(path);
                                  return false;
                                },
                                [](const std::string& name) { return "/usr/bin/" + name; }};
  EXPECT_FALSE(openInTextEditor("-n.lng", "vi", launcher));
  // Restored before the ASSERT below can return early, so later tests run in the original folder.
  std::filesystem::current_path(before);
  const std::string absolute = std::string(folder) + "/-n.lng";
  ASSERT_FALSE(started.empty());
  // Every argv tried, from $VISUAL or a fallback editor, and the desktop request all end with the
  // absolute path.
  for (const Argv& argv : started) EXPECT_EQ(argv.back(), absolute);
  EXPECT_EQ(opened, std::vector<std::string>{absolute});
  std::filesystem::remove_all(folder);
}

// The editor as $VISUAL names it, started for real: the file with blanks,
// quotes and a dollar must reach it as exactly one argument either way.
TEST(TextEditor, TheFileReachesTheEditorAsOneArgument) {
  char folder[] = "/tmp/vantorix-editor-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string script = std::string(folder) + "/editor";
  const std::string record = std::string(folder) + "/argv";
  // The script writes each argument on its own line to a temporary file and renames it, so the
  // record appears only when complete and the poll never reads it half written.
  std::ofstream(script) << "#!/bin/sh\nfor a; do printf '%s\\n' \"$a\"; done > " << record
                        << ".tmp\nmv " << record << ".tmp " << record << "\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  // Blanks, quotes and a dollar sign: any word splitting or expansion would change the recorded
  // lines.
  const std::string file = std::string(folder) + "/mon dossier/l'\"un\" $HOME.lng";

  QtToolkit toolkit;
  // Only the option adds a line before the file; the trailing & must be dropped.
  for (const std::string& visual : {script, script + " --new-window", script + " &"}) {
    // Removed each round so the poll waits for this run's record.
    std::filesystem::remove(record);
    ASSERT_TRUE(toolkit.startProgram(editorCommand(visual, file))) << visual;
    QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(record), 5000);
    std::stringstream got;
    got << std::ifstream(record).rdbuf();
    const std::string expected =
        visual == script + " --new-window" ? "--new-window\n" + file + "\n" : file + "\n";
    EXPECT_EQ(got.str(), expected) << visual;
  }
  std::filesystem::remove_all(folder);
}

// A desktop where each way of opening the file can be made to work or not.
struct FakeDesktop {
  bool visualStarts = true;
  bool desktopOpens = true;
  std::vector<std::string> installed;  // names found on the path
  std::vector<Argv> started;
  std::vector<std::string> opened;

  EditorLauncher launcher() {
    return {[this](const Argv& argv) {
              started.push_back(argv);
              // Only the program named my-editor can be made to fail; fallback editors always
              // start.
              return argv.front() != "my-editor" || visualStarts;
            },
            [this](const std::string& file) {
              opened.push_back(file);
              return desktopOpens;
            },
            [this](const std::string& name) {
              // Returns /usr/bin/name for installed names and an empty string, meaning not found,
              // for the rest.
              for (const auto& found : installed) {
                if (found == name) return "/usr/bin/" + name;
              }
              return std::string();
            }};
  }
};

TEST(TextEditor, TriesTheUsersEditorThenTheDesktopsThenACommonOne) {
  const std::string file = "/opt/v/Francais.lng";
  {
    FakeDesktop desktop;
    // A working $VISUAL starts once and the desktop is never asked.
    EXPECT_TRUE(openInTextEditor(file, "my-editor", desktop.launcher()));
    EXPECT_EQ(desktop.started, (std::vector<Argv>{{"my-editor", file}}));
    EXPECT_TRUE(desktop.opened.empty());
  }
  {
    FakeDesktop desktop;
    desktop.visualStarts = false;
    // When $VISUAL fails, the desktop opener gets the file.
    EXPECT_TRUE(openInTextEditor(file, "my-editor", desktop.launcher()));
    EXPECT_EQ(desktop.opened, std::vector<std::string>{file});
  }
  {
    FakeDesktop desktop;
    desktop.desktopOpens = false;
    desktop.installed = {"geany", "kate"};
    // With a blank $VISUAL and no desktop opener, kate is started though geany is installed too.
    EXPECT_TRUE(openInTextEditor(file, " \t", desktop.launcher()));
    EXPECT_EQ(desktop.started, (std::vector<Argv>{{"/usr/bin/kate", file}}));
  }
  {
    FakeDesktop desktop;
    desktop.visualStarts = false;
    desktop.desktopOpens = false;
    EXPECT_FALSE(openInTextEditor(file, "my-editor", desktop.launcher()));
    // Nothing is installed, so only $VISUAL was started before giving up.
    EXPECT_EQ(desktop.started.size(), 1u);
  }
}

}  // namespace
}  // namespace vantorix::qt
