#include "platform/qt/TextEditor.h"

namespace vantorix::qt {
namespace {

// Characters that make a command line need a shell to mean what it says.
constexpr std::string_view kShellSyntax = "|&;<>()$`\\\"' \t\n*?[#~=%";

}  // namespace

std::vector<std::string> editorCommand(const std::string& commandLine, const std::string& file) {
  if (commandLine.find_first_of(kShellSyntax) == std::string::npos) return {commandLine, file};
  // "$@" hands the file over untouched; the command line is the shell's $0.
  return {"/bin/sh", "-c", commandLine + " \"$@\"", commandLine, file};
}

bool openInTextEditor(const std::string& file, const std::string& visual,
                      const EditorLauncher& launcher) {
  if (visual.find_first_not_of(" \t\n") != std::string::npos &&
      launcher.start(editorCommand(visual, file))) {
    return true;
  }
  if (launcher.openDocument(file)) return true;
  for (const std::string_view name : kCommonEditors) {
    const std::string program = launcher.findProgram(std::string(name));
    if (!program.empty() && launcher.start({program, file})) return true;
  }
  return false;
}

}  // namespace vantorix::qt
