/*
 * Test helpers for driving a real X server. They survey windows through XcbDesktop, run helper
 * processes and read their stdout line by line, capture stderr, and give tests their own xcb
 * connection for making, moving and stacking windows. Almost every TestClient request ends in
 * sync(), so the server has handled it before the test looks again. managed() decides whether
 * raise, focus and stackingOrder go through EWMH or straight to the server. FakeManager sets the
 * root properties that managed() and stackingOrder() read, and FakePopup is a Child that must
 * first report the window it mapped.
 */
#include "tests/x11/XTestSupport.h"

#include "tests/support/InternAtom.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

// Passed to posix_spawnp so each child inherits the test's environment.
extern char** environ;

namespace vantorix::x11::test {

// Title and rectangle are read during the visit, as the engine does, not after enumeration ends;
// both callbacks return true for everything they are given.
std::vector<Seen> surveyAll(XcbDesktop& desktop) {
  std::vector<Seen> seen;
  desktop.enumWindows(
      [&](WindowHandle handle) {
        seen.push_back({handle, desktop.windowText(handle), desktop.windowRect(handle)});
        return true;
      },
      [](std::string_view) { return true; });
  return seen;
}

// Keeps survey order and drops handles not in windows; a handle that appears twice in seen is kept
// twice.
std::vector<WindowHandle> orderOf(const std::vector<Seen>& seen,
                                  const std::vector<xcb_window_t>& windows) {
  std::vector<WindowHandle> order;
  for (const Seen& s : seen) {
    if (std::find(windows.begin(), windows.end(), static_cast<xcb_window_t>(s.handle)) !=
        windows.end()) {
      order.push_back(s.handle);
    }
  }
  return order;
}

// Returns the first entry whose handle matches, or nullopt if none does.
std::optional<Seen> find(const std::vector<Seen>& seen, xcb_window_t window) {
  for (const Seen& s : seen) {
    if (static_cast<xcb_window_t>(s.handle) == window) return s;
  }
  return std::nullopt;
}

// Flushing before dup2 sends text already buffered in stderr to the real fd 2 rather than into the
// capture; saved_ keeps the original fd 2 so release() can restore it.
StderrCapture::StderrCapture() : file_(std::tmpfile()), saved_(dup(2)) {
  std::fflush(stderr);
  dup2(fileno(file_), 2);
}

// saved_ < 0 marks a finished capture, so the destructor's call after an explicit release()
// returns empty and touches nothing. The flush pushes buffered stderr text into the file before fd
// 2 is restored, and the whole file is then read back from the start.
std::string StderrCapture::release() {
  if (saved_ < 0) return {};
  std::fflush(stderr);
  dup2(saved_, 2);
  close(saved_);
  saved_ = -1;
  std::string text;
  std::rewind(file_);
  for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
  std::fclose(file_);
  return text;
}

// The pipe is O_CLOEXEC, so the child keeps only the write end duplicated onto fd 1. Closing the
// parent's write end after spawning lets read() see end of file once the child exits. posix_spawnp
// returns an error number instead of setting errno, hence strerror(failed). args points into
// argv's strings and is used only during the spawn.
Child::Child(const std::vector<std::string>& argv, bool quietStderr) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  if (quietStderr) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const int failed = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  out_ = pipeFds[0];
  if (failed) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(failed));
  }
}

// Asks politely with SIGTERM and waits up to 3s, then sends SIGKILL and waits 3s more; exitStatus
// reaps the child, so no zombie is left.
Child::~Child() {
  if (running()) {
    kill(SIGTERM);
    if (!exitStatus(3s)) {
      kill(SIGKILL);
      exitStatus(3s);
    }
  }
  if (out_ >= 0) close(out_);
}

