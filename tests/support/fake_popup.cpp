// A stand-in for a browser pop-up: opens top-level X windows with a chosen
// title, size and place, and tells on stdout what happens to them:
//   mapped <id>            the window is on screen
//   renamed <id>           its new title is on the server
//   close-requested <id>   a WM_DELETE_WINDOW request came in
//   churned <n>            --churn is done
// It exits when its last window closed on request, or when the X server goes.
// --rename-after counts from the first "mapped"; --churn opens and closes
// windows one after another, eight alive at a time, each once it is mapped.
#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/InternAtom.h"

namespace {

constexpr const char* kUsage =
    "usage: fake_popup [--title TEXT] [--size WxH] [--pos X,Y] [--count N] [--no-delete]\n"
    "                  [--wm-name-only] [--rename-after MS --rename-to TEXT] [--ignore-close]\n"
    "                  [--churn N]\n";

struct Options {
  std::string title = "Fake pop-up";
  int width = 300, height = 200, x = 100, y = 100;
  int count = 1;
  bool deleteWindow = true;
  bool wmNameOnly = false;
  std::optional<int> renameAfterMs;
  std::string renameTo;
  bool ignoreClose = false;
  int churn = 0;
};

[[noreturn]] void usage() {
  std::fputs(kUsage, stderr);
  std::exit(2);
}

std::optional<Options> parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage();
      return argv[++i];
    };
    if (arg == "--title") {
      o.title = value();
    } else if (arg == "--size") {
      if (std::sscanf(value().c_str(), "%dx%d", &o.width, &o.height) != 2) return std::nullopt;
    } else if (arg == "--pos") {
      if (std::sscanf(value().c_str(), "%d,%d", &o.x, &o.y) != 2) return std::nullopt;
    } else if (arg == "--count") {
      o.count = std::atoi(value().c_str());
    } else if (arg == "--no-delete") {
      o.deleteWindow = false;
    } else if (arg == "--wm-name-only") {
      o.wmNameOnly = true;
    } else if (arg == "--rename-after") {
      o.renameAfterMs = std::atoi(value().c_str());
    } else if (arg == "--rename-to") {
      o.renameTo = value();
    } else if (arg == "--ignore-close") {
      o.ignoreClose = true;
    } else if (arg == "--churn") {
      o.churn = std::atoi(value().c_str());
    } else {
      return std::nullopt;
    }
  }
  if (o.width <= 0 || o.height <= 0 || o.count <= 0 || o.churn < 0) return std::nullopt;
  return o;
}

void say(const char* what, std::uint32_t value) {
  std::printf("%s %u\n", what, value);
  std::fflush(stdout);
}

// UTF-8 to Latin-1 for WM_NAME's STRING type; what Latin-1 lacks becomes '?'.
std::string latin1(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
    } else if ((lead & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      const unsigned cp = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      out += cp <= 0xFF ? static_cast<char>(cp) : '?';
      i += 2;
    } else {
      out += '?';
      ++i;
      while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
    }
  }
  return out;
}

class Popups {
 public:
  Popups(xcb_connection_t* c, const Options& o) : c_(c), o_(o) {
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    utf8String_ = atom("UTF8_STRING");
    netWmName_ = atom("_NET_WM_NAME");
    wmProtocols_ = atom("WM_PROTOCOLS");
    wmDeleteWindow_ = atom("WM_DELETE_WINDOW");
  }

