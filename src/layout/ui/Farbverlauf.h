// Paints a window's background as the colour scheme's gradient (see layout/Farbverlauf.h).
// Usage: FarbverlaufZeichnen(this, e.intRot, e.intGruen, e.intBlau, e.intRotHell,
//        e.intGruenHell, e.intBlauHell); or FarbverlaufZeichnen(this) for exactly that pair.
// The picture stays as the window's background until the next call.
#pragma once
#include <QtGlobal>

class QWidget;

void FarbverlaufZeichnen(QWidget* ziel, qint16 r1, qint16 g1, qint16 b1, qint16 r2, qint16 g2,
                         qint16 b2);
// Main colour to light shade of the current colour scheme.
void FarbverlaufZeichnen(QWidget* ziel);
// The same for a drawing surface inside a window (a tab page, a picture box).
inline void FarbverlaufZeichnen2(QWidget* ziel, qint16 r1, qint16 g1, qint16 b1, qint16 r2,
                                 qint16 g2, qint16 b2) {
  FarbverlaufZeichnen(ziel, r1, g1, b1, r2, g2, b2);
}
