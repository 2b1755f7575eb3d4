#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/Form.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Timer.h"

namespace vantorix {

class Engine;

// Where the About window's two links lead: ours, on a domain that belongs to
// nobody.
inline constexpr const char* kMakerWebPage = "https://www.example.org/tolvane/";
// Shown on the window; the mail link writes to both.
inline constexpr const char* kContactAddress = "vantorix@example.org";
inline constexpr const char* kContactAddresses = "vantorix@example.org;tolvane@example.org";

// Display time in ms of each band of the animation.
inline constexpr const char* kBandDelays =
    "1000,200,200,200,200,1000,200,200,200,200,1000,200,200,200,100";
inline constexpr int kBands = 15;
inline constexpr int kBandWidth = 160;
inline constexpr int kBandHeight = 85;

// The About window: its controls in layout order and the state that belongs
// to the window object, which lives on across closings. Its handlers are
// bound by the constructor; every opening loads the design again.
class FRMabout : public Form {
 public:
  explicit FRMabout(Engine& app);

  // Puts every control back as the layout has it.
  void applyDesign();

  Engine& app;

  Timer Timer1;
  PictureBox Picture1;
  Image Image1;
  std::array<std::unique_ptr<Label>, 8> lbl;
  Image Image2;
  Label LBLexit;
  Label Label5;
  Label LBLCieName;
  Label LBLcopyRight;
  Label Label3;
  Label Label4;
  Label LBLexe;
  Label LBLversion;
  Label Label2;
  Label LBLappname;
  Label Label1;
  Label LBLtop;
  Label LBLdown;

  // Band shown, 0 to 14; kept across closings.
  int nFrame = 0;
  std::vector<std::string> vDelays;
  // Due at activation, then true while the introduction plays.
  bool bIntro = false;
  // Where a button last went down on the background, twips; kept across closings.
  int nDragX = 0;
  int nDragY = 0;
};

}  // namespace vantorix
