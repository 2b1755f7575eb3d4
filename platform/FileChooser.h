#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/DesktopWindows.h"

namespace vantorix {

enum class FileChooserMode { Open, Save };

// One entry of the file-type list: the text shown and the patterns it stands
// for, separated by ";" ("*.kil" or "*.jpg;*.png"). Blanks around a pattern
// are not part of it (" *.*" is "*.*").
struct FileFilter {
  std::string description;
  std::string pattern;

  bool operator==(const FileFilter&) const = default;
};

// Everything a modal open or save dialog shows and enforces. Text is UTF-8,
// paths use "/".
struct FileChooserRequest {
  FileChooserMode mode = FileChooserMode::Open;
  // The program window the dialog belongs to; 0 for none.
  WindowHandle owner = 0;
  // The window title; empty: the platform's usual title for opening or saving.
  std::string title;
  // The folder shown first; empty: the platform's choice. An initialFile
  // with a folder in it takes precedence.
  std::string initialFolder;
  // The name (or path) in the file-name field at first; may be empty.
  std::string initialFile;
  // The file types, in order; may be empty (every file shown).
  std::vector<FileFilter> filters;
  // 1-based index into filters of the type selected at first; out of range
  // means the first.
  std::int32_t selectedFilter = 1;
  // Open: the chosen file must exist.
  bool mustExist = false;
  // Save: ask before replacing an existing file.
  bool overwritePrompt = false;
  // No read-only box at all; otherwise it is shown, ticked when readOnlyChecked.
  bool hideReadOnly = false;
  bool readOnlyChecked = false;
  // Open: several files of one folder may be chosen.
  bool multiSelect = false;
  // Without its dot; added to a typed name that has no extension. Empty:
  // the name is returned as typed.
  std::string defaultExtension;
};

enum class FileChooserOutcome { Chosen, Cancelled, Failed };

// What the user did. Anything but Chosen leaves the other fields unused.
struct FileChooserResult {
  FileChooserOutcome outcome = FileChooserOutcome::Cancelled;
  // Full paths of the chosen files: exactly one unless multi-selection was
  // allowed, and then all in one folder.
  std::vector<std::string> paths;
  // 1-based index into the request's filters of the type selected when the
  // dialog closed; 0 when there were none.
  std::int32_t filterIndex = 0;
  // The read-only box's state when the dialog closed (its initial state when
  // it was hidden).
  bool readOnly = false;
};

// The platform's modal file dialog. choose() shows it, runs the event loop
// while it is open (timers keep ticking), and returns when the user closes
// it. A dialog that cannot be shown returns Failed; nothing is thrown.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  virtual FileChooserResult choose(const FileChooserRequest& request) = 0;
};

}  // namespace vantorix
