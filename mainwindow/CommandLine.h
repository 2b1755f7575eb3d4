#pragma once

#include <string>
#include <vector>

namespace vantorix {

// What the command line asks before anything else starts. The program takes
// --version and --help; anything else is refused.
struct CommandLineAnswer {
  bool run = true;  // false: print and exit with status
  int status = 0;
  std::string out;  // for the standard output
  std::string err;  // for the standard error
};

// args without the program's own name; version as "major.minor.revision".
CommandLineAnswer readCommandLine(const std::vector<std::string>& args, const std::string& version);

// How the program reaches an X server, from the session's variables (nullptr
// when unset or empty). On a Wayland session it runs through XWayland.
struct DisplayChoice {
  bool run = true;        // false: no X display at all; exit with status 1
  bool forceXcb = false;  // Qt must be told to use X even on Wayland
  std::string note;       // one line for the standard error, or ""
};

DisplayChoice chooseDisplay(const char* waylandDisplay, const char* display);

}  // namespace vantorix
