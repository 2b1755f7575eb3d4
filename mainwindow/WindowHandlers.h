#pragma once

namespace vantorix {

class Quellar;

// Handlers of the main window's own controls (the lists' and the tray's are
// elsewhere).
void cmdDetail_Click(Quellar& app);
void Form_Resize(Quellar& app);
void chkEnable_Click(Quellar& app);
void chkSound_Click(Quellar& app);
void chkToutes_Click(Quellar& app);
void cmdWav_Click(Quellar& app);
void Image1_MouseDown(Quellar& app, int button);
void Image1_MouseUp(Quellar& app, int button);
void mnuSurveil_Click(Quellar& app);
// Waits until the About window is closed; brings it to the front when it is
// open already.
void mnuAbout_Click(Quellar& app);
void mnuQuitter_Click(Quellar& app);

// A second start of the program on this display: the running one comes to
// the front instead, restored from the tray or the task bar.
void AnotherStart(Quellar& app);

}  // namespace vantorix
