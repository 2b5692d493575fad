// What the compost and manure page shows for an answer, and what its Next and Back decide:
// the list of the six substances, the instruction above it, whether Next may be pressed,
// the clearing of credits without a choice, the offer of the method dialog, the page Back
// returns to.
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

// Whether Next offers the choice of the dosing method: two or more of the N, P2O5 and K2O
// rests at 2.0 g/m² or more, the user has not chosen to dose optimally for good, and the
// calculation is no mixed-culture plan.
bool VerfahrenAnbieten(const Berechnungszustand& z, bool immerOptimal);

// Page key Back leads to: the crop page when it went past the green-manure page.
QString OrgSubZurueckSchluessel(QSqlDatabase kep, const QString& kulturNr);
