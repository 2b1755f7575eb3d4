// The floor for one survey of a desktop without a window manager: raw XCB,
// only the requests the tick needs (the root's children; every _NET_WM_NAME;
// then WM_NAME where that was empty and the rectangle of the browser
// windows), printed as survey_once prints them. No error handling beyond not
// crashing: it is a yardstick, not a program.
#include <strings.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

xcb_atom_t atomOf(xcb_connection_t* c, xcb_intern_atom_cookie_t cookie) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, cookie, nullptr);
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

int main() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return 1;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const auto utf8Cookie = xcb_intern_atom(c, 0, 11, "UTF8_STRING");
  const auto nameCookie = xcb_intern_atom(c, 0, 12, "_NET_WM_NAME");
  const auto treeCookie = xcb_query_tree(c, root);
  const xcb_atom_t utf8 = atomOf(c, utf8Cookie);
  const xcb_atom_t netWmName = atomOf(c, nameCookie);
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, treeCookie, nullptr);
  if (!tree) return 1;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  const int count = xcb_query_tree_children_length(tree);

  std::vector<xcb_get_property_cookie_t> names(count);
  for (int i = 0; i < count; ++i) {
    names[i] = xcb_get_property(c, 0, children[count - 1 - i], netWmName, utf8, 0, 256);
  }
  struct Window {
    xcb_window_t id;
    std::string title;
    bool gone = false;
    bool measured = false;
    xcb_get_property_cookie_t wmName{};
    bool askedWmName = false;
    xcb_get_geometry_cookie_t geometry{};
    xcb_translate_coordinates_cookie_t origin{};
  };
  std::vector<Window> windows(count);
  for (int i = 0; i < count; ++i) {
    Window& w = windows[i];
    w.id = children[count - 1 - i];
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, names[i], nullptr);
    w.gone = r == nullptr;
    w.title = valueOf(r);
    std::free(r);
    if (w.gone) continue;
    const bool browser = strcasestr(w.title.c_str(), "- Microsoft Internet Explorer") != nullptr;
    if (w.title.empty()) {
      w.wmName = xcb_get_property(c, 0, w.id, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
      w.askedWmName = true;
    }
    if (w.title.empty() || browser) {
      w.geometry = xcb_get_geometry(c, w.id);
      w.origin = xcb_translate_coordinates(c, w.id, root, 0, 0);
      w.measured = true;
    }
  }
  std::string out;
  for (Window& w : windows) {
    if (w.askedWmName) {
      xcb_get_property_reply_t* r = xcb_get_property_reply(c, w.wmName, nullptr);
      w.title = valueOf(r);
      std::free(r);
    }
    if (w.gone) continue;
    out += std::to_string(w.id) + ' ';
    if (w.measured) {
      xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, w.geometry, nullptr);
      xcb_translate_coordinates_reply_t* o = xcb_translate_coordinates_reply(c, w.origin, nullptr);
      if (g && o && strcasestr(w.title.c_str(), "- Microsoft Internet Explorer")) {
        out += std::to_string(o->dst_x) + ' ' + std::to_string(o->dst_y) + ' ' +
               std::to_string(g->width) + ' ' + std::to_string(g->height) + ' ';
      }
      std::free(g);
      std::free(o);
    }
    out += w.title;
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::free(tree);
  xcb_disconnect(c);
  return 0;
}
