// Cost of one survey of a real X desktop (enumerate, then the title and the
// rectangle of every window, as the engine asks for them) by XcbDesktop,
// beside the time wmctrl -lG and xdotool search --name . take to list the
// same windows, in the same run. Run it on a throwaway desktop:
//   bench/run-x11-bench [--counts 50,200,1000] [--repeat 30]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/x11/XcbDesktop.h"

extern char** environ;

#include "tests/support/InternAtom.h"

namespace {

using Clock = std::chrono::steady_clock;
using vantorix::WindowHandle;
using vantorix::x11::XcbDesktop;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The windows under test, made by a client of their own as a browser would.
class WindowMaker {
 public:
  WindowMaker() : c_(xcb_connect(nullptr, nullptr)) {
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    utf8String_ = atom("UTF8_STRING");
    netWmName_ = atom("_NET_WM_NAME");
  }
  ~WindowMaker() { xcb_disconnect(c_); }
  bool ok() const { return !xcb_connection_has_error(c_); }

  void growTo(std::size_t count) {
    while (made_ < count) {
      const xcb_window_t w = xcb_generate_id(c_);
      const int i = static_cast<int>(made_);
      xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, screen_->root,
                        static_cast<std::int16_t>(i * 7 % 900),
                        static_cast<std::int16_t>(i * 5 % 700), 320, 240, 0,
                        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, 0, nullptr);
      // Placed where asked, so the manager spends no time finding room.
      const std::uint32_t hints[18] = {1 | 2};
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NORMAL_HINTS,
                          XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
      const std::string title = (i % 10 == 0 ? "Page " : "Terminal ") + std::to_string(i) +
                                (i % 10 == 0 ? " - Microsoft Internet Explorer" : "");
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, netWmName_, utf8String_, 8,
                          static_cast<std::uint32_t>(title.size()), title.data());
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                          static_cast<std::uint32_t>(title.size()), title.data());
      xcb_map_window(c_, w);
      ++made_;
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
         !answered && millisecondsSince(start) < 60000;) {
      auto* r = xcb_get_property_reply(
          c_, xcb_get_property(c_, 0, probe, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
      answered = r && xcb_get_property_value_length(r) > 0;
      std::free(r);
      if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    xcb_destroy_window(c_, probe);
    xcb_flush(c_);
    return answered;
  }

 private:
  xcb_atom_t atom(const char* name) { return vantorix::test::internAtom(c_, name); }

  xcb_connection_t* c_;
  xcb_screen_t* screen_;
  xcb_atom_t utf8String_, netWmName_;
  std::size_t made_ = 0;
};

struct Survey {
  std::size_t windows = 0;
  std::size_t titled = 0;
  std::size_t measured = 0;
};

Survey survey(XcbDesktop& desktop) {
  Survey s;
  desktop.enumWindows(
      [&](WindowHandle window) {
        ++s.windows;
        if (!desktop.windowText(window).empty()) ++s.titled;
        if (desktop.windowRect(window)) ++s.measured;
        return true;
      },
      [](std::string_view) { return true; });
  return s;
}

// Runs a command to its end; its wall time and how many lines it printed.
std::optional<std::pair<double, std::size_t>> run(const std::vector<std::string>& argv) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const Clock::time_point start = Clock::now();
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (failed) {
    close(fds[0]);
    return std::nullopt;
  }
  std::size_t lines = 0;
  char buffer[65536];
  for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) {
    lines += static_cast<std::size_t>(std::count(buffer, buffer + got, '\n'));
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const double ms = millisecondsSince(start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return std::make_pair(ms, lines);
}

// Median wall time of a command over repeat runs; nullopt when it failed or
// listed fewer than atLeast lines.
std::optional<double> timeCommand(const std::vector<std::string>& argv, int repeat,
                                  std::size_t atLeast) {
  std::vector<double> times;
  for (int i = 0; i < repeat; ++i) {
    const auto result = run(argv);
    if (!result || result->second < atLeast) return std::nullopt;
    times.push_back(result->first);
  }
  return median(times);
}

std::vector<std::size_t> parseCounts(const char* text) {
  std::vector<std::size_t> counts;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');) counts.push_back(std::stoul(item));
  return counts;
}

std::string cell(std::optional<double> value, const char* format) {
  if (!value) return "failed";
  char text[32];
  std::snprintf(text, sizeof text, format, *value);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::size_t> counts = {50, 200, 1000};
  int repeat = 30;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--counts") == 0) counts = parseCounts(argv[i + 1]);
    if (std::strcmp(argv[i], "--repeat") == 0) repeat = std::max(1, std::atoi(argv[i + 1]));
  }
  std::sort(counts.begin(), counts.end());

  XcbDesktop::Opened opened = XcbDesktop::open();
  if (!opened.desktop) {
    std::fprintf(stderr, "x11_survey_bench: %s\n", opened.error.c_str());
    return 1;
  }
  XcbDesktop& desktop = *opened.desktop;
  WindowMaker maker;
  if (!maker.ok()) return 1;

  const int toolRepeat = std::max(3, repeat / 3);
  // What a tool costs before it lists anything: start, connect, one request.
  const auto wmctrlStart = timeCommand({"wmctrl", "-m"}, toolRepeat, 1);
  const auto xdotoolStart = timeCommand({"xdotool", "getdisplaygeometry"}, toolRepeat, 1);
  std::printf("start-up alone: wmctrl -m %s ms, xdotool getdisplaygeometry %s ms\n",
              cell(wmctrlStart, "%.2f").c_str(), cell(xdotoolStart, "%.2f").c_str());
  std::printf("%8s %9s %9s %12s %13s %9s %9s %12s\n", "windows", "survey_ms", "min_ms", "wmctrl_ms",
              "xdotool_ms", "wmctrl/x", "xdotool/x", "round_trips");

  for (const std::size_t count : counts) {
    maker.growTo(count);
    // The window manager takes the new windows in at its own pace.
    const Clock::time_point waitStart = Clock::now();
    while (survey(desktop).windows < count) {
      if (millisecondsSince(waitStart) > 120000) {
        std::fprintf(stderr, "x11_survey_bench: %zu windows never all appeared\n", count);
        return 1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!maker.windowManagerCaughtUp()) {
      std::fprintf(stderr, "x11_survey_bench: the window manager never caught up\n");
      return 1;
    }
    survey(desktop);  // warm

    // The three take turns, so that a busy moment of the machine weighs on all.
    std::vector<double> surveys, wmctrlTimes, xdotoolTimes;
    std::uint64_t roundTrips = 0;
    std::size_t seen = 0;
    bool wmctrlFailed = false, xdotoolFailed = false;
    for (int turn = 0; turn < toolRepeat; ++turn) {
      for (int i = turn; i < repeat; i += toolRepeat) {
        const std::uint64_t before = desktop.roundTrips();
        const Clock::time_point start = Clock::now();
        seen = survey(desktop).windows;
        surveys.push_back(millisecondsSince(start));
        roundTrips += desktop.roundTrips() - before;
      }
      const auto wmctrlRun = run({"wmctrl", "-lG"});
      wmctrlFailed = wmctrlFailed || !wmctrlRun || wmctrlRun->second < count;
      if (wmctrlRun) wmctrlTimes.push_back(wmctrlRun->first);
      const auto xdotoolRun = run({"xdotool", "search", "--name", "."});
      xdotoolFailed = xdotoolFailed || !xdotoolRun || xdotoolRun->second < count;
      if (xdotoolRun) xdotoolTimes.push_back(xdotoolRun->first);
    }
    const double surveyMs = median(surveys);
    const double surveyMin = *std::min_element(surveys.begin(), surveys.end());
    const std::optional<double> wmctrl =
        wmctrlFailed ? std::nullopt : std::optional<double>(median(wmctrlTimes));
    const std::optional<double> xdotool =
        xdotoolFailed ? std::nullopt : std::optional<double>(median(xdotoolTimes));
    const double tripsPerSurvey =
        static_cast<double>(roundTrips) / static_cast<double>(surveys.size());
    const auto ratio = [&](std::optional<double> tool) -> std::optional<double> {
      if (!tool) return std::nullopt;
      return *tool / surveyMs;
    };
    std::printf("%8zu %9.3f %9.3f %12s %13s %9s %9s %12.1f\n", seen, surveyMs, surveyMin,
                cell(wmctrl, "%.2f").c_str(), cell(xdotool, "%.2f").c_str(),
                cell(ratio(wmctrl), "%.1f").c_str(), cell(ratio(xdotool), "%.1f").c_str(),
                tripsPerSurvey);
    std::fflush(stdout);
  }
  std::printf(
      "survey_ms, min_ms: median and fastest of %d surveys by XcbDesktop (enumerate, then title\n"
      "and rectangle of every window); wmctrl_ms, xdotool_ms: median wall time of %d runs of\n"
      "wmctrl -lG and xdotool search --name . listing the same windows, process start included;\n"
      "wmctrl/x, xdotool/x: how many times longer than the median survey.\n",
      repeat, toolRepeat);
  return 0;
}
