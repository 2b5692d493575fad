// Values of the layout: the screen work area (measured once), the base font size of the
// current pass, the picture folder and the glossary's preview count.
#pragma once
#include <QRect>
#include <QString>

struct Layoutzustand {
  float sngArbeitsLeft = 0;    // pixels
  float sngArbeitsTop = 0;     // pixels
  float sngArbeitsBreite = 0;  // twips
  float sngArbeitsHoehe = 0;   // twips
  qint16 intSchriftGroesse = 8;
  QString strBilderPfad;
  qint16 intBilderAnzahl = 0;
};

Layoutzustand& LayoutZustand();
void LayoutzustandZuruecksetzen();

// Stores a work area given in pixels (left, top, width, height).
void ArbeitsbereichSetzen(const QRect& pixel);
// Asks the screen for its work area (the part not covered by panels); tests may instead
// call ArbeitsbereichSetzen.
void ArbeitsbereichErmitteln();

// Base font size from the main window's outer size in twips: the smaller of the height
// rule and the width rule (8, 10, 12, 14 or 16 points).
qint16 SchriftGroesseBerechnen(double fensterHoehe, double fensterBreite);
