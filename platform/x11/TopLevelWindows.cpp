/*
 * Builds the desktop's top-level windows, topmost first, and tracks whether an EWMH window manager
 * is running. WindowManagerCheck only asks the root for its check window when an event has made
 * the answer stale, and it confirms that the named window names itself back. TopLevelWindows::read
 * calls fresh only when the list is dirty, the list was built from frames, or the check is stale.
 * fresh sends the check in the same batch as the stacking list or the root tree, whichever the
 * last read used, then prefers the manager's list and otherwise walks the root's children. Both
 * take methods compare event sequence numbers with asked_, so an event already covered by a reply
 * changes nothing.
 */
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

// Gives nullopt when the reply is missing, is not of type WINDOW, has no values, or names None;
// otherwise gives only the first value.
std::optional<xcb_window_t> windowIn(const xcb_get_property_reply_t* r) {
  if (!r || r->type != XCB_ATOM_WINDOW) return std::nullopt;
  const auto values = propertyValues<std::uint32_t>(r);
  if (values.empty() || values[0] == XCB_WINDOW_NONE) return std::nullopt;
  return values[0];
}

// Reads one long of _NET_SUPPORTING_WM_CHECK. It is asked of the root and then of the window the
// root names, which must name itself.
PendingProperty checkOf(XcbConnection& connection, xcb_window_t window) {
  return {connection.get(),
          xcb_get_property(connection.get(), 0, window, connection.ewmh()._NET_SUPPORTING_WM_CHECK,
                           XCB_ATOM_WINDOW, 0, 1)};
}

// The offset counts longs. Each read asks for at most kMaxWindows longs, so a longer list comes
// back with bytes_after above zero.
PendingProperty requestStackingList(XcbConnection& connection, std::uint32_t offset) {
  return {connection.get(),
          xcb_get_property(connection.get(), 0, connection.root(),
                           connection.ewmh()._NET_CLIENT_LIST_STACKING, XCB_ATOM_WINDOW, offset,
                           TopLevelWindows::kMaxWindows)};
}

// A window listed twice by a manager is visited once, where it is first listed.
std::vector<xcb_window_t> withoutRepeats(std::vector<xcb_window_t> windows) {
  // The sorted copy detects repeats cheaply, so a list without repeats is returned untouched. For
  // example, {5,3,5} sorts to {3,5,5}, which has an adjacent pair; the erase then keeps the first
  // 5, giving {5,3}.
  std::vector<xcb_window_t> sorted = windows;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) return windows;
  std::unordered_set<xcb_window_t> seen;
  std::erase_if(windows, [&seen](xcb_window_t window) { return !seen.insert(window).second; });
  return windows;
}

// The root's attributes, which tell whether its substructure is redirected, are queued together
// with its children so that one batch answers both.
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
  // Each frame starts as its own client, so a frame with no WM_STATE within kFrameDepth levels is
  // returned as is.
  std::vector<xcb_window_t> clients = frames;
  std::vector<bool> found(frames.size(), false);
  std::vector<Candidate> level;
  for (std::size_t i = 0; i < frames.size(); ++i) level.push_back({i, frames[i]});

  xcb_connection_t* c = connection.get();
  // Depth 0 probes the frames themselves, so windows down to three levels below a frame are
  // examined.
  for (int depth = 0; depth < kFrameDepth && !level.empty(); ++depth) {
    std::vector<Probe> probes;
    probes.reserve(level.size());
    for (const Candidate& candidate : level) {
      // Zero length is enough here: only the reply's type is read, to see whether WM_STATE is set.
      probes.push_back({candidate,
                        {c, xcb_get_property(c, 0, candidate.window, connection.WM_STATE,
                                             XCB_GET_PROPERTY_TYPE_ANY, 0, 0)},
                        {c, xcb_query_tree(c, candidate.window)}});
    }
    // One batch per level: every candidate of the level is asked at once.
    connection.sendBatch();
    std::vector<Candidate> next;
    for (Probe& probe : probes) {
      const std::size_t frame = probe.candidate.frame;
      const auto wmState = probe.wmState.get();
      const auto tree = probe.tree.get();
      // A sibling earlier in this level, which is higher in stacking order, may already have
      // settled this frame; the first window found wins.
      if (found[frame]) continue;
      if (wmState && wmState->type != XCB_ATOM_NONE) {
        clients[frame] = probe.candidate.window;
        found[frame] = true;
        continue;
      }
      // Children are queued topmost first, so the next level keeps stacking order.
      for (xcb_window_t child : childrenTopmostFirst(tree.get())) next.push_back({frame, child});
    }
    // Drops children queued for a frame before a later sibling in the same level was found to
    // carry WM_STATE.
    std::erase_if(next, [&found](const Candidate& candidate) { return found[candidate.frame]; });
    level = std::move(next);
  }
  return clients;
}

}  // namespace

