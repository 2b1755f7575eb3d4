// What one survey costs the X server and the program, counted through a relay
// that delays every reply: round trips, and requests under a hostile window
// list. The desktop here is played by the tests themselves (a bare X server,
// and a client posing as an EWMH window manager), so they skip under a real
// window manager.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/Keys.h"
#include "engine/modKiller.h"
#include "mainwindow/Quellar.h"
#include "platform/x11/TopLevelWindows.h"
#include "platform/x11/XcbDesktop.h"
#include "tests/support/SimServices.h"
#include "tests/x11/DelayingProxy.h"
#include "tests/x11/XTestSupport.h"

namespace vantorix::x11::test {
namespace {

const std::string kIE = " - Microsoft Internet Explorer";
// Long beside the time the server takes to answer a batch of a thousand
// requests on a busy machine, so that one batch is one delay.
constexpr auto kDelay = 250ms;

class SurveyCost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (x.managed()) GTEST_SKIP() << "these tests play the window manager themselves";
    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr);
    proxy.emplace(display, kDelay);
    ASSERT_FALSE(proxy->display().empty()) << "the relay could not listen";
    reopen();
  }
  void TearDown() override {
    desktop.reset();
    proxy.reset();
    x.destroy(windows);
  }

  // A fresh connection through the relay, as a program that just started.
  void reopen() {
    desktop.reset();
    XcbDesktop::Opened opened = XcbDesktop::open(proxy->display().c_str());
    ASSERT_NE(opened.desktop, nullptr) << opened.error;
    desktop = std::move(opened.desktop);
    // A round trip, so that the relay has counted what the opening sent
    // without waiting (the desktop's own watch of the root).
    desktop->windowRect(static_cast<WindowHandle>(x.root()));
  }

  // Opens windows up to count: every other one a browser window, one in
  // seven titled the old way only (WM_NAME), the rest ordinary windows.
  void growTo(std::size_t count) {
    while (windows.size() < count) {
      const int i = static_cast<int>(windows.size());
      const xcb_window_t window = x.window(i * 7 % 900, i * 5 % 700, 320, 240, false);
      const bool browser = i % 2 == 0;
      const std::string title =
          (browser ? "Page " : "Terminal ") + std::to_string(i) + (browser ? kIE : "");
      if (i % 7 == 0) {
        x.setProperty(window, "WM_NAME", XCB_ATOM_STRING, title);
      } else {
        x.setProperty(window, "_NET_WM_NAME", x.atom("UTF8_STRING"), title);
      }
      if (browser) x.setProperty(window, "WM_WINDOW_ROLE", XCB_ATOM_STRING, "browser");
      windows.push_back(window);
      if (browser) browsers.push_back(window);
    }
  }

  // Waits until what the server said since mark has passed the relay to the
  // program's socket: the news of a change made behind the program's back.
  ::testing::AssertionResult newsArrived(std::uint64_t mark) {
    if (eventually([&] { return proxy->bytesFromServer() > mark && proxy->bytesHeld() == 0; })) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no news of the change reached the program";
  }

  std::vector<xcb_window_t> windows;
  std::vector<xcb_window_t> browsers;
  TestClient x;
  std::optional<DelayingProxy> proxy;
  std::unique_ptr<XcbDesktop> desktop;
};

// What one tick of the engine costs the connection.
struct Cost {
  std::uint64_t delays;
  std::uint64_t requests;
  std::uint64_t bytes;
};

