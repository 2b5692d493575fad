/*
 * Turns one catalogue row into a yearly amount, the nutrient credits of the calculation state and
 * a German sentence for the page. OrgSubMengeBerechnen builds the key from the substance number,
 * reads the row, scales its amount by the phosphate factor and derives N, K2O and Mg from the
 * scaled amount. It reads intKulturTage, sngPFaktor and sngP2O5Bedarf from the state, so these
 * must be set before the call.
 */
#include "calc/OrgSub.h"

#include <QSqlQuery>
#include <QVariant>

#include "data/Zahlen.h"

// A failed query and a key without a row give the same empty result, so callers cannot tell them
// apart. A NULL number column reads as 0.
std::optional<OrgSubDatensatz> OrgSubLesen(QSqlDatabase kep, const QString& orgSubNr) {
  QSqlQuery q(kep);
  q.setForwardOnly(true);
  q.prepare(QStringLiteral(
      "SELECT OrgSubNr, Bezeichnung, menge, N, P2O5, K2O, Mg FROM OrgSubID WHERE OrgSubNr = ?"));
  q.addBindValue(orgSubNr.trimmed());
  if (!q.exec() || !q.next()) return std::nullopt;
  OrgSubDatensatz d;
  d.OrgSubNr = q.value(0).toString();
  d.Bezeichnung = q.value(1).toString();
  d.menge = q.value(2).toDouble();
  d.N = q.value(3).toDouble();
  d.P2O5 = q.value(4).toDouble();
  d.K2O = q.value(5).toDouble();
  d.Mg = q.value(6).toDouble();
  return d;
}

QString OrgSubSchluessel(int n) { return QStringLiteral("OS100%1").arg(n); }

int OrgSubDivisor(int kulturTage) {
  if (kulturTage < 61) return 3;
  if (kulturTage < 91) return 2;
  return 1;
}

// With a catalogue amount of 3, factor 2, 4 g K2O per unit and a crop of 75 days, the amount is 6
// and the K2O credit 6 * 4 / 2 = 12 g/m².
std::optional<QString> OrgSubMengeBerechnen(Berechnungszustand& z, int n, int a, QSqlDatabase kep) {
  z.strOrgSubNr = OrgSubSchluessel(n);
  const std::optional<OrgSubDatensatz> s = OrgSubLesen(kep, z.strOrgSubNr);
  if (!s) {
    // "x" is the mark for no choice that OrgSubOhneWahlLoeschen also tests for.
    z.strOrgSubNr = QStringLiteral("x");
    z.sngOrgSubMenge = z.sngNWD = z.sngP2O5WD = z.sngK2OWD = z.sngMgWD = 0;
    return std::nullopt;
  }
  const int d = OrgSubDivisor(z.intKulturTage);
  // a soil poor in phosphate (factor 2) takes twice the catalogue amount
  const double f = z.sngPFaktor != 0 ? z.sngPFaktor : 1.0;
  // A factor of 0 was replaced by 1 above, so a soil rich in phosphate still gets the plain
  // catalogue amount and not 0.
  z.sngOrgSubMenge = static_cast<float>(f * s->menge);
  // Nitrogen is credited in full; the season divisor applies to K2O and Mg alone.
  z.sngNWD = static_cast<float>(double(z.sngOrgSubMenge) * s->N);
  // the substance counts as covering the whole phosphate need
  z.sngP2O5WD = z.sngP2O5Bedarf;
  z.sngK2OWD = static_cast<float>(double(z.sngOrgSubMenge) * s->K2O / d);
  z.sngMgWD = static_cast<float>(double(z.sngOrgSubMenge) * s->Mg / d);

  const bool kompost = z.strOrgSubNr == kKompostNr;
  const QString menge = ZahlText(z.sngOrgSubMenge);
  // The answer is tested before the phosphate factor, so with answer 1 the amount sentence appears
  // even at factor 0.
  if (a == 1)
    return QStringLiteral("Sie können auf der Fläche einmal jährlich ") + menge +
           (kompost ? QStringLiteral(" l ") : QStringLiteral(" kg ")) + s->Bezeichnung +
           QStringLiteral(" je m² ausbringen. Bitte halten Sie diese Aufwandmenge ein.");
  if (z.sngPFaktor == 0)
    return kompost ? QStringLiteral(
                         "Auf Grund der sonstigen Vorteile der Eigenkompostierung können Sie "
                         "einmal jährlich 3 l Kompost je m² ausbringen. Auch wenn auf Grund des "
                         "hohen Phosphatgehaltes des Bodens eine weitere Zufuhr von Phosphat "
                         "eigentlich nicht notwendig ist.")
                   : QStringLiteral(
                         "Auf Grund des hohen Phosphatgehaltes des Bodens sollte zukünftig kein "
                         "Stallmist o.ä. mehr ausgebracht werden.");
  if (kompost)
    return QStringLiteral("Die empfohlenen jährliche Aufwandmenge beträgt ") + menge +
           QStringLiteral(" l Kompost je m². Bitte halten Sie diese Aufwandmenge ein.");
  return QStringLiteral("Die empfohlenen jährliche Aufwandmenge beträgt ") + menge +
         QStringLiteral(" kg ") + s->Bezeichnung +
         QStringLiteral(" je m². Bitte halten Sie diese Aufwandmenge ein.");
}
