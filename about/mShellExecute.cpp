/*
 * Maps a desktop open request onto the shell's numeric result codes and turns failures into an
 * error record. ShellExecuteA wraps the toolkit's openDocument and turns its outcome into a shell
 * code. ShellDocument calls any function of that shape and treats results below 0 or above 32 as
 * taken. For any other result it builds an ErrObject from errorFor, with the caller's source name.
 */
#include "about/mShellExecute.h"

#include "platform/text/Utf8.h"

namespace vantorix {
namespace {

// The object-error base plus 1048: the number of a code without its own.
constexpr std::int32_t kDefaultErrorBase = static_cast<std::int32_t>(0x80040418u);
// Any value above 32 means the request was taken.
constexpr std::int32_t kAccepted = 42;

// Codes without a number of their own get the base plus the code, so code 31 gives
// kDefaultErrorBase + 31. Unlisted codes, such as 1 or 4, fall through to the generic message.
ErrObject errorFor(std::int32_t r) {
  const std::int32_t general = kDefaultErrorBase + r;
  switch (r) {
    case 0:
    case 8:
      return {7, "", "Out of memory"};
    case 2:
      return {53, "", "File not found"};
    case 3:
      return {76, "", "Path not found"};
    case 5:
      return {75, "", "Path/file access error"};
    case 11:
      return {general, "", "The executable file is invalid or corrupt"};
    case 26:
      return {75, "", "A sharing violation occurred."};
    case 27:
      return {general, "", "This file type does not have a valid file association."};
    case 28:
      return {286, "",
              "The file could not be opened due to time out.  Please try again in a moment."};
    case 29:
      return {285, "",
              "The file could not be opened because the DDE transaction failed.  Please try "
              "again in a moment."};
    case 30:
      return {285, "",
              "The file could not be opened because the target application is busy.  Please try "
              "again in a moment."};
    case 31:
      return {general, "", "No application is associated with this file type."};
    case 32:
      return {48, "", "The specified dynamic-link library was not found."};
    default:
      return {general, "",
              "An error occurred occurred whilst trying to open or print the selected file."};
  }
}

// NoHandler and NoOpener both become 31, as does any value outside the enumeration.
std::int32_t shellCode(OpenOutcome outcome) {
  switch (outcome) {
    case OpenOutcome::Opened:
      return kAccepted;
    case OpenOutcome::NoSuchFile:
      return 2;
    case OpenOutcome::NoSuchPath:
      return 3;
    case OpenOutcome::NoHandler:
    case OpenOutcome::NoOpener:
      break;
  }
  return 31;
}

}  // namespace

ShellExecuteFn ShellExecuteA(Toolkit& toolkit) {
  // Only the file is used. The toolkit is held by reference, so it must outlive the returned
  // function.
  return [&toolkit](std::int32_t, const std::string&, const std::string& file, const std::string&,
                    const std::string&,
                    std::int32_t) { return shellCode(toolkit.openDocument(file)); };
}

ShellDocumentResult ShellDocument(const ShellExecuteFn& shell, const std::string& exeName,
                                  const std::string& file, std::int32_t showCmd,
                                  const std::string& parameters, const std::string& directory,
                                  const std::string& verb, const std::int32_t& owner) {
  // A plain substring test: "setup.exe.txt" starts hidden too.
  if (utf8::containsNoCase(file, ".EXE")) showCmd = SW_HIDE;
  // With nothing extra to pass, the show command is replaced by SW_SHOWNORMAL, overriding the
  // hidden start set above.
  const std::int32_t r = parameters.empty() && directory.empty()
                             ? shell(owner, verb, file, "", "", SW_SHOWNORMAL)
                             : shell(owner, verb, file, parameters, directory, showCmd);
  // Results 0 through 32 are failures; the 42 from ShellExecuteA counts as accepted here.
  if (r < 0 || r > 32) return {true, std::nullopt};
  ErrObject err = errorFor(r);
  // An exeName of "app", for example, gives the source "app.GShell".
  err.Source = exeName + ".GShell";
  return {false, err};
}

}  // namespace vantorix