std::optional<WindowManagerCheck::Request> WindowManagerCheck::request(
    XcbConnection& connection) const {
  // A fresh answer sends nothing. collect then gets nullopt and repeats the last result.
  if (!stale_) return std::nullopt;
  return Request{checkOf(connection, connection.root())};
}

bool WindowManagerCheck::collect(XcbConnection& connection, std::optional<Request>& request) {
  if (!request) return foundOne();
  // Root property changes stamped before this request are already in this answer, and take ignores
  // them.
  asked_ = request->root.sequence();
  stale_ = false;
  const std::optional<xcb_window_t> named = windowIn(request->root.get().get());
  if (!named) {
    verified_ = XCB_WINDOW_NONE;
    return false;
  }
  // A window already verified has been watched since then, so any change or destruction would have
  // made the answer stale; no second round trip is needed.
  if (*named == verified_) return true;

  // Watched before it is asked, so that its destruction after the answer is told.
  if (*named != watched_) {
    // PROPERTY_CHANGE reports a new check property and STRUCTURE_NOTIFY reports destruction; take
    // handles both.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection.get(), *named, XCB_CW_EVENT_MASK, &mask);
    watched_ = *named;
  }
  PendingProperty again = checkOf(connection, *named);
  connection.sendBatch();
  // A window that has gone gives a null reply, and windowIn then returns nullopt, which differs
  // from named.
  const bool live = windowIn(again.get().get()) == named;
  verified_ = live ? *named : xcb_window_t{XCB_WINDOW_NONE};
  return live;
}

void WindowManagerCheck::take(XcbConnection& connection, const xcb_generic_event_t* event) {
  // The mask drops the bit set on events sent by clients, so those events are read like the
  // server's.
  const std::uint8_t type = event->response_type & 0x7F;
  if (type == XCB_PROPERTY_NOTIFY) {
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (change->atom != connection.ewmh()._NET_SUPPORTING_WM_CHECK) return;
    // The root's notices older than the last check are already in it; any notice on the watched
    // window makes the answer stale.
    if (change->window == connection.root() && !causedAfter(event->full_sequence, asked_)) return;
    if (change->window == connection.root() || change->window == watched_) stale_ = true;
  } else if (type == XCB_DESTROY_NOTIFY) {
    if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window != watched_) return;
    // Its id may be handed out again: a new check window of that id is watched afresh.
    watched_ = XCB_WINDOW_NONE;
    stale_ = true;
  }
}

const std::vector<xcb_window_t>& TopLevelWindows::read(XcbConnection& connection,
                                                       WindowManagerCheck& check, bool& changed) {
  changed = false;
  if (connection.broken()) {
    // A broken connection yields an empty list, and changed is reported only when windows were
    // listed before.
    changed = !list_.empty();
    list_.clear();
    return list_;
  }
  // framed_ forces a read at every call, because nothing signals when a client inside a frame gets
  // its WM_STATE.
  if (!dirty_ && !framed_ && !check.stale()) return list_;
  std::vector<xcb_window_t> windows = fresh(connection, check);
  // position_ indexes the old list; restacked rebuilds it from the new one when first needed.
  position_.clear();
  changed = windows != list_;
  if (changed) list_ = std::move(windows);
  return list_;
}

