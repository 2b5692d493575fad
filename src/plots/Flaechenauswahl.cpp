#include "plots/Flaechenauswahl.h"

Flaechenauswahl& FlAuswahl() {
  static Flaechenauswahl auswahl;
  return auswahl;
}

void FlaechenauswahlZuruecksetzen() { FlAuswahl() = Flaechenauswahl(); }

QString SchluesselNummer(const QString& schluessel) { return schluessel.mid(2); }
