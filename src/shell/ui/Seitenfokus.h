// The keyboard stays with the page in view. A page that goes hands the keyboard on to the
// next control in line, often the main menu's first button, where one Space would leave the
// wizard and lose the calculation. Whatever brings the next page into view, the keyboard
// that lands in the frame around the pages (main menu, breadcrumb, title strip) without the
// user's Tab or click goes to the page in view.
#pragma once

class QWidget;

// Watches the main window's page area for the rest of its life.
void SeitenfokusEinrichten(QWidget* seitenflaeche);
// True for the frame's windows and their controls.
bool ImRahmen(const QWidget* w);
