/*
 * Builds the program with two delayed actions on the toolkit's loop. One saves learned state a
 * second after the first change; the other commits the browser text two seconds after the last
 * keystroke.
 */
#include "mainwindow/Quellar.h"

#include "mainwindow/BindHandlers.h"
#include "mainwindow/BrowserText.h"
#include "mainwindow/TimelySave.h"

namespace vantorix {
namespace {

constexpr int kTimelySaveMs = 1000;
constexpr int kTypingPauseMs = 2000;

}  // namespace

Quellar::Quellar(Services services)
    : Engine(services),
      timelySave(services.toolkit.loop(), kTimelySaveMs, DelayedAction::Timing::FromFirstRequest,
                 [this] { SaveLearned(*this); }),
      browserTextCommit(services.toolkit.loop(), kTypingPauseMs,
                        DelayedAction::Timing::FromLastRequest,
                        [this] { commitBrowserText(*this); }) {
  onLearned = [this] {
    // Changes made before start-up has finished schedule no save.
    if (started) timelySave.request();
  };
  bindMainWindow(*this);
}

}  // namespace vantorix
