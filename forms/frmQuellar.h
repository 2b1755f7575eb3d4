#pragma once

#include <memory>

#include "platform/TrayIcon.h"
#include "platform/toolkit/CheckBox.h"
#include "platform/toolkit/CommandButton.h"
#include "platform/toolkit/FileListBox.h"
#include "platform/toolkit/Form.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/ListBox.h"
#include "platform/toolkit/Menu.h"
#include "platform/toolkit/TextBox.h"
#include "platform/toolkit/Timer.h"

namespace vantorix {

// The settings window: its controls and menus with their design properties,
// in layout order. Handlers are bound elsewhere.
class frmQuellar : public Form {
 public:
  explicit frmQuellar(Toolkit& toolkit);

  Label Label10;
  Label Label1;
  TextBox txtTitre;
  Label Label2;
  TextBox txtHmin;
  Label Label3;
  TextBox txtHmax;
  Label Label6;
  Label Label4;
  TextBox txtLmin;
  Label Label5;
  TextBox txtLmax;
  Label Label7;
  Label lblHits;
  Image Image1;
  CheckBox chkEnable;
  CommandButton cmdTranslate;
  CommandButton cmdDetail;
  Label Label8;
  CheckBox chkToutes;
  Label Label9;
  ListBox lstKill;
  ListBox lstDont;
  CheckBox chkSound;
  CommandButton cmdWav;
  Label Label12;
  TextBox txtWait;
  Label Label11;
  FileListBox FileLNG;
  Timer tmrKiller;

  Menu mnuPopup;
  Menu mnuAbout;
  Menu mnuSep4;
  MenuArray mnuIEtitle;
  Menu mnuSep2;
  Menu mnuSurveil;
  Menu mnuSep;
  Menu mnuQuitter;
  Menu mnuSep3;
  Menu mnuAnul;

  Menu mnuLst;
  Menu mnuSup;
  Menu mnuEfface;
  Menu mnuLstSep;
  Menu MnuOpen;
  Menu mnuEnregistre;

  Menu MNlangue;
  MenuArray MNlangueChoice;
  Menu MNlangueSep;
  Menu MNlangueOther;

  // The collapsed outer height in twips, fixed at start-up.
  int nSmallHeight = 0;
  // True when the list menu acts on the spare list: the list box pressed last.
  bool bDontTarget = false;

  // The hosted tray-icon control; a stand-in until one is attached.
  TrayIcon& tiKil() const { return *tiKil_; }
  void attachTrayIcon(std::unique_ptr<TrayIcon> tray);

 private:
  std::unique_ptr<TrayIcon> tiKil_;
};

}  // namespace vantorix
