#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DesktopWindows.h"
#include "platform/x11/XcbConnection.h"

namespace vantorix::x11 {

// What the surveys have read of each listed window (title, kind, rectangle),
// kept from one survey to the next and made stale by the X events that tell
// of a change, so that a survey of a desktop where nothing changed asks the
// server nothing. Each window is watched for property changes and for its
// structure (moves, resizes, reparenting, destruction) from the batch that
// first reads it; the selection is this connection's own and disturbs nobody
// else's.
//
// A rectangle is kept only once every window between it and the root is
// watched too: a reparenting manager moves the frame, not the client, and a
// frame's move tells the client nothing unless the manager sends the
// synthetic ConfigureNotify it should. The frames are found one level per
// read of the rectangle (its parent asked in the same batch), each watched
// before the next read, so a rectangle under a frame is read twice or three
// times, on consecutive surveys, before it is kept; after that only a move,
// a resize or a reparenting of the window or of one of its frames makes it be
// read again.
class KnownWindows {
 public:
  // Reads one event of the connection: a change of a title property makes
  // that title stale, one of WM_WINDOW_ROLE or WM_CLASS the kind, a move,
  // resize or reparenting of the window or of a frame around it the
  // rectangle; a window destroyed is forgotten. Others are left alone.
  void take(XcbConnection& connection, const xcb_generic_event_t* event);
  // Forgets every window not in the list: a window that left it is no longer
  // watched for, and its id may come back as another window's.
  void keepOnly(const std::vector<xcb_window_t>& listed);

  // The title read earlier, still current; nullptr when it must be read.
  const std::string* title(xcb_window_t window) const;
  const WindowKind* kind(xcb_window_t window) const;
  // The rectangle read earlier, still current; nullptr when it must be read.
  const WindowRect* rect(xcb_window_t window) const;
  // Whether the window was found gone while it stays listed: a manager's
  // stale or hostile list then costs nothing more. An id found dead at
  // first sight stays so until it leaves the list (no event can tell of
  // its reuse); one watched while alive is forgotten on its destruction.
  bool gone(xcb_window_t window) const;
  // Whether the window is already watched for changes.
  bool watched(xcb_window_t window) const;
  // How many windows are known, those found gone included.
  std::size_t count() const { return known_.size(); }

  // Queues the selection of property and structure changes on the window.
  void watch(XcbConnection& connection, xcb_window_t window);
  void remember(xcb_window_t window, std::string title);
  void rememberKind(xcb_window_t window, WindowKind kind);
  void markGone(xcb_window_t window);

  // The window whose parent a read of the rectangle must ask for; nullopt
  // when every frame around the window is known, or the window is not
  // watched.
  std::optional<xcb_window_t> frameToAsk(xcb_window_t window) const;
  // Keeps a rectangle read by the request numbered sequence (its geometry),
  // with the parent of frameToAsk when it was asked in the same batch (tree,
  // nullptr when not asked or gone). A new frame found is watched (queued)
  // and the rectangle kept only from a read made once it is.
  void settleRect(XcbConnection& connection, xcb_window_t window, const WindowRect& rect,
                  std::uint32_t sequence, const xcb_query_tree_reply_t* tree);

 private:
  struct Known {
    bool gone = false;
    std::optional<std::string> title;
    std::optional<WindowKind> kind;
    std::optional<WindowRect> rect;
    // The geometry request of the rectangle kept: events older than it are
    // already in it.
    std::uint32_t rectSequence = 0;
    // The frames around the window, innermost first, each watched.
    std::vector<xcb_window_t> frames;
    bool framesComplete = false;
  };
  const Known* known(xcb_window_t window) const;
  void staleRect(xcb_window_t window, std::uint32_t eventSequence);
  // Forgets the frames around a window that was reparented or lost one.
  void dropFrames(xcb_window_t window, Known& entry);
  void forget(xcb_window_t window);

  std::unordered_map<xcb_window_t, Known> known_;
  // Every frame watched, with the windows inside it.
  std::unordered_map<xcb_window_t, std::vector<xcb_window_t>> frames_;
};

}  // namespace vantorix::x11
