// A hostile X client for the end-to-end tests, all at once for --seconds:
// - a storm: --rate windows a second appear and vanish 20 ms later;
// - odd windows that stay: titles of 100 kB, invalid UTF-8, control
//   characters, right-to-left text, titles of the wrong property type or
//   format (they ignore close requests);
// - a window renaming itself every millisecond;
// - probes: one real pop-up at a time (--probe-title, --probe-size), opened
//   again 300 ms after the last one went, whose time from map to close
//   request is what a user waits for a known pop-up to be shot.
// It tells on stdout:
//   ready                 the odd windows are on the server
//   shot <ms>             a probe was asked to close <ms> after its map
//   unshot                a probe was not asked to close within --patience-ms
//                         (5000 by default)
//   stormed <n> probes <n> shot <n> median <ms> p95 <ms> max <ms>
//     apart <ms> <ms>     at the end: map to close request over the probes, and
//                         the median and largest time between two close
//                         requests (a tick's period plus its lateness)
#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/InternAtom.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "usage: hostile_client --seconds S [--rate N] --probe-title TEXT --probe-size WxH\n"
    "                      [--odd-title-suffix TEXT] [--patience-ms MS]\n";

struct Options {
  int seconds = 0;
  int rate = 500;
  std::string probeTitle;
  int probeWidth = 0, probeHeight = 0;
  // Appended to the odd windows' titles, so that they are judged as pop-ups.
  std::string oddSuffix;
  // A probe not asked to close by then is unshot.
  int patienceMs = 5000;
};

std::optional<Options> parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    const std::string value = argv[++i];
    if (arg == "--seconds") {
      o.seconds = std::atoi(value.c_str());
    } else if (arg == "--rate") {
      o.rate = std::atoi(value.c_str());
    } else if (arg == "--probe-title") {
      o.probeTitle = value;
    } else if (arg == "--probe-size") {
      if (std::sscanf(value.c_str(), "%dx%d", &o.probeWidth, &o.probeHeight) != 2) {
        return std::nullopt;
      }
    } else if (arg == "--odd-title-suffix") {
      o.oddSuffix = value;
    } else if (arg == "--patience-ms") {
      o.patienceMs = std::atoi(value.c_str());
    } else {
      return std::nullopt;
    }
  }
  if (o.seconds <= 0 || o.rate <= 0 || o.probeWidth <= 0 || o.probeHeight <= 0 ||
      o.patienceMs <= 0) {
    return std::nullopt;
  }
  return o;
}

long long msSince(Clock::time_point from) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - from).count();
}

class Client {
 public:
  explicit Client(xcb_connection_t* c) : c_(c) {
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    utf8String_ = atom("UTF8_STRING");
    compoundText_ = atom("COMPOUND_TEXT");
    netWmName_ = atom("_NET_WM_NAME");
    wmProtocols_ = atom("WM_PROTOCOLS");
    wmDeleteWindow_ = atom("WM_DELETE_WINDOW");
  }

  xcb_window_t create(int x, int y, int width, int height, bool events) {
    const xcb_window_t w = xcb_generate_id(c_);
    const std::uint32_t values[] = {screen_->white_pixel,
                                    events ? std::uint32_t{XCB_EVENT_MASK_STRUCTURE_NOTIFY} : 0u};
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, screen_->root, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen_->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_icccm_set_wm_protocols(c_, w, wmProtocols_, 1, &wmDeleteWindow_);
    return w;
  }

