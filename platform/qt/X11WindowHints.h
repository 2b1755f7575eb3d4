#pragma once

#include <QWidget>

namespace vantorix::qt {

// Hints to the X desktop that Qt has no word for. Each does nothing on other
// platforms (Qt's offscreen one in the tests).

// Keeps a top-level window out of the task bar and the pager: Qt has no
// flag for it on X11 (a tool window still shows in most task bars). Call it
// before the window is first shown: the manager reads the state at the map,
// and Qt keeps the states it finds there.
void keepOutOfTaskbar(QWidget& window);

// Shows the window's title as empty: Qt puts the program's name in place of
// an empty title. Call it after every change of the title to "".
void showEmptyTitle(QWidget& window);

}  // namespace vantorix::qt
