/*
 * Builds a file dialog record from the arguments of OpenDlg or SaveDlg, runs the platform dialog
 * on it and copies its answer back into the arguments. record fills the part both dialogs share,
 * padding the text buffers and converting the filter, and each dialog then adds its own flag bits.
 * On success, NulTrim cuts the returned buffers at their first NUL and FilterPick finds the chosen
 * filter pair by its index.
 */
#include "dialogs/mCommonDialog.h"

#include <vector>

namespace vantorix {
namespace {

// Hooks and templates belong to the platform's own dialog code; a caller
// cannot ask for them.
std::uint32_t callerFlags(std::int32_t nFlags) {
  // The cast keeps the bit pattern, so a negative nFlags still passes its low bits; only the hook
  // and template bits are cleared.
  return static_cast<std::uint32_t>(nFlags) & ~(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE);
}

std::string buffer(const std::string& text) {
  std::string out = text;
  // Pads shorter text with NULs up to kDialogBufferSize so the dialog has room for its answer;
  // text of that length or longer is kept whole, not cut.
  if (out.size() < kDialogBufferSize) out.resize(kDialogBufferSize, '\0');
  return out;
}

OPENFILENAME record(const std::string& sPath, const std::string& sName, const std::string& sFilter,
                    std::int32_t nFilter, const std::string& sFolder, const std::string& sTitle,
                    const std::string& sExt, std::int32_t hOwner) {
  OPENFILENAME ofn;
  ofn.lStructSize = 76;
  ofn.hwndOwner = hOwner == -1 ? 0 : hOwner;
  ofn.lpstrFilter = convertFilter(sFilter);
  ofn.nFilterIndex = nFilter;
  ofn.lpstrFile = buffer(sPath);
  ofn.nMaxFile = kDialogBufferSize;
  ofn.lpstrFileTitle = buffer(sName);
  ofn.nMaxFileTitle = kDialogBufferSize;
  ofn.lpstrInitialDir = sFolder;
  ofn.lpstrTitle = sTitle;
  ofn.lpstrDefExt = sExt;
  return ofn;
}

}  // namespace

bool OpenDlg(FileChooser& chooser, OpenDlgArgs& args) {
  OPENFILENAME ofn = record(args.sPath, args.sName, args.sFilter, args.nFilter, args.sFolder,
                            args.sTitle, args.sExt, args.hOwner);
  ofn.Flags = callerFlags(args.nFlags);
  if (args.bMustExist) ofn.Flags |= OFN_FILEMUSTEXIST;
  if (args.bMulti) ofn.Flags |= OFN_ALLOWMULTISELECT;
  if (args.bReadOnly) ofn.Flags |= OFN_READONLY;
  if (args.bHideReadOnly) ofn.Flags |= OFN_HIDEREADONLY;

  if (GetOpenFileName(chooser, ofn) != 1) {
    args.sPath.clear();
    args.sName.clear();
    args.sFilter.clear();
    args.nFlags = 0;
    args.nFilter = -1;
    return false;
  }
  // Only the text up to the first NUL survives: with several files in the NUL-separated form, that
  // is the folder alone.
  args.sPath = NulTrim(ofn.lpstrFile);
  args.sName = NulTrim(ofn.lpstrFileTitle);
  if (ofn.Flags & OFN_READONLY) args.bReadOnly = true;
  args.sFilter = FilterPick(ofn.lpstrFilter, ofn.nFilterIndex);
  args.nFilter = ofn.nFilterIndex;
  args.nFlags = static_cast<std::int32_t>(ofn.Flags);
  return true;
}

bool SaveDlg(FileChooser& chooser, SaveDlgArgs& args) {
  OPENFILENAME ofn = record(args.sPath, args.sName, args.sFilter, args.nFilter, args.sFolder,
                            args.sTitle, args.sExt, args.hOwner);
  // OR-ed after the caller's bits, so no nFlags value can bring the read-only box back.
  ofn.Flags = callerFlags(args.nFlags) | OFN_HIDEREADONLY;
  if (args.bAskReplace) ofn.Flags |= OFN_OVERWRITEPROMPT;

  if (GetSaveFileName(chooser, ofn) != 1) {
    args.sPath.clear();
    args.sName.clear();
    args.sFilter.clear();
    args.nFlags = 0;
    args.nFilter = 0;
    return false;
  }
  args.sPath = NulTrim(ofn.lpstrFile);
  args.sName = NulTrim(ofn.lpstrFileTitle);
  args.sFilter = FilterPick(ofn.lpstrFilter, ofn.nFilterIndex);
  args.nFilter = ofn.nFilterIndex;
  args.nFlags = static_cast<std::int32_t>(ofn.Flags);
  return true;
}

std::string convertFilter(std::string_view sFilter) {
  std::string out(sFilter);
  for (char& c : out) {
    if (c == '|' || c == ':') c = '\0';
  }
  out.append(2, '\0');
  return out;
}

std::string FilterPick(std::string_view filter, std::int32_t n) {
  if (filter.empty() || n < 1) return {};
  // One walk through the filter gives every pair the index can name; a walk
  // that runs off the end without a second NUL starts again at the front, so
  // larger indexes cycle through the same pairs.
  std::vector<std::string_view> pairs;
  // Example: "Text|*.txt|All|*.*" converts to Text NUL *.txt NUL All NUL *.* NUL NUL; the walk
  // takes "Text NUL *.txt", then "All NUL *.*", so n = 2 returns the second pair.
  std::size_t start = 0;
  for (;;) {
    const auto descriptionEnd = filter.find('\0', start);
    // No NUL is left from start, so the rest is no pair; the index is looked up without wrapping,
    // and one past the last pair gives empty text.
    if (descriptionEnd == std::string_view::npos) {
      const auto index = static_cast<std::size_t>(n) - 1;
      return index < pairs.size() ? std::string(pairs[index]) : std::string();
    }
    const auto patternEnd = filter.find('\0', descriptionEnd + 1);
    if (patternEnd == std::string_view::npos) {
      pairs.push_back(filter.substr(start));
      break;
    }
    pairs.push_back(filter.substr(start, patternEnd - start));
    start = patternEnd + 1;
  }
  return std::string(pairs[(static_cast<std::size_t>(n) - 1) % pairs.size()]);
}

std::string NulTrim(std::string_view text) {
  // find gives npos when there is no NUL, and substr then keeps the whole text.
  return std::string(text.substr(0, text.find('\0')));
}

}  // namespace vantorix
