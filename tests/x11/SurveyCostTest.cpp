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

// Poses as an EWMH window manager whose clients are the given windows,
// bottom to top; takes it all back when dropped.
class FakeManager {
 public:
  FakeManager(TestClient& x, const std::vector<std::uint32_t>& bottomToTop)
      : x_(x), check_(x.window(0, 0, 1, 1, false)) {
    x.setValues(check_, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {check_});
    x.setValues(x.root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {check_});
    x.setValues(x.root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW, bottomToTop);
  }
  ~FakeManager() {
    xcb_delete_property(x_.get(), x_.root(), x_.atom("_NET_SUPPORTING_WM_CHECK"));
    xcb_delete_property(x_.get(), x_.root(), x_.atom("_NET_CLIENT_LIST_STACKING"));
    x_.destroy(check_);
  }
  FakeManager(const FakeManager&) = delete;
  FakeManager& operator=(const FakeManager&) = delete;

 private:
  TestClient& x_;
  xcb_window_t check_;
};

class SurveyCost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (x.managed()) GTEST_SKIP() << "these tests play the window manager themselves";
    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr);
    proxy.emplace(display, kDelay);
    ASSERT_FALSE(proxy->display().empty()) << "the relay could not listen";
    XcbDesktop::Opened opened = XcbDesktop::open(proxy->display().c_str());
    ASSERT_NE(opened.desktop, nullptr) << opened.error;
    desktop = std::move(opened.desktop);
  }
  void TearDown() override {
    desktop.reset();
    proxy.reset();
    x.destroy(windows);
  }

  // Opens windows up to count: one in ten a browser window, one in seven
  // titled the old way only (WM_NAME), the rest ordinary windows.
  void growTo(std::size_t count) {
    while (windows.size() < count) {
      const int i = static_cast<int>(windows.size());
      const xcb_window_t window = x.window(i * 7 % 900, i * 5 % 700, 320, 240, false);
      const bool browser = i % 10 == 0;
      const std::string title =
          (browser ? "Page " : "Terminal ") + std::to_string(i) + (browser ? kIE : "");
      if (i % 7 == 0) {
        x.setProperty(window, "WM_NAME", XCB_ATOM_STRING, title);
      } else {
        x.setProperty(window, "_NET_WM_NAME", x.atom("UTF8_STRING"), title);
      }
      windows.push_back(window);
      if (browser) browsers.push_back(window);
    }
  }

  std::vector<xcb_window_t> windows;
  std::vector<xcb_window_t> browsers;
  TestClient x;
  std::optional<DelayingProxy> proxy;
  std::unique_ptr<XcbDesktop> desktop;
};

