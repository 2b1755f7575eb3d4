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
class KnownWindows;

// The desktop's top-level windows on an X display, through a connection of
// this object's own (so that it can sit beside a toolkit that has another).
// Window handles are X window ids, which fit in 29 bits.
//
// What a survey needs is kept between surveys and made stale by the X events
// that tell of a change: the window list (the manager's stacking list, or the
// root's children), and each listed window's title, kind and rectangle. A
// survey (enumWindows, and windowText, windowRect and windowKind for the
// windows it visits) asks the server only what an event said has changed:
//  - nothing at all on a desktop where nothing changed;
//  - after a window came, went or was restacked, the list (one round trip);
//    after a few new windows (64 at most), also one batch with all a survey
//    may want of them; after more at once, one batch for their titles and
//    one for the rectangles and kinds those titles want;
//  - after a move, resize or reparenting, one batch with those rectangles;
//  - after a rename whose new title wants a rectangle not known, one more.
// Two round trips at most, with these exceptions: the first survey (3 of
// many windows, one more under a window manager for its check window's own
// answer), and one after a manager starts or stops, pay one or two more for
// the check; a manager that lists more windows than are surveyed, one more
// for its list; a rectangle inside a frame is read again at the next one or
// two surveys, until every frame around it is watched (KnownWindows); under
// a reparenting manager that keeps no stacking list, the list is read at
// every survey, since no event tells when a framed client is ready.
// enumWindows reads all of it before the first visit, and serves those calls
// from it while the visit runs; a rectangle the hint left out costs a round
// trip of its own. Outside a visit windowText and windowRect ask the server
// afresh; windowKind answers from what the last survey kept.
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
  // WM_WINDOW_ROLE and the class of WM_CLASS, each cut at 256 bytes; read
  // with a new window's title, kept until the window changes either, so
  // free for a surveyed window; one round trip for another.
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
  // Reads every event queued on the connection, without waiting, into what
  // is kept; nothing while a visit runs.
  void takeEvents();

  std::unique_ptr<XcbConnection> connection_;
  std::unique_ptr<WindowManagerCheck> managerCheck_;
  std::unique_ptr<TopLevelWindows> topLevels_;
  // What is known of each listed window, kept by the events.
  std::unique_ptr<KnownWindows> known_;
  // The batch of the enumeration whose visit is running, if any.
  const SurveyCache* survey_ = nullptr;
};

}  // namespace vantorix::x11
