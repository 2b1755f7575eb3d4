#pragma once

#include <xcb/xcb.h>

#include <optional>
#include <string>

#include "platform/DesktopWindows.h"
#include "platform/x11/XcbConnection.h"

// Reading windows' titles and rectangles in two halves, so that a survey can
// queue the requests for every window before it waits for the first reply.
namespace vantorix::x11 {

// _NET_WM_NAME, the title most clients set. The reply is nullptr when the
// window has gone.
PendingProperty requestNetWmName(XcbConnection& connection, xcb_window_t window);
// WM_NAME, the older title, for clients that set no _NET_WM_NAME.
PendingProperty requestWmName(XcbConnection& connection, xcb_window_t window);

// The titles in those replies as UTF-8; empty when there is none.
std::string titleFromNetWmName(const xcb_get_property_reply_t* reply);
std::string titleFromWmName(XcbConnection& connection, const xcb_get_property_reply_t* reply);

// One window's title: both properties asked at once.
class TitleQuery {
 public:
  // Queues the requests; they go out with the connection's next batch.
  TitleQuery(XcbConnection& connection, xcb_window_t window);
  // Blocks for the replies: the title as UTF-8, empty for a window without
  // one, one that has gone, and on a second call.
  std::string collect(XcbConnection& connection);

 private:
  PendingProperty netWmName_;
  PendingProperty wmName_;
};

class RectQuery {
 public:
  RectQuery(XcbConnection& connection, xcb_window_t window);
  // The number of the first request: an event older than it is in the reply.
  std::uint32_t sequence() const { return geometry_.sequence(); }
  // The window's own area in root coordinates, without a window manager's
  // frame; nullopt for a window that has gone, and on a second call.
  std::optional<WindowRect> collect();

 private:
  Pending<xcb_get_geometry_reply> geometry_;
  Pending<xcb_translate_coordinates_reply> origin_;
};

// WM_WINDOW_ROLE and the class of WM_CLASS, each cut at 256 bytes.
class KindQuery {
 public:
  KindQuery(XcbConnection& connection, xcb_window_t window);
  // nullopt for a window that has gone, and on a second call.
  std::optional<WindowKind> collect();

 private:
  PendingProperty role_;
  PendingProperty class_;
};

// The parent of a window, to find the frames a manager put around it.
using ParentQuery = Pending<xcb_query_tree_reply>;
ParentQuery requestParent(XcbConnection& connection, xcb_window_t window);

}  // namespace vantorix::x11
