/*
 * Connects the events of the main window, its survey timer, its menus and its tray icon to the
 * free handler functions that carry the program's logic. Each lambda captures only a pointer to
 * the Quellar and passes on the event's button or index where the handler takes one. onLoad is
 * bound here too, so this has to run before the window loads for Form_Load to run.
 */
#include "mainwindow/BindHandlers.h"

#include "engine/BrowserMenu.h"
#include "engine/SurveyTick.h"
#include "mainwindow/BrowserText.h"
#include "mainwindow/FormLoad.h"
#include "mainwindow/FormUnload.h"
#include "mainwindow/ListCommands.h"
#include "mainwindow/ListEditing.h"
#include "mainwindow/NumericFields.h"
#include "mainwindow/Quellar.h"
#include "mainwindow/TrayEvents.h"
#include "mainwindow/WindowHandlers.h"
#include "translate/LanguageMenu.h"

namespace vantorix {

void bindMainWindow(Quellar& app) {
  frmQuellar& main = app.main;
  // main is a member of app, so the pointer stays valid for as long as main can raise an event.
  Quellar* const a = &app;
  main.onLoad = [a] { Form_Load(*a); };
  // Quitting, closing the window and the end of the session all come here;
  // none of them can be cancelled.
  main.onUnload = [a](bool&) { Form_Unload(*a); };
  main.tmrKiller.onTimer = [a] { tmrKiller_Timer(*a); };
  main.onResize = [a] { Form_Resize(*a); };
  main.cmdDetail.onClick = [a] { cmdDetail_Click(*a); };
  main.chkEnable.onClick = [a] { chkEnable_Click(*a); };
  main.chkSound.onClick = [a] { chkSound_Click(*a); };
  main.chkToutes.onClick = [a] { chkToutes_Click(*a); };
  // Only the mouse button reaches the handler; the rest of the event is dropped.
  main.Image1.onMouseDown = [a](const MouseEvent& e) { Image1_MouseDown(*a, e.button); };
  main.Image1.onMouseUp = [a](const MouseEvent& e) { Image1_MouseUp(*a, e.button); };
  main.txtHmin.onChange = [a] { txtHmin_Change(*a); };
  main.txtHmax.onChange = [a] { txtHmax_Change(*a); };
  main.txtLmin.onChange = [a] { txtLmin_Change(*a); };
  main.txtLmax.onChange = [a] { txtLmax_Change(*a); };
  main.txtWait.onChange = [a] { txtWait_Change(*a); };
  main.txtTitre.onChange = [a] { txtTitre_Change(*a); };
  main.txtTitre.onKeyPress = [a](int key) { txtTitre_KeyPress(*a, key); };
  main.txtTitre.onLostFocus = [a] { txtTitre_LostFocus(*a); };
  // A press passes no button, so any press on either list reaches its handler.
  main.lstKill.onMouseDown = [a](const MouseEvent&) { lstKill_MouseDown(*a); };
  main.lstDont.onMouseDown = [a](const MouseEvent&) { lstDont_MouseDown(*a); };
  main.lstKill.onMouseUp = [a](const MouseEvent& e) { lstKill_MouseUp(*a, e.button); };
  main.lstDont.onMouseUp = [a](const MouseEvent& e) { lstDont_MouseUp(*a, e.button); };
  main.mnuSup.onClick = [a] { mnuSup_Click(*a); };
  main.mnuEfface.onClick = [a] { mnuEfface_Click(*a); };
  main.MnuOpen.onClick = [a] { MnuOpen_Click(*a); };
  main.mnuEnregistre.onClick = [a] { mnuEnregistre_Click(*a); };
  main.cmdWav.onClick = [a] { cmdWav_Click(*a); };
  // These are bound on whichever control tiKil() returns now. attachTrayIcon carries exactly these
  // three handlers over to a control attached later.
  main.tiKil().onMouseDown = [a](int button) { tiKil_MouseDown(*a, button); };
  main.tiKil().onMouseUp = [a](int button) { tiKil_MouseUp(*a, button); };
  main.tiKil().onDblClick = [a] { tiKil_DblClick(*a); };
  main.mnuSurveil.onClick = [a] { mnuSurveil_Click(*a); };
  main.mnuQuitter.onClick = [a] { mnuQuitter_Click(*a); };
  main.mnuAbout.onClick = [a] { mnuAbout_Click(*a); };
  // A menu array reports the clicked element's index. Each tick sets the Tag of mnuIEtitle's
  // element to its window's handle.
  main.mnuIEtitle.onClick = [a](int index) { mnuIEtitle_Click(*a, index); };
  main.cmdTranslate.onClick = [a] { cmdTranslate_Click(*a); };
  main.MNlangueChoice.onClick = [a](int index) { MNlangueChoice_Click(*a, index); };
  main.MNlangueOther.onClick = [a] { MNlangueOther_Click(*a); };
}

}  // namespace vantorix
