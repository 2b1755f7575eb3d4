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

// The words of an editor command line as $VISUAL holds one ("code --wait"),
// split as a shell splits words but never run by one: blanks separate words,
// single quotes keep everything, double quotes and a backslash keep the next
// character. Every other character is a plain one: "|", ";", "$(...)" or a
// redirection run nothing. A last word "&" alone is dropped (the editor is
// never waited for anyway). Empty when there is no word, or a quote is left
// open.
std::vector<std::string> editorWords(const std::string& commandLine);

// The argument vector that runs the editor command line on file: its words,
// then file as one argument of its own, whatever it holds. Empty when the
// command line has no word to run.
std::vector<std::string> editorCommand(const std::string& commandLine, const std::string& file);

// path made absolute from the current folder, so that a name starting with
// "-" or "+" cannot reach an editor as an option.
std::string absoluteFilePath(const std::string& path);

// Opens file (made absolute) in the first editor that starts: the command
// line in visual (blank: none chosen), the desktop's application, then the
// first of kCommonEditors found. False when none started.
bool openInTextEditor(const std::string& file, const std::string& visual,
                      const EditorLauncher& launcher);

}  // namespace vantorix::qt
