#include "calc/Kalkbedarf.h"

#include <QSqlQuery>
#include <QVariant>
#include <cmath>

#include "calc/Zahlformat.h"
#include "data/Datenbank.h"
#include "data/Zahlen.h"

namespace {
struct PhGrenzen {
  float A, B, C;
  int D;
};

// [soil group][humus class - 1]
const PhGrenzen kGrenzen[3][4] = {
    {{4.0f, 5.7f, 6.3f, 58}, {3.7f, 5.3f, 5.9f, 54}, {3.3f, 4.9f, 5.5f, 50}, {3.0f, 4.5f, 5.1f, 46}},
    {{4.5f, 6.2f, 7.0f, 63}, {4.2f, 5.7f, 6.5f, 58}, {3.8f, 5.3f, 6.1f, 54}, {3.3f, 4.9f, 5.7f, 50}},
    {{4.5f, 6.3f, 7.2f, 64}, {4.2f, 5.8f, 6.7f, 59}, {3.8f, 5.4f, 6.3f, 55}, {3.3f, 5.0f, 5.9f, 51}},
};
}  // namespace

int KalkPhSchluessel(int bodenart, float os, float pH) {
  if (bodenart < 0 || bodenart > 2) return 0;
  if (os != 1 && os != 2 && os != 3 && os != 4) return 0;
  const PhGrenzen& g = kGrenzen[bodenart][static_cast<int>(os) - 1];
  if (pH <= g.A) return static_cast<int>(GanzzahlGerade(double(g.A) * 10.0));
  if (pH <= g.B) return static_cast<int>(GanzzahlGerade(RundenGerade(double(pH), 1) * 10.0));
  if (pH <= g.C) return g.D;
  return 0;
}

float KalkBedarfBerechnen(Berechnungszustand& z, QSqlDatabase kep) {
  if (z.strFlaechenNr.isEmpty()) return z.sngKalkBedarf;
  double bedarf = 0;
  if (z.sngOS == 5) {
    bedarf = z.sngPH > 4.2f ? 0 : 10.0;
  } else {
    const int schluessel = KalkPhSchluessel(z.intBodenart, z.sngOS, z.sngPH);
    if (z.sngKulturPH == 1.0f && schluessel != 0) {
      QSqlQuery q(kep);
      q.setForwardOnly(true);
      q.prepare(QStringLiteral("SELECT CaO FROM Kalkbedarf WHERE Bodenart = ? AND OS = ? AND pH = ?"));
      q.addBindValue(int(z.intBodenart));
      q.addBindValue(static_cast<int>(z.sngOS));
      q.addBindValue(schluessel);
      // A table that cannot be read now says nothing about the soil: a figure read before
      // stays; without one the need is unknown, neither 0 nor a demand.
      if (!q.exec()) {
        if (z.kalkBedarfStand != KalkBedarfStand::Ermittelt) {
          z.sngKalkBedarf = 0;
          z.kalkBedarfStand = KalkBedarfStand::Unbekannt;
        }
        return z.sngKalkBedarf;
      }
      if (q.next()) bedarf = static_cast<float>(q.value(0).toDouble());
    }
  }
  z.sngKalkBedarf = static_cast<float>(RundenGerade(double(static_cast<float>(bedarf)) * 3.6 / 50.0) * 50.0);
  z.kalkBedarfStand = KalkBedarfStand::Ermittelt;
  return z.sngKalkBedarf;
}

bool KalkBedarfUnbekannt(const Berechnungszustand& z) {
  return z.kalkBedarfStand == KalkBedarfStand::Unbekannt;
}

QString KalkBedarfUnbekanntText() {
  return QStringLiteral(
      "Der Kalkbedarf des Bodens konnte nicht ermittelt werden, weil die Kalkbedarfstabelle "
      "nicht aus der Programmdatenbank Kep.VEK gelesen werden konnte. Ob eine Kalkung nötig "
      "ist, bleibt in der Düngeempfehlung offen.");
}

float KalkBedarfBerechnen() { return KalkBedarfBerechnen(Ber(), cnKep()); }

std::optional<GezeigteMenge> KalkMengeBerechnen(float kalkBedarf, float CaCO3, float MgCO3) {
  const double anteil = (double(CaCO3) + double(MgCO3)) / 100.0;
  if (!(anteil > 0)) return std::nullopt;
  return GrammSchritte(double(kalkBedarf) / anteil);
}

QString KalkMengeSatz(float kalkBedarf, float CaCO3, float MgCO3, const QString& bezeichnung) {
  const auto menge = KalkMengeBerechnen(kalkBedarf, CaCO3, MgCO3);
  if (!menge) return QString();
  return QStringLiteral("Es werden ") + GezeigteMengeText(*menge) + QLatin1Char(' ') +
         bezeichnung + QStringLiteral(" je m² benötigt.");
}