  void property(xcb_window_t w, xcb_atom_t name, xcb_atom_t type, std::uint8_t format,
                const void* data, std::size_t bytes) {
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, name, type, format,
                        static_cast<std::uint32_t>(bytes / (format / 8)), data);
  }
  // A well-typed title in both properties.
  void title(xcb_window_t w, const std::string& text) {
    property(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, text.data(), text.size());
    property(w, netWmName_, utf8String_, 8, text.data(), text.size());
  }

  void map(xcb_window_t w) { xcb_map_window(c_, w); }
  void destroy(xcb_window_t w) { xcb_destroy_window(c_, w); }

  bool isDeleteRequest(const xcb_generic_event_t* event, xcb_window_t w) const {
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
    return message->window == w && message->type == wmProtocols_ &&
           message->data.data32[0] == wmDeleteWindow_;
  }

  xcb_atom_t netWmName() const { return netWmName_; }
  xcb_atom_t utf8String() const { return utf8String_; }
  xcb_atom_t compoundText() const { return compoundText_; }

 private:
  xcb_atom_t atom(const char* name) { return vantorix::test::internAtom(c_, name); }

  xcb_connection_t* c_;
  xcb_screen_t* screen_;
  xcb_atom_t utf8String_, compoundText_, netWmName_, wmProtocols_, wmDeleteWindow_;
};

// The windows whose titles no well-behaved client would set.
std::vector<xcb_window_t> openOddWindows(Client& x, const std::string& suffix) {
  std::vector<xcb_window_t> odd;
  const auto next = [&](int width) {
    const auto i = static_cast<int>(odd.size());
    odd.push_back(x.create(20 + 30 * i, 20 + 20 * i, width, 150 + i, false));
    return odd.back();
  };

  const std::string huge = std::string(100 * 1024, 'A') + suffix;
  x.title(next(401), huge);
  const std::string invalid = "Bad \xC3 \xED\xA0\x80 \xF4\x90\x80\x80 \xFF\xFE \xE2\x82" + suffix;
  x.title(next(402), invalid);
  const std::string controls = std::string("Ctl \x01\x1B[2J\t\n\r\x7F end", 17) + suffix;
  x.title(next(403), controls);
  const std::string rtl =
      "\xE2\x80\xAE\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85" + suffix;
  x.title(next(404), rtl);

  // _NET_WM_NAME of type STRING, then of type CARDINAL.
  const std::string latin1 = "Caf\xE9" + suffix;
  xcb_window_t w = next(405);
  x.property(w, x.netWmName(), XCB_ATOM_STRING, 8, latin1.data(), latin1.size());
  const std::uint32_t numbers[] = {0x41414141, 0xFFFFFFFF, 0, 7};
  w = next(406);
  x.property(w, x.netWmName(), XCB_ATOM_CARDINAL, 32, numbers, sizeof numbers);
  // WM_NAME of format 32 and of format 16, no _NET_WM_NAME.
  x.property(next(407), XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 32, numbers, sizeof numbers);
  x.property(next(408), XCB_ATOM_WM_NAME, x.compoundText(), 16, numbers, sizeof numbers);
  // Compound text with escapes cut short and an extended segment that lies
  // about its length.
  const std::string compound = "\x1B$)A\xB0\x1B%/1\x7F\x7Fkoi8-r\x02\xF0\x1B(" + suffix;
  x.property(next(409), XCB_ATOM_WM_NAME, x.compoundText(), 8, compound.data(), compound.size());
  // UTF8_STRING of format 16.
  x.property(next(410), x.netWmName(), x.utf8String(), 16, numbers, sizeof numbers);

  for (const xcb_window_t window : odd) x.map(window);
  return odd;
}

struct Probe {
  xcb_window_t window = 0;
  std::optional<Clock::time_point> mappedAt;
};

long long quantile(std::vector<long long> values, double q) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(q * double(values.size() - 1))];
}

