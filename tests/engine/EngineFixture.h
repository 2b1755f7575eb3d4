#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/frmKill.h"
#include "engine/modKiller.h"
#include "mainwindow/Quellar.h"
#include "platform/sim/SimTrayIcon.h"
#include "tests/support/SimServices.h"

namespace vantorix::test {

inline const std::string kBrowserSuffix = " - Microsoft Internet Explorer";

// The program on a simulated desktop, with its files and settings in memory,
// started as far as the engine needs (no start-up sequence): monitoring on,
// countdown 5, the design band 50..300 high and 100..500 wide.
class EngineFixture : public ::testing::Test, protected SimServices {
 protected:
  EngineFixture() {
    app.main.onLoad = nullptr;
    app.main.onUnload = nullptr;
    auto trayIcon = std::make_unique<sim::SimTrayIcon>();
    tray = trayIcon.get();
    app.main.attachTrayIcon(std::move(trayIcon));
    app.vars.nWait = 5;
    app.vars.sWavFile = "/sounds/Shoot.wav";
    app.main.chkEnable.setValue(1);
    app.main.load();
    FindIEwindows(app);
  }

  // Opens a browser window titled name followed by the browser text.
  WindowHandle browser(const std::string& name, int width, int height, int left = 100,
                       int top = 100) {
    return desktop.open(name + kBrowserSuffix, left, top, width, height);
  }

  // One survey tick (and whatever else falls due in that second).
  void tick(int seconds = 1) { clock.advance(1000 * seconds); }

  int closeRequests(WindowHandle window) const {
    return static_cast<int>(desktop.closeRequestsTo(window).size());
  }

  // The live marker over a window, or nullptr.
  frmKill* markerFor(WindowHandle window) const {
    for (const auto& marker : app.markers()) {
      if (marker->loaded() && marker->tag() == std::to_string(window)) return marker.get();
    }
    return nullptr;
  }

  // Types the browser title text into its field and presses Enter.
  void enterBrowserText(const std::string& text) {
    app.main.txtTitre.userEdit(text);
    app.main.txtTitre.userKeyPress(13);
  }

  std::vector<std::string> visibleMenuCaptions() const {
    std::vector<std::string> captions;
    for (const Menu* entry : app.main.mnuPopup.entries()) {
      if (entry->name() == "mnuIEtitle" && entry->visible()) captions.push_back(entry->caption());
    }
    return captions;
  }

  Quellar app{services()};
  sim::SimTrayIcon* tray = nullptr;
};

}  // namespace vantorix::test
