// The four status lines of the fertiliser page: what is still to be given of nitrogen,
// phosphate, potash and magnesium, covered, or slightly over-supplied.
#pragma once
#include <QString>
#include <array>

#include "calc/Berechnungszustand.h"

struct BedarfMeldungen {
  // lblVersorgung(1) nitrogen, (2) phosphate, (3) potash, (4) magnesium; [0] unused
  std::array<QString, 5> lblVersorgung;
  const QString& operator[](int index) const { return lblVersorgung[index]; }
};

BedarfMeldungen BedarfMeldungenAnzeigen(const Berechnungszustand& z);
BedarfMeldungen BedarfMeldungenAnzeigen();
