/*
 * Splits an editor command line the way a shell splits words, without running a shell, and opens a
 * file through the first launch route that works. editorWords yields the words, editorCommand
 * appends the absolute file path as one last argument, and openInTextEditor tries that argv first,
 * then the desktop's handler, then each of kCommonEditors that findProgram finds.
 */
#include "platform/qt/TextEditor.h"

#include <unistd.h>

#include <cerrno>
#include <optional>

namespace vantorix::qt {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

std::string currentFolder() {
  // getcwd fails with ERANGE while the buffer is too short, so the size doubles until it fits; any
  // other error gives "". Returning c_str() stops at the first NUL, so the unused zeros are
  // dropped.
  std::string buffer(256, '\0');
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) return buffer.c_str();
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

std::vector<std::string> editorWords(const std::string& commandLine) {
  std::vector<std::string> words;
  // The optional tells "no word yet" from an empty word: "a '' b" gives three words, the middle
  // one empty.
  std::optional<std::string> word;  // none between words
  for (std::size_t at = 0; at < commandLine.size(); ++at) {
    const char c = commandLine[at];
    if (isBlank(c)) {
      if (word) words.push_back(std::move(*word));
      word.reset();
      continue;
    }
    if (!word) word.emplace();
    if (c == '\'') {
      const auto end = commandLine.find('\'', at + 1);
      // A single quote with no closing one makes the whole line unusable.
      if (end == std::string::npos) return {};
      word->append(commandLine, at + 1, end - at - 1);
      at = end;
    } else if (c == '"') {
      for (++at;; ++at) {
        if (at >= commandLine.size()) return {};
        const char inside = commandLine[at];
        if (inside == '"') break;
        // Inside double quotes a backslash keeps only these, as in a shell.
        if (inside == '\\' && at + 1 < commandLine.size() &&
            std::string_view("\"\\$`").find(commandLine[at + 1]) != std::string_view::npos) {
          // The backslash is dropped only before one of the four kept characters: "a\"b" gives
          // a"b, but "a\nb" keeps both the backslash and the n.
          ++at;
        }
        word->push_back(commandLine[at]);
      }
    } else if (c == '\\') {
      // A backslash as the last character adds nothing, though the word it started is still kept.
      if (at + 1 < commandLine.size()) word->push_back(commandLine[++at]);
    } else {
      word->push_back(c);
    }
  }
  if (word) words.push_back(std::move(*word));
  // "editor &" asks a shell to start the editor without waiting for it.
  const auto last = commandLine.find_last_not_of(" \t\n");
  // The checks on the raw line keep a quoted or escaped "&": for code '&' and code \& the last raw
  // character is not an unquoted lone "&", so the word stays.
  if (!words.empty() && words.back() == "&" && commandLine[last] == '&' &&
      (last == 0 || isBlank(commandLine[last - 1]))) {
    words.pop_back();
  }
  // An empty first word, as from '' x, leaves no program to run.
  if (!words.empty() && words.front().empty()) return {};
  return words;
}

std::vector<std::string> editorCommand(const std::string& commandLine, const std::string& file) {
  std::vector<std::string> argv = editorWords(commandLine);
  if (argv.empty()) return argv;
  argv.push_back(file);
  return argv;
}

std::string absoluteFilePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  const std::string folder = currentFolder();
  // With "/" as the current folder this gives "/x", not "//x".
  return (folder == "/" ? "" : folder) + "/" + path;
}

bool openInTextEditor(const std::string& file, const std::string& visual,
                      const EditorLauncher& launcher) {
  const std::string path = absoluteFilePath(file);
  // A blank visual splits into no words, so the desktop's handler is tried next.
  if (const auto argv = editorCommand(visual, path); !argv.empty() && launcher.start(argv)) {
    return true;
  }
  if (launcher.openDocument(path)) return true;
  for (const std::string_view name : kCommonEditors) {
    const std::string program = launcher.findProgram(std::string(name));
    if (!program.empty() && launcher.start({program, path})) return true;
  }
  return false;
}

}  // namespace vantorix::qt
