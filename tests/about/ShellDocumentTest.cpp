/*
 * Checks how ShellDocument turns a shell function's return code into an accepted flag and an
 * ErrObject, and which show command it hands on. A FakeShell stands in for the shell: it returns a
 * chosen code and records the arguments of every call. The last test drives the real ShellExecuteA
 * against a simulated desktop toolkit instead. Every loop builds a fresh shell, so calls and
 * results never carry over from one case to the next.
 */
#include "about/mShellExecute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/SimServices.h"

namespace vantorix::test {
namespace {

// The six arguments of one shell call, in the order the lambda receives them, so a test can
// compare what actually reached the shell.
struct Call {
  std::int32_t owner;
  std::string verb;
  std::string file;
  std::string parameters;
  std::string directory;
  std::int32_t showCmd;
};

// The shell as a test wants it: it answers r and keeps what it was asked.
struct FakeShell {
  std::int32_t r = 42;
  std::vector<Call> calls;
  // The returned function captures this, so the FakeShell must outlive every call made through it;
  // each call is appended to calls before r is returned.
  ShellExecuteFn fn() {
    return
        [this](std::int32_t owner, const std::string& verb, const std::string& file,
               const std::string& parameters, const std::string& directory, std::int32_t showCmd) {
          calls.push_back({owner, verb, file, parameters, directory, showCmd});
          return r;
        };
  }
};

// Fixes the source name "Quellar", the verb "open" and owner 0, which is why every error is
// expected with source "Quellar.GShell"; the default showCmd of 10 is what the show-command cases
// start from.
ShellDocumentResult open(FakeShell& shell, const std::string& file, std::int32_t showCmd = 10,
                         const std::string& parameters = "", const std::string& directory = "") {
  const std::int32_t owner = 0;
  return ShellDocument(shell.fn(), "Quellar", file, showCmd, parameters, directory, "open", owner);
}

const std::string kGeneral =
    "An error occurred occurred whilst trying to open or print the selected file.";
// Codes with no message of their own are expected as kBase plus the code, with the general
// message: 1 gives kBase + 1 and 25 gives kBase + 25.
constexpr std::int32_t kBase = -2147220456;

struct Code {
  std::int32_t r;
  bool accepted;
  std::int32_t number;
  std::string message;
};

TEST(ShellDocument, EveryShellCodeGivesItsNumberAndMessage) {
  // Codes 0 through 32 fail and anything else is accepted, as 33 and -1 show. Codes 0 and 8 share
  // one number and message, and 29 and 30 share a number but not a message.
  const std::vector<Code> table{
      {0, false, 7, "Out of memory"},
      {2, false, 53, "File not found"},
      {3, false, 76, "Path not found"},
      {5, false, 75, "Path/file access error"},
      {8, false, 7, "Out of memory"},
      {11, false, -2147220445, "The executable file is invalid or corrupt"},
      {12, false, -2147220444, kGeneral},
      {1, false, kBase + 1, kGeneral},
      {25, false, kBase + 25, kGeneral},
      {26, false, 75, "A sharing violation occurred."},
      {27, false, -2147220429, "This file type does not have a valid file association."},
      {28, false, 286,
       "The file could not be opened due to time out.  Please try again in a moment."},
      {29, false, 285,
       "The file could not be opened because the DDE transaction failed.  Please try again in "
       "a moment."},
      {30, false, 285,
       "The file could not be opened because the target application is busy.  Please try "
       "again in a moment."},
      {31, false, -2147220425, "No application is associated with this file type."},
      {32, false, 48, "The specified dynamic-link library was not found."},
      {33, true, 0, ""},
      {-1, true, 0, ""},
  };
  for (const Code& code : table) {
    FakeShell shell;
    shell.r = code.r;
    const ShellDocumentResult result = open(shell, "https://www.example.org/");
    EXPECT_EQ(result.accepted, code.accepted) << code.r;
    if (code.accepted) {
      EXPECT_FALSE(result.err) << code.r << ": the record stays untouched";
      continue;
    }
    // ASSERT rather than EXPECT, because the next line dereferences err.
    ASSERT_TRUE(result.err) << code.r;
    EXPECT_EQ(*result.err, (ErrObject{code.number, "Quellar.GShell", code.message})) << code.r;
  }
}

// As the cases expect, empty parameters and directory always end as SW_SHOWNORMAL. A file
// containing ".exe" in any letter case with either one set ends as SW_HIDE. Any other file keeps
// the 10 it was given.
TEST(ShellDocument, ShowCommandFollowsTheExeAndEmptyArgumentsRules) {
  struct Case {
    std::string file;
    std::string parameters;
    std::string directory;
    std::int32_t expectedShow;
  } cases[] = {
      {"https://www.example.org/", "", "", SW_SHOWNORMAL},  // 10 passed, 1 used
      {"setup.ExE", "", "", SW_SHOWNORMAL},                 // hidden, then normal all the same
      {"setup.exe", "/quiet", "", SW_HIDE},
      {"notes.exe.txt", "", "/tmp", SW_HIDE},  // ".exe" anywhere, not only at the end
      {"notes.txt", "/p", "", 10},
  };
  for (const Case& c : cases) {
    FakeShell shell;
    open(shell, c.file, 10, c.parameters, c.directory);
    // Exactly one call must reach the shell, so front() below is valid.
    ASSERT_EQ(shell.calls.size(), 1u);
    const Call& call = shell.calls.front();
    EXPECT_EQ(call.showCmd, c.expectedShow) << c.file;
    EXPECT_EQ(call.file, c.file);
    EXPECT_EQ(call.verb, "open");
    EXPECT_EQ(call.parameters, c.parameters);
    EXPECT_EQ(call.directory, c.directory);
  }
}

// Each OpenOutcome of the simulated toolkit must come back through ShellExecuteA as the same
// number the code table gives. NoHandler and NoOpener share one number.
TEST(ShellDocument, TheDesktopsOutcomesReachTheShellsCodes) {
  SimServices sim;
  const struct {
    OpenOutcome outcome;
    bool accepted;
    std::int32_t number;
  } cases[] = {{OpenOutcome::Opened, true, 0},
               {OpenOutcome::NoSuchFile, false, 53},
               {OpenOutcome::NoSuchPath, false, 76},
               {OpenOutcome::NoHandler, false, -2147220425},
               {OpenOutcome::NoOpener, false, -2147220425}};
  for (const auto& c : cases) {
    sim.toolkit.openOutcome = c.outcome;
    const std::int32_t owner = 0;
    const auto result = ShellDocument(ShellExecuteA(sim.toolkit), "Quellar", "/tmp/a.txt", 10, "",
                                      "", "open", owner);
    EXPECT_EQ(result.accepted, c.accepted);
    EXPECT_EQ(result.err ? result.err->Number : 0, c.number);
  }
  // Every case reaches the toolkit, so opened holds one entry per case, even when opening fails.
  EXPECT_EQ(sim.toolkit.opened.size(), std::size(cases));
}

}  // namespace
}  // namespace vantorix::test
