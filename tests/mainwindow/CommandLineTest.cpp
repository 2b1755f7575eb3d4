/*
 * Table-driven tests of two start-up decisions. readCommandLine takes the arguments and a version
 * string and says whether to run, with which exit status, and what to print on standard output and
 * standard error. chooseDisplay takes the Wayland and X display variables and decides whether to
 * run, whether to set forceXcb, and whether to give a note. Each row's first argument, or its
 * variable pair, is streamed into the failure messages to name the case.
 */
#include "mainwindow/CommandLine.h"

#include <gtest/gtest.h>

namespace vantorix {
namespace {

TEST(CommandLine, VersionHelpAndAnythingElse) {
  struct Case {
    std::vector<std::string> args;
    bool run;
    int status;
    const char* outStart;
    const char* err;
  };
  // Only an empty argument list runs. A lone --version or --help stops with status 0. Anything
  // else stops with status 2 and an error naming the argument that was not taken: a second option
  // after --version, an unknown word or an empty string.
  const Case cases[] = {
      {{}, true, 0, "", ""},
      {{"--version"}, false, 0, "Quellar (Vantorix) 1.2.3\n", ""},
      {{"--help"}, false, 0, "Usage: Quellar [--help | --version]\n", ""},
      {{"-v"}, false, 2, "", "Quellar: unknown option '-v' (try 'Quellar --help')\n"},
      {{"file.kil"}, false, 2, "", "Quellar: unknown option 'file.kil' (try 'Quellar --help')\n"},
      {{"--version", "--help"},
       false,
       2,
       "",
       "Quellar: unknown option '--help' (try 'Quellar --help')\n"},
      {{""}, false, 2, "", "Quellar: unknown option '' (try 'Quellar --help')\n"},
  };
  for (const Case& c : cases) {
    const std::string what = c.args.empty() ? "(none)" : c.args.front();
    const CommandLineAnswer answer = readCommandLine(c.args, "1.2.3");
    EXPECT_EQ(answer.run, c.run) << what;
    EXPECT_EQ(answer.status, c.status) << what;
    // Only the start of the output is compared, so text after the expected first part may vary.
    EXPECT_TRUE(answer.out.starts_with(c.outStart)) << what << ": " << answer.out;
    EXPECT_EQ(answer.err, c.err) << what;
  }
}

TEST(CommandLine, WaylandRunsThroughXWaylandAndNoDisplayStops) {
  struct Case {
    const char* wayland;
    const char* display;
    bool run, forceXcb, says;
  };
  // A non-empty Wayland value with a display runs with forceXcb and a note. An absent or empty
  // display stops with a note. An empty Wayland value counts as none.
  const Case cases[] = {
      {nullptr, ":0", true, false, false}, {"wayland-0", ":0", true, true, true},
      {"", ":0", true, false, false},      {"wayland-0", nullptr, false, false, true},
      {nullptr, "", false, false, true},   {nullptr, nullptr, false, false, true},
  };
  for (const Case& c : cases) {
    const std::string what =
        std::string(c.wayland ? c.wayland : "-") + "/" + (c.display ? c.display : "-");
    const DisplayChoice choice = chooseDisplay(c.wayland, c.display);
    EXPECT_EQ(choice.run, c.run) << what;
    EXPECT_EQ(choice.forceXcb, c.forceXcb) << what;
    EXPECT_EQ(!choice.note.empty(), c.says) << what;
    // A note is always a single line, with no line end anywhere in it.
    EXPECT_EQ(choice.note.find('\n'), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace vantorix
