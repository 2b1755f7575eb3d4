#pragma once

namespace vantorix {

class Engine;

// A browser window chosen in the tray menu: shot on the spot and its size
// learned into the kill list. Counts no hit.
void mnuIEtitle_Click(Engine& app, int Index);

}  // namespace vantorix
