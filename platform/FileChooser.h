#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/DesktopWindows.h"

namespace vantorix {

// Bits of FileChooserRequest::flags. They are the bits of the file dialog
// record's flag word, so a caller's further flags reach the chooser unchanged.
// In the request: what the dialog must do. In the answer the program rebuilds
// from a FileChooserResult: OFN_READONLY is the box's final state.
inline constexpr std::uint32_t OFN_READONLY = 0x1;              // read-only box starts ticked
inline constexpr std::uint32_t OFN_OVERWRITEPROMPT = 0x2;       // save: ask before replacing
inline constexpr std::uint32_t OFN_HIDEREADONLY = 0x4;          // no read-only box at all
inline constexpr std::uint32_t OFN_NOCHANGEDIR = 0x8;           // the program never changes it
inline constexpr std::uint32_t OFN_ENABLEHOOK = 0x20;           // never reaches a chooser
inline constexpr std::uint32_t OFN_ENABLETEMPLATE = 0x40;       // never reaches a chooser
inline constexpr std::uint32_t OFN_NOVALIDATE = 0x100;          // accept any typed name
inline constexpr std::uint32_t OFN_ALLOWMULTISELECT = 0x200;    // several files may be chosen
inline constexpr std::uint32_t OFN_EXTENSIONDIFFERENT = 0x400;  // answer only
inline constexpr std::uint32_t OFN_PATHMUSTEXIST = 0x800;       // the folder must exist
inline constexpr std::uint32_t OFN_FILEMUSTEXIST = 0x1000;      // open: the file must exist
inline constexpr std::uint32_t OFN_CREATEPROMPT = 0x2000;       // open: ask before a new name
inline constexpr std::uint32_t OFN_NOREADONLYRETURN = 0x8000;   // refuse read-only files
inline constexpr std::uint32_t OFN_EXPLORER = 0x80000;          // multi-selection answer form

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
  // OFN_ bits above; bits a chooser cannot honour are ignored.
  std::uint32_t flags = 0;
  // Without its dot; added to a typed name that has no extension. Empty:
  // the name is returned as typed.
  std::string defaultExtension;

  bool has(std::uint32_t flag) const { return (flags & flag) != 0; }
  bool mustExist() const { return has(OFN_FILEMUSTEXIST); }
  bool overwritePrompt() const { return has(OFN_OVERWRITEPROMPT); }
  bool hideReadOnly() const { return has(OFN_HIDEREADONLY); }
  bool readOnlyChecked() const { return has(OFN_READONLY); }
  bool multiSelect() const { return has(OFN_ALLOWMULTISELECT); }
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
