/*
 * Drives the Qt binding through real widgets: the fixture loads and shows a small borderless form
 * with a text box, check box, list, auto-sized label and timer, and each test either compares
 * widget state with its model control or sends keys, clicks and help events to the widgets and
 * checks what reaches the model's handlers. Controls are placed in twips and widgets report
 * pixels, fifteen twips to a pixel in these checks. Standalone tests cover placement in screen
 * pixels under Qt scaling, starting external programs, turning stop signals into calls on the user
 * interface thread, and tasks posted to the event loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/qt/QtFormView.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QuitSignals.h"
#include "platform/toolkit/CheckBox.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/ListBox.h"
#include "platform/toolkit/TextBox.h"
#include "platform/toolkit/Timer.h"

namespace vantorix::qt {
namespace {

// The window is 3000 twips, 200 pixels, square, and each geometry divides evenly by 15, so the
// text box's 150, 150, 900, 300 is expected below as QRect(10, 10, 60, 20).
class Sample : public Form {
 public:
  explicit Sample(Toolkit& toolkit) : Form(toolkit, "Sample") {
    style.titleBar = false;
    move(0, 0, 3000, 3000);
    txt.move(150, 150, 900, 300);
    chk.move(150, 600, 1500, 300);
    lst.move(150, 1050, 1500, 900);
    // Width and height start at zero; auto-size then sets them from the text measured in the given
    // font, which the first test reads back.
    digits.move(2250, 0, 0, 0);
    digits.setFont(Font{"MS Sans Serif", 12, true});
    digits.setAutoSize(true);
  }
  // Initial text "5" with a length limit of 2, so typing "123" later leaves only "12".
  TextBox txt{*this, "txt", "5", 2};
  CheckBox chk{*this, "chk", "Coche"};
  ListBox lst{*this, "lst"};
  Label digits{*this, "digits", "42"};
  // The unload test counts this timer's ticks on the real Qt loop without starting it itself.
  Timer tmr{*this, "tmr", 20, true};
};

// Each test gets a fresh toolkit and Sample that is loaded and shown before the body and unloaded
// after; a test that unloads must load again before looking up widgets, as the list test does.
class QtBinding : public ::testing::Test {
 protected:
  QtBinding() {
    form.load();
    form.show();
  }
  ~QtBinding() override { form.unload(); }

  QtFormView& view() { return *static_cast<QtFormView*>(form.view()); }
  // qobject_cast yields null when there is no widget or it is not a W, so callers assert before
  // using the result.
  template <typename W>
  W* widget(const Control& control) {
    return qobject_cast<W*>(view().widgetFor(control));
  }

  // Declared before form, so it is constructed first and destroyed after the form that was built
  // against it.
  QtToolkit toolkit;
  Sample form{toolkit};
};

TEST_F(QtBinding, ControlsSitAtTheirTwipsPositionsAndShowTheModel) {
  auto* edit = widget<QLineEdit>(form.txt);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->geometry(), QRect(10, 10, 60, 20));
  EXPECT_EQ(edit->text(), "5");
  EXPECT_EQ(edit->maxLength(), 2);
  // 3000 twips divided by 15 gives the 200 by 200 window.
  EXPECT_EQ(view().window()->size(), QSize(200, 200));
  form.txt.setText("7");
  EXPECT_EQ(edit->text(), "7");
  form.lst.addItem("Un");
  form.lst.addItem("Deux");
  form.lst.setListIndex(1);
  auto* list = widget<QListWidget>(form.lst);
  EXPECT_EQ(list->count(), 2);
  EXPECT_EQ(list->currentRow(), 1);
  // An auto-sized label reports its measured size back to the model.
  auto* digits = widget<QLabel>(form.digits);
  // The model's twips width is the label's pixel width times 15, so the measured size was written
  // back rather than left at zero.
  EXPECT_EQ(form.digits.width(), digits->width() * 15);
  EXPECT_GT(form.digits.width(), 0);
}

// Copies the widget's rows in display order so one EXPECT_EQ can compare them with the model's
// items().
std::vector<std::string> rowsOf(const QListWidget& list) {
  std::vector<std::string> rows;
  for (int row = 0; row < list.count(); ++row) rows.push_back(list.item(row)->text().toStdString());
  return rows;
}

TEST_F(QtBinding, TheListShowsExactlyTheModelsRowsAfterEveryChange) {
  auto* list = widget<QListWidget>(form.lst);
  ASSERT_NE(list, nullptr);
  const auto expectShown = [&](const char* step) {
    EXPECT_EQ(rowsOf(*list), form.lst.items()) << step;
    EXPECT_EQ(list->currentRow(), form.lst.listIndex()) << step;
  };
  form.lst.addItem("Un");
  form.lst.addItem("Deux");
  expectShown("appended");
  // After Un and Deux, inserting at 0 and then at 2 gives Zéro, Un, Demi, Deux, and index 3
  // selects Deux.
  form.lst.addItem("Zéro", 0);
  form.lst.addItem("Demi", 2);
  form.lst.setListIndex(3);
  expectShown("inserted at the top and inside, then selected");
  // The selection check compares the widget's current row with the model's listIndex, so an
  // insertion before the selected row must move both the same way.
  form.lst.addItem("Avant", 1);
  expectShown("inserted before the selected row");
  form.lst.removeItem(0);
  expectShown("removed before the selected row");
  form.lst.removeItem(form.lst.listIndex());
  expectShown("removed the selected row");
  // Three rows remain, so index 7 and insert position 9 lie past the end; both calls return false
  // and the widget must not change.
  EXPECT_FALSE(form.lst.removeItem(7));
  EXPECT_FALSE(form.lst.addItem("Loin", 9));
  expectShown("refused changes");
  form.lst.clear();
  expectShown("cleared");
  form.lst.addItem("Encore");
  expectShown("appended after clearing");

  // A view made over a list that already has rows shows them all.
  form.unload();
  // This row is added while no widget exists; the next load must build the list from all of the
  // model's items.
  form.lst.addItem("Hors vue");
  form.load();
  list = widget<QListWidget>(form.lst);
  ASSERT_NE(list, nullptr);
  expectShown("a new view");
}

// Arguments 1 and 2 of rowsInserted are the first and last inserted rows, so appending to 1000
// rows must report the single range 1000 to 1000 rather than a reset.
TEST_F(QtBinding, AddingARowToALongListInsertsThatRowAlone) {
  for (int i = 0; i < 1000; ++i) form.lst.addItem("ligne " + std::to_string(i));
  auto* rows = widget<QListWidget>(form.lst)->model();
  QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);
  QSignalSpy reset(rows, &QAbstractItemModel::modelReset);

  form.lst.addItem("une de plus");
  ASSERT_EQ(inserted.count(), 1);
  EXPECT_EQ(inserted[0][1].toInt(), 1000);
  EXPECT_EQ(inserted[0][2].toInt(), 1000);
  // One removal likewise gives exactly one rowsRemoved, with no reset and no further insertion.
  form.lst.removeItem(10);
  EXPECT_EQ(removed.count(), 1);
  EXPECT_EQ(reset.count(), 0);
  EXPECT_EQ(inserted.count(), 1);
}

TEST_F(QtBinding, TypingAndClickingReachTheModelWithTheirEvents) {
  std::vector<std::string> changes;
  int clicks = 0;
  form.txt.onChange = [&] { changes.push_back(form.txt.text()); };
  form.chk.onClick = [&] { ++clicks; };
  auto* edit = widget<QLineEdit>(form.txt);
  edit->clear();
  // The length limit drops the third key, so onChange runs for "1" and "12" only.
  QTest::keyClicks(edit, "123");
  EXPECT_EQ(form.txt.text(), "12") << "the length limit holds";
  EXPECT_EQ(changes, (std::vector<std::string>{"1", "12"}));
  // One click sets value() to 1 and runs onClick once.
  QTest::mouseClick(widget<QCheckBox>(form.chk), Qt::LeftButton);
  EXPECT_EQ(form.chk.value(), 1);
  EXPECT_EQ(clicks, 1);
  form.lst.addItem("Un");
  // Selecting on the widget side writes the row back to the model's listIndex.
  widget<QListWidget>(form.lst)->setCurrentRow(0);
  EXPECT_EQ(form.lst.listIndex(), 0);
}

TEST_F(QtBinding, AReleaseOverALabelReachesNobodyElsewhereTheForm) {
  std::vector<int> released;
  form.onMouseUp = [&](const MouseEvent& e) { released.push_back(e.button); };
  QWidget* window = view().window();
  const QPoint overDigits = widget<QLabel>(form.digits)->geometry().center();
  // The right-button release over the label is not reported; the next two, on bare form surface,
  // are, giving right then left.
  QTest::mouseClick(window, Qt::RightButton, {}, overDigits);
  QTest::mouseClick(window, Qt::RightButton, {}, QPoint(100, 190));
  QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(190, 190));
  EXPECT_EQ(released, (std::vector<int>{kRightButton, kLeftButton}));
}

// Labels let clicks through to the form, which used to hide their tooltips.
TEST_F(QtBinding, ALabelsTooltipShowsAndClicksStillReachTheForm) {
  form.digits.setToolTip("Nombre de fenêtres abattues");
  QWidget* window = view().window();
  // Sends the help event Qt would send on hovering straight to the window and returns the tooltip
  // text if one is showing, else an empty string.
  const auto hover = [window](QPoint at) {
    QHelpEvent help(QEvent::ToolTip, at, window->mapToGlobal(at));
    QApplication::sendEvent(window, &help);
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
  };
  const QPoint overDigits = widget<QLabel>(form.digits)->geometry().center();
  EXPECT_EQ(hover(overDigits), "Nombre de fenêtres abattues");
  hover(QPoint(100, 190));  // the form's own surface has none: it fades out
  // Polls every 20 ms and gives up after 3000 ms.
  for (int waited = 0; QToolTip::isVisible() && waited < 3000; waited += 20) QTest::qWait(20);
  EXPECT_FALSE(QToolTip::isVisible());

  std::vector<int> released;
  form.onMouseUp = [&](const MouseEvent& e) { released.push_back(e.button); };
  // With a tooltip set, a release over the label is still not reported while one on the form
  // surface is.
  QTest::mouseClick(window, Qt::LeftButton, {}, overDigits);
  QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(100, 190));
  EXPECT_EQ(released, std::vector<int>{kLeftButton});
}

// A marker's place comes from another program's rectangle, in the screen's
// pixels; the toolkit places windows in its scaled pixels. Also run with
// QT_SCALE_FACTOR=2 (see tests/CMakeLists.txt).
TEST(QtScaledScreen, AWindowOverOtherProgramsIsPlacedInTheScreensPixels) {
  // Uses the factor Qt applies, or 1 when unset, so the same checks hold in both runs.
  const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                           ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                           : 1.0;
  QtToolkit toolkit;
  Sample over{toolkit};
  over.style.placedInScreenPixels = true;
  // The screen position 641, 260 is passed in twips, times 15.
  over.move(641 * 15, 260 * 15, 960, 960);
  over.show();
  QWidget* window = static_cast<QtFormView*>(over.view())->window();
  EXPECT_DOUBLE_EQ(window->devicePixelRatioF(), scale);
  // Within what the toolkit's pixels can express: half of one at scale 2.
  const QPoint placed = window->pos() * scale;
  EXPECT_LE(std::abs(placed.x() - 641), scale / 2);
  EXPECT_LE(std::abs(placed.y() - 260), scale / 2);
  // What the desktop reports back is in the same pixels.
  window->move(window->pos() + QPoint(10, 0));
  // Moving 10 toolkit pixels moves 10 times the scale in screen pixels, and left() reports that in
  // twips: at scale 2, 20 pixels or 300 twips more.
  EXPECT_EQ(over.left(), (placed.x() + qRound(10 * scale)) * 15);

  Sample plain{toolkit};
  // Without placedInScreenPixels, 1500, 750 twips become toolkit pixels 100, 50 whatever the
  // scale.
  plain.move(100 * 15, 50 * 15, 3000, 3000);
  plain.show();
  EXPECT_EQ(static_cast<QtFormView*>(plain.view())->window()->pos(), QPoint(100, 50));
  over.unload();
  plain.unload();
}

TEST_F(QtBinding, AHandlerMayUnloadItsOwnFormAndTimersTickOnTheRealLoop) {
  int ticks = 0;
  form.tmr.onTimer = [&] {
    // The handler unloads its own form on the third tick; no fourth tick may arrive during the
    // extra 100 ms wait.
    if (++ticks == 3) form.unload();
  };
  QTRY_COMPARE_WITH_TIMEOUT(form.loaded(), false, 5000);
  QTest::qWait(100);
  EXPECT_EQ(ticks, 3);
  form.load();
  // A mouse-up handler unloads its form; the click must return with the form unloaded, and
  // processEvents then runs what is still queued.
  form.onMouseUp = [&](const MouseEvent&) { form.unload(); };
  QTest::mouseClick(view().window(), Qt::LeftButton, {}, QPoint(190, 190));
  EXPECT_FALSE(form.loaded());
  QApplication::processEvents();
}

TEST(QtToolkitTest, StartsAProgramWithoutWaitingAndRefusesWhatCannotRun) {
  QtToolkit toolkit;
  char folder[] = "/tmp/vantorix-start-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string marker = std::string(folder) + "/started with blanks";
  // startProgram does not wait, so the marker, whose name holds a blank and must arrive as one
  // argument, is polled for up to 5 s.
  EXPECT_TRUE(toolkit.startProgram({"touch", marker}));
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QString::fromStdString(marker)), 5000);
  // A missing executable and an empty argument list both make startProgram return false.
  EXPECT_FALSE(toolkit.startProgram({"/no/such/program", "--flag"}));
  EXPECT_FALSE(toolkit.startProgram({}));
  QFile::remove(QString::fromStdString(marker));
  QDir().rmdir(QString::fromLatin1(folder));
}

TEST(QuitSignalsTest, EachStopSignalBecomesACallOnTheUserInterfaceThread) {
  std::vector<int> calls;
  {
    QuitSignals hooked([&] { calls.push_back(static_cast<int>(calls.size())); });
    ASSERT_TRUE(hooked.installed());
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
      const std::size_t before = calls.size();
      // raise runs the handler at once, but the callback must not have run yet; it arrives later
      // from the event loop, polled for up to 5 s.
      std::raise(signal);
      EXPECT_EQ(calls.size(), before) << "not inside the signal handler";
      QTRY_COMPARE_WITH_TIMEOUT(calls.size(), before + 1, 5000);
    }
  }
  // Once it is gone the default actions are back.
  struct sigaction current {};
  // A null new action only reads the current disposition.
  sigaction(SIGTERM, nullptr, &current);
  EXPECT_EQ(current.sa_handler, SIG_DFL);
}

TEST(QtEventLoopTest, PostedTasksRunAfterTheCurrentHandler) {
  QtEventLoop loop;
  std::vector<int> order;
  // post queues the task instead of running it, so 1 is recorded first and doEvents then runs the
  // task.
  loop.post([&] { order.push_back(2); });
  order.push_back(1);
  loop.doEvents();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace vantorix::qt
