// The layout pass: lays out every loaded window from the main window's size, the page room
// (Einst().sngSeitenHoehe/sngSeitenBreite) and the colour scheme, then sets the caption.
//
// A window adds its block once (in its subsystem's <Name>FensterRegistrieren()):
//   LayoutBlockRegistrieren("frmAnalysenWerte", [](QWidget* w) {
//     auto* seite = static_cast<frmAnalysenWerte*>(w);
//     ... compute rectangles with functions of src/layout (twips) ...
//     TwipsSetzen(seite->cmbWeiter, r);                      // layout/ui/Geometrie.h
//     FarbverlaufZeichnen(seite);                            // layout/ui/Farbverlauf.h, last
//   });
// Blocks run in the load order of the windows; the main window's block comes first and
// places the menu, whose height is the unit of every page (MenueRechteck in
// layout/Rahmengeometrie.h). Read the base font size from LayoutZustand().intSchriftGroesse.
// A block that throws is skipped; the pass goes on with the next window.
// Page loads call FormulareGestalten(objectName()) from their Form_Load.
#pragma once
#include <QString>
#include <functional>

class QWidget;

using LayoutBlock = std::function<void(QWidget*)>;
void LayoutBlockRegistrieren(const QString& formName, LayoutBlock block);

// Height of the main window's status bar in twips (0 while there is none or it is hidden):
// pages leave one and a half of it free at their foot.
double StatusleisteTwips();

// The argument is not read (callers pass their own window name).
void FormulareGestalten(const QString& strForm = QString());
// Runs the block of one loaded window only (a frame strip loaded between two passes).
void FormularGestalten(const QString& formName);