// buffer_ keeps bytes read past the last returned line: with "mapped 42\nren" buffered, the call
// returns "mapped 42" and leaves "ren". If poll times out or fails, the loop recomputes the time
// left and returns nullopt once it is negative, so line(0ms) makes one zero-wait poll. End of file
// returns nullopt, and an unterminated last fragment is never returned.
std::optional<std::string> Child::line(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto newline = buffer_.find('\n');
    if (newline != std::string::npos) {
      std::string line = buffer_.substr(0, newline);
      buffer_.erase(0, newline + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() < 0) return std::nullopt;
    pollfd fd{out_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[512];
    const ssize_t got = read(out_, chunk, sizeof chunk);
    if (got <= 0) return std::nullopt;
    buffer_.append(chunk, static_cast<std::size_t>(got));
  }
}

// status_ caches the result because a pid can be reaped only once. After that, and after a failed
// spawn, the cached value is returned without calling waitpid. WNOHANG makes waitpid return 0
// while the child still runs, and eventually re-checks it until timeout.
std::optional<int> Child::exitStatus(std::chrono::milliseconds timeout) {
  if (status_ || pid_ < 0) return status_;
  eventually(
      [this] {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
        status_ = status;
        return true;
      },
      timeout);
  return status_;
}

bool Child::running() {
  return pid_ >= 0 && !exitStatus(0ms);
}

// Signals only a child not yet reaped, so a pid the system may have handed to another process is
// never signalled.
void Child::kill(int signal) {
  if (running()) ::kill(pid_, signal);
}

// args is taken by value so the lambda can put VX_FAKE_POPUP in front as argv[0] before child_ is
// built.
FakePopup::FakePopup(std::vector<std::string> args)
    : child_([&args] {
        args.insert(args.begin(), VX_FAKE_POPUP);
        return args;
      }()) {
  const std::optional<std::string> mapped = child_.line();
  // rfind(..., 0) == 0 is a prefix test; substr(7) skips "mapped ", so "mapped 4194305" yields
  // window 4194305, and a non-numeric rest makes stoul throw.
  if (!mapped || mapped->rfind("mapped ", 0) != 0) {
    throw std::runtime_error("fake_popup did not say it was mapped: " +
                             mapped.value_or("(nothing)"));
  }
  window_ = static_cast<xcb_window_t>(std::stoul(mapped->substr(7)));
}

// A null display makes xcb_connect use the DISPLAY environment variable; only the first screen's
// root is used.
TestClient::TestClient(const char* display) : c_(xcb_connect(display, nullptr)) {
  if (xcb_connection_has_error(c_)) throw std::runtime_error("the test cannot open the display");
  screen_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
  root_ = screen_->root;
}

TestClient::~TestClient() {
  xcb_disconnect(c_);
}

xcb_atom_t TestClient::atom(const char* name) {
  return vantorix::test::internAtom(c_, name);
}

// A parent of XCB_WINDOW_NONE means the root. The 18 words are a WM_SIZE_HINTS structure whose
// flags ask a manager to keep the given position and size. sync() makes the window exist before
// its id is returned.
xcb_window_t TestClient::window(int x, int y, int width, int height, bool map,
                                xcb_window_t parent) {
  const xcb_window_t w = xcb_generate_id(c_);
  const std::uint32_t values[] = {screen_->white_pixel};
  xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, parent == XCB_WINDOW_NONE ? root_ : parent,
                    static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                    static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, XCB_CW_BACK_PIXEL, values);
  // Placed where asked, as a browser places its pop-ups.
  const std::uint32_t hints[18] = {1 | 2, 0, 0, 0, 0};  // USPosition | USSize
  xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NORMAL_HINTS,
                      XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
  if (map) xcb_map_window(c_, w);
  sync();
  return w;
}

// Format 8, so the length is the byte count of bytes.
void TestClient::setProperty(xcb_window_t window, const char* property, xcb_atom_t type,
                             const std::string& bytes) {
  xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, atom(property), type, 8,
                      static_cast<std::uint32_t>(bytes.size()), bytes.data());
  sync();
}

void TestClient::setAtoms(xcb_window_t window, const char* property,
                          const std::vector<xcb_atom_t>& atoms) {
  setValues(window, property, XCB_ATOM_ATOM, atoms);
}

