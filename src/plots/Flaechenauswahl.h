// Selection values of the plots tree that the editors and menus share. The current plot,
// analysis, area, use and compost code live in the calculation state (Ber()).
#pragma once
#include <QString>

struct Flaechenauswahl {
  QString strGruppierungNr = QStringLiteral("0");  // parent number for a row about to be made
  bool blnNeuerDatensatz = false;                  // editors: true = create, false = edit
};

Flaechenauswahl& FlAuswahl();
void FlaechenauswahlZuruecksetzen();

// Number part of a key: "Fl1003" -> "1003", "Fl0" -> "0".
QString SchluesselNummer(const QString& schluessel);
