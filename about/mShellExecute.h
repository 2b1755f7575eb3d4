#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Toolkit.h"

namespace vantorix {

// The window states a started application may be asked for.
inline constexpr std::int32_t SW_HIDE = 0;
inline constexpr std::int32_t SW_SHOWNORMAL = 1;
inline constexpr std::int32_t SW_SHOWDEFAULT = 10;

// The shell's own entry point: owner window, verb, file, parameters,
// directory, show command; a result above 32 means the shell took the
// request, 32 or less is one of its failure codes.
using ShellExecuteFn = std::function<std::int32_t(
    std::int32_t owner, const std::string& verb, const std::string& file,
    const std::string& parameters, const std::string& directory, std::int32_t showCmd)>;

// The shell's entry point on this desktop: the desktop's default handler for
// the document, its outcome told as the shell's codes (2 no such file, 3 no
// such path, 31 no application or no opener at all, 42 taken). The desktop
// has no verbs, parameters, folders or window states for its handlers, so
// those are not passed on.
ShellExecuteFn ShellExecuteA(Toolkit& toolkit);

// The program-wide last-error record, as a failed call fills it.
struct ErrObject {
  std::int32_t Number = 0;
  std::string Source;
  std::string Description;
  bool operator==(const ErrObject&) const = default;
};

struct ShellDocumentResult {
  bool accepted = false;
  // Set only when the shell refused the request.
  std::optional<ErrObject> err;
};

// Hands file to the shell with verb. A file whose name holds ".exe" in any
// case starts hidden; with both parameters and directory empty the show
// command is always SW_SHOWNORMAL. On refusal the error record carries the
// number and English message for the shell's code, with the source
// exeName + ".GShell". Never fails otherwise.
ShellDocumentResult ShellDocument(const ShellExecuteFn& shell, const std::string& exeName,
                                  const std::string& file, std::int32_t showCmd,
                                  const std::string& parameters, const std::string& directory,
                                  const std::string& verb, const std::int32_t& owner);

}  // namespace vantorix
