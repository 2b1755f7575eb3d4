/*
 * Builds the settings window: its design-time captions, default field texts, positions in twips,
 * tooltips and three hidden top-level menus, and it holds the tray-icon control. Each control is
 * constructed in the initializer list against this form, with its name and starting text. The body
 * then sets the window style and places the controls. The tray starts as a NoTrayIcon, so tiKil()
 * has an object to bind handlers on before any real icon exists. attachTrayIcon later swaps in the
 * hosted control and keeps those handlers.
 */
#include "forms/frmQuellar.h"

namespace vantorix {

// Members are built in their declaration order in the header, whatever order this list is written
// in. The list keeps to that order.
frmQuellar::frmQuellar(Toolkit& toolkit)
    : Form(toolkit, "frmQuellar"),
      Label10(*this, "Label10", "Détruit toutes les fenêtres dont :"),
      Label1(*this, "Label1", "Le titre contient :"),
      txtTitre(*this, "txtTitre", "- Microsoft Internet Explorer"),
      Label2(*this, "Label2", "La hauteur est comprise entre :"),
      txtHmin(*this, "txtHmin", "50", 4),
      Label3(*this, "Label3", "et"),
      txtHmax(*this, "txtHmax", "300", 4),
      Label6(*this, "Label6", "pixels"),
      Label4(*this, "Label4", "La largeur est comprise entre :"),
      txtLmin(*this, "txtLmin", "100", 4),
      Label5(*this, "Label5", "et"),
      txtLmax(*this, "txtLmax", "500", 4),
      Label7(*this, "Label7", "pixels"),
      lblHits(*this, "lblHits", "0 Hits"),
      Image1(*this, "Image1", "Quellar64"),
      chkEnable(*this, "chkEnable", "Surveillance Active"),
      cmdTranslate(*this, "cmdTranslate", "Translate"),
      cmdDetail(*this, "cmdDetail", "Détails =>"),
      Label8(*this, "Label8", "Tire instantanément sur :"),
      chkToutes(*this, "chkToutes", "toutes"),
      Label9(*this, "Label9", "Epargne celles-ci :"),
      lstKill(*this, "lstKill"),
      lstDont(*this, "lstDont"),
      chkSound(*this, "chkSound", "Avec un silencieux"),
      cmdWav(*this, "cmdWav", "Wav ..."),
      Label12(*this, "Label12", "Délai"),
      txtWait(*this, "txtWait", "5", 1),
      Label11(*this, "Label11", "secondes"),
      FileLNG(*this, "FileLNG", "*.lng"),
      tmrKiller(*this, "tmrKiller", 1000, true),
      mnuPopup(*this, "mnuPopup", "mnuPopup"),
      mnuAbout(*this, "mnuAbout", "A propos", &mnuPopup),
      mnuSep4(*this, "mnuSep4", "-", &mnuPopup),
      mnuIEtitle(*this, "mnuIEtitle", "mnuIEtitle", mnuPopup),
      mnuSep2(*this, "mnuSep2", "-", &mnuPopup),
      mnuSurveil(*this, "mnuSurveil", "Surveillance active", &mnuPopup),
      mnuSep(*this, "mnuSep", "-", &mnuPopup),
      mnuQuitter(*this, "mnuQuitter", "Quittter", &mnuPopup),
      mnuSep3(*this, "mnuSep3", "-", &mnuPopup),
      mnuAnul(*this, "mnuAnul", "Annuler", &mnuPopup),
      mnuLst(*this, "mnuLst", "mnuLst"),
      mnuSup(*this, "mnuSup", "Supprimer", &mnuLst),
      mnuEfface(*this, "mnuEfface", "Effacer tout", &mnuLst),
      mnuLstSep(*this, "mnuLstSep", "-", &mnuLst),
      MnuOpen(*this, "MnuOpen", "Ouvrir une liste", &mnuLst),
      mnuEnregistre(*this, "mnuEnregistre", "Enregistrer sous ...", &mnuLst),
      MNlangue(*this, "MNlangue", "MNlangue"),
      MNlangueChoice(*this, "MNlangueChoice", "#", MNlangue),
      MNlangueSep(*this, "MNlangueSep", "-", &MNlangue),
      MNlangueOther(*this, "MNlangueOther", "Other ...", &MNlangue),
      tiKil_(std::make_unique<NoTrayIcon>()) {
  setCaption("Vantorix");
  style.resizable = false;
  style.maxButton = false;
  style.centred = true;
  icon = "Quellar64";
  move(0, 0, 6360, 7770);

  // Each label's top is 30 twips below its text box's (Label1 at 480, txtTitre at 450). This
  // centres a 255-twip label on a 315-twip box. The rows step down by 420 twips.
  Label10.move(120, 120, 4900, 255);
  Label1.move(120, 480, 1500, 255);
  txtTitre.move(1680, 450, 3360, 315);
  txtTitre.setToolTip("Titre du navigateur");
  Label2.move(120, 900, 2700, 255);
  txtHmin.move(2880, 870, 615, 315);
  Label3.move(3570, 900, 300, 255);
  txtHmax.move(3930, 870, 615, 315);
  Label6.move(4620, 900, 540, 255);
  Label4.move(120, 1320, 2700, 255);
  txtLmin.move(2880, 1290, 615, 315);
  Label5.move(3570, 1320, 300, 255);
  txtLmax.move(3930, 1290, 615, 315);
  Label7.move(4620, 1320, 540, 255);
  // lblHits shares Image1's left edge of 5160 and width of 960. The image spans 120 to 1080
  // vertically, so the hits count sits just below it at 1110.
  lblHits.move(5160, 1110, 960, 255);
  lblHits.centred = true;
  lblHits.setFont(Font{"MS Sans Serif", 8, true});
  lblHits.setToolTip("Nombre de fenêtres abattues");
  Image1.move(5160, 120, 960, 960);
  chkEnable.move(120, 1680, 2160, 375);
  cmdTranslate.move(2400, 1680, 1320, 375);
  cmdDetail.move(3840, 1680, 1500, 375);
  cmdDetail.setToolTip("Voir/Cacher les listes");
  Label8.move(120, 2340, 2280, 255);
  chkToutes.move(2400, 2310, 840, 315);
  chkToutes.setToolTip("Abattre toutes les fenêtres");
  Label9.move(3240, 2340, 2880, 255);
  // Both lists span 2580 to 4590, just above the sound row at 4680.
  lstKill.move(120, 2580, 3000, 2010);
  lstKill.setToolTip("Liste des méchants");
  lstDont.move(3240, 2580, 2880, 2010);
  lstDont.setToolTip("Liste des gentils");
  chkSound.move(120, 4680, 2220, 315);
  chkSound.setToolTip("Sans bruit SVP");
  cmdWav.move(2400, 4680, 1100, 315);
  cmdWav.setToolTip("Choisir une arme");
  Label12.move(3720, 4740, 600, 255);
  txtWait.move(4320, 4680, 300, 315);
  txtWait.setToolTip("Attentre avant de tirer");
  Label11.move(4680, 4740, 1000, 255);
  // Below even the expanded window: it only lists the language files.
  FileLNG.move(120, 5280, 2000, 1000);

  mnuPopup.setVisible(false);
  // Element 0 of the browser-window array exists from construction and stays hidden until a survey
  // tick gives it a title and shows it.
  mnuIEtitle.element(0)->setVisible(false);
  mnuSurveil.setChecked(true);
  mnuLst.setVisible(false);
  MNlangue.setVisible(false);
}

void frmQuellar::attachTrayIcon(std::unique_ptr<TrayIcon> tray) {
  // A null tray falls back to a fresh NoTrayIcon, so tiKil() always has a control to return.
  auto next = tray ? std::move(tray) : std::make_unique<NoTrayIcon>();
  // The handlers bound to the control go with it to the one that replaces it.
  next->onMouseDown = std::move(tiKil_->onMouseDown);
  next->onMouseUp = std::move(tiKil_->onMouseUp);
  next->onDblClick = std::move(tiKil_->onDblClick);
  // The old control is destroyed here, after its handlers have been taken from it.
  tiKil_ = std::move(next);
}

}  // namespace vantorix
