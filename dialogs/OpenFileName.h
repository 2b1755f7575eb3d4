#pragma once

#include <cstdint>
#include <string>

#include "platform/DesktopWindows.h"
#include "platform/FileChooser.h"

namespace vantorix {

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
