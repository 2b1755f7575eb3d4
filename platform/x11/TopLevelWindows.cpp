#include "platform/x11/TopLevelWindows.h"

#include <algorithm>
#include <optional>

namespace vantorix::x11 {
namespace {

// Room for a million windows in _NET_CLIENT_LIST_STACKING: all of it in one read.
constexpr std::uint32_t kListLongs = 1u << 20;
// Reparenting managers put a client at most a few frames deep.
constexpr int kFrameDepth = 4;

std::optional<xcb_window_t> windowIn(const xcb_get_property_reply_t* r) {
  if (!r || r->type != XCB_ATOM_WINDOW) return std::nullopt;
  const auto values = propertyValues<std::uint32_t>(r);
  if (values.empty() || values[0] == XCB_WINDOW_NONE) return std::nullopt;
  return values[0];
}

PendingProperty checkOf(XcbConnection& connection, xcb_window_t window) {
  return {connection.get(),
          xcb_get_property(connection.get(), 0, window, connection.ewmh()._NET_SUPPORTING_WM_CHECK,
                           XCB_ATOM_WINDOW, 0, 1)};
}

std::vector<xcb_window_t> childrenTopmostFirst(const xcb_query_tree_reply_t* tree) {
  if (!tree) return {};
  const xcb_window_t* children = xcb_query_tree_children(tree);
  const int count = xcb_query_tree_children_length(tree);
  // QueryTree lists the children bottom to top.
  return std::vector<xcb_window_t>(std::make_reverse_iterator(children + count),
                                   std::make_reverse_iterator(children));
}

// For each frame, the window that carries WM_STATE: the frame itself or the
// first such window found breadth first below it; the frame when none does.
// One round trip per level of depth.
std::vector<xcb_window_t> clientsOf(XcbConnection& connection,
                                    const std::vector<xcb_window_t>& frames) {
  struct Candidate {
    std::size_t frame;
    xcb_window_t window;
  };
  struct Probe {
    Candidate candidate;
    PendingProperty wmState;
    Pending<xcb_query_tree_reply> tree;
  };
  std::vector<xcb_window_t> clients = frames;
  std::vector<bool> found(frames.size(), false);
  std::vector<Candidate> level;
  for (std::size_t i = 0; i < frames.size(); ++i) level.push_back({i, frames[i]});

  xcb_connection_t* c = connection.get();
  for (int depth = 0; depth < kFrameDepth && !level.empty(); ++depth) {
    std::vector<Probe> probes;
    probes.reserve(level.size());
    for (const Candidate& candidate : level) {
      probes.push_back({candidate,
                        {c, xcb_get_property(c, 0, candidate.window, connection.WM_STATE,
                                             XCB_GET_PROPERTY_TYPE_ANY, 0, 0)},
                        {c, xcb_query_tree(c, candidate.window)}});
    }
    connection.sendBatch();
    std::vector<Candidate> next;
    for (Probe& probe : probes) {
      const std::size_t frame = probe.candidate.frame;
      const auto wmState = probe.wmState.get();
      const auto tree = probe.tree.get();
      if (found[frame]) continue;
      if (wmState && wmState->type != XCB_ATOM_NONE) {
        clients[frame] = probe.candidate.window;
        found[frame] = true;
        continue;
      }
      for (xcb_window_t child : childrenTopmostFirst(tree.get())) next.push_back({frame, child});
    }
    std::erase_if(next, [&found](const Candidate& candidate) { return found[candidate.frame]; });
    level = std::move(next);
  }
  return clients;
}

}  // namespace

WindowManagerCheck::Request WindowManagerCheck::request(XcbConnection& connection) const {
  return {checkOf(connection, connection.root()),
          checkOf(connection, verified_ != XCB_WINDOW_NONE ? verified_ : connection.root())};
}

bool WindowManagerCheck::collect(XcbConnection& connection, Request& request) {
  const std::optional<xcb_window_t> named = windowIn(request.root.get().get());
  const std::optional<xcb_window_t> remembered = windowIn(request.remembered.get().get());
  if (!named) {
    verified_ = XCB_WINDOW_NONE;
    return false;
  }
  if (*named == verified_ && remembered == verified_) return true;

  PendingProperty again = checkOf(connection, *named);
  connection.sendBatch();
  const bool live = windowIn(again.get().get()) == named;
  verified_ = live ? *named : xcb_window_t{XCB_WINDOW_NONE};
  return live;
}

std::vector<xcb_window_t> topLevelWindows(XcbConnection& connection, WindowManagerCheck& check) {
  if (connection.broken()) return {};
  xcb_connection_t* c = connection.get();
  const xcb_window_t root = connection.root();

  // Everything any of the three cases may need goes out in one batch.
  WindowManagerCheck::Request manager = check.request(connection);
  Pending<xcb_get_window_attributes_reply> rootAttributes(c, xcb_get_window_attributes(c, root));
  PendingProperty stacking(
      c, xcb_get_property(c, 0, root, connection.ewmh()._NET_CLIENT_LIST_STACKING, XCB_ATOM_WINDOW,
                          0, kListLongs));
  Pending<xcb_query_tree_reply> tree(c, xcb_query_tree(c, root));
  connection.sendBatch();

  const bool ewmhManager = check.collect(connection, manager);
  const auto list = stacking.get();
  // A manager that keeps no stacking list is walked like one without EWMH.
  if (ewmhManager && list && list->type == XCB_ATOM_WINDOW) {
    // The list runs bottom to top.
    const auto clients = propertyValues<std::uint32_t>(list.get());
    return std::vector<xcb_window_t>(clients.rbegin(), clients.rend());
  }
  const std::vector<xcb_window_t> children = childrenTopmostFirst(tree.get().get());
  const auto attributes = rootAttributes.get();
  // Only a window manager redirects the root's substructure: without one no
  // window has been put in a frame.
  const bool managed =
      attributes && (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
  return managed ? clientsOf(connection, children) : children;
}

}  // namespace vantorix::x11
