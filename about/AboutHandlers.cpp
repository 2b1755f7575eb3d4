/*
 * Wires the About window's events to handlers and carries them out. Loading fills the captions
 * from the app info, reads the intro and language settings and translates the window, and
 * activation then plays the introduction once when it is due. A timer steps the animation band by
 * band, each band with its own delay. The mouse handlers drag the borderless window, hover and
 * press the close glyph, pause or step the animation, and open the two links. Every handler works
 * on the one FRMabout passed in, whose nFrame, vDelays, bIntro and drag point carry state between
 * calls.
 */
#include "about/AboutHandlers.h"

#include "about/FRMabout.h"
#include "about/mShellExecute.h"
#include "engine/Engine.h"
#include "engine/NumberText.h"
#include "engine/SettingsTable.h"
#include "engine/ShotEffects.h"
#include "translate/MODTranslate.h"

namespace vantorix {
namespace {

// Offset in twips of the two glyph halves to the left of and above the close label, so their
// 16-pixel squares frame its 11-pixel one.
constexpr int kGlyphFrameLeftTwips = 45;
constexpr int kGlyphFrameTopTwips = 60;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;

// Splits the delay list into at most kBands parts: "1000,200" gives {"1000", "200"}, a list with
// no comma gives one part, and an empty list gives one empty part.
std::vector<std::string> splitDelays(const std::string& list) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  // Stops after kBands - 1 cuts, so the final push brings the count to kBands at most.
  while (parts.size() + 1 < kBands) {
    const auto comma = list.find(',', start);
    if (comma == std::string::npos) break;
    parts.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  // The last part keeps whatever commas remain, as a split with a limit does.
  parts.push_back(list.substr(start));
  return parts;
}

void shellOpen(FRMabout& w, const std::string& target) {
  const std::int32_t owner = 0;
  // A link the desktop cannot open fails without a word, as the layout's
  // links always did.
  ShellDocument(ShellExecuteA(w.app.svc.toolkit), w.app.svc.appInfo.exeName(), target,
                SW_SHOWDEFAULT, "", "", "open", owner);
}

// Shows one help line with its shot and lets the window draw it.
void showLine(FRMabout& w, int i, int waitMs) {
  SndPlay(w.app);
  w.lbl[i]->setVisible(true);
  w.app.svc.toolkit.loop().doEvents();
  w.app.svc.toolkit.loop().sleep(waitMs);
}

}  // namespace

// The lambdas hold a raw pointer to w, but they are stored in w's own members, so they cannot
// outlast it.
void bindAboutWindow(FRMabout& w) {
  FRMabout* const p = &w;
  w.onLoad = [p] { Form_Load(*p); };
  w.onActivate = [p] { Form_Activate(*p); };
  w.onMouseDown = [p](const MouseEvent& e) { Form_MouseDown(*p, e); };
  w.onMouseMove = [p](const MouseEvent& e) { Form_MouseMove(*p, e); };
  w.Timer1.onTimer = [p] { Timer1_Timer(*p); };
  w.Image1.onMouseDown = [p](const MouseEvent& e) { Image1_MouseDown(*p, e.button); };
  w.Image1.onMouseUp = [p](const MouseEvent& e) { Image1_MouseUp(*p, e.button); };
  w.Image2.onMouseDown = [p](const MouseEvent&) { Image2_MouseDown(*p); };
  w.LBLexit.onMouseMove = [p](const MouseEvent&) { LBLexit_MouseMove(*p); };
  w.LBLexit.onMouseDown = [p](const MouseEvent&) { LBLexit_MouseDown(*p); };
  w.LBLexit.onMouseUp = [p](const MouseEvent&) { LBLexit_MouseUp(*p); };
  w.LBLexit.onClick = [p] { LBLexit_Click(*p); };
  w.LBLCieName.onClick = [p] { LBLCieName_Click(*p); };
  w.LBLcopyRight.onClick = [p] { LBLcopyRight_Click(*p); };
}

void Form_Load(FRMabout& w) {
  // A reopened window starts from its layout; nFrame and the drag point are
  // the window object's and stay.
  w.applyDesign();
  AppInfo& info = w.app.svc.appInfo;
  w.LBLappname.setCaption(info.title());
  w.LBLversion.setCaption(std::to_string(info.versionMajor()) + "." +
                          std::to_string(info.versionMinor()) + "." +
                          std::to_string(info.versionRevision()));
  // The program file's own name: there is no ".exe" on this desktop.
  w.LBLexe.setCaption(info.exeName());
  for (Label* half : {&w.LBLtop, &w.LBLdown}) {
    half->move(w.LBLexit.left() - kGlyphFrameLeftTwips, w.LBLexit.top() - kGlyphFrameTopTwips,
               half->width(), half->height());
  }
  w.vDelays = splitDelays(kBandDelays);

  const DefaultFolders folders{info.programFolder(), ""};
  SettingsStore& store = w.app.svc.settings;
  // The intro is due only when the stored init setting reads exactly "0"; Form_Activate then plays
  // it.
  w.bIntro = readSetting(store, info, settings::kInit, folders) == "0";
  w.app.vars.sLngFile = readSetting(store, info, settings::kLng, folders);
  Translate(w.app.svc.files, w.app.vars.sLngFile, w, w.app.vars.sLngFile);
}

// Clears the flag before calling PlayIntro, which returns at once while bIntro is true, so later
// activations do nothing.
void Form_Activate(FRMabout& w) {
  if (!w.bIntro) return;
  w.bIntro = false;
  PlayIntro(w);
}

void PlayIntro(FRMabout& w) {
  if (w.bIntro) return;
  // Stays set for the whole run, so a click on the icon that is dispatched while events run
  // between the lines cannot start a second run.
  w.bIntro = true;
  EventLoop& loop = w.app.svc.toolkit.loop();
  w.LBLexit.setVisible(false);
  for (auto& line : w.lbl) line->setVisible(false);
  loop.doEvents();
  loop.sleep(600);
  // Events run between the lines: the window may be closed meanwhile only by
  // quitting, which unloads it; the lines then stop.
  const auto groups = {std::pair{0, 300}, {1, 300}, {2, 300},  {-1, 600}, {3, 300},
                       {4, 300},          {5, 300}, {-1, 600}, {6, 200},  {7, 200}};
  for (const auto& [line, waitMs] : groups) {
    if (!w.loaded()) break;
    if (line < 0) {
      loop.sleep(waitMs);
    } else {
      showLine(w, line, waitMs);
    }
  }
  // Cleared even when the loop broke because the window unloaded, so the next opening can play
  // again.
  w.bIntro = false;
  w.LBLexit.setVisible(true);
}

// Advances one band, wrapping from 14 to 0, and shifts the tall strip up so that only that band
// shows. Band 3, for example, puts Image1's top at -3 × kBandHeight pixels. The new interval is
// the delay of the band now showing.
void Timer1_Timer(FRMabout& w) {
  w.nFrame = w.nFrame + 1;
  if (w.nFrame >= kBands) w.nFrame = 0;
  w.Image1.setTop(-kBandHeight * kTwipsPerPixel * w.nFrame);
  // A band time that is no number leaves the interval as it was.
  if (w.nFrame < static_cast<int>(w.vDelays.size())) {
    if (const auto delay = textToInt32(w.vDelays[static_cast<std::size_t>(w.nFrame)])) {
      w.Timer1.setInterval(*delay);
    }
  }
}

// A left press pauses a running animation until the button is released; a right press while it is
// paused steps one band by hand.
void Image1_MouseDown(FRMabout& w, int button) {
  if (button == kLeftButton && w.Timer1.enabled()) {
    w.Timer1.setEnabled(false);
  } else if (button == kRightButton && !w.Timer1.enabled()) {
    // Calling the tick directly steps a band and may change the interval, but leaves the timer
    // off.
    Timer1_Timer(w);
  }
}

void Image1_MouseUp(FRMabout& w, int button) {
  // Resumes after the left-button pause; a right release leaves a paused timer paused.
  if (button == kLeftButton && !w.Timer1.enabled()) w.Timer1.setEnabled(true);
}

void Image2_MouseDown(FRMabout& w) {
  PlayIntro(w);
}

void Form_MouseDown(FRMabout& w, const MouseEvent& e) {
  w.nDragX = e.x;
  w.nDragY = e.y;
}

// With the left button held, moves the window by how far the pointer has come from the press
// point: pressed at x=300 and now at x=330, it moves 30 twips right. Any move over the background
// hides the glyph halves that LBLexit_MouseMove shows.
void Form_MouseMove(FRMabout& w, const MouseEvent& e) {
  if (e.button == kLeftButton) {
    w.move(e.x - w.nDragX + w.left(), e.y - w.nDragY + w.top(), w.width(), w.height());
    w.activate();
  }
  w.LBLtop.setVisible(false);
  w.LBLdown.setVisible(false);
}

void LBLexit_MouseMove(FRMabout& w) {
  w.LBLtop.setVisible(true);
  w.LBLdown.setVisible(true);
  w.LBLexit.bringToFront();
}

// Gives the pressed look: the halves swap colours and the label shifts one pixel down and right.
// LBLexit_MouseUp undoes both, so each press must pair with a release.
void LBLexit_MouseDown(FRMabout& w) {
  w.LBLtop.setForeColor(kBlack);
  w.LBLdown.setForeColor(kWhite);
  w.LBLexit.move(w.LBLexit.left() + kTwipsPerPixel, w.LBLexit.top() + kTwipsPerPixel,
                 w.LBLexit.width(), w.LBLexit.height());
}

void LBLexit_MouseUp(FRMabout& w) {
  w.LBLtop.setForeColor(kWhite);
  w.LBLdown.setForeColor(kBlack);
  w.LBLexit.move(w.LBLexit.left() - kTwipsPerPixel, w.LBLexit.top() - kTwipsPerPixel,
                 w.LBLexit.width(), w.LBLexit.height());
}

void LBLexit_Click(FRMabout& w) {
  w.unload();
}

void LBLCieName_Click(FRMabout& w) {
  shellOpen(w, kMakerWebPage);
}

void LBLcopyRight_Click(FRMabout& w) {
  shellOpen(w, std::string("mailto:") + kContactAddresses + "?subject=About " +
                   w.LBLappname.caption() + " " + w.LBLversion.caption());
}

}  // namespace vantorix
