// The control on a real tray: a throwaway X display (scripts/with-desktop),
// trayer as the tray host, the built library created through the runtime,
// and clicks made through the X server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/component/ComponentRuntime.h"
#include "platform/component/ComponentTrayIcon.h"
#include "tests/support/Eventually.h"
#include "tests/trayctl/KestrineFixture.h"

namespace vantorix::test {
namespace {

// Runs the event loop until done() holds or the deadline passes.
bool waitUntil(const std::function<bool()>& done, int milliseconds = 5000) {
  return eventually(done, std::chrono::milliseconds(milliseconds),
                    [] { QApplication::processEvents(QEventLoop::AllEvents, 20); });
}

std::string run(const QString& program, const QStringList& arguments, bool* succeeded = nullptr) {
  QProcess process;
  process.start(program, arguments);
  const bool finished = process.waitForFinished(10000);
  if (succeeded != nullptr) {
    *succeeded =
        finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  }
  return process.readAllStandardOutput().toStdString();
}

// The tray host, started and stopped by process id. Each start and stop
// waits until Qt has handled the change: Qt re-creates its icons when it
// learns of a new tray, which may come after an icon was already embedded.
class Trayer {
 public:
  Trayer()
      // The X11 platform interface is a QObject; its tray-change signal is
      // reachable by name only.
      : trayChanged_(reinterpret_cast<QObject*>(QGuiApplication::platformNativeInterface()),
                     SIGNAL(systemTrayWindowChanged(QScreen*))) {
    // Asking once makes Qt watch for trays from now on.
    QSystemTrayIcon::isSystemTrayAvailable();
  }
  ~Trayer() { stop(); }

  bool start() {
    if (process_.state() != QProcess::NotRunning) return true;
    const auto changes = trayChanged_.count();
    process_.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "request",
                              "--height", "24", "--SetDockType", "true"});
    return process_.waitForStarted(5000) && waitUntil([&] {
             return QSystemTrayIcon::isSystemTrayAvailable() && trayChanged_.count() > changes;
           });
  }
  bool stop() {
    if (process_.state() == QProcess::NotRunning) return true;
    const auto changes = trayChanged_.count();
    process_.kill();
    process_.waitForFinished(5000);
    return waitUntil([&] {
      return !QSystemTrayIcon::isSystemTrayAvailable() && trayChanged_.count() > changes;
    });
  }

 private:
  QSignalSpy trayChanged_;
  QProcess process_;
};

// Qt's own widget behind each tray icon the process shows.
std::vector<QWidget*> trayIconWidgets() {
  std::vector<QWidget*> found;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (std::string(widget->metaObject()->className()) == "QSystemTrayIconSys") {
      found.push_back(widget);
    }
  }
  return found;
}

// What the X server says about a window.
struct XWindow {
  bool exists = false;
  bool embedded = false;  // its parent is not the root window
  bool viewable = false;  // mapped, and so are its ancestors
  int x = 0, y = 0, width = 0, height = 0;
};

XWindow xWindow(WId id) {
  const QString hex = "0x" + QString::number(id, 16);
  bool found = false;
  const QString info =
      QString::fromStdString(run("xwininfo", {"-id", hex, "-children", "-stats"}, &found));
  XWindow window;
  if (!found) return window;
  window.exists = true;
  const auto number = [&](const QString& label) {
    const auto match = QRegularExpression(label + R"(:\s+(-?\d+))").match(info);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
  };
  window.embedded =
      !QRegularExpression(R"(Parent window id: \S+ \(the root window\))").match(info).hasMatch();
  window.viewable = info.contains("Map State: IsViewable");
  window.x = number("Absolute upper-left X");
  window.y = number("Absolute upper-left Y");
  window.width = number("Width");
  window.height = number("Height");
  return window;
}

// The one tray icon of the process, once the tray has embedded and shown it.
std::optional<XWindow> embeddedIcon() {
  const auto widgets = trayIconWidgets();
  if (widgets.size() != 1 || !widgets[0]->isVisible()) return std::nullopt;
  const XWindow window = xWindow(widgets[0]->winId());
  if (!window.embedded || !window.viewable || window.width <= 0 || window.height <= 0) {
    return std::nullopt;
  }
  return window;
}

// The icon once the tray has laid it out: a tray that grows with its icons
// moves them after embedding them, and a click aimed at the first place would
// miss. Settled means the same place in two reads in a row.
std::optional<XWindow> settledIcon() {
  std::optional<XWindow> last;
  std::optional<XWindow> settled;
  waitUntil([&] {
    const std::optional<XWindow> now = embeddedIcon();
    if (now && last && now->x == last->x && now->y == last->y && now->width == last->width &&
        now->height == last->height) {
      settled = now;
    }
    last = now;
    return settled.has_value();
  });
  return settled;
}

