#pragma once

namespace vantorix {

class Quellar;

// The main window's once-a-second tick: survey, refresh the browser-window
// menu entries, and judge the browser windows while monitoring is on.
void tmrKiller_Timer(Quellar& app);

}  // namespace vantorix
