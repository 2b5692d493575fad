// What the compost and manure page shows for an answer, and what its Next and Back decide:
// the list of the six substances, the instruction above it, whether Next may be pressed,
// the clearing of credits without a choice, and the page Back returns to.
#pragma once
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

#include "calc/Berechnungszustand.h"

struct OrgSubListeAnzeige {
  // Substances 1 to 6 (index 0 unused): caption "   " and the name, and whether the row
  // is shown. A substance without its row is never shown: it could not be computed.
  std::array<QString, 7> lblOS{};
  std::array<bool, 7> sichtbar{};
  QString lblArtMenge;
  std::optional<bool> cmbNextAktiv;  // nothing: Next keeps its state
};

// The list for answer a (0 yes, already spread; 1 no). On a soil rich in phosphate
// (sngPFaktor 0) the answer "no" offers compost alone. Writes intOrgSubAusgebracht := a and
// drops an earlier choice (strOrgSubNr := "x"); the credits stay until Next.
OrgSubListeAnzeige OrgSubAnzeigen(Berechnungszustand& z, int a, QSqlDatabase kep);

// Next without a substance chosen: amount and organic credits become 0.
void OrgSubOhneWahlLoeschen(Berechnungszustand& z);

// Page key Back leads to: the crop page when its Next went past the green-manure page
// (by the same rule), else the green-manure page.
QString OrgSubZurueckSchluessel(QSqlDatabase kep, const QString& kulturNr, bool dauerKultur);