class RealTray : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { trayer = new Trayer(); }
  static void TearDownTestSuite() {
    delete trayer;
    trayer = nullptr;
  }

  void SetUp() override { ASSERT_TRUE(trayer->start()) << "trayer did not start"; }
  void TearDown() override {
    trays.clear();
    EXPECT_TRUE(waitUntil([] { return trayIconWidgets().empty(); })) << "an icon stayed";
  }

  // A control made through the runtime, its events recorded.
  TrayIcon& createTray() {
    TrayAreaHost host;
    host.registryPath = folder / "components.reg";
    host.fallbackLibrary = kLibrary;
    std::string reason;
    auto tray = createTrayArea(host, reason);
    EXPECT_TRUE(tray) << reason;
    if (!tray) std::abort();
    tray->onMouseDown = [this](int button) { events.push_back("down " + std::to_string(button)); };
    tray->onMouseUp = [this](int button) { events.push_back("up " + std::to_string(button)); };
    tray->onDblClick = [this] { events.push_back("double"); };
    trays.push_back(std::move(tray));
    return *trays.back();
  }

  static IconImage redIcon() {
    IconImage image;
    image.width = 16;
    image.height = 16;
    image.argb.assign(16 * 16, 0xFFFF0000u);
    return image;
  }

  // Clicks the middle of the icon with xdotool and waits for the events.
  void clickAndExpect(const XWindow& icon, const QStringList& click,
                      const std::vector<std::string>& expected) {
    // A press soon after the last one on the same spot is the second half of
    // a double click: let the double-click time of the last click run out.
    static QElapsedTimer lastClick;
    if (lastClick.isValid()) {
      const int interval = QApplication::doubleClickInterval() + 100;
      waitUntil([&] { return lastClick.elapsed() > interval; }, interval + 1000);
    }
    events.clear();
    // No --sync: it waits for a move forever when the pointer is already there.
    run("xdotool", QStringList{"mousemove", QString::number(icon.x + icon.width / 2),
                               QString::number(icon.y + icon.height / 2)} +
                       click);
    lastClick.start();
    const bool arrived = waitUntil([&] { return events.size() >= expected.size(); });
    EXPECT_TRUE(arrived) << "events so far: " << events.size();
    // Anything more would arrive with the same X events, already processed.
    QApplication::processEvents();
    EXPECT_EQ(events, expected);
  }

  static Trayer* trayer;
  TempFolder folder;
  std::vector<std::unique_ptr<TrayIcon>> trays;
  std::vector<std::string> events;
};

Trayer* RealTray::trayer = nullptr;

TEST_F(RealTray, AShownIconIsEmbeddedShowsItsPictureAndTooltipAndReportsClicks) {
  TrayIcon& tray = createTray();
  const IconImage red = redIcon();
  tray.setIcon(&red);
  tray.setToolTip("5 Hits");
  tray.setVisible(true);
  std::optional<XWindow> icon;
  ASSERT_TRUE(icon = settledIcon()) << "trayer did not embed the icon";

  const QImage drawn = trayIconWidgets()[0]->grab().toImage();
  EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), QColor(Qt::red));

  run("xdotool", {"mousemove", QString::number(icon->x + icon->width / 2),
                  QString::number(icon->y + icon->height / 2)});
  EXPECT_TRUE(waitUntil([] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      const auto* label = qobject_cast<QLabel*>(widget);
      if (label != nullptr && label->isVisible() && label->text() == "5 Hits") return true;
    }
    return false;
  })) << "no tooltip \"5 Hits\" over the icon";

  clickAndExpect(*icon, {"click", "1"}, {"down 1", "up 1"});
  clickAndExpect(*icon, {"click", "3"}, {"down 2", "up 2"});
  clickAndExpect(*icon, {"click", "--repeat", "2", "--delay", "60", "1"},
                 {"down 1", "up 1", "double", "up 1"});
  clickAndExpect(*icon, {"click", "2"}, {});

  const WId window = trayIconWidgets()[0]->winId();
  tray.setVisible(false);
  EXPECT_TRUE(trayIconWidgets().empty());
  EXPECT_TRUE(waitUntil([&] { return !xWindow(window).exists; })) << "the icon's window stayed";
}

TEST_F(RealTray, TheIconComesBackWhenTheTrayReturns) {
  TrayIcon& tray = createTray();
  tray.setVisible(true);
  ASSERT_TRUE(waitUntil([] { return embeddedIcon().has_value(); }));

  ASSERT_TRUE(trayer->stop());
  EXPECT_TRUE(waitUntil([] { return !embeddedIcon().has_value(); }));
  ASSERT_TRUE(trayer->start());
  std::optional<XWindow> icon;
  ASSERT_TRUE(icon = settledIcon()) << "the icon did not come back into the new tray";
  clickAndExpect(*icon, {"click", "1"}, {"down 1", "up 1"});
}

TEST_F(RealTray, WithoutATrayTheAddIsRefusedAndStaysRefused) {
  ASSERT_TRUE(trayer->stop());
  TrayIcon& refused = createTray();
  refused.setVisible(true);
  ASSERT_TRUE(trayer->start());
  // A second icon shown now is embedded by the same tray that would have
  // taken the first one back.
  TrayIcon& later = createTray();
  later.setVisible(true);
  ASSERT_TRUE(waitUntil([] { return embeddedIcon().has_value(); }));
  EXPECT_EQ(trayIconWidgets().size(), 1u);

  // Showing it again is a new add, which the tray takes.
  later.setVisible(false);
  refused.setVisible(false);
  refused.setVisible(true);
  EXPECT_TRUE(waitUntil([] { return embeddedIcon().has_value(); }));
}

TEST_F(RealTray, AHandlerMayRemoveTheIconWhileItsClickIsDelivered) {
  TrayIcon& tray = createTray();
  tray.onMouseDown = [&](int) {
    events.push_back("down");
    tray.setVisible(false);
  };
  tray.setVisible(true);
  std::optional<XWindow> icon;
  ASSERT_TRUE(icon = settledIcon());
  // The release never comes: its icon is gone.
  clickAndExpect(*icon, {"click", "1"}, {"down"});
  EXPECT_TRUE(waitUntil([] { return trayIconWidgets().empty(); }));

  trays.clear();
  ComponentRuntime runtime(folder / "components.reg");
  std::string reason;
  const auto library = runtime.load(kLibrary, reason);
  ASSERT_TRUE(library) << reason;
  EXPECT_TRUE(library->canUnloadNow());
}

}  // namespace
}  // namespace vantorix::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