TEST_F(SurveyCost, ASurveyOfFiftyOrAThousandWindowsWaitsForThreeRoundTripsAtMost) {
  vantorix::test::SimServices sim;
  Quellar app(sim.with(*desktop));
  for (const std::size_t count : {50u, 1000u}) {
    for (const bool managed : {false, true}) {
      SCOPED_TRACE(std::to_string(count) +
                   (managed ? " windows listed by a window manager" : " windows, no manager"));
      growTo(count);
      std::optional<FakeManager> manager;
      if (managed) manager.emplace(x, std::vector<std::uint32_t>(windows.begin(), windows.end()));
      // The first survey after the desktop changed kind may look twice.
      FindIEwindows(app);

      std::uint64_t before = proxy->delays();
      const std::uint64_t requestsBefore = proxy->requests();
      FindIEwindows(app);
      const std::uint64_t engineSurvey = proxy->delays() - before;
      // Only what the tick uses, nothing thrown away: the manager check and
      // the window list (3 requests) and the rectangle (2 requests) of every
      // browser window; the titles, unchanged since the last survey, are
      // not asked again.
      std::uint64_t expected = 3;
      for (std::size_t i = 0; i < count; ++i) expected += i % 10 == 0 ? 2 : 0;
      EXPECT_EQ(proxy->requests() - requestsBefore, expected);
      // The window list and the titles cannot come in fewer.
      EXPECT_GE(engineSurvey, 2u) << "the relay did not delay the replies";
      EXPECT_LE(engineSurvey, 3u);
      for (const xcb_window_t browser : browsers) {
        const auto seen =
            app.vars.colIEwindows->Item(handleKey(static_cast<WindowHandle>(browser)));
        ASSERT_TRUE(seen) << "browser window " << browser << " not surveyed";
        EXPECT_EQ(seen->Width, 320);
        EXPECT_EQ(seen->Height, 240);
      }

      // Asking every window's rectangle costs no more round trips.
      before = proxy->delays();
      const std::vector<Seen> seen = surveyAll(*desktop);
      EXPECT_LE(proxy->delays() - before, 3u);
      EXPECT_EQ(orderOf(seen, windows).size(), count);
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

  // Nothing changed: the window list (3 requests) and the browser windows'
  // rectangles (2 requests each), not one title.
  std::uint64_t requestsBefore = proxy->requests();
  const std::vector<Seen> again = surveyBrowsers(*desktop);
  EXPECT_EQ(proxy->requests() - requestsBefore, 3 + 2 * browsers.size());
  ASSERT_EQ(again.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    SCOPED_TRACE(first[i].title);
    EXPECT_EQ(again[i].handle, first[i].handle);
    EXPECT_EQ(again[i].title, first[i].title);
    EXPECT_EQ(again[i].rect.has_value(), first[i].rect.has_value());
  }

  // Renamed between two surveys, in either title property; window 3 now
  // wants its rectangle, which comes in that survey's batches.
  x.setProperty(windows[3], "_NET_WM_NAME", x.atom("UTF8_STRING"), "Offre 3" + kIE);
  x.setProperty(windows[7], "WM_NAME", XCB_ATOM_STRING, "Terminal sept");
  x.setProperty(windows[10], "_NET_WM_NAME", x.atom("UTF8_STRING"), "Page dix");
  requestsBefore = proxy->requests();
  const std::uint64_t delaysBefore = proxy->delays();
  const std::vector<Seen> renamed = surveyBrowsers(*desktop);
  EXPECT_LE(proxy->delays() - delaysBefore, 3u) << "a rectangle was read outside the batches";
  // The list; the rectangles of the browser windows still so (2 each); the
  // three titles read again, the one still without _NET_WM_NAME with its
  // WM_NAME and rectangle (3), and the new browser window's rectangle (2).
  EXPECT_EQ(proxy->requests() - requestsBefore, 3 + 2 * (browsers.size() - 1) + 3 + 3 + 2);
  const auto titleOf = [&](std::size_t i) {
    const std::optional<Seen> seen = find(renamed, windows[i]);
    return seen ? seen->title : "(not surveyed)";
  };
  EXPECT_EQ(titleOf(3), "Offre 3" + kIE);
  EXPECT_EQ(titleOf(7), "Terminal sept");
  EXPECT_EQ(titleOf(10), "Page dix");
  EXPECT_EQ(titleOf(11), "Terminal 11");
  const std::optional<Seen> offre = find(renamed, windows[3]);
  ASSERT_TRUE(offre && offre->rect);
  EXPECT_EQ(offre->rect->right - offre->rect->left, 320);
  EXPECT_EQ(offre->rect->bottom - offre->rect->top, 240);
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
    // At first a watch and a title for each window kept, and a little more;
    // then the ids found dead are not asked about again.
    EXPECT_LE(proxy->requests() - requestsBefore,
              survey == 0 ? 2 * TopLevelWindows::kMaxWindows + 16 : 16u);
    // Once the manager is known: its list in two reads, since it is cut, then
    // the two batches.
    if (survey > 0) {
      EXPECT_LE(proxy->delays() - delaysBefore, 4u);
    }
  }
  const std::string printed = stderrText.release();
  EXPECT_NE(printed.find("lists 200001 top-level windows"), std::string::npos) << printed;
  EXPECT_EQ(printed.find('\n'), printed.size() - 1) << "said more than once: " << printed;
  EXPECT_TRUE(desktop->connected());
}

}  // namespace
}  // namespace vantorix::x11::test
