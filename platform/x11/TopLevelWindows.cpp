#include "platform/x11/TopLevelWindows.h"

#include <errno.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unordered_set>

namespace vantorix::x11 {
namespace {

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

PendingProperty requestStackingList(XcbConnection& connection, std::uint32_t offset) {
  return {connection.get(),
          xcb_get_property(connection.get(), 0, connection.root(),
                           connection.ewmh()._NET_CLIENT_LIST_STACKING, XCB_ATOM_WINDOW, offset,
                           TopLevelWindows::kMaxWindows)};
}

// A window listed twice by a manager is visited once, where it is first listed.
std::vector<xcb_window_t> withoutRepeats(std::vector<xcb_window_t> windows) {
  std::vector<xcb_window_t> sorted = windows;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) return windows;
  std::unordered_set<xcb_window_t> seen;
  std::erase_if(windows, [&seen](xcb_window_t window) { return !seen.insert(window).second; });
  return windows;
}

struct RootTree {
  explicit RootTree(XcbConnection& connection)
      : attributes(connection.get(),
                   xcb_get_window_attributes(connection.get(), connection.root())),
        tree(connection.get(), xcb_query_tree(connection.get(), connection.root())) {}

  Pending<xcb_get_window_attributes_reply> attributes;
  Pending<xcb_query_tree_reply> tree;
};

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
  Request request{checkOf(connection, connection.root()), std::nullopt};
  if (verified_ != XCB_WINDOW_NONE) request.remembered.emplace(checkOf(connection, verified_));
  return request;
}

bool WindowManagerCheck::collect(XcbConnection& connection, Request& request) {
  const std::optional<xcb_window_t> named = windowIn(request.root.get().get());
  const std::optional<xcb_window_t> remembered =
      request.remembered ? windowIn(request.remembered->get().get()) : std::nullopt;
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

std::vector<xcb_window_t> TopLevelWindows::read(XcbConnection& connection,
                                                WindowManagerCheck& check) {
  if (connection.broken()) return {};

  // Only what the last read used goes out with the check: nothing is asked
  // whose answer is thrown away on a desktop that has not changed kind.
  WindowManagerCheck::Request manager = check.request(connection);
  std::optional<PendingProperty> list;
  if (check.foundOne()) list.emplace(requestStackingList(connection, 0));
  std::optional<RootTree> tree;
  if (fromTree_) tree.emplace(connection);
  connection.sendBatch();

  if (check.collect(connection, manager)) {
    if (!list) {
      list.emplace(requestStackingList(connection, 0));
      connection.sendBatch();
    }
    // A manager that keeps no stacking list is walked like one without EWMH.
    if (auto clients = managerList(connection, *list)) {
      fromTree_ = false;
      return std::move(*clients);
    }
  }
  if (!tree) {
    tree.emplace(connection);
    connection.sendBatch();
  }
  fromTree_ = true;
  const auto children = tree->tree.get();
  const auto attributes = tree->attributes.get();
  std::vector<xcb_window_t> topmostFirst = childrenTopmostFirst(children.get());
  const std::size_t listed = topmostFirst.size();
  topmostFirst = capped(std::move(topmostFirst), listed);
  // Only a window manager redirects the root's substructure: without one no
  // window has been put in a frame.
  const bool managed =
      attributes && (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
  return managed ? clientsOf(connection, topmostFirst) : topmostFirst;
}

std::optional<std::vector<xcb_window_t>> TopLevelWindows::managerList(XcbConnection& connection,
                                                                      PendingProperty& first) {
  auto list = first.get();
  if (!list || list->type != XCB_ATOM_WINDOW) return std::nullopt;
  const std::size_t listed =
      propertyValues<std::uint32_t>(list.get()).size() + list->bytes_after / 4;
  if (listed > kMaxWindows) {
    // The list runs bottom to top: the windows that matter most are at its end.
    PendingProperty tail =
        requestStackingList(connection, static_cast<std::uint32_t>(listed - kMaxWindows));
    connection.sendBatch();
    if (auto end = tail.get(); end && end->type == XCB_ATOM_WINDOW) list = std::move(end);
  }
  const auto clients = propertyValues<std::uint32_t>(list.get());
  return capped(withoutRepeats(std::vector<xcb_window_t>(clients.rbegin(), clients.rend())),
                listed);
}

std::vector<xcb_window_t> TopLevelWindows::capped(std::vector<xcb_window_t> topmostFirst,
                                                  std::size_t listed) {
  if (topmostFirst.size() > kMaxWindows) topmostFirst.resize(kMaxWindows);
  if (listed > kMaxWindows && !saidCut_) {
    saidCut_ = true;
    std::fprintf(stderr,
                 "%s: the desktop lists %zu top-level windows; only the topmost %zu are "
                 "surveyed\n",
                 program_invocation_short_name, listed, kMaxWindows);
  }
  return topmostFirst;
}

}  // namespace vantorix::x11