TEST_F(SurveyCost, AnUnchangedTickAsksNothingAndAChangedOneWaitsTwiceAtMost) {
  for (const std::size_t count : {50u, 1000u}) {
    for (const bool managed : {false, true}) {
      SCOPED_TRACE(std::to_string(count) +
                   (managed ? " windows listed by a window manager" : " windows, no manager"));
      growTo(count);
      std::optional<FakeManager> manager;
      if (managed) manager.emplace(x, std::vector<std::uint32_t>(windows.begin(), windows.end()));
      reopen();
      vantorix::test::SimServices sim;
      Quellar app(sim.with(*desktop));
      // A tick as the engine makes it, with the kind of every browser window.
      const auto tick = [&] {
        const std::uint64_t delays = proxy->delays();
        const std::uint64_t requests = proxy->requests();
        const std::uint64_t bytes = proxy->bytesFromClients();
        FindIEwindows(app);
        for (const auto& seen : *app.vars.colIEwindows) {
          EXPECT_EQ(desktop->windowKind(seen->hWnd).role, "browser");
        }
        return Cost{proxy->delays() - delays, proxy->requests() - requests,
                    proxy->bytesFromClients() - bytes};
      };
      const auto expectSurveyed = [&](xcb_window_t window, std::int32_t width,
                                      std::int32_t height) {
        const auto seen = app.vars.colIEwindows->Item(handleKey(static_cast<WindowHandle>(window)));
        ASSERT_TRUE(seen) << "browser window " << window << " not surveyed";
        EXPECT_EQ(seen->Width, width);
        EXPECT_EQ(seen->Height, height);
      };

      // The first survey of a program: the manager's check and the list,
      // with both kinds of list asked at once (4 requests), the check
      // window's own answer when there is one (a watch and a question).
      // Then, of 64 new windows or fewer, all a survey may want at once: a
      // watch, both titles, geometry, place, parent, role and class (8
      // requests each); of more, a watch and both titles (3), then the rest
      // (5) of the browser windows only.
      const bool whole = count <= 64;
      const Cost first = tick();
      EXPECT_EQ(first.requests,
                4 + (managed ? 2 : 0) + (whole ? 8 * count : 3 * count + 5 * browsers.size()));
      EXPECT_EQ(first.delays, (whole ? 2u : 3u) + (managed ? 1u : 0u));
      for (const xcb_window_t browser : browsers) expectSurveyed(browser, 320, 240);
      EXPECT_EQ(app.vars.colIEwindows->Count(), browsers.size());

      // Nothing changed: nothing is asked, nothing is written.
      std::uint64_t bytes = 0;
      for (int again = 0; again < 20; ++again) {
        const Cost unchanged = tick();
        EXPECT_EQ(unchanged.requests, 0u);
        EXPECT_EQ(unchanged.delays, 0u);
        bytes += unchanged.bytes;
      }
      EXPECT_LT(bytes / 20, 100u);
      EXPECT_EQ(app.vars.colIEwindows->Count(), browsers.size());

      // A new browser window: the list, then one batch for it.
      std::uint64_t mark = proxy->bytesFromServer();
      const xcb_window_t added = x.window(30, 40, 300, 200, false);
      x.setProperty(added, "_NET_WM_NAME", x.atom("UTF8_STRING"), "Offre" + kIE);
      x.setProperty(added, "WM_WINDOW_ROLE", XCB_ATOM_STRING, "browser");
      windows.push_back(added);
      if (managed) manager->list(std::vector<std::uint32_t>(windows.begin(), windows.end()));
      ASSERT_TRUE(newsArrived(mark));
      const Cost afterNew = tick();
      EXPECT_EQ(afterNew.delays, 2u);
      expectSurveyed(added, 300, 200);

      // A browser window resized by its client: its rectangle alone.
      mark = proxy->bytesFromServer();
      x.configure(browsers[1], 50, 60, 310, 230);
      ASSERT_TRUE(newsArrived(mark));
      const Cost afterMove = tick();
      EXPECT_EQ(afterMove.delays, 1u);
      EXPECT_EQ(afterMove.requests, 2u) << "its geometry and its place";
      expectSurveyed(browsers[1], 310, 230);

      EXPECT_EQ(tick().requests, 0u);
      x.destroy(added);
      windows.pop_back();
      x.configure(browsers[1], 50, 60, 320, 240);
    }
  }
}

// Each window's title and, where wanted, its rectangle, as the engine reads
// them: only the browser windows' rectangles are wanted.
std::vector<Seen> surveyBrowsers(XcbDesktop& desktop) {
  const auto wanted = [](std::string_view title) { return title.ends_with(kIE); };
  std::vector<Seen> seen;
  desktop.enumWindows(
      [&](WindowHandle handle) {
        std::string title = desktop.windowText(handle);
        std::optional<WindowRect> rect;
        if (wanted(title)) rect = desktop.windowRect(handle);
        seen.push_back({handle, std::move(title), rect});
        return true;
      },
      wanted);
  return seen;
}

