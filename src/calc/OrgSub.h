// Compost and the manures (table OrgSubID) and the yearly amount of one of them with the
// nutrients it brings: the organic credits of the calculation and the amount sentence of
// the compost and manure page.
#pragma once
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "calc/Berechnungszustand.h"

inline const QString kKompostNr = QStringLiteral("OS1001");  // the one measured in litres

struct OrgSubDatensatz {
  QString OrgSubNr;
  QString Bezeichnung;
  double menge = 0;                         // per m² and year: l for compost, kg otherwise
  double N = 0, P2O5 = 0, K2O = 0, Mg = 0;  // g per l (compost) or per kg
};

// The row of a key (stored trimmed, so a key with trailing blanks finds it too).
std::optional<OrgSubDatensatz> OrgSubLesen(QSqlDatabase kep, const QString& orgSubNr);

// Key of substance n (1 to 6) of the page: "OS100" and the digit.
QString OrgSubSchluessel(int n);

// K2O and Mg of the substance spread over the crop's season: a short crop takes up only
// part of them (3 below 61 days, 2 below 91, else 1).
int OrgSubDivisor(int kulturTage);

// Yearly amount and the credits of substance n for the answer a (0 already spread this
// year, 1 not yet), written into z: strOrgSubNr, sngOrgSubMenge, sngNWD, sngP2O5WD,
// sngK2OWD, sngMgWD. Returns the amount sentence. Without the substance's row nothing can
// be computed: the choice is dropped (strOrgSubNr "x", credits 0) and nothing returned.
std::optional<QString> OrgSubMengeBerechnen(Berechnungszustand& z, int n, int a, QSqlDatabase kep);
