#pragma once

namespace vantorix {

class Engine;

// The main window's once-a-second tick: survey, refresh the browser-window
// menu entries, and judge the browser windows while monitoring is on.
void tmrKiller_Timer(Engine& app);

}  // namespace vantorix