std::vector<xcb_window_t> TopLevelWindows::fresh(XcbConnection& connection,
                                                 WindowManagerCheck& check) {
  // Only what the last read used goes out with the check (the first read
  // asks for both): nothing is asked whose answer is thrown away on a
  // desktop that has not changed kind.
  std::optional<WindowManagerCheck::Request> manager = check.request(connection);
  std::optional<PendingProperty> list;
  // The first read asks for both sources; later reads ask only for the one used last.
  if (first_ || !fromTree_) list.emplace(requestStackingList(connection, 0));
  std::optional<RootTree> tree;
  if (first_ || fromTree_) tree.emplace(connection);
  first_ = false;
  dirty_ = false;
  connection.sendBatch();

  // collect adds a round trip only when the root names a new check window.
  if (check.collect(connection, manager)) {
    // The last list came from the tree but a manager now runs, which costs one more round trip.
    if (!list) {
      list.emplace(requestStackingList(connection, 0));
      connection.sendBatch();
    }
    // Stacking-list notices older than this request are ignored by take.
    asked_ = list->sequence();
    // A manager that keeps no stacking list is walked like one without EWMH.
    if (auto clients = managerList(connection, *list)) {
      fromTree_ = false;
      framed_ = false;
      return std::move(*clients);
    }
  }
  if (!tree) {
    tree.emplace(connection);
    connection.sendBatch();
  }
  // Reached without a manager, or with a manager that keeps no stacking list of type WINDOW.
  fromTree_ = true;
  asked_ = tree->tree.sequence();
  const auto children = tree->tree.get();
  const auto attributes = tree->attributes.get();
  std::vector<xcb_window_t> topmostFirst = childrenTopmostFirst(children.get());
  // The count is taken before capping so that capped can tell whether windows were dropped.
  const std::size_t listed = topmostFirst.size();
  topmostFirst = capped(std::move(topmostFirst), listed);
  // Only a window manager redirects the root's substructure: without one no
  // window has been put in a frame.
  framed_ = attributes && (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
  // Walking the frames costs one round trip per level.
  return framed_ ? clientsOf(connection, topmostFirst) : topmostFirst;
}

void TopLevelWindows::take(XcbConnection& connection, const xcb_generic_event_t* event) {
  // Already in the list kept.
  if (!causedAfter(event->full_sequence, asked_)) return;
  const std::uint8_t type = event->response_type & 0x7F;
  if (type == XCB_PROPERTY_NOTIFY) {
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (change->window == connection.root() &&
        change->atom == connection.ewmh()._NET_CLIENT_LIST_STACKING && !fromTree_) {
      dirty_ = true;
    }
    return;
  }
  // Structure events matter only for a list read from the tree, and once it is dirty nothing more
  // needs checking.
  if (!fromTree_ || dirty_) return;
  // The root's own children, as its substructure tells of them.
  switch (type) {
    case XCB_CREATE_NOTIFY:
      // A window created with the root as parent is a new top-level window.
      dirty_ =
          reinterpret_cast<const xcb_create_notify_event_t*>(event)->parent == connection.root();
      break;
    case XCB_DESTROY_NOTIFY:
      dirty_ =
          reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->event == connection.root();
      break;
    case XCB_REPARENT_NOTIFY:
      // Reported to the root when a window joins or leaves its children.
      dirty_ =
          reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->event == connection.root();
      break;
    case XCB_CIRCULATE_NOTIFY:
      dirty_ =
          reinterpret_cast<const xcb_circulate_notify_event_t*>(event)->event == connection.root();
      break;
    case XCB_CONFIGURE_NOTIFY: {
      const auto* change = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
      // ConfigureNotify also reports moves and resizes; only a change of the sibling below counts.
      dirty_ =
          change->event == connection.root() && restacked(change->window, change->above_sibling);
      break;
    }
    default:
      break;
  }
}

bool TopLevelWindows::restacked(xcb_window_t window, xcb_window_t below) {
  if (position_.empty()) {
    position_.reserve(list_.size());
    for (std::size_t i = 0; i < list_.size(); ++i) position_.emplace(list_[i], i);
  }
  const auto found = position_.find(window);
  // A window missing from the list counts as a change.
  if (found == position_.end()) return true;
  // With the list {A,B,C}, a notice that B lies on C leaves next at 2, which holds C, so nothing
  // is restacked.
  const std::size_t next = found->second + 1;
  // Below the last window of a cut list lies one we do not know.
  if (next == list_.size()) return cut_ || below != XCB_WINDOW_NONE;
  return list_[next] != below;
}

std::optional<std::vector<xcb_window_t>> TopLevelWindows::managerList(XcbConnection& connection,
                                                                      PendingProperty& first) {
  auto list = first.get();
  if (!list || list->type != XCB_ATOM_WINDOW) return std::nullopt;
  // Counts the longs read plus those left unread. For example, 5000 windows give 4096 read and
  // bytes_after 3616, so listed is 5000.
  const std::size_t listed =
      propertyValues<std::uint32_t>(list.get()).size() + list->bytes_after / 4;
  if (listed > kMaxWindows) {
    // The list runs bottom to top: the windows that matter most are at its end.
    PendingProperty tail =
        requestStackingList(connection, static_cast<std::uint32_t>(listed - kMaxWindows));
    connection.sendBatch();
    // If the second read fails or has another type, the windows of the first reply are kept.
    if (auto end = tail.get(); end && end->type == XCB_ATOM_WINDOW) list = std::move(end);
  }
  const auto clients = propertyValues<std::uint32_t>(list.get());
  // Reversed before the repeats are removed, so a repeated window keeps its higher place.
  return capped(withoutRepeats(std::vector<xcb_window_t>(clients.rbegin(), clients.rend())),
                listed);
}

std::vector<xcb_window_t> TopLevelWindows::capped(std::vector<xcb_window_t> topmostFirst,
                                                  std::size_t listed) {
  if (topmostFirst.size() > kMaxWindows) topmostFirst.resize(kMaxWindows);
  // restacked reads cut_ when judging the bottom window of the list.
  cut_ = listed > kMaxWindows;
  // Each object reports a cut at most once.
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
