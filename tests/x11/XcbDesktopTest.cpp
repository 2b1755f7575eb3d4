// XcbDesktop against real X windows. The same tests run twice: on a desktop
// with an EWMH window manager (openbox) and on a bare X server.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <sstream>

#include "engine/SurveyTick.h"
#include "mainwindow/Quellar.h"
#include "platform/sim/SimTrayIcon.h"
#include "platform/text/Utf8.h"
#include "platform/x11/XcbDesktop.h"
#include "tests/support/SimServices.h"
#include "tests/x11/XTestSupport.h"

namespace vantorix::x11::test {
namespace {

const std::string kIE = " - Microsoft Internet Explorer";
using Handles = std::vector<WindowHandle>;

WindowHandle h(xcb_window_t window) {
  return static_cast<WindowHandle>(window);
}

std::string show(const Handles& handles) {
  std::ostringstream out;
  for (const WindowHandle handle : handles) out << handle << ' ';
  return out.str();
}

class XcbDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    XcbDesktop::Opened opened = XcbDesktop::open();
    ASSERT_NE(opened.desktop, nullptr) << opened.error;
    desktop = std::move(opened.desktop);
    // A window of this test may get the id of one an earlier test destroyed;
    // a manager that has not yet seen that destruction would take the new
    // window for the old one and give it the old frame.
    ASSERT_TRUE(caughtUp());
  }

  // Order of windows in the survey once it is the expected one; the last order
  // seen otherwise.
  Handles surveyedOrder(const std::vector<xcb_window_t>& windows, const Handles& expected) {
    Handles order;
    eventually([&] {
      order = orderOf(surveyAll(*desktop), windows);
      return order == expected;
    });
    return order;
  }

  std::string surveyedTitle(xcb_window_t window) {
    const std::optional<Seen> seen = find(surveyAll(*desktop), window);
    return seen ? seen->title : "(not surveyed)";
  }

  // Once the window manager has caught up: X ids are reused, and a window
  // destroyed by an earlier test may still be listed under the id of a new one.
  bool allSurveyed(const std::vector<xcb_window_t>& windows,
                   std::chrono::milliseconds timeout = 5s) {
    if (!caughtUp()) return false;
    return eventually(
        [&] { return orderOf(surveyAll(*desktop), windows).size() == windows.size(); }, timeout);
  }

