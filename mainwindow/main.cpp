// Until the X11 desktop and the Qt binding exist, Quellar can only show the
// pop-up engine at work on the simulated desktop, on a virtual clock.
#include <cstdio>

#include "engine/Quellar.h"
#include "engine/modKiller.h"
#include "mainwindow/IniSettingsStore.h"
#include "platform/sim/HeadlessToolkit.h"
#include "platform/sim/MemoryFileSystem.h"
#include "platform/sim/ScriptedFileChooser.h"
#include "platform/sim/SimAppInfo.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimSound.h"

int main() {
  using namespace vantorix;
  std::puts("Quellar: the X11 desktop is not built yet; only the simulated desktop exists.");
  std::puts("Replaying the road of one pop-up on it, one virtual second at a time:\n");

  sim::VirtualClock clock;
  sim::SimDesktop desktop;
  sim::HeadlessToolkit toolkit(clock, desktop);
  sim::SimSound sound;
  sim::MemoryFileSystem files;
  sim::SimAppInfo info;
  IniSettingsStore settings(files, info.configHome());
  sim::ScriptedFileChooser chooser;
  Quellar app(Services{desktop, sound, toolkit, files, settings, info, chooser});
  app.main.onLoad = nullptr;
  app.main.onUnload = nullptr;
  app.vars.nWait = 5;
  app.vars.sWavFile = "Shoot.wav";
  app.main.chkEnable.setValue(1);
  app.main.load();
  FindIEwindows(app);

  const WindowHandle popup =
      desktop.open("Offre - Microsoft Internet Explorer", 200, 100, 300, 200);
  std::printf("  a browser window \"Offre\" of 300 x 200 pixels opens (handle %d)\n", popup);
  for (int second = 1; second <= 7; ++second) {
    clock.advance(1000);
    std::printf("  t=%ds  window %s, markers %zu, %s\n", second,
                desktop.find(popup) ? "open  " : "closed", app.markers().size(),
                app.main.lblHits.caption().c_str());
  }
  const WindowHandle second = desktop.open("Promo - Microsoft Internet Explorer", 50, 50, 300, 200);
  clock.advance(1000);
  std::printf("  a second 300 x 200 window opens and is %s at the next tick\n",
              desktop.find(second) ? "still open (unexpected)" : "shot at once");
  std::printf("  kill list: ");
  for (const std::string& entry : app.main.lstKill.items()) std::printf("\"%s\" ", entry.c_str());
  std::printf("\n  shots heard: %zu\n", sound.played.size());
  return 0;
}
