#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantorix::qt {

// What choosing a text editor needs from the desktop.
struct EditorLauncher {
  // Starts argv without waiting; false when it could not be started.
  std::function<bool(const std::vector<std::string>& argv)> start;
  // Hands the file to the desktop's application for it; false when none took it.
  std::function<bool(const std::string& file)> openDocument;
  // The full path of a program found on the path, or "".
  std::function<std::string(const std::string& name)> findProgram;
};

// Graphical editors tried in this order when neither the user nor the desktop
// names one: those the common desktops ship first.
inline constexpr std::array<std::string_view, 9> kCommonEditors{
    "gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "pluma", "xed",
    "featherpad",        "geany"};

// The argument vector that runs an editor command line, as $VISUAL holds one,
// on file. A plain program name or path runs as it is; a command line with
// blanks, quotes or other shell syntax runs through /bin/sh, as other programs
// run $VISUAL. Either way file is one argument of its own, whatever it holds.
std::vector<std::string> editorCommand(const std::string& commandLine, const std::string& file);

// Opens file in the first editor that starts: the command line in visual
// (blank: none chosen), the desktop's application, then the first of
// kCommonEditors found. False when none started.
bool openInTextEditor(const std::string& file, const std::string& visual,
                      const EditorLauncher& launcher);

}  // namespace vantorix::qt
