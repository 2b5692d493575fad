/*
 * Sorts a fertiliser into a suitability class by comparing its contents with the open balances.
 * DuengerBewerten reads the stored row, finds the lead nutrient if dosing is optimal, has the
 * class worked out and then decides on acceptance. The class is also left in the shared state, so
 * the balances must be current before the call and strEignungsklasse is overwritten by it.
 */
#include "calc/DuengerBewertung.h"

#include "calc/DuengerDatensatz.h"
#include "calc/Eignungsklassen.h"

namespace {
const QString kGruen = QStringLiteral("Gruen");
const QString kGelb = QStringLiteral("Gelb");
const QString kRot = QStringLiteral("Rot");
const QString kGrau = QStringLiteral("Grau");

// Grams of product per m² that give exactly the rest; the type names only contents above 0.
double deckend(float rest, double gehalt) {
  // A rest of 6 g/m² and a content of 12 % give 6 / 0.12 = 50 g/m² of product. A content of 0
  // yields 0 instead of a division by zero.
  return gehalt > 0 ? double(rest) / (gehalt / 100.0) : 0;
}
}  // namespace

QString DuengerBewertungsKlasse(const Berechnungszustand& z, const QString& t, double N,
                                double P2O5, double K2O, bool optimal, const QString& leit) {
  const bool nG = NaehrstoffGedeckt(z.sngNSaldo), pG = NaehrstoffGedeckt(z.sngP2O5Saldo),
             kG = NaehrstoffGedeckt(z.sngK2OSaldo);
  const double AN = deckend(z.sngNSaldo, N), AP = deckend(z.sngP2O5Saldo, P2O5),
               AK = deckend(z.sngK2OSaldo, K2O);
  // Grey stays when no rule below assigns a class, for example for an unknown type without optimal
  // dosing.
  QString klasse = kGrau;
  if (optimal) {
    const QString L = leit.isEmpty() ? Leitnaehrstoff(z, true) : leit;
    if (t == QLatin1String("NPK")) {
      // The smallest covering amount shows which nutrient is satisfied first. Green needs
      // phosphate to be both the lead and that first one, so dosing to the phosphate rest
      // overshoots neither nitrogen nor potash.
      klasse = (nG || pG || kG)                                    ? kRot
               : (L == QLatin1String("P") && AP <= AN && AP <= AK) ? kGruen
                                                                   : kRot;
    } else if (t == QLatin1String("NP")) {
      klasse = (nG || pG) ? kRot : (L == QLatin1String("P") && AP <= AN) ? kGruen : kRot;
    } else if (t == QLatin1String("NK")) {
      klasse = (nG || kG) ? kRot : (L == QLatin1String("K") && AK <= AN) ? kGruen : kRot;
    } else if (t == QLatin1String("PK")) {
      // When potash would be covered before phosphate (AP > AK), the class stays grey, which
      // optimal dosing refuses just like red.
      if (pG || kG)
        klasse = kRot;
      else if (AP <= AK)
        klasse = kGruen;
    } else {
      klasse = t == L ? kGruen : kRot;
    }
    // Runs last so that it overrides a green from above: for a saved plan ("ID...") combined
    // products containing nitrogen are red. "PK" and single nutrients keep their class.
    if (z.strKulturNr.left(2) == QLatin1String("ID") &&
        (t == QLatin1String("NPK") || t == QLatin1String("NP") || t == QLatin1String("NK")))
      klasse = kRot;
    return klasse;
  }
  // Judges the phosphate that comes along when the product is dosed to the nitrogen rest. With AN
  // = 100 g/m² and 5 % P2O5 that is 5 g/m²: green for a phosphate requirement of 4 (limit 6),
  // yellow for 3 (limit 4.5). The limit uses the whole requirement, not the rest.
  auto stickstoffRegel = [&]() {
    if (AN <= AP) return kGruen;
    if (AN * P2O5 / 100.0 < 1.5 * double(z.sngP2O5Bedarf)) return kGruen;
    return kGelb;
  };
  if (t == QLatin1String("NPK"))
    klasse = (nG || pG || kG) ? kRot : stickstoffRegel();
  else if (t == QLatin1String("NP"))
    klasse = (nG || pG) ? kRot : stickstoffRegel();
  else if (t == QLatin1String("PK"))
    klasse = (pG || kG) ? kRot : kGruen;
  else if (t == QLatin1String("NK"))
    klasse = (nG || kG) ? kRot : kGruen;
  else if (t == QLatin1String("N"))
    klasse = nG ? kRot : kGruen;
  else if (t == QLatin1String("P"))
    klasse = pG ? kRot : kGruen;
  else if (t == QLatin1String("K"))
    klasse = kG ? kRot : kGruen;
  else if (t == QLatin1String("Mg"))
    klasse = NaehrstoffGedeckt(z.sngMgSaldo) ? kRot : kGruen;
  return klasse;
}

bool DuengerBewertungAngenommen(const QString& klasse, bool optimal) {
  // Yellow and grey pass only without optimal dosing.
  return optimal ? klasse == kGruen : klasse != kRot;
}

DuengerBewertungErgebnis DuengerBewerten(Berechnungszustand& z, const QString& duengerNr,
                                         bool optimal, QSqlDatabase kep) {
  DuengerBewertungErgebnis e;
  // Set before the read, so a key without a row leaves grey and not the class of an earlier
  // product.
  z.strEignungsklasse = kGrau;
  const auto d = DuengerLesen(kep, duengerNr);
  if (!d) return e;
  e.gefunden = true;
  // The catalogue is read only for optimal dosing, as the other rules never look at the lead
  // nutrient.
  const QString leit =
      optimal ? KatalogAngebotErmitteln(z, true, DuengerKatalogLesen(kep)).Leitnaehrstoff
              : QString();
  e.klasse = DuengerBewertungsKlasse(z, d->Typ, d->N, d->P2O5, d->K2O, optimal, leit);
  e.angenommen = DuengerBewertungAngenommen(e.klasse, optimal);
  z.strEignungsklasse = e.klasse;
  return e;
}