TEST_F(SurveyCost, TitlesUnchangedSinceTheLastSurveyAreNotReadAgainButRenamesAre) {
  growTo(1000);
  const std::vector<Seen> first = surveyBrowsers(*desktop);
  ASSERT_EQ(orderOf(first, windows).size(), windows.size());

  std::uint64_t requestsBefore = proxy->requests();
  const std::vector<Seen> again = surveyBrowsers(*desktop);
  EXPECT_EQ(proxy->requests() - requestsBefore, 0u);
  ASSERT_EQ(again.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    SCOPED_TRACE(first[i].title);
    EXPECT_EQ(again[i].handle, first[i].handle);
    EXPECT_EQ(again[i].title, first[i].title);
    EXPECT_EQ(again[i].rect.has_value(), first[i].rect.has_value());
  }

  // Renamed between two surveys, in either title property; windows 3 and 5
  // (5 also moved) now want their rectangles and kinds, which the first
  // survey, of a thousand new windows, did not read.
  const std::uint64_t mark = proxy->bytesFromServer();
  x.configure(windows[5], 10, 10, 330, 250);
  x.setProperty(windows[3], "_NET_WM_NAME", x.atom("UTF8_STRING"), "Offre 3" + kIE);
  x.setProperty(windows[5], "_NET_WM_NAME", x.atom("UTF8_STRING"), "Offre 5" + kIE);
  x.setProperty(windows[7], "WM_NAME", XCB_ATOM_STRING, "Terminal sept");
  x.setProperty(windows[10], "_NET_WM_NAME", x.atom("UTF8_STRING"), "Page dix");
  ASSERT_TRUE(newsArrived(mark));
  requestsBefore = proxy->requests();
  const std::uint64_t delaysBefore = proxy->delays();
  const std::vector<Seen> renamed = surveyBrowsers(*desktop);
  EXPECT_EQ(proxy->delays() - delaysBefore, 2u) << "a rectangle was read outside the batches";
  // Both titles of the four renamed windows, then geometry, place, parent,
  // role and class of windows 3 and 5.
  EXPECT_EQ(proxy->requests() - requestsBefore, 4 * 2 + 2 * 5);
  const auto titleOf = [&](std::size_t i) {
    const std::optional<Seen> seen = find(renamed, windows[i]);
    return seen ? seen->title : "(not surveyed)";
  };
  EXPECT_EQ(titleOf(3), "Offre 3" + kIE);
  EXPECT_EQ(titleOf(7), "Terminal sept");
  EXPECT_EQ(titleOf(10), "Page dix");
  EXPECT_EQ(titleOf(11), "Terminal 11");
  for (const auto& [i, width] : {std::pair{3, 320}, std::pair{5, 330}}) {
    const std::optional<Seen> offre = find(renamed, windows[static_cast<std::size_t>(i)]);
    ASSERT_TRUE(offre && offre->rect);
    EXPECT_EQ(offre->rect->right - offre->rect->left, width);
  }
  EXPECT_EQ(orderOf(renamed, windows), orderOf(first, windows));
}

TEST_F(SurveyCost, AWindowListOfTwoHundredThousandDeadIdsCostsABoundedSurvey) {
  const xcb_window_t popup = x.window(100, 100, 300, 200);
  x.setProperty(popup, "_NET_WM_NAME", x.atom("UTF8_STRING"), "Offre" + kIE);
  windows.push_back(popup);
  // Ids no client holds, bottom of the list; the live pop-up on top.
  std::vector<std::uint32_t> hostile;
  for (std::uint32_t i = 0; i < 200000; ++i) hostile.push_back(0x1E000000 + i);
  hostile.push_back(popup);
  FakeManager manager(x, hostile);

  StderrCapture stderrText;
  for (int survey = 0; survey < 3; ++survey) {
    SCOPED_TRACE("survey " + std::to_string(survey + 1));
    const std::uint64_t requestsBefore = proxy->requests();
    const std::uint64_t delaysBefore = proxy->delays();
    const std::optional<Seen> seen = find(surveyAll(*desktop), popup);
    ASSERT_TRUE(seen) << "the live pop-up was not surveyed";
    ASSERT_TRUE(seen->rect);
    EXPECT_EQ(seen->rect->right - seen->rect->left, 300);
    // At first a watch and the titles of each window kept, and a little
    // more; then the ids found dead are not asked about again, and nothing
    // changed.
    EXPECT_LE(proxy->requests() - requestsBefore,
              survey == 0 ? 3 * TopLevelWindows::kMaxWindows + 16 : 0u);
    if (survey > 0) {
      EXPECT_EQ(proxy->delays() - delaysBefore, 0u);
    }
  }
  const std::string printed = stderrText.release();
  EXPECT_NE(printed.find("lists 200001 top-level windows"), std::string::npos) << printed;
  EXPECT_EQ(printed.find('\n'), printed.size() - 1) << "said more than once: " << printed;
  EXPECT_TRUE(desktop->connected());
}

}  // namespace
}  // namespace vantorix::x11::test
