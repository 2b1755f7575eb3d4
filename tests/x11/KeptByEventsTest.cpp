// What the survey keeps from one tick to the next (titles, kinds,
// rectangles, the window list) follows every change made behind its back:
// each test makes the change from another connection, waits until that
// connection sees it done, then looks with one survey. Run on a bare server
// and under openbox.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/x11/XcbDesktop.h"
#include "tests/x11/XTestSupport.h"

namespace vantorix::x11::test {
namespace {

const std::string kIE = " - Microsoft Internet Explorer";

WindowHandle h(xcb_window_t window) {
  return static_cast<WindowHandle>(window);
}

std::string show(const std::optional<WindowRect>& r) {
  if (!r) return "no rectangle";
  std::ostringstream out;
  out << r->left << "," << r->top << " " << r->right - r->left << "x" << r->bottom - r->top;
  return out.str();
}

class KeptByEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    XcbDesktop::Opened opened = XcbDesktop::open();
    ASSERT_NE(opened.desktop, nullptr) << opened.error;
    desktop = std::move(opened.desktop);
  }

  // One survey as the engine makes it: the rectangles of browser windows.
  std::vector<Seen> survey() {
    const auto wanted = [](std::string_view title) { return title.ends_with(kIE); };
    std::vector<Seen> seen;
    desktop->enumWindows(
        [&](WindowHandle handle) {
          std::string title = desktop->windowText(handle);
          std::optional<WindowRect> rect;
          if (wanted(title)) rect = desktop->windowRect(handle);
          seen.push_back({handle, std::move(title), rect});
          return true;
        },
        wanted);
    return seen;
  }

  std::optional<WindowRect> surveyedRect(xcb_window_t window) {
    const std::optional<Seen> seen = find(survey(), window);
    return seen ? seen->rect : std::nullopt;
  }

  // Surveys until one asks the server nothing and shows the windows: all
  // that is known of them is then kept by events alone.
  ::testing::AssertionResult kept(const std::vector<xcb_window_t>& windows) {
    std::uint64_t cost = 0;
    if (eventually(
            [&] {
              const std::uint64_t before = desktop->roundTrips();
              const std::size_t shown = orderOf(survey(), windows).size();
              cost = desktop->roundTrips() - before;
              return shown == windows.size() && cost == 0;
            },
            30s)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "surveys still cost " << cost << " round trips";
  }

  // Makes a browser-like window of the test's own client.
  xcb_window_t browserWindow(int left, int top, int width, int height, bool map = true) {
    const xcb_window_t window = x.window(left, top, width, height, map);
    x.setProperty(window, "_NET_WM_NAME", x.atom("UTF8_STRING"), "Offre" + kIE);
    return window;
  }

  std::unique_ptr<XcbDesktop> desktop;
  TestClient x;
};

TEST_F(KeptByEvents, AWindowMovedOrResizedByItsClientIsJudgedAtItsNewPlaceAndSize) {
  struct Case {
    const char* what;
    int left, top, width, height;
  };
  // Under a manager a move alone changes only the frame: the client hears
  // of it by a synthetic event, if the manager sends one.
  const Case cases[] = {
      {"moved", 200, 150, 320, 240},
      {"resized", 200, 150, 360, 280},
      {"moved and resized", 60, 80, 300, 200},
  };
  const xcb_window_t window = browserWindow(100, 100, 320, 240);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(kept({window}));
    const std::optional<WindowRect> before = x.rect(window);
    x.configure(window, c.left, c.top, c.width, c.height);
    std::optional<WindowRect> now;
    ASSERT_TRUE(eventually([&] {
      now = x.rect(window);
      return now && now->right - now->left == c.width && now->bottom - now->top == c.height &&
             (now->left != before->left || now->top != before->top ||
              c.width != before->right - before->left);
    })) << "the window is still at "
        << show(now);
    EXPECT_EQ(show(surveyedRect(window)), show(now));
  }
  x.destroy(window);
}

