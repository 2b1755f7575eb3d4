// The program's TrayIcon over the created control: its three calls reach the
// control's properties and the control's events reach its callbacks.
#include "platform/component/ComponentTrayIcon.h"
#include "tests/trayctl/KestrineFixture.h"

namespace vantorix::test {
namespace {

// Uses KestrineTest's loaded library, registry and recording shell, but reaches the control
// through createTrayArea instead of the runtime directly.
class ComponentTrayIconTest : public KestrineTest {
 protected:
  // The fallback defaults to the built library, so creation succeeds even when the registry has no
  // entry.
  std::unique_ptr<TrayIcon> createTray(const std::string& fallback = kLibrary) {
    TrayAreaHost host;
    host.registryPath = runtime.registryPath();
    host.fallbackLibrary = fallback;
    std::string reason;
    // Null on failure, with reason filled in.
    auto tray = createTrayArea(host, reason);
    EXPECT_TRUE(tray) << reason;
    return tray;
  }
};

TEST_F(ComponentTrayIconTest, TheProgramsCallsBecomePropertyLetsAndSets) {
  std::string reason;
  ASSERT_TRUE(runtime.unregisterLibrary(kLibrary, reason));  // found beside the program
  auto tray = createTray();
  ASSERT_TRUE(tray);
  IconImage image;
  image.width = 1;
  image.height = 1;
  image.argb = {0xFF00FF00u};
  tray->setIcon(&image);
  tray->setVisible(true);
  tray->setToolTip("3 Hits");

  // Setting the icon while hidden makes no shell call: showing it adds, and the tooltip then
  // modifies.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].message, kAdd);
  EXPECT_EQ(calls[0].record.uFlags, 3u);  // the picture, no tooltip yet
  EXPECT_NE(calls[0].record.hIcon, 0u);
  EXPECT_EQ(calls[1].message, kModify);
  // Seven bytes cover the text and its terminating NUL.
  EXPECT_EQ(calls[1].record.szTip.substr(0, 7), std::string("3 Hits\0", 7));

  tray->setIcon(nullptr);  // takes the icon away
  EXPECT_EQ(calls.back().message, kDelete);
  tray.reset();
  // After the explicit delete, the destructor sends another, which the fake shell refuses because
  // the pair is already gone.
  EXPECT_EQ(callsOf(kDelete).size(), 2u);  // and the control's end deletes again
}

TEST_F(ComponentTrayIconTest, TheControlsEventsReachTheCallbacks) {
  auto tray = createTray();
  ASSERT_TRUE(tray);
  std::vector<std::string> seen;
  tray->onMouseDown = [&](int button) { seen.push_back("down " + std::to_string(button)); };
  tray->onMouseUp = [&](int button) { seen.push_back("up " + std::to_string(button)); };
  tray->onDblClick = [&] { seen.push_back("double"); };
  tray->setVisible(true);
  const NotifyRecord icon = shownIcon();
  // Seven messages go in, but only five callbacks are expected, so some messages must raise
  // nothing.
  for (const std::uint32_t message : {0x200u, 0x201u, 0x202u, 0x203u, 0x204u, 0x205u, 0x207u}) {
    click(icon, message);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"down 1", "up 1", "double", "down 2", "up 2"}));
}

TEST_F(ComponentTrayIconTest, NoControlIsNullptrWithAReason) {
  std::string reason;
  ASSERT_TRUE(runtime.unregisterLibrary(kLibrary, reason));
  TrayAreaHost host;
  host.registryPath = runtime.registryPath();
  // No library exists at this path in the fresh folder, so both registry lookup and fallback fail.
  host.fallbackLibrary = folder / "libKestrine.so";
  EXPECT_FALSE(createTrayArea(host, reason));
  EXPECT_NE(reason.find("not registered"), std::string::npos) << reason;
  // The reason names the fallback library it tried.
  EXPECT_NE(reason.find("libKestrine.so"), std::string::npos) << reason;
}

}  // namespace
}  // namespace vantorix::test