  xcb_window_t open(const std::string& title) {
    const xcb_window_t w = xcb_generate_id(c_);
    const std::uint32_t values[] = {screen_->white_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, screen_->root, static_cast<std::int16_t>(o_.x),
                      static_cast<std::int16_t>(o_.y), static_cast<std::uint16_t>(o_.width),
                      static_cast<std::uint16_t>(o_.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen_->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    setTitle(w, title);
    xcb_size_hints_t hints{};
    xcb_icccm_size_hints_set_position(&hints, 1, o_.x, o_.y);
    xcb_icccm_size_hints_set_size(&hints, 1, o_.width, o_.height);
    xcb_icccm_set_wm_normal_hints(c_, w, &hints);
    static const char kClass[] = "fake_popup\0FakePopup";
    xcb_icccm_set_wm_class(c_, w, sizeof kClass, kClass);
    if (o_.deleteWindow) xcb_icccm_set_wm_protocols(c_, w, wmProtocols_, 1, &wmDeleteWindow_);
    xcb_map_window(c_, w);
    open_.insert(w);
    return w;
  }

  void setTitle(xcb_window_t w, const std::string& title) {
    const std::string old = latin1(title);
    xcb_icccm_set_wm_name(c_, w, XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(old.size()),
                          old.data());
    if (!o_.wmNameOnly) {
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, netWmName_, utf8String_, 8,
                          static_cast<std::uint32_t>(title.size()), title.data());
    }
  }

  void close(xcb_window_t w) {
    xcb_destroy_window(c_, w);
    open_.erase(w);
  }

  // Waits until the server has handled everything sent so far.
  void sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

  // One event; false when the program should end.
  bool handle(const xcb_generic_event_t* event) {
    switch (event->response_type & 0x7F) {
      case XCB_MAP_NOTIFY: {
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        if (open_.count(map->window) && mapped_.insert(map->window).second) {
          say("mapped", map->window);
        }
        return true;
      }
      case XCB_CLIENT_MESSAGE: {
        const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (message->type != wmProtocols_ || message->data.data32[0] != wmDeleteWindow_) {
          return true;
        }
        say("close-requested", message->window);
        if (o_.ignoreClose) return true;
        close(message->window);
        xcb_flush(c_);
        return !open_.empty();
      }
      default:
        return true;
    }
  }

  const std::set<xcb_window_t>& windows() const { return open_; }
  bool anyMapped() const { return !mapped_.empty(); }

 private:
  xcb_atom_t atom(const char* name) { return vantorix::test::internAtom(c_, name); }

  xcb_connection_t* c_;
  const Options& o_;
  xcb_screen_t* screen_;
  xcb_atom_t utf8String_, netWmName_, wmProtocols_, wmDeleteWindow_;
  std::set<xcb_window_t> open_;
  std::set<xcb_window_t> mapped_;
};

// Waits, a second at most, until window is mapped: under a window manager,
// until the manager has taken it in.
bool waitMapped(xcb_connection_t* c, xcb_window_t window) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(1);
  for (;;) {
    xcb_flush(c);
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
                          reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == window;
      std::free(event);
      if (mapped) return true;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (xcb_connection_has_error(c) || left <= 0) return false;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left));
  }
}

int churn(xcb_connection_t* c, Popups& popups, const Options& o) {
  std::deque<xcb_window_t> live;
  for (int i = 1; i <= o.churn; ++i) {
    live.push_back(popups.open(o.title + " churn " + std::to_string(i)));
    // Paced by the window manager, so that each window is on the desktop for
    // a moment; eight live at a time, each closed as the ninth opens.
    waitMapped(c, live.back());
    if (live.size() > 8) {
      popups.close(live.front());
      live.pop_front();
    }
  }
  for (const xcb_window_t w : live) popups.close(w);
  popups.sync();
  say("churned", static_cast<std::uint32_t>(o.churn));
  return xcb_connection_has_error(c) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parse(argc, argv);
  if (!options) usage();
  const Options& o = *options;

  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fputs("fake_popup: cannot open the X display\n", stderr);
    xcb_disconnect(c);
    return 1;
  }
  Popups popups(c, o);
  if (o.churn > 0) {
    const int rc = churn(c, popups, o);
    xcb_disconnect(c);
    return rc;
  }

  for (int i = 1; i <= o.count; ++i) {
    popups.open(o.count == 1 ? o.title : o.title + " " + std::to_string(i));
  }
  using Clock = std::chrono::steady_clock;
  // Counted from the moment the first window is on screen, so that "mapped"
  // always comes before "renamed".
  std::optional<Clock::time_point> renameAt;
  bool renamePending = o.renameAfterMs.has_value();

  bool running = true;
  while (running) {
    xcb_flush(c);
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      running = popups.handle(event) && running;
      std::free(event);
    }
    if (xcb_connection_has_error(c)) break;
    if (!running) break;
    if (renamePending && popups.anyMapped()) {
      renamePending = false;
      renameAt = Clock::now() + std::chrono::milliseconds(*o.renameAfterMs);
    }
    if (renameAt && Clock::now() >= *renameAt) {
      renameAt.reset();
      for (const xcb_window_t w : popups.windows()) popups.setTitle(w, o.renameTo);
      popups.sync();
      for (const xcb_window_t w : popups.windows()) say("renamed", w);
      continue;
    }
    int timeout = -1;
    if (renameAt) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(*renameAt - Clock::now()).count();
      timeout = static_cast<int>(left < 0 ? 0 : left + 1);
    }
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    poll(&fd, 1, timeout);
  }
  const int rc = xcb_connection_has_error(c) ? 1 : 0;
  xcb_disconnect(c);
  return rc;
}
