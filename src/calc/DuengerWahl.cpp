/*
 * Decides on the dosing method from the open rests and keeps the chosen lime in the calculation
 * state. Both method rules look at N, P2O5 and K2O only. The lime functions write key, name and
 * contents together, because later checks compare the stored contents with the catalogue.
 */
#include "calc/DuengerWahl.h"

#include "calc/DuengerDatensatz.h"
#include "calc/DuengerZufuhr.h"
#include "calc/Eignungsklassen.h"
#include "calc/Kalkbedarf.h"

namespace {
bool benoetigt(float rest) { return !NaehrstoffGedeckt(rest); }
}  // namespace

bool OptimalBeimLaden(const Berechnungszustand& z, bool immerOptimal) {
  if (immerOptimal) return true;
  if (z.strKulturNr.left(2) == QLatin1String("ID")) return true;
  // One covered nutrient of the three is enough to override what the dialog stored.
  if (!benoetigt(z.sngNSaldo) || !benoetigt(z.sngP2O5Saldo) || !benoetigt(z.sngK2OSaldo))
    return true;
  return z.blnOptimal;
}

bool VerfahrenAnbieten(const Berechnungszustand& z, bool immerOptimal) {
  const bool n = benoetigt(z.sngNSaldo), p = benoetigt(z.sngP2O5Saldo),
             k = benoetigt(z.sngK2OSaldo);
  // Each pair must hold a needed nutrient, which is true exactly from two needed ones on: with N
  // alone, p || k fails.
  const bool zweiBenoetigt = (n || p) && (n || k) && (p || k);
  return zweiBenoetigt && !immerOptimal && z.strKulturNr.left(2) != QLatin1String("ID");
}

KalkEintrag KalkDuengerEintragen(Berechnungszustand& z, const QString& kalkNr, QSqlDatabase kep) {
  KalkEintrag e;
  if (KalkGewaehlt(z) && kalkNr == z.strKalkNr) {
    // The lime chosen before, entered again as it was chosen. Other contents in the catalogue
    // now void it (the check of the chosen list names it); a catalogue that cannot be read
    // does not.
    const KalkStand s = KalkStandLesen(kep, z);
    // The state is left as it is here; taking the lime out is the work of the recount in
    // ZufuhrNeuBerechnen.
    if (s.art == DuengerStand::Art::Fehlt || s.art == DuengerStand::Art::Geaendert) return e;
    if (s.art == DuengerStand::Art::Gleich) z.strKalkBezeichnung = s.Bezeichnung;
    e.KalkNr = z.strKalkNr;
    e.Bezeichnung = z.strKalkBezeichnung;
    e.gewaehlt = true;
    e.lblMenge = KalkMengeSatz(z.sngKalkBedarf, z.sngCaCO3, z.sngMgCO3, z.strKalkBezeichnung);
    return e;
  }
  const auto k = KalkLesen(kep, kalkNr);
  if (!k) return e;
  e.KalkNr = k->KalkNr;
  e.Bezeichnung = k->Bezeichnung;
  // Key and name are already in the result, so the refused product can be named while the state
  // keeps its earlier lime.
  if (!(k->CaCO3 + k->MgCO3 > 0)) {
    e.ohneCarbonat = true;
    return e;
  }
  z.strKalkNr = k->KalkNr;
  z.strKalkBezeichnung = k->Bezeichnung;
  // KalkStandLesen narrows the catalogue values to float in the same way before it compares them.
  z.sngCaCO3 = static_cast<float>(k->CaCO3);
  z.sngMgCO3 = static_cast<float>(k->MgCO3);
  e.gewaehlt = true;
  e.lblMenge = KalkMengeSatz(z.sngKalkBedarf, z.sngCaCO3, z.sngMgCO3, z.strKalkBezeichnung);
  return e;
}

void KalkWahlAufheben(Berechnungszustand& z) {
  // "x" does not begin with "Ka", so KalkGewaehlt answers no from here on.
  z.strKalkNr = QStringLiteral("x");
  z.strKalkBezeichnung.clear();
  z.sngCaCO3 = z.sngMgCO3 = 0;
}
