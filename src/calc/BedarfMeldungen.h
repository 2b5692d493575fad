// The four status lines of the fertiliser page: what is still to be given of nitrogen,
// phosphate, potash and magnesium, covered, or slightly over-supplied.
#pragma once
#include <QString>
#include <QStringList>
#include <array>

#include "calc/Berechnungszustand.h"

struct BedarfMeldungen {
  // lblVersorgung(1) nitrogen, (2) phosphate, (3) potash, (4) magnesium; [0] unused
  std::array<QString, 5> lblVersorgung;
  const QString& operator[](int index) const { return lblVersorgung[index]; }
};

BedarfMeldungen BedarfMeldungenAnzeigen(const Berechnungszustand& z);
BedarfMeldungen BedarfMeldungenAnzeigen();

// Nutrients still to be given (rest 2.0 g/m² or more), in the order of the status lines:
// "N", "P", "K", "Mg" (magnesium only where the analysis has a value).
QStringList OffeneNaehrstoffe(const Berechnungszustand& z);
// The open need of one of them as the status lines give it: "den Kaliumbedarf von 3,5 g/m²".
QString OffenerBedarfText(const Berechnungszustand& z, const QString& naehrstoff);
