/*
 * Decides before start-up whether to run. readCommandLine answers a lone --version or --help with
 * text and status 0, and refuses anything else with status 2. chooseDisplay stops when DISPLAY is
 * empty, and forces X through XWayland when both variables are set.
 */
#include "mainwindow/CommandLine.h"

namespace vantorix {

CommandLineAnswer readCommandLine(const std::vector<std::string>& args,
                                  const std::string& version) {
  // No arguments gives the default answer: run.
  if (args.empty()) return {};
  const std::string& option = args.front();
  if (args.size() == 1 && option == "--version") {
    return {false, 0, "Quellar (Vantorix) " + version + "\n", ""};
  }
  if (args.size() == 1 && option == "--help") {
    return {false, 0,
            "Usage: Quellar [--help | --version]\n"
            "Vantorix shoots down unwanted pop-up windows of the web browser; it lives in the "
            "system tray.\n",
            ""};
  }
  // A known option followed by more arguments names the extra one; e.g. {"--help", "-x"} refuses
  // '-x'.
  const std::string& refused = option == "--version" || option == "--help" ? args[1] : option;
  return {false, 2, "", "Quellar: unknown option '" + refused + "' (try 'Quellar --help')\n"};
}

DisplayChoice chooseDisplay(const char* waylandDisplay, const char* display) {
  const bool wayland = waylandDisplay != nullptr && waylandDisplay[0] != '\0';
  const bool x11 = display != nullptr && display[0] != '\0';
  if (!x11) {
    return {false, false,
            wayland ? "Quellar: no X display (DISPLAY is not set): Vantorix needs X11 or XWayland"
                    : "Quellar: no X display (DISPLAY is not set)"};
  }
  if (wayland) {
    return {true, true,
            "Quellar: Wayland session: running through XWayland; windows of programs that "
            "run natively on Wayland are out of reach"};
  }
  // DISPLAY set and no Wayland: run with no note.
  return {};
}

}  // namespace vantorix
