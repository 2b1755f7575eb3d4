#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/x11/XcbDesktop.h"
#include "tests/support/Eventually.h"

namespace vantorix::x11::test {

using namespace std::chrono_literals;

using vantorix::test::eventually;

// One window as a survey of the engine sees it.
struct Seen {
  WindowHandle handle;
  std::string title;
  std::optional<WindowRect> rect;
};

// A survey as the engine makes it: enumerate, then title and rectangle of
// every window from inside the visit.
std::vector<Seen> surveyAll(XcbDesktop& desktop);
// The handles of a survey that are among windows, in survey order.
std::vector<WindowHandle> orderOf(const std::vector<Seen>& seen,
                                  const std::vector<xcb_window_t>& windows);
std::optional<Seen> find(const std::vector<Seen>& seen, xcb_window_t window);

// A child process whose stdout the test reads line by line; killed and reaped
// when dropped.
class Child {
 public:
  explicit Child(const std::vector<std::string>& argv, bool quietStderr = false);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // The next line of its stdout, without the newline; nullopt at the deadline
  // or at the end of its output.
  std::optional<std::string> line(std::chrono::milliseconds timeout = 5s);
  // Its exit status once it has ended within timeout; nullopt while it runs.
  std::optional<int> exitStatus(std::chrono::milliseconds timeout);
  bool running();
  void kill(int signal);

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
  std::optional<int> status_;
};

// fake_popup with the given arguments; waits for its "mapped <id>" line.
class FakePopup {
 public:
  explicit FakePopup(std::vector<std::string> args);
  xcb_window_t window() const { return window_; }
  Child& process() { return child_; }

 private:
  Child child_;
  xcb_window_t window_ = XCB_WINDOW_NONE;
};

// Everything the process writes on stderr while it lives.
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture() { release(); }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;
  // Stops the capture and returns what was written; empty on a second call.
  std::string release();

 private:
  std::FILE* file_;
  int saved_;
};

// The test's own client of the display, to make and move windows.
class TestClient {
 public:
  explicit TestClient(const char* display = nullptr);
  ~TestClient();
  TestClient(const TestClient&) = delete;
  TestClient& operator=(const TestClient&) = delete;

  xcb_connection_t* get() const { return c_; }
  xcb_window_t root() const { return root_; }
  xcb_atom_t atom(const char* name);

  // A top-level window (or a child of parent), mapped unless told otherwise.
  xcb_window_t window(int x, int y, int width, int height, bool map = true,
                      xcb_window_t parent = XCB_WINDOW_NONE);
  void setProperty(xcb_window_t window, const char* property, xcb_atom_t type,
                   const std::string& bytes);
  void setAtoms(xcb_window_t window, const char* property, const std::vector<xcb_atom_t>& atoms);
  std::vector<xcb_atom_t> atoms(xcb_window_t window, const char* property);
  // A 32-bit property, as WM_HINTS or WM_STATE are.
  void setValues(xcb_window_t window, const char* property, xcb_atom_t type,
                 const std::vector<std::uint32_t>& values);
  std::vector<std::uint32_t> values(xcb_window_t window, const char* property, xcb_atom_t type);
  void map(xcb_window_t window);
  void unmap(xcb_window_t window);
  // Moves and resizes window as its own client would (through the window
  // manager when one runs, which may refuse or adjust).
  void configure(xcb_window_t window, int x, int y, int width, int height);
  void reparent(xcb_window_t window, xcb_window_t parent, int x, int y);
  // The ConfigureNotify a reparenting manager sends a client whose frame it
  // moved: the client's place in root coordinates.
  void sendSyntheticConfigure(xcb_window_t window, int x, int y, int width, int height);
  // The window's area in root coordinates, as this client reads it.
  std::optional<WindowRect> rect(xcb_window_t window);
  void destroy(xcb_window_t window);
  void destroy(const std::vector<xcb_window_t>& windows);
  // Brings window to the top as a user would: through the window manager
  // when one runs.
  void raise(xcb_window_t window);
  // Gives window the focus as a user would.
  void focus(xcb_window_t window);
  xcb_window_t focused();
  // The windows among the given ones, topmost first, as the server stacks
  // them: the manager's stacking list when one runs, else the root's children.
  std::vector<xcb_window_t> stackingOrder(const std::vector<xcb_window_t>& windows);
  // Whether an EWMH window manager runs.
  bool managed();
  // Waits until the server has handled every request sent so far.
  void sync();

 private:
  void clientMessageToRoot(xcb_window_t window, const char* type, std::uint32_t d0,
                           std::uint32_t d1 = 0, std::uint32_t d2 = 0);

  xcb_connection_t* c_;
  xcb_screen_t* screen_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
};

// Poses as an EWMH window manager whose clients are the given windows,
// bottom to top; takes it all back when dropped.
class FakeManager {
 public:
  FakeManager(TestClient& x, const std::vector<std::uint32_t>& bottomToTop);
  ~FakeManager();
  FakeManager(const FakeManager&) = delete;
  FakeManager& operator=(const FakeManager&) = delete;
  void list(const std::vector<std::uint32_t>& bottomToTop);

 private:
  TestClient& x_;
  xcb_window_t check_;
};

}  // namespace vantorix::x11::test
