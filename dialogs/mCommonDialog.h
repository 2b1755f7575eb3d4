#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/OpenFileName.h"
#include "platform/FileChooser.h"

// mCommonDialog: the open and save file dialogs with simple arguments.
namespace vantorix {

// The arguments of OpenDlg, in their order. Each is given to the dialog; the
// ones marked "out" hold the answer after the call.
struct OpenDlgArgs {
  std::string sPath{};  // initial file name; out: the chosen path
  std::string sName{};  // out: the chosen file's name without its folder
  bool bMustExist = false;
  bool bMulti = false;
  bool bReadOnly = false;  // box starts ticked; out: true if ticked at the end
  bool bHideReadOnly = false;
  // Descriptions and patterns in turn, separated by "|" or ":"; out: the
  // chosen pair, description NUL pattern. Left as it is when not given.
  std::string sFilter = "All (*.*)| *.*";
  std::int32_t nFilter = 1;  // 1-based type selected first; out: at the end
  std::string sFolder{};     // initial folder; empty: the platform's choice
  std::string sTitle{};      // empty: the platform's title
  std::string sExt{};        // added to a typed name without extension
  std::int32_t hOwner = -1;  // owner window, -1 for none
  std::int32_t nFlags = 0;   // further OFN_ flags; out: as the dialog returned them
};

// The arguments of SaveDlg, in their order, as for OpenDlg.
struct SaveDlgArgs {
  std::string sPath{};
  std::string sName{};
  bool bAskReplace = false;  // prompt before overwriting an existing file
  std::string sFilter = "All (*.*)| *.*";
  std::int32_t nFilter = 1;
  std::string sFolder{};
  std::string sTitle{};
  std::string sExt{};
  std::int32_t hOwner = -1;
  std::int32_t nFlags = 0;
};

// Shows the modal open dialog; true when the user chose a file, with the
// outputs set. On cancel or any failure: false, sPath, sName and sFilter
// empty, nFlags 0, nFilter -1; bReadOnly unchanged. The caller's flag bits
// OFN_ENABLEHOOK and OFN_ENABLETEMPLATE never reach the dialog.
bool OpenDlg(FileChooser& chooser, OpenDlgArgs& args);

// Shows the modal save dialog, never with a read-only box. As OpenDlg, except
// that nFilter becomes 0 on cancel or failure.
bool SaveDlg(FileChooser& chooser, SaveDlgArgs& args);

// The dialog's form of a filter: every "|" and ":" becomes a NUL, and two NULs
// end it.
std::string convertFilter(std::string_view sFilter);

// The pair the dialog's filter index n names in a converted filter:
// description, NUL, pattern. Empty for an empty filter, for one with no NUL,
// and for n below 1. An index past the last pair counts on from the start
// again.
std::string FilterPick(std::string_view filter, std::int32_t n);

// The text up to its first NUL.
std::string NulTrim(std::string_view text);

}  // namespace vantorix
