// The main window's seven pop-up menus and their entries, named as designed:
//   mnuPopUp1: mnuUmschalt, mnuStrich2, mnuGruEbene1, mnuFlaecheE1
//   mnuPopUp2: mnuGruEbene2, mnuNeueFlache, mnuStrich1, mnuGrpAendern, mnuGrpLoeschen
//   mnuPopUp3: mnuFlaAendern, mnuFlaLoeschen
//   mnuPopUp4: mnuKulturLoeschen
//   mnuPopUp5: mnuDuengerInfo, mnuDuengerEdit, mnuDuengerLoeschen
//   mnuPopUp6: mnuKalkEdit, mnuKalkLoeschen
//   mnuPopUp7: mnuAnalyseLoeschen
// The subsystem that does an entry's work attaches its handler once, e.g. in its
// <Name>FensterRegistrieren():
//   MenueEintragVerbinden("mnuAnalyseLoeschen", [] { ... });   // replaces an earlier one
// A tree shows a menu with
//   MenueEintrag("mnuUmschalt")->setText("Anzeige reduzieren");
//   PopUpMenue(1)->popup(QCursor::pos());     // or ->exec(...)
// and from the keyboard, on the press of KontextMenueTaste(e), with
//   PopUpMenue(1)->popup(KnotenMenueOrt(baum));
// The menus live as long as the program.
#pragma once
#include <QString>
#include <functional>

class QAction;
class QKeyEvent;
class QMenu;
class QPoint;
class QTreeWidget;

QMenu* PopUpMenue(int nr);  // 1..7; nullptr outside
QMenu* PopUpMenue(const QString& name);  // "mnuPopUp1".."mnuPopUp7"
QAction* MenueEintrag(const QString& name);  // nullptr for an unknown name
void MenueEintragVerbinden(const QString& name, std::function<void()> handler);

// A tree's menu opens from the keyboard as on the right button: the Menu key or Shift+F10
// (handled on the press), shown at the tree's current node rather than at the pointer.
bool KontextMenueTaste(const QKeyEvent* e);
QPoint KnotenMenueOrt(QTreeWidget* baum);
