#pragma once

#include "platform/toolkit/Control.h"

namespace vantorix {

class FRMabout;

// Binds every handler below to its event of the window.
void bindAboutWindow(FRMabout& w);

void Form_Load(FRMabout& w);
void Form_Activate(FRMabout& w);
void Form_MouseDown(FRMabout& w, const MouseEvent& e);
void Form_MouseMove(FRMabout& w, const MouseEvent& e);
void Timer1_Timer(FRMabout& w);
void Image1_MouseDown(FRMabout& w, int button);
void Image1_MouseUp(FRMabout& w, int button);
void Image2_MouseDown(FRMabout& w);
void LBLexit_MouseMove(FRMabout& w);
void LBLexit_MouseDown(FRMabout& w);
void LBLexit_MouseUp(FRMabout& w);
void LBLexit_Click(FRMabout& w);
void LBLCieName_Click(FRMabout& w);
void LBLcopyRight_Click(FRMabout& w);

// Hides the help lines and brings them back one by one with a shot each;
// the close glyph comes back last. Does nothing while it is playing.
void PlayIntro(FRMabout& w);

}  // namespace vantorix
