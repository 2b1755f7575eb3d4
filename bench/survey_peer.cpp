// The anchor for the running program's cost: a minimal survey that keeps, as
// the program must, every top-level window's title and the browser windows'
// rectangles, and learns of changes from X events only: the window list from
// the root's PropertyNotify (_NET_CLIENT_LIST_STACKING; the root's children
// and its SubstructureNotify without a manager), titles from each window's
// PropertyNotify, rectangles from ConfigureNotify (a reparenting manager
// sends a synthetic one when it moves a frame). Once a second it takes the
// events, reads what they made stale, and goes over every title as a tick
// does (the browser text test); on a second when nothing changed it sends
// the server nothing. Raw XCB, no care beyond not crashing: a yardstick.
//   survey_peer [SECONDS]   (none: until the X server goes away)
#include <strings.h>
#include <time.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr const char* kBrowser = "- Microsoft Internet Explorer";

struct Window {
  std::string title;
  bool titleStale = true;
  bool rectStale = true;
  int left = 0, top = 0, width = 0, height = 0;
};

xcb_atom_t atomOf(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = r ? r->atom : 0;
  std::free(r);
  return atom;
}

std::string valueOf(xcb_get_property_reply_t* r) {
  if (!r) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(r)),
                     static_cast<std::size_t>(xcb_get_property_value_length(r)));
}

}  // namespace

int main(int argc, char** argv) {
  const long seconds = argc > 1 ? std::atol(argv[1]) : 0;
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return 1;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t utf8 = atomOf(c, "UTF8_STRING");
  const xcb_atom_t netWmName = atomOf(c, "_NET_WM_NAME");
  const xcb_atom_t stacking = atomOf(c, "_NET_CLIENT_LIST_STACKING");
  const std::uint32_t rootMask =
      XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootMask);

  std::unordered_map<xcb_window_t, Window> windows;
  std::vector<xcb_window_t> list;
  bool listStale = true;
  long browsers = 0;
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  for (long tick = 0; seconds == 0 || tick < seconds; ++tick) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
      switch (e->response_type & 0x7F) {
        case XCB_PROPERTY_NOTIFY: {
          const auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
          if (p->window == root) {
            if (p->atom == stacking) listStale = true;
          } else if (p->atom == netWmName || p->atom == XCB_ATOM_WM_NAME) {
            if (auto w = windows.find(p->window); w != windows.end()) w->second.titleStale = true;
          }
          break;
        }
        case XCB_CONFIGURE_NOTIFY: {
          const auto* n = reinterpret_cast<xcb_configure_notify_event_t*>(e);
          if (auto w = windows.find(n->window); w != windows.end()) w->second.rectStale = true;
          break;
        }
        case XCB_CREATE_NOTIFY:
        case XCB_REPARENT_NOTIFY:
        case XCB_CIRCULATE_NOTIFY:
          listStale = true;
          break;
        case XCB_DESTROY_NOTIFY:
          windows.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window);
          listStale = true;
          break;
        default:
          break;
      }
      std::free(e);
    }
    if (xcb_connection_has_error(c)) return 0;

    if (listStale) {
      listStale = false;
      const auto listCookie = xcb_get_property(c, 0, root, stacking, XCB_ATOM_WINDOW, 0, 4096);
      const auto treeCookie = xcb_query_tree(c, root);
      xcb_get_property_reply_t* l = xcb_get_property_reply(c, listCookie, nullptr);
      xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, treeCookie, nullptr);
      list.clear();
      if (l && l->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(l) > 0) {
        const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(l));
        list.assign(ids, ids + xcb_get_property_value_length(l) / 4);
      } else if (t) {
        const xcb_window_t* ids = xcb_query_tree_children(t);
        list.assign(ids, ids + xcb_query_tree_children_length(t));
      }
      std::free(l);
      std::free(t);
      std::unordered_map<xcb_window_t, Window> kept;
      for (const xcb_window_t id : list) {
        auto old = windows.find(id);
        if (old != windows.end()) {
          kept.emplace(id, std::move(old->second));
          continue;
        }
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &mask);
        kept.emplace(id, Window{});
      }
      windows = std::move(kept);
    }

    struct Ask {
      xcb_window_t id;
      xcb_get_property_cookie_t net, old;
    };
    std::vector<Ask> titles;
    for (auto& [id, w] : windows) {
      if (w.titleStale) {
        titles.push_back(
            {id, xcb_get_property(c, 0, id, netWmName, utf8, 0, 256),
             xcb_get_property(c, 0, id, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256)});
      }
    }
    for (const Ask& ask : titles) {
      xcb_get_property_reply_t* net = xcb_get_property_reply(c, ask.net, nullptr);
      xcb_get_property_reply_t* old = xcb_get_property_reply(c, ask.old, nullptr);
      Window& w = windows[ask.id];
      w.title = valueOf(net);
      if (w.title.empty()) w.title = valueOf(old);
      w.titleStale = false;
      std::free(net);
      std::free(old);
    }
    struct Measure {
      xcb_window_t id;
      xcb_get_geometry_cookie_t geometry;
      xcb_translate_coordinates_cookie_t origin;
    };
    std::vector<Measure> rects;
    for (auto& [id, w] : windows) {
      if (w.rectStale && strcasestr(w.title.c_str(), kBrowser)) {
        rects.push_back(
            {id, xcb_get_geometry(c, id), xcb_translate_coordinates(c, id, root, 0, 0)});
      }
    }
    for (const Measure& m : rects) {
      xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, m.geometry, nullptr);
      xcb_translate_coordinates_reply_t* o = xcb_translate_coordinates_reply(c, m.origin, nullptr);
      Window& w = windows[m.id];
      if (g && o) w = Window{w.title, false, false, o->dst_x, o->dst_y, g->width, g->height};
      std::free(g);
      std::free(o);
    }
    xcb_flush(c);

    // The tick's own pass: every title tested for the browser text.
    browsers = 0;
    for (const xcb_window_t id : list) {
      const auto w = windows.find(id);
      if (w != windows.end() && strcasestr(w->second.title.c_str(), kBrowser)) ++browsers;
    }

    next.tv_sec += 1;
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
  }
  std::printf("%ld browser windows among %zu\n", browsers, list.size());
  xcb_disconnect(c);
  return 0;
}
