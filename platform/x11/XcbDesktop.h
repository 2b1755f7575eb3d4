#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/DesktopWindows.h"

namespace vantorix::x11 {

class XcbConnection;
class WindowManagerCheck;
class TopLevelWindows;
class SurveyCache;
class KnownTitles;

// The desktop's top-level windows on an X display, through a connection of
// this object's own (so that it can sit beside a toolkit that has another).
// Window handles are X window ids, which fit in 29 bits.
//
// A survey (enumWindows, and windowText and windowRect for the windows it
// visits) costs three round trips at most whatever the number of windows:
// the list of windows; the title of every window new or renamed since the
// last survey, with the rectangles the titles already known want; then, only
// when some title just read wants a rectangle or some window has no
// _NET_WM_NAME, those rectangles and the older titles. On a desktop where
// nothing changed and no title wants a rectangle, that is the list alone. The first survey, one
// after a window manager starts or stops, and one whose manager lists more windows than are
// surveyed pay one or two more for the list. enumWindows reads all of it before the first visit,
// and serves those two calls from it while the visit runs; a rectangle the hint left out costs a
// round trip of its own. Outside a visit each call asks the server afresh.
//
// Windows that vanish mid-survey and a server that goes away are expected:
// their errors are swallowed, never printed, and show as an empty title, no
// rectangle, no windows.
class XcbDesktop final : public DesktopWindows {
 public:
  struct Opened {
    std::unique_ptr<XcbDesktop> desktop;  // nullptr when no display could be opened
    std::string error;                    // why, for the user
  };

  // Connects to displayName, or to $DISPLAY when it is nullptr.
  static Opened open(const char* displayName = nullptr);
  ~XcbDesktop() override;
  XcbDesktop(const XcbDesktop&) = delete;
  XcbDesktop& operator=(const XcbDesktop&) = delete;

  // Under an EWMH window manager, its clients (_NET_CLIENT_LIST_STACKING,
  // so mapped and minimised windows, not withdrawn ones); without one, every
  // child of the root; under a manager that frames windows without EWMH, the
  // client inside each frame. Nothing when the server has gone.
  // At most TopLevelWindows::kMaxWindows windows, the topmost.
  void enumWindows(const std::function<bool(WindowHandle)>& visit,
                   const std::function<bool(std::string_view title)>& wantsRect) override;
  // _NET_WM_NAME, else WM_NAME (Latin-1, COMPOUND_TEXT or UTF-8), as valid
  // UTF-8; at most about 1 KiB of it is read.
  std::string windowText(WindowHandle window) override;
  // The client area in root coordinates, without the manager's frame.
  std::optional<WindowRect> windowRect(WindowHandle window) override;
  // WM_WINDOW_ROLE and the class of WM_CLASS, each cut at 256 bytes; one
  // round trip.
  WindowKind windowKind(WindowHandle window) override;
  // Only the polite ICCCM request: WM_DELETE_WINDOW sent to a window that
  // lists it in WM_PROTOCOLS. False for any other window (nothing is sent:
  // closing it by force would also close every other window of its client)
  // and for a window that has gone.
  bool requestClose(WindowHandle window) override;
  // Puts _NET_WM_STATE_ABOVE on the window (asking the EWMH manager when the
  // window is managed, and in the property for when it is mapped later) and
  // raises it within its layer; without an EWMH manager, raises it above
  // every sibling. Never maps the window and never gives it the focus; call
  // again to raise it again. False when the window is unknown.
  bool setTopmostNoActivate(WindowHandle ownWindow) override;

  // Round trips to the server since the connection was opened: each batch of
  // requests whose replies are waited for counts once.
  std::uint64_t roundTrips() const;
  // False once the server has gone or the connection broke.
  bool connected() const;

 private:
  explicit XcbDesktop(std::unique_ptr<XcbConnection> connection);

  std::unique_ptr<XcbConnection> connection_;
  std::unique_ptr<WindowManagerCheck> managerCheck_;
  std::unique_ptr<TopLevelWindows> topLevels_;
  // Titles kept between surveys; it also takes every event of the connection.
  std::unique_ptr<KnownTitles> known_;
  // The batch of the enumeration whose visit is running, if any.
  const SurveyCache* survey_ = nullptr;
};

}  // namespace vantorix::x11
