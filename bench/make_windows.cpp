// Opens top-level windows for the benchmarks, in one client as a browser
// would, and keeps them until it is stopped or the X server goes away.
//   make_windows COUNT [FIRST [EVERY]]
// Titles: one window in EVERY (default 2: half of them) "Page <i> - Microsoft
// Internet Explorer", the others "Terminal <i>"; 1000 x 700 pixels, too large
// to be judged a pop-up.
// Prints "ready <count>" once a window manager, if one runs, has taken
// every window in.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/support/InternAtom.h"

namespace {

using Clock = std::chrono::steady_clock;

class WindowMaker {
 public:
  WindowMaker() : c_(xcb_connect(nullptr, nullptr)) {
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
  }
  ~WindowMaker() { xcb_disconnect(c_); }
  bool ok() const { return !xcb_connection_has_error(c_); }

  void make(int first, int count, int every) {
    const xcb_atom_t utf8String = atom("UTF8_STRING");
    const xcb_atom_t netWmName = atom("_NET_WM_NAME");
    for (int i = first; i < first + count; ++i) {
      const xcb_window_t w = xcb_generate_id(c_);
      xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, screen_->root,
                        static_cast<std::int16_t>(i * 7 % 200),
                        static_cast<std::int16_t>(i * 5 % 200), 1000, 700, 0,
                        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, 0, nullptr);
      // Placed where asked, so the manager spends no time finding room.
      const std::uint32_t hints[18] = {1 | 2};
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NORMAL_HINTS,
                          XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
      const bool browser = i % every == 0;
      const std::string title = (browser ? "Page " : "Terminal ") + std::to_string(i) +
                                (browser ? " - Microsoft Internet Explorer" : "");
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, netWmName, utf8String, 8,
                          static_cast<std::uint32_t>(title.size()), title.data());
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                          static_cast<std::uint32_t>(title.size()), title.data());
      xcb_map_window(c_, w);
    }
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
  }

  // Waits until the window manager, if one runs, has handled everything sent
  // so far: it answers a request for the frame of a window in its turn.
  bool windowManagerCaughtUp() {
    auto* check = xcb_get_property_reply(
        c_,
        xcb_get_property(c_, 0, screen_->root, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0,
                         1),
        nullptr);
    const bool managed = check && xcb_get_property_value_length(check) > 0;
    std::free(check);
    if (!managed) return true;
    const xcb_window_t probe = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, probe, screen_->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, 0, nullptr);
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = probe;
    event.type = atom("_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c_, 0, screen_->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    const xcb_atom_t extents = atom("_NET_FRAME_EXTENTS");
    bool answered = false;
    for (const Clock::time_point start = Clock::now();
         !answered && Clock::now() - start < std::chrono::minutes(2);) {
      auto* r = xcb_get_property_reply(
          c_, xcb_get_property(c_, 0, probe, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
      answered = r && xcb_get_property_value_length(r) > 0;
      std::free(r);
      if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    xcb_destroy_window(c_, probe);
    xcb_flush(c_);
    return answered;
  }

  // Blocks until the server goes away.
  void holdOn() {
    while (xcb_generic_event_t* event = xcb_wait_for_event(c_)) std::free(event);
  }

 private:
  xcb_atom_t atom(const char* name) { return vantorix::test::internAtom(c_, name); }

  xcb_connection_t* c_;
  xcb_screen_t* screen_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_windows COUNT [FIRST [EVERY]]\n");
    return 2;
  }
  const int count = std::atoi(argv[1]);
  const int first = argc > 2 ? std::atoi(argv[2]) : 0;
  const int every = argc > 3 ? std::max(1, std::atoi(argv[3])) : 2;
  WindowMaker maker;
  if (!maker.ok()) return 1;
  maker.make(first, count, every);
  if (!maker.windowManagerCaughtUp()) {
    std::fprintf(stderr, "make_windows: the window manager never caught up\n");
    return 1;
  }
  std::printf("ready %d\n", count);
  std::fflush(stdout);
  maker.holdOn();
  return 0;
}
