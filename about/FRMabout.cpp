/*
 * Builds the About window. The constructor creates every control with its name and caption and
 * stacks them in layout order. It then sets a borderless, fixed-size, centred style and a size of
 * 387 × 242 pixels, lays out the controls and binds the handlers. applyDesign holds the whole
 * layout in pixel coordinates converted to twips, and Form_Load runs it again so that each opening
 * starts from it. The animation strip Image1 sits inside Picture1, which shows one band at a time
 * as the timer moves the strip.
 */
#include "about/FRMabout.h"

#include "about/AboutHandlers.h"
#include "engine/Engine.h"

namespace vantorix {
namespace {

// Layout values are written in pixels, but controls take twips.
constexpr int twips(int pixels) {
  return pixels * kTwipsPerPixel;
}

constexpr std::array<const char*, 8> kHelpLines{
    "Détruit instantanément les",
    "fenêtres popup indésirables",
    "en surveillant leur taille",
    "Cliquez avec le bouton droit",
    "sur l'icone surgissante",
    "pour épargner la fenetre",
    "Un clic droit sur l'icone de la barre des taches affiche la liste des fenêtres",
    "du navigateur. Sélectionnez en une pour l'ajouter à la liste des indésirables"};

struct Place {
  int left;
  int top;
  int width;
};
// Pixel left, top and width of each help line: three lines in a left column, three in a right
// column, then two lines across the window below.
constexpr std::array<Place, 8> kHelpPlaces{{{8, 136, 145},
                                            {8, 156, 145},
                                            {8, 176, 145},
                                            {220, 136, 157},
                                            {220, 156, 157},
                                            {220, 176, 157},
                                            {8, 200, 369},
                                            {8, 220, 369}}};
constexpr int kLineHeight = 17;

constexpr Colour kPurple = 0x800080;
constexpr Colour kBlue = 0x0000FF;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;

// Moves the label with zero size and turns on auto-size, so the label takes its size from the
// caption.
void designCaption(Label& label, int left, int top, std::string caption) {
  label.setCaption(std::move(caption));
  label.move(twips(left), twips(top), 0, 0);
  label.setFont(Font{});
  label.setAutoSize(true);
  label.setVisible(true);
}

// A caption styled as a clickable link, in the given colour and with a hand pointer; AboutHandlers
// handles the clicks.
void designLink(Label& label, int left, int top, std::string caption, Colour colour) {
  designCaption(label, left, top, std::move(caption));
  label.setFont(Font{"MS Sans Serif", 8, false, true, 25});
  label.setForeColor(colour);
  label.setMousePointer(MousePointer::Hand);
}

// A centred one-character glyph in a square that is size pixels on each side; used for the close
// label and the two halves around it.
void designGlyph(Label& label, int left, int top, int size, std::string glyph, Font font) {
  label.setCaption(std::move(glyph));
  label.setFont(std::move(font));
  label.centred = true;
  label.move(twips(left), twips(top), twips(size), twips(size));
}

}  // namespace

FRMabout::FRMabout(Engine& engine)
    : Form(engine.svc.toolkit, "FRMabout"),
      app(engine),
      Timer1(*this, "Timer1", 1000),
      Picture1(*this, "Picture1"),
      Image1(*this, "Image1", "Animation"),
      Image2(*this, "Image2", "Quellar64"),
      LBLexit(*this, "LBLexit", "r"),
      Label5(*this, "Label5", "Organisation :"),
      LBLCieName(*this, "LBLCieName", "Tolvane"),
      LBLcopyRight(*this, "LBLcopyRight", kContactAddress),
      Label3(*this, "Label3", "CopyRight    :"),
      Label4(*this, "Label4", "Exécutable   :"),
      LBLexe(*this, "LBLexe", ""),
      LBLversion(*this, "LBLversion", ""),
      Label2(*this, "Label2", "Version         :"),
      LBLappname(*this, "LBLappname", ""),
      Label1(*this, "Label1", "Application   :"),
      LBLtop(*this, "LBLtop", "c"),
      LBLdown(*this, "LBLdown", "d") {
  // The help lines come between the animation and the icon in the layout.
  for (int i = 0; i < 8; ++i) {
    // All eight help lines share the name "lbl" and carry their index.
    lbl[i] = std::make_unique<Label>(*this, "lbl", kHelpLines[i], i);
    raiseControl(*lbl[i]);
  }
  for (Control* later : std::initializer_list<Control*>{
           &Image2, &LBLexit, &Label5, &LBLCieName, &LBLcopyRight, &Label3, &Label4, &LBLexe,
           &LBLversion, &Label2, &LBLappname, &Label1, &LBLtop, &LBLdown}) {
    raiseControl(*later);
  }
  // With no title bar, the window is moved by dragging its background (Form_MouseMove).
  style.titleBar = false;
  style.showInTaskbar = false;
  style.resizable = false;
  style.minButton = false;
  style.maxButton = false;
  style.centred = true;
  style.dialogFrame = true;
  picture = "Background";
  icon = "Quellar64";
  move(0, 0, twips(387), twips(242));
  // Picture1 clips the strip: Image1 is kBandHeight × kBands pixels tall, while Picture1 shows 89
  // pixels, a little over one band.
  Image1.setContainer(Picture1);
  applyDesign();
  bindAboutWindow(*this);
}

void FRMabout::applyDesign() {
  setCaption("");
  // Starts at one second, the first band's delay; each tick then sets the next interval.
  Timer1.setInterval(1000);
  Timer1.setEnabled(true);
  Picture1.move(twips(8), twips(28), twips(164), twips(89));
  Image1.move(0, 0, twips(kBandWidth), twips(kBandHeight * kBands));
  for (int i = 0; i < 8; ++i) {
    Label& line = *lbl[i];
    line.setCaption(kHelpLines[i]);
    line.centred = true;
    line.move(twips(kHelpPlaces[i].left), twips(kHelpPlaces[i].top), twips(kHelpPlaces[i].width),
              twips(kLineHeight));
    line.setVisible(true);
  }
  Image2.move(twips(161), twips(128), twips(64), twips(64));
  designGlyph(LBLexit, 372, 5, 11, "r", Font{"Marlett", 6, false, false, 75});
  LBLexit.setVisible(true);
  designCaption(Label5, 180, 104, "Organisation :");
  designLink(LBLCieName, 252, 104, "Tolvane", kPurple);
  designLink(LBLcopyRight, 252, 84, kContactAddress, kBlue);
  designCaption(Label3, 180, 84, "CopyRight    :");
  designCaption(Label4, 180, 64, "Exécutable   :");
  designCaption(LBLexe, 252, 64, "");
  designCaption(LBLversion, 252, 44, "");
  designCaption(Label2, 180, 44, "Version         :");
  designCaption(LBLappname, 252, 24, "");
  designCaption(Label1, 180, 24, "Application   :");
  // The halves stay hidden until the pointer hovers the close glyph; the white top and black
  // bottom frame it and swap colours while it is pressed.
  designGlyph(LBLtop, 372, 5, 16, "c", Font{"Marlett", 12});
  LBLtop.setForeColor(kWhite);
  LBLtop.setVisible(false);
  designGlyph(LBLdown, 372, 5, 16, "d", Font{"Marlett", 12});
  LBLdown.setForeColor(kBlack);
  LBLdown.setVisible(false);
}

}  // namespace vantorix
