/*
 * Moves twips rectangles to and from widget geometry and sets fonts; a null widget is skipped or
 * reads as a default rectangle.
 */
#include "layout/ui/Geometrie.h"

#include <QWidget>

void TwipsSetzen(QWidget* w, const TwipsRechteck& t) {
  if (w) w->setGeometry(PixelRechteck(t));
}

TwipsRechteck TwipsLesen(const QWidget* w) {
  return w ? TwipsAusPixelRechteck(w->geometry()) : TwipsRechteck{};
}

void SchriftSetzen(QWidget* w, int punkte, bool fett) {
  if (!w) return;
  QFont f = w->font();
  f.setPointSize(punkte < 1 ? 1 : punkte);
  f.setBold(fett);
  w->setFont(f);
}