void summary(long long stormed, int probes, const std::vector<long long>& shots,
             const std::vector<long long>& apart) {
  std::printf("stormed %lld probes %d shot %zu median %lld p95 %lld max %lld apart %lld %lld\n",
              stormed, probes, shots.size(), quantile(shots, 0.5), quantile(shots, 0.95),
              quantile(shots, 1.0), quantile(apart, 0.5), quantile(apart, 1.0));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parse(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const Options& o = *options;
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fputs("hostile_client: cannot open the X display\n", stderr);
    xcb_disconnect(c);
    return 1;
  }
  Client x(c);
  const std::vector<xcb_window_t> odd = openOddWindows(x, o.oddSuffix);
  const xcb_window_t renamer = x.create(700, 40, 250, 120, false);
  x.title(renamer, "Renamer");
  x.map(renamer);
  xcb_flush(c);
  std::puts("ready");
  std::fflush(stdout);

  const auto start = Clock::now();
  const auto end = start + std::chrono::seconds(o.seconds);
  const auto stormEvery = std::chrono::microseconds(1000000 / o.rate);
  auto nextStorm = start;
  auto nextRename = start;
  std::deque<std::pair<xcb_window_t, Clock::time_point>> storm;
  long long stormed = 0, renames = 0;
  Probe probe;
  std::optional<Clock::time_point> nextProbe = start;
  int probes = 0;
  std::vector<long long> shots;
  std::vector<long long> apart;
  std::optional<Clock::time_point> lastShot;

  while (Clock::now() < end && !xcb_connection_has_error(c)) {
    const auto now = Clock::now();
    // Behind schedule (the server is slow), the storm catches up at most a
    // few windows at a time instead of flooding.
    for (int burst = 0; nextStorm <= now && burst < 8; ++burst, nextStorm += stormEvery) {
      const xcb_window_t w = x.create(300 + int(stormed % 200), 300, 220, 140, false);
      x.title(w, "Storm " + std::to_string(stormed) + o.oddSuffix);
      x.map(w);
      storm.emplace_back(w, now);
      ++stormed;
    }
    if (nextStorm < now - std::chrono::milliseconds(50)) nextStorm = now;
    while (!storm.empty() && now - storm.front().second >= std::chrono::milliseconds(20)) {
      x.destroy(storm.front().first);
      storm.pop_front();
    }
    if (now >= nextRename) {
      const std::string name = "Renamer " + std::to_string(++renames);
      x.title(renamer, renames % 2 ? name + o.oddSuffix : name);
      nextRename = now + std::chrono::milliseconds(1);
    }
    if (nextProbe && now >= *nextProbe) {
      nextProbe.reset();
      probe = {x.create(150, 500, o.probeWidth, o.probeHeight, true), std::nullopt};
      x.title(probe.window, o.probeTitle);
      x.map(probe.window);
      ++probes;
    }
    xcb_flush(c);

    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      const auto type = event->response_type & 0x7F;
      if (type == XCB_MAP_NOTIFY && probe.window &&
          reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == probe.window &&
          !probe.mappedAt) {
        probe.mappedAt = Clock::now();
      } else if (probe.window && probe.mappedAt && x.isDeleteRequest(event, probe.window)) {
        shots.push_back(msSince(*probe.mappedAt));
        if (lastShot) apart.push_back(msSince(*lastShot));
        lastShot = Clock::now();
        std::printf("shot %lld\n", shots.back());
        std::fflush(stdout);
        x.destroy(probe.window);
        probe = {};
        nextProbe = *lastShot + std::chrono::milliseconds(300);
      }
      std::free(event);
    }
    if (probe.mappedAt && msSince(*probe.mappedAt) > o.patienceMs) {
      std::puts("unshot");
      std::fflush(stdout);
      x.destroy(probe.window);
      probe = {};
      nextProbe = Clock::now();
      lastShot.reset();
    }
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    poll(&fd, 1, 1);
  }

  for (const auto& [w, at] : storm) x.destroy(w);
  for (const xcb_window_t w : odd) x.destroy(w);
  x.destroy(renamer);
  if (probe.window) x.destroy(probe.window);
  xcb_flush(c);
  const int rc = xcb_connection_has_error(c) ? 1 : 0;
  summary(stormed, probes, shots, apart);
  xcb_disconnect(c);
  return rc;
}