  // Returns once the window manager has handled every request sent before;
  // without one, once the server has.
  ::testing::AssertionResult caughtUp() {
    desktop->windowRect(h(x.root()));  // a round trip on the desktop's own connection
    if (!x.managed()) return ::testing::AssertionSuccess();
    // A question the manager answers in order: the frame a window would get.
    const xcb_window_t probe = x.window(0, 0, 10, 10, false);
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = probe;
    event.type = x.atom("_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(x.get(), 0, x.root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    x.sync();
    const bool answered = eventually(
        [&] { return !x.values(probe, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL).empty(); });
    x.destroy(probe);
    if (answered) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window manager did not catch up";
  }

  void expectClientsInsideFrames(TestClient& manager, bool namesItself);

  std::unique_ptr<XcbDesktop> desktop;
  TestClient x;
};

TEST(XcbDesktopOpen, SaysWhyWhenNoDisplayCanBeOpened) {
  const XcbDesktop::Opened opened = XcbDesktop::open("no display here");
  EXPECT_EQ(opened.desktop, nullptr);
  EXPECT_NE(opened.error.find("no display here"), std::string::npos) << opened.error;
}

TEST_F(XcbDesktopTest, ListsTopLevelWindowsTopmostFirstAndFollowsARaise) {
  const xcb_window_t a = x.window(10, 10, 100, 100);
  const xcb_window_t b = x.window(20, 20, 100, 100);
  const xcb_window_t c = x.window(30, 30, 100, 100);
  const std::vector<xcb_window_t> ours = {a, b, c};

  Handles expected = {h(c), h(b), h(a)};
  EXPECT_EQ(show(surveyedOrder(ours, expected)), show(expected));
  x.raise(a);
  // Once the server stacks them so, the next survey says so.
  const std::vector<xcb_window_t> raised = {a, c, b};
  ASSERT_TRUE(eventually([&] { return x.stackingOrder(ours) == raised; }));
  expected = {h(a), h(c), h(b)};
  EXPECT_EQ(show(orderOf(surveyAll(*desktop), ours)), show(expected));
  x.destroy(ours);
}

TEST_F(XcbDesktopTest, HiddenAndMinimisedWindowsAreListedToo) {
  if (!x.managed()) {
    const xcb_window_t hidden = x.window(0, 0, 50, 50, false);
    EXPECT_TRUE(find(surveyAll(*desktop), hidden)) << "an unmapped window";
    x.destroy(hidden);
    return;
  }
  // A manager lists the windows it manages: minimised ones stay among them.
  const xcb_window_t window = x.window(0, 0, 300, 200);
  ASSERT_TRUE(allSurveyed({window}));
  xcb_client_message_event_t iconify{};
  iconify.response_type = XCB_CLIENT_MESSAGE;
  iconify.format = 32;
  iconify.window = window;
  iconify.type = x.atom("WM_CHANGE_STATE");
  iconify.data.data32[0] = 3;  // IconicState
  xcb_send_event(x.get(), 0, x.root(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&iconify));
  x.sync();
  ASSERT_TRUE(eventually([&] {
    const auto state = x.values(window, "WM_STATE", x.atom("WM_STATE"));
    return !state.empty() && state[0] == 3;
  })) << "the window was not minimised";
  const std::optional<Seen> seen = find(surveyAll(*desktop), window);
  ASSERT_TRUE(seen) << "a minimised window";
  EXPECT_TRUE(seen->rect);
  x.destroy(window);
}

TEST_F(XcbDesktopTest, UnderAManagerWithoutAStackingListTheClientInsideEachFrameIsListed) {
  if (x.managed()) GTEST_SKIP() << "a window manager already runs";
  TestClient manager;
  const std::uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
  const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> refused(
      xcb_request_check(manager.get(),
                        xcb_change_window_attributes_checked(manager.get(), manager.root(),
                                                             XCB_CW_EVENT_MASK, &redirect)),
      &std::free);
  ASSERT_EQ(refused, nullptr) << "cannot play the window manager";
  for (const bool namesItself : {false, true}) {
    SCOPED_TRACE(namesItself ? "EWMH check window, no stacking list" : "no EWMH at all");
    expectClientsInsideFrames(manager, namesItself);
  }
}

// manager plays a window manager that frames windows; it may name itself as
// an EWMH manager, but keeps no _NET_CLIENT_LIST_STACKING.
void XcbDesktopTest::expectClientsInsideFrames(TestClient& manager, bool namesItself) {
  const xcb_atom_t wmState = manager.atom("WM_STATE");
  const auto client = [&](xcb_window_t frame) {
    const xcb_window_t window = manager.window(0, 20, 200, 150, true, frame);
    manager.setValues(window, "WM_STATE", wmState, {1, XCB_WINDOW_NONE});  // NormalState
    return window;
  };
  const xcb_window_t frameA = manager.window(10, 10, 200, 170);
  const xcb_window_t clientA = client(frameA);
  const xcb_window_t frameB = manager.window(50, 50, 200, 170);
  const xcb_window_t innerB = manager.window(0, 0, 200, 170, true, frameB);
  const xcb_window_t clientB = client(innerB);
  const xcb_window_t panel = manager.window(0, 0, 1280, 24);  // the manager's own, in no frame
  if (namesItself) {
    const xcb_window_t check = manager.window(0, 0, 1, 1, false);
    manager.setValues(check, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {check});
    manager.setValues(manager.root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {check});
  }

  const Handles order =
      orderOf(surveyAll(*desktop), {frameA, clientA, frameB, innerB, clientB, panel});
  const Handles expected = {h(panel), h(clientB), h(clientA)};
  EXPECT_EQ(show(order), show(expected));
  // Later tests must not take a manager for running.
  xcb_delete_property(manager.get(), manager.root(), manager.atom("_NET_SUPPORTING_WM_CHECK"));
  manager.sync();
}

TEST_F(XcbDesktopTest, TitlesComeOutAsUtf8WhateverTheirEncoding) {
  struct Case {
    const char* what;
    std::optional<std::string> netWmName;
    const char* wmNameType;  // nullptr: no WM_NAME
    std::string wmName;
    std::string expected;
  };
  const Case cases[] = {
      {"UTF-8 _NET_WM_NAME", "Offre spéciale 日本" + kIE, nullptr, "", "Offre spéciale 日本" + kIE},
      {"Latin-1 WM_NAME only", std::nullopt, "STRING", "Caf\xE9 cr\xE8me", "Café crème"},
      {"COMPOUND_TEXT WM_NAME", std::nullopt, "COMPOUND_TEXT", "\x1b-L\xbf\xe0\xd8\xd2\xd5\xe2",
       "Привет"},
      {"UTF8_STRING WM_NAME", std::nullopt, "UTF8_STRING", "Ωμέγα", "Ωμέγα"},
      {"_NET_WM_NAME before WM_NAME", "Nouveau", "STRING", "Ancien", "Nouveau"},
      {"malformed UTF-8", "Pub \xFF\xC3 fin", nullptr, "", "Pub \uFFFD\uFFFD fin"},
      {"no title", std::nullopt, nullptr, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const xcb_window_t window = x.window(40, 40, 120, 90);
    if (c.netWmName) x.setProperty(window, "_NET_WM_NAME", x.atom("UTF8_STRING"), *c.netWmName);
    if (c.wmNameType) x.setProperty(window, "WM_NAME", x.atom(c.wmNameType), c.wmName);
    ASSERT_TRUE(allSurveyed({window}));
    EXPECT_EQ(surveyedTitle(window), c.expected);
    EXPECT_EQ(desktop->windowText(h(window)), c.expected);  // outside a survey
    x.destroy(window);
  }
}

TEST_F(XcbDesktopTest, AVeryLongTitleIsReadInPartButNeverCutInsideACharacter) {
  std::string full;
  for (int i = 0; i < 1000; ++i) full += "日";  // 3000 bytes
  const xcb_window_t window = x.window(40, 40, 120, 90);
  x.setProperty(window, "_NET_WM_NAME", x.atom("UTF8_STRING"), full);
  const std::string title = desktop->windowText(h(window));
  EXPECT_TRUE(utf8::isValid(title));
  EXPECT_EQ(full.compare(0, title.size(), title), 0) << "not a prefix of the title";
  EXPECT_GE(utf8::length(title), 199u) << "the survey reads 199 characters";
  x.destroy(window);
}

TEST_F(XcbDesktopTest, ARenameIsSeenByTheNextSurvey) {
  const xcb_window_t window = x.window(40, 40, 300, 200);
  x.setProperty(window, "_NET_WM_NAME", x.atom("UTF8_STRING"), "about:blank");
  ASSERT_TRUE(allSurveyed({window}));
  EXPECT_EQ(surveyedTitle(window), "about:blank");
  x.setProperty(window, "_NET_WM_NAME", x.atom("UTF8_STRING"), "Offre" + kIE);
  EXPECT_EQ(surveyedTitle(window), "Offre" + kIE);
  x.destroy(window);

  // The same done by the pop-up's own client, as a browser does.
  FakePopup popup({"--title", "Chargement...", "--rename-after", "50", "--rename-to", "Pub" + kIE});
  ASSERT_EQ(popup.process().line(), "renamed " + std::to_string(popup.window()));
  // Mapped is not yet listed: a manager maps a window before it lists it.
  ASSERT_TRUE(allSurveyed({popup.window()}));
  EXPECT_EQ(surveyedTitle(popup.window()), "Pub" + kIE);
}

TEST_F(XcbDesktopTest, AWindowWhoseIdComesBackAsAnotherClientsWindowShowsTheNewTitle) {
  std::optional<TestClient> first(std::in_place);
  const xcb_window_t window = first->window(40, 40, 300, 200);
  first->setProperty(window, "_NET_WM_NAME", x.atom("UTF8_STRING"), "Gauche" + kIE);
  ASSERT_TRUE(allSurveyed({window}));
  EXPECT_EQ(surveyedTitle(window), "Gauche" + kIE);

  // The server gives a new client the ids of the last one gone.
  first.reset();
  TestClient second;
  const xcb_window_t again = second.window(40, 40, 300, 200);
  if (again != window) GTEST_SKIP() << "the new client was given other ids";
  second.setProperty(again, "_NET_WM_NAME", x.atom("UTF8_STRING"), "Droite" + kIE);
  EXPECT_TRUE(eventually([&] { return surveyedTitle(again) == "Droite" + kIE; }))
      << surveyedTitle(again);
  second.destroy(again);
}

TEST_F(XcbDesktopTest, TheRectangleIsTheClientAreaWithoutTheFrame) {
  FakePopup popup({"--title", "Offre" + kIE, "--pos", "200,150", "--size", "320x240"});
  std::int32_t left = 200, top = 150;
  if (x.managed()) {
    // The manager puts the frame where the pop-up asked and the window inside.
    std::vector<std::uint32_t> extents;
    ASSERT_TRUE(eventually([&] {
      extents = x.values(popup.window(), "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
      return extents.size() == 4;
    }));
    left += static_cast<std::int32_t>(extents[0]);
    top += static_cast<std::int32_t>(extents[2]);
  }
  const WindowRect expected{left, top, left + 320, top + 240};
  const auto sameAs = [&](const std::optional<WindowRect>& r) {
    return r && r->left == expected.left && r->top == expected.top && r->right == expected.right &&
           r->bottom == expected.bottom;
  };
  std::optional<WindowRect> surveyed;
  EXPECT_TRUE(eventually([&] {
    const std::optional<Seen> seen = find(surveyAll(*desktop), popup.window());
    surveyed = seen ? seen->rect : std::nullopt;
    return sameAs(surveyed);
  })) << (surveyed ? std::to_string(surveyed->left) + "," + std::to_string(surveyed->top) + " " +
                         std::to_string(surveyed->right - surveyed->left) + "x" +
                         std::to_string(surveyed->bottom - surveyed->top)
                   : "no rectangle");
  EXPECT_TRUE(sameAs(desktop->windowRect(h(popup.window()))));
}

TEST_F(XcbDesktopTest, AWindowThatHasGoneHasNoTitleNoRectangleAndTakesNoRequest) {
  const xcb_window_t window = x.window(40, 40, 300, 200);
  x.setProperty(window, "_NET_WM_NAME", x.atom("UTF8_STRING"), "Offre" + kIE);
  x.destroy(window);
  for (const WindowHandle handle : {h(window), 0, -5}) {
    SCOPED_TRACE(handle);
    EXPECT_EQ(desktop->windowText(handle), "");
    EXPECT_EQ(desktop->windowRect(handle), std::nullopt);
    EXPECT_FALSE(desktop->requestClose(handle));
    EXPECT_FALSE(desktop->setTopmostNoActivate(handle));
  }
  EXPECT_FALSE(find(surveyAll(*desktop), window));
  EXPECT_TRUE(desktop->connected());
}

TEST_F(XcbDesktopTest, CloseIsOnlyThePoliteRequestNeverAForcedOne) {
  struct Case {
    const char* what;
    const char* flag;
    bool requested;  // the window got WM_DELETE_WINDOW
    bool closes;
  };
  const Case cases[] = {
      {"lists WM_DELETE_WINDOW", nullptr, true, true},
      {"does not list it", "--no-delete", false, false},
      {"ignores the request", "--ignore-close", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = {"--title", "Offre" + kIE};
    if (c.flag) args.push_back(c.flag);
    FakePopup popup(args);
    const std::string id = std::to_string(popup.window());

    EXPECT_EQ(desktop->requestClose(h(popup.window())), c.requested);
    if (c.requested) {
      EXPECT_EQ(popup.process().line(), "close-requested " + id);
    }
    if (c.closes) {
      const std::optional<int> status = popup.process().exitStatus(5s);
      ASSERT_TRUE(status) << "the pop-up is still running";
      EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
      EXPECT_TRUE(eventually([&] { return !find(surveyAll(*desktop), popup.window()); }));
    } else {
      ASSERT_TRUE(caughtUp());
      EXPECT_TRUE(popup.process().running()) << "its client was killed";
      EXPECT_TRUE(desktop->windowRect(h(popup.window()))) << "its window was destroyed";
      EXPECT_EQ(popup.process().line(0ms), std::nullopt);
    }
  }
}

TEST_F(XcbDesktopTest, OwnWindowIsKeptAboveOthersWithoutTakingTheFocus) {
  const xcb_atom_t above = x.atom("_NET_WM_STATE_ABOVE");
  const auto hasAbove = [&](xcb_window_t window) {
    const auto states = x.atoms(window, "_NET_WM_STATE");
    return std::find(states.begin(), states.end(), above) != states.end();
  };
  // Raised before it is mapped (the state must hold once it is), or after.
  for (const bool mappedFirst : {false, true}) {
    SCOPED_TRACE(mappedFirst ? "mapped first" : "raised first");
    const xcb_window_t marker = x.window(104, 104, 64, 64, mappedFirst);
    // A marker takes no focus from the window manager: no input hint.
    x.setValues(marker, "WM_HINTS", XCB_ATOM_WM_HINTS, {1, 0, 0, 0, 0, 0, 0, 0, 0});
    if (!mappedFirst) {
      ASSERT_TRUE(desktop->setTopmostNoActivate(h(marker)));
      // The request went out on the program's connection: this one may ask
      // before the server has carried it out.
      ASSERT_TRUE(caughtUp());
      EXPECT_TRUE(hasAbove(marker));
      x.map(marker);
    }
    const xcb_window_t popup = x.window(100, 100, 300, 200);
    std::vector<xcb_window_t> ours = {marker, popup};
    ASSERT_TRUE(allSurveyed(ours));
    for (int round = 0; round < 2; ++round) {
      // Each round a window opens later, and the user works in it.
      const xcb_window_t later = round == 0 ? popup : x.window(120, 120, 300, 200);
      if (round > 0) ours.push_back(later);
      x.focus(later);
      ASSERT_TRUE(eventually([&] { return x.focused() == later; })) << "cannot focus";

      ASSERT_TRUE(desktop->setTopmostNoActivate(h(marker)));
      Handles order;
      EXPECT_TRUE(eventually([&] {
        order = orderOf(surveyAll(*desktop), ours);
        return !order.empty() && order.front() == h(marker);
      })) << show(order);
      ASSERT_TRUE(caughtUp());
      EXPECT_EQ(x.focused(), later) << "the marker took the focus";
      if (x.managed()) {
        EXPECT_TRUE(hasAbove(marker));
      }
    }
    x.destroy(ours);
  }
}

TEST_F(XcbDesktopTest, WindowsVanishingMidSurveyAreSkippedQuietly) {
  StderrCapture stderrText;
  // Opens and closes windows, eight alive at a time, until stopped.
  Child churn({VX_FAKE_POPUP, "--churn", "1000000", "--title", "Churn" + kIE});
  // Surveys go on until they have caught a few hundred of the churning windows.
  std::set<WindowHandle> churnSeen;
  bool goneWindowVisited = false;
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (churnSeen.size() < 200 && churn.running() && std::chrono::steady_clock::now() < deadline) {
    for (const Seen& seen : surveyAll(*desktop)) {
      if (!seen.rect) goneWindowVisited = true;
      if (seen.title.find("Churn") == 0) churnSeen.insert(seen.handle);
    }
  }
  EXPECT_TRUE(churn.running()) << "the churn stopped";
  churn.kill(SIGTERM);
  const std::string printed = stderrText.release();
  EXPECT_GE(churnSeen.size(), 200u) << "the surveys caught too few churning windows";
  EXPECT_EQ(printed, "");
  EXPECT_FALSE(goneWindowVisited) << "a window that had gone was visited";
  EXPECT_TRUE(desktop->connected());
}

TEST_F(XcbDesktopTest, TheEngineShootsBrowserPopUpsOfAKnownSizeOnARealDesktop) {
  FakePopup stubborn({"--title", "Pub" + kIE, "--size", "300x200", "--no-delete"});
  FakePopup other({"--title", "Bloc-notes", "--size", "300x200"});
  FakePopup popup({"--title", "Offre" + kIE, "--size", "300x200"});
  const std::vector<xcb_window_t> ours = {stubborn.window(), other.window(), popup.window()};
  x.raise(popup.window());
  ASSERT_TRUE(eventually([&] {
    const Handles order = orderOf(surveyAll(*desktop), ours);
    return order.size() == ours.size() && order.front() == h(popup.window());
  }));

  // The program's own windows, files and settings stay simulated.
  vantorix::test::SimServices sim;
  Quellar app(sim.with(*desktop));
  app.main.attachTrayIcon(std::make_unique<sim::SimTrayIcon>());
  app.main.chkEnable.setValue(1);
  app.vars.colKill.Add(1, "300-200");

  // Topmost first: the pop-up that accepts the request goes first.
  tmrKiller_Timer(app);
  EXPECT_EQ(popup.process().line(), "close-requested " + std::to_string(popup.window()));
  ASSERT_TRUE(popup.process().exitStatus(5s));
  ASSERT_TRUE(eventually([&] { return !find(surveyAll(*desktop), popup.window()); }));

  // The one that lists no WM_DELETE_WINDOW is shot in vain, and lives on.
  tmrKiller_Timer(app);
  EXPECT_EQ(app.vars.nHits, 2);
  ASSERT_TRUE(caughtUp());
  EXPECT_TRUE(stubborn.process().running());
  EXPECT_TRUE(other.process().running());
  EXPECT_EQ(other.process().line(0ms), std::nullopt);
}

TEST(XcbDesktopServerGone, AServerThatWentAwayLeavesAnEmptyDesktopAndNoCrash) {
  Child server({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"}, true);
  const std::optional<std::string> number = server.line(10s);
  ASSERT_TRUE(number) << "Xvfb did not start";
  const std::string display = ":" + *number;
  XcbDesktop::Opened opened = XcbDesktop::open(display.c_str());
  ASSERT_NE(opened.desktop, nullptr) << opened.error;
  XcbDesktop& desktop = *opened.desktop;
  TestClient x(display.c_str());
  const xcb_window_t window = x.window(10, 10, 300, 200);
  ASSERT_TRUE(find(surveyAll(desktop), window));

  server.kill(SIGKILL);
  ASSERT_TRUE(server.exitStatus(5s));
  for (int again = 0; again < 2; ++again) {
    EXPECT_TRUE(surveyAll(desktop).empty());
    EXPECT_EQ(desktop.windowText(h(window)), "");
    EXPECT_EQ(desktop.windowRect(h(window)), std::nullopt);
    EXPECT_FALSE(desktop.requestClose(h(window)));
    EXPECT_FALSE(desktop.setTopmostNoActivate(h(window)));
  }
  EXPECT_FALSE(desktop.connected());
}

}  // namespace
}  // namespace vantorix::x11::test
