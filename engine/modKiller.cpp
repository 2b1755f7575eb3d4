#include "engine/modKiller.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/BrowserWindowKind.h"
#include "engine/Engine.h"
#include "engine/Keys.h"
#include "platform/text/Utf8.h"

namespace vantorix {
namespace {

// The title read into a buffer of 201 characters, of which 199 can hold text.
constexpr std::size_t kTitleChars = 199;

bool fitsInt32(std::int64_t value) {
  return value >= INT32_MIN && value <= INT32_MAX;
}

// The title as the survey judges it. A control character becomes a blank: a
// title is learned into a list file of one entry a line, and a line end in
// it would plant a second entry that the next start obeys. Every title passes
// here every second: most are shorter than the cut in bytes already and hold
// no control character.
std::string fullTitleOf(std::string_view text) {
  const std::string_view cut =
      text.size() <= kTitleChars ? text : utf8::truncateChars(text, kTitleChars);
  const bool plain = std::none_of(cut.begin(), cut.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || byte == 0xC2;
  });
  if (plain) return std::string(utf8::trimBlanks(cut));
  std::string buffer = utf8::blankControls(cut);
  buffer.erase(std::remove(buffer.begin(), buffer.end(), '\0'), buffer.end());
  return std::string(utf8::trimBlanks(buffer));
}

// An empty browser text would make every window a browser window: while the
// user clears the field to type another, it is a text in progress.
bool isBrowserTitle(std::string_view title, std::string_view browserText) {
  return !utf8::trimBlanks(browserText).empty() && utf8::containsNoCase(title, browserText);
}

}  // namespace

void FindIEwindows(Engine& app) {
  app.vars.colIEwindows = std::make_shared<IEwindows>();
  // Only the browser windows' rectangles are read. The hint may err either
  // way at no cost but a request (a browser text beyond the cut, or split by
  // a NUL): it looks at the title as read.
  app.svc.desktop.enumWindows(
      [&app](WindowHandle hwnd) { return FindIEwindowsProc(app, hwnd, 0) == 1; },
      [&app](std::string_view text) {
        return !text.empty() && isBrowserTitle(text, app.vars.sBrowserText);
      });
}

std::int32_t FindIEwindowsProc(Engine& app, WindowHandle hwnd, std::int32_t) {
  // The toolkit names an untitled window after the program, so a marker has a
  // title on this desktop: the program's own windows are never judged.
  if (app.isOwnWindow(hwnd)) return 1;
  WindowRect rect;
  const std::string fullTitle = fullTitleOf(app.svc.desktop.windowText(hwnd));
  if (fullTitle.empty()) return 1;

  const std::string& browserText = app.vars.sBrowserText;
  if (!isBrowserTitle(fullTitle, browserText)) return 1;
  // The user's own browser window is no pop-up, whatever its size and title.
  if (isNormalBrowserWindow(app.svc.desktop.windowKind(hwnd))) return 1;

  if (const auto read = app.svc.desktop.windowRect(hwnd)) rect = *read;
  const std::string title(utf8::trimBlanks(utf8::replaceAll(fullTitle, browserText, "")));

  const std::int64_t height = std::int64_t{rect.bottom} - rect.top;
  const std::int64_t width = std::int64_t{rect.right} - rect.left;
  // A rectangle too large for the record's fields cannot be recorded.
  if (!fitsInt32(height) || !fitsInt32(width)) return 1;
  app.vars.colIEwindows->Add(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                             rect.left, rect.top, hwnd, title, handleKey(hwnd));
  return 1;
}

}  // namespace vantorix
