// Rules of the fertiliser page that are not tied to its window: the dosing method in force
// when it opens, when the method dialog is offered, and the choice of a lime product.
#pragma once
#include <QSqlDatabase>
#include <QString>

#include "calc/Berechnungszustand.h"

// Dosing method when the page opens: optimal for a mixed-culture plan, when not all of N,
// P2O5 and K2O are needed any more, and when the user chose optimal dosing for good;
// otherwise what the method dialog gave.
bool OptimalBeimLaden(const Berechnungszustand& z, bool immerOptimal);

// The method dialog is offered on the way to the fertiliser page when at least two of the
// rests N, P2O5, K2O are needed, optimal dosing was not chosen for good, and the crop is no
// mixed-culture plan.
bool VerfahrenAnbieten(const Berechnungszustand& z, bool immerOptimal);

struct KalkEintrag {
  bool gewaehlt = false;      // the product is now the chosen lime
  bool ohneCarbonat = false;  // refused: it holds neither CaCO3 nor MgCO3
  QString KalkNr, Bezeichnung;
  QString lblMenge;  // "Es werden 335 g Name je m² benötigt."
};

// Makes a lime product the chosen lime: key, name and contents into the state and the
// sentence of its amount for the lime requirement. A key without a row, or a product
// without carbonate, changes nothing. The lime chosen already keeps the contents it was
// chosen with; gone or changed since, it is not entered.
KalkEintrag KalkDuengerEintragen(Berechnungszustand& z, const QString& kalkNr, QSqlDatabase kep);
// No lime chosen any more.
void KalkWahlAufheben(Berechnungszustand& z);