std::vector<xcb_atom_t> TestClient::atoms(xcb_window_t window, const char* property) {
  return values(window, property, XCB_ATOM_ATOM);
}

// Format 32, so the length is the number of values.
void TestClient::setValues(xcb_window_t window, const char* property, xcb_atom_t type,
                           const std::vector<std::uint32_t>& values) {
  xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, atom(property), type, 32,
                      static_cast<std::uint32_t>(values.size()), values.data());
  sync();
}

// Reads at most 64 32-bit words from offset 0, so longer properties come back cut. A missing
// property, a type other than the stored one (the server then sends no value bytes), or a non-32
// format gives an empty vector. The value length is in bytes, hence the division by 4.
std::vector<std::uint32_t> TestClient::values(xcb_window_t window, const char* property,
                                              xcb_atom_t type) {
  auto* r = xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, atom(property), type, 0, 64),
                                   nullptr);
  std::vector<std::uint32_t> found;
  if (r && r->format == 32) {
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
    found.assign(values, values + xcb_get_property_value_length(r) / 4);
  }
  std::free(r);
  return found;
}

void TestClient::map(xcb_window_t window) {
  xcb_map_window(c_, window);
  sync();
}

void TestClient::unmap(xcb_window_t window) {
  xcb_unmap_window(c_, window);
  sync();
}

// The values must follow the mask bits in protocol order: x, y, width, height.
void TestClient::configure(xcb_window_t window, int x, int y, int width, int height) {
  const std::uint32_t values[] = {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                                  static_cast<std::uint32_t>(width),
                                  static_cast<std::uint32_t>(height)};
  xcb_configure_window(c_, window,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                           XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  sync();
}

void TestClient::reparent(xcb_window_t window, xcb_window_t parent, int x, int y) {
  xcb_reparent_window(c_, window, parent, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y));
  sync();
}

// Sent to the window itself with no propagation. The server marks a sent event as synthetic, which
// a client can tell from a real ConfigureNotify.
void TestClient::sendSyntheticConfigure(xcb_window_t window, int x, int y, int width, int height) {
  xcb_configure_notify_event_t event{};
  event.response_type = XCB_CONFIGURE_NOTIFY;
  event.event = window;
  event.window = window;
  event.x = static_cast<std::int16_t>(x);
  event.y = static_cast<std::int16_t>(y);
  event.width = static_cast<std::uint16_t>(width);
  event.height = static_cast<std::uint16_t>(height);
  xcb_send_event(c_, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  sync();
}

// Both requests go out before either reply is awaited, so the call costs one round trip. right and
// bottom lie one past the area, and the border is not counted: origin 200,150 at 320x240 gives
// {200,150,520,390}. If either reply is missing, for example because the window is gone, the
// result is nullopt.
std::optional<WindowRect> TestClient::rect(xcb_window_t window) {
  const auto geometry = xcb_get_geometry(c_, window);
  const auto origin = xcb_translate_coordinates(c_, window, root_, 0, 0);
  auto* g = xcb_get_geometry_reply(c_, geometry, nullptr);
  auto* o = xcb_translate_coordinates_reply(c_, origin, nullptr);
  std::optional<WindowRect> found;
  if (g && o) found = WindowRect{o->dst_x, o->dst_y, o->dst_x + g->width, o->dst_y + g->height};
  std::free(g);
  std::free(o);
  return found;
}

void TestClient::destroy(xcb_window_t window) {
  xcb_destroy_window(c_, window);
  sync();
}

// Sends every destroy first and syncs once for the whole batch.
void TestClient::destroy(const std::vector<xcb_window_t>& windows) {
  for (const xcb_window_t window : windows) xcb_destroy_window(c_, window);
  sync();
}

// Uses the EWMH client-message convention: sent to the root with the substructure masks so a
// manager that redirects the root receives it, with window naming the target.
void TestClient::clientMessageToRoot(xcb_window_t window, const char* type, std::uint32_t d0,
                                     std::uint32_t d1, std::uint32_t d2) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = atom(type);
  event.data.data32[0] = d0;
  event.data.data32[1] = d1;
  event.data.data32[2] = d2;
  xcb_send_event(c_, 0, root_,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&event));
  sync();
}