// The test plays a reparenting window manager that keeps a stacking list:
// it frames the client, moves and resizes frames and client, reparents,
// restarts, each behind the survey's back.
TEST_F(KeptByEvents, AWindowWhoseFramesAManagerChangesIsJudgedAtItsNewPlaceAndSize) {
  if (x.managed()) GTEST_SKIP() << "the test plays the window manager itself";
  TestClient manager;
  const xcb_window_t client = browserWindow(0, 0, 300, 200, false);
  xcb_window_t frame = manager.window(100, 100, 320, 230);
  manager.reparent(client, frame, 10, 20);
  x.map(client);
  FakeManager ewmh(manager, {client});

  struct Case {
    const char* what;
    std::function<void()> before;  // done before the survey settles
    std::function<void()> change;  // behind its back
  };
  xcb_window_t outer = XCB_WINDOW_NONE;
  const Case cases[] = {
      {"frame moved, with the synthetic ConfigureNotify a manager owes the client",
       {},
       [&] {
         manager.configure(frame, 300, 250, 320, 230);
         manager.sendSyntheticConfigure(client, 310, 270, 300, 200);
       }},
      {"frame moved, the client told nothing",
       {},
       [&] { manager.configure(frame, 40, 60, 320, 230); }},
      {"client resized in its frame by the manager",
       {},
       [&] { manager.configure(client, 10, 20, 280, 190); }},
      {"client reparented into another frame elsewhere",
       {},
       [&] {
         const xcb_window_t other = manager.window(500, 400, 320, 230);
         manager.reparent(client, other, 4, 16);
         manager.destroy(frame);
         frame = other;
       }},
      {"manager restart: the client back on the root, then in a new frame",
       {},
       [&] {
         const std::optional<WindowRect> at = manager.rect(client);
         manager.reparent(client, manager.root(), at->left, at->top);
         manager.destroy(frame);
         frame = manager.window(700, 120, 320, 230);
         manager.reparent(client, frame, 10, 20);
       }},
      {"unmapped, then its frame moved and the client resized",
       {},
       [&] {
         x.unmap(client);
         manager.configure(frame, 150, 160, 320, 230);
         manager.configure(client, 10, 20, 250, 150);
       }},
      {"frame inside an outer frame, the outer one moved",
       [&] {
         outer = manager.window(20, 30, 400, 300);
         manager.reparent(frame, outer, 5, 5);
       },
       [&] { manager.configure(outer, 220, 330, 400, 300); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.before) c.before();
    ASSERT_TRUE(kept({client}));
    const std::optional<WindowRect> before = x.rect(client);
    c.change();
    const std::optional<WindowRect> now = x.rect(client);
    ASSERT_NE(show(now), show(before)) << "the case changed nothing";
    EXPECT_EQ(show(surveyedRect(client)), show(now));
  }
  manager.destroy(outer);
  manager.destroy(frame);
  x.destroy(client);
}

TEST_F(KeptByEvents, TheKindIsKeptAndFollowsChangesOfRoleAndClass) {
  const xcb_window_t window = browserWindow(100, 100, 320, 240);
  x.setProperty(window, "WM_WINDOW_ROLE", XCB_ATOM_STRING, "browser");
  x.setProperty(window, "WM_CLASS", XCB_ATOM_STRING, std::string("chromium\0Chromium\0", 18));
  ASSERT_TRUE(kept({window}));
  std::uint64_t before = desktop->roundTrips();
  WindowKind kind = desktop->windowKind(h(window));
  EXPECT_EQ(kind.role, "browser");
  EXPECT_EQ(kind.className, "Chromium");
  EXPECT_EQ(desktop->roundTrips(), before) << "the kind of a surveyed window was asked again";

  struct Case {
    const char* what;
    const char* property;
    std::string value;
    std::string role;
    std::string className;
  };
  const Case cases[] = {
      {"role changed", "WM_WINDOW_ROLE", "pop-up", "pop-up", "Chromium"},
      {"class changed", "WM_CLASS", std::string("popup\0Navigateur\0", 17), "pop-up", "Navigateur"},
      {"role too long", "WM_WINDOW_ROLE", std::string(300, 'r'), std::string(256, 'r'),
       "Navigateur"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    x.setProperty(window, c.property, XCB_ATOM_STRING, c.value);
    survey();
    kind = desktop->windowKind(h(window));
    EXPECT_EQ(kind.role, c.role);
    EXPECT_EQ(kind.className, c.className);
  }

  // A window no survey lists is asked.
  const xcb_window_t inner = x.window(0, 0, 10, 10, true, window);
  x.setProperty(inner, "WM_WINDOW_ROLE", XCB_ATOM_STRING, "intérieur");
  before = desktop->roundTrips();
  EXPECT_EQ(desktop->windowKind(h(inner)).role, "intérieur");
  EXPECT_EQ(desktop->roundTrips(), before + 1);
  x.destroy(window);
  EXPECT_EQ(desktop->windowKind(h(inner)).role, "");
}

TEST_F(KeptByEvents, ASurveyOfADesktopThatDidNotChangeAsksNothing) {
  // Half of them browser windows, whose rectangles and kinds a tick wants.
  std::vector<xcb_window_t> windows;
  for (int i = 0; i < 200; ++i) {
    windows.push_back(x.window(i % 700, i % 500, 200, 150));
    const bool browser = i % 2 == 0;
    x.setProperty(windows.back(), "_NET_WM_NAME", x.atom("UTF8_STRING"),
                  "Page " + std::to_string(i) + (browser ? kIE : ""));
  }
  // A manager takes a while over two hundred new windows on a busy machine.
  ASSERT_TRUE(kept(windows));
  const std::uint64_t before = desktop->roundTrips();
  for (int again = 0; again < 5; ++again) {
    for (const Seen& seen : survey()) {
      if (seen.rect) desktop->windowKind(seen.handle);
    }
  }
  EXPECT_EQ(desktop->roundTrips(), before);
  x.destroy(windows);
}

}  // namespace
}  // namespace vantorix::x11::test
