#pragma once

#include <cstdint>
#include <string>

#include "platform/DesktopWindows.h"
#include "platform/FileChooser.h"

namespace vantorix {

// Bits of the record's flag word. In the request: what the dialog must do (the
// chooser honours the five it has fields for). In the answer the record gets
// back: OFN_READONLY is the box's final state.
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

// Characters of the file and file-title buffers the module hands the dialog.
inline constexpr std::uint32_t kDialogBufferSize = 260;

// The file dialog record: what the dialog is asked to show and where it
// leaves its answer. The strings are 8-bit buffers that may hold NULs. The
// record's other fields (instance, custom filter, hook, template, custom
// data) are always zero here and so are not kept.
struct OPENFILENAME {
  std::uint32_t lStructSize = 76;
  WindowHandle hwndOwner = 0;  // 0: no owner
  // Description and pattern strings in turn, each ended by a NUL; the list
  // ends at an empty string.
  std::string lpstrFilter;
  std::int32_t nFilterIndex = 0;  // 1-based
  // In: the initial name, NUL-padded to nMaxFile. Out: the chosen path; for
  // several files, the folder and the names (see GetOpenFileName).
  std::string lpstrFile;
  std::uint32_t nMaxFile = 0;
  // Out: the chosen file's name without its folder.
  std::string lpstrFileTitle;
  std::uint32_t nMaxFileTitle = 0;
  std::string lpstrInitialDir;
  std::string lpstrTitle;
  std::uint32_t Flags = 0;  // OFN_ bits
  std::string lpstrDefExt;
};

// Shows the open dialog the record describes through the platform's chooser
// and waits until it closes. 1 when the user chose: lpstrFile, lpstrFileTitle,
// nFilterIndex and Flags then hold the answer (OFN_READONLY the box's final
// state, OFN_EXTENSIONDIFFERENT set when a default extension was given and
// the chosen name has another). 0 for a cancel or any failure, the record
// unchanged.
//
// Several files chosen (only with OFN_ALLOWMULTISELECT) come back as the
// folder followed by the names, separated by NULs with OFN_EXPLORER and by
// blanks without it; lpstrFileTitle is then left as it was. A chosen path
// longer than the buffer comes back whole in a longer buffer: paths on this
// system are not bounded by the record's size.
std::int32_t GetOpenFileName(FileChooser& chooser, OPENFILENAME& record);

// The same for the save dialog.
std::int32_t GetSaveFileName(FileChooser& chooser, OPENFILENAME& record);

}  // namespace vantorix