void TestClient::raise(xcb_window_t window) {
  if (managed()) {
    // Source indication 2 is the one EWMH gives to pagers and direct user action, so the manager
    // treats the request as coming from the user.
    clientMessageToRoot(window, "_NET_ACTIVE_WINDOW", 2, XCB_CURRENT_TIME);
  } else {
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c_, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    sync();
  }
}

void TestClient::focus(xcb_window_t window) {
  if (managed()) {
    clientMessageToRoot(window, "_NET_ACTIVE_WINDOW", 2, XCB_CURRENT_TIME);
  } else {
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    sync();
  }
}

// Returns XCB_WINDOW_NONE when there is no reply.
xcb_window_t TestClient::focused() {
  auto* r = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
  const xcb_window_t w = r ? r->focus : xcb_window_t{XCB_WINDOW_NONE};
  std::free(r);
  return w;
}

// Both sources list windows bottom to top; walking them backwards gives topmost first. With {a, b,
// c} listed and windows {a, c}, the result is {c, a}.
std::vector<xcb_window_t> TestClient::stackingOrder(const std::vector<xcb_window_t>& windows) {
  std::vector<xcb_window_t> bottomToTop;
  if (managed()) {
    // Longer than values() reads.
    auto* r =
        xcb_get_property_reply(c_,
                               xcb_get_property(c_, 0, root_, atom("_NET_CLIENT_LIST_STACKING"),
                                                XCB_ATOM_WINDOW, 0, 1 << 16),
                               nullptr);
    if (r && r->format == 32) {
      const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
      bottomToTop.assign(values, values + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
  } else {
    auto* r = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr);
    if (r) {
      const xcb_window_t* children = xcb_query_tree_children(r);
      bottomToTop.assign(children, children + xcb_query_tree_children_length(r));
    }
    std::free(r);
  }
  std::vector<xcb_window_t> order;
  for (auto at = bottomToTop.rbegin(); at != bottomToTop.rend(); ++at) {
    if (std::find(windows.begin(), windows.end(), *at) != windows.end()) order.push_back(*at);
  }
  return order;
}

// Only checks that the root's property holds exactly one window (4 bytes); it never reads the
// check window itself, which is enough for FakeManager to pass.
bool TestClient::managed() {
  auto* r = xcb_get_property_reply(
      c_, xcb_get_property(c_, 0, root_, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
      nullptr);
  const bool found = r && xcb_get_property_value_length(r) == 4;
  std::free(r);
  return found;
}

// Replies arrive in request order, so once the GetInputFocus reply is back every earlier request
// has been handled. Queued events are thrown away along with the errors, so no caller can wait for
// an event that arrived before a sync().
void TestClient::sync() {
  std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
  // Errors of the test's own requests (a window already gone) are expected.
  while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) std::free(event);
}

// check_ is an unmapped 1x1 window; its own property and the root's both name it, as EWMH expects,
// before the first stacking list is set.
FakeManager::FakeManager(TestClient& x, const std::vector<std::uint32_t>& bottomToTop)
    : x_(x), check_(x.window(0, 0, 1, 1, false)) {
  x.setValues(check_, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {check_});
  x.setValues(x.root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {check_});
  list(bottomToTop);
}

// Removes both root properties so managed() reports false again. The deletions are not synced
// themselves, but the sync() inside destroy covers them.
FakeManager::~FakeManager() {
  xcb_delete_property(x_.get(), x_.root(), x_.atom("_NET_SUPPORTING_WM_CHECK"));
  xcb_delete_property(x_.get(), x_.root(), x_.atom("_NET_CLIENT_LIST_STACKING"));
  x_.destroy(check_);
}

// Replaces the stacking list whole; give it bottom to top, as stackingOrder() reads it.
void FakeManager::list(const std::vector<std::uint32_t>& bottomToTop) {
  x_.setValues(x_.root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW, bottomToTop);
}

}  // namespace vantorix::x11::test
