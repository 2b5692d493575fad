/*
 * Holds the one shared settings object and does the colour arithmetic on it.
 */
#include "data/Einstellungswerte.h"

Einstellungen& Einst() {
  static Einstellungen e;
  return e;
}

void HelleFarbeAbleiten() {
  auto& e = Einst();
  // A channel of 240 becomes 272 here; FarbWert() brings it down to 255.
  e.intRotHell = static_cast<qint16>(e.intRot + 32);
  e.intGruenHell = static_cast<qint16>(e.intGruen + 32);
  e.intBlauHell = static_cast<qint16>(e.intBlau + 32);
}

int FarbKanal(int wert) { return wert > 255 ? 255 : (wert < 0 ? 0 : wert); }

qint32 FarbWert(int rot, int gruen, int blau) {
  return FarbKanal(rot) + 256 * FarbKanal(gruen) + 65536 * FarbKanal(blau);
}
