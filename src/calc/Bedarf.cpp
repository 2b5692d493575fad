#include "calc/Bedarf.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <cmath>

#include "calc/Mineralisierung.h"
#include "calc/Mischkultur.h"
#include "data/Datenbank.h"
#include "data/Kalender.h"
#include "data/Zahlen.h"

namespace {

float feld(const QSqlQuery& q, const char* name) {
  const QVariant v = q.value(QString::fromLatin1(name));
  return v.isNull() ? 0.0f : static_cast<float>(v.toDouble());
}

void AnalyseLesen(Berechnungszustand& z, const QString& AnalysenNr, QSqlDatabase daten) {
  if (!daten.isValid() || !daten.isOpen() || AnalysenNr.isEmpty()) return;
  QSqlQuery q(daten);
  q.prepare(QStringLiteral("SELECT Humus, P2O5, K2O, pH FROM AnalysenID WHERE AnalysenNr = ?"));
  q.addBindValue(AnalysenNr);
  if (!q.exec() || !q.next()) return;  // no row: the values stay as they are
  z.sngP2O5 = feld(q, "P2O5");
  z.sngK2O = feld(q, "K2O");
  z.sngOS = feld(q, "Humus");
  z.sngPH = feld(q, "pH");
}

// Permanent crop: the periods are ranges of week numbers, the start date plays no part.
void DauerkulturPerioden(Berechnungszustand& z, double G, double K1, double K2) {
  float p[3] = {0, 0, 0};
  for (int w = 1; w <= 52; ++w) {
    const float m = static_cast<float>(double(z.sngMineralisierung) * WochenAnteil(w));
    if (w <= G + K1) p[0] += m;
    if (w >= G + K1 + 1 && w <= G + K1 + 1 + K2) p[1] += m;
    if (w >= G + K1 + K2 + 2) p[2] += m;
  }
  z.sngNachlieferungMinGD = p[0];
  z.sngNachlieferungMinKD1 = p[1];
  z.sngNachlieferungMinKD2 = p[2];
}

// Sum of the daily shares from the start to `tage` days later, both ends included.
float TageSumme(const Berechnungszustand& z, const QDate& beginn, double tage) {
  float summe = 0;
  if (!beginn.isValid()) return 0;
  for (int d = 0; d <= tage; ++d) {
    const int w = KalenderWoche(beginn.addDays(d));
    const float m = static_cast<float>(double(z.sngMineralisierung) * WochenAnteil(w));
    summe += static_cast<float>(double(m) / 7.0);
  }
  return summe;
}

void EinjaehrigePerioden(Berechnungszustand& z, double tage, double K1, double K2) {
  float gd = TageSumme(z, z.datKulturbeginn, 7.0 * K1);
  float kd1 = TageSumme(z, z.datKulturbeginn, 7.0 * K2);
  float kd2 = TageSumme(z, z.datKulturbeginn, tage);
  // cumulative sums into the parts of the single periods
  if (kd1 <= gd) kd1 = 0; else kd1 = kd1 - gd;
  if (kd2 <= gd + kd1) kd2 = 0; else kd2 = kd2 - kd1 - gd;
  z.sngNachlieferungMinGD = gd;
  z.sngNachlieferungMinKD1 = kd1;
  z.sngNachlieferungMinKD2 = kd2;
}

// The credit is released evenly over 70 days; days after the end of cultivation are lost.
void Gruenduengung(Berechnungszustand& z, double tage) {
  const long long A = GanzzahlGerade(tage / 3.0);
  const long long B = GanzzahlGerade(tage / 2.0);
  const float tagesAnteil = static_cast<float>(double(z.sngZuschlagGD) / 70.0);
  for (int d = 0; d <= 69; ++d) {
    if (d <= A) z.sngNachlieferungMinGD += tagesAnteil;
    else if (d <= B) z.sngNachlieferungMinKD1 += tagesAnteil;
    else if (d <= tage) z.sngNachlieferungMinKD2 += tagesAnteil;
  }
}

}  // namespace

float NminVorratBerechnen(float nmin, int einheit, float os, float bisher) {
  if (einheit < 0 || einheit > 2) return bisher;
  if (nmin == -1.0f) return 2.5f;
  switch (einheit) {
    case 0: {
      const float rho = os < 5 ? static_cast<float>((1.23 - 0.0398 * double(os)) / 0.75) : 0.87f;
      return static_cast<float>(double(nmin) * double(rho) * 0.3 / 4.43);
    }
    case 1: return nmin;
    default: return static_cast<float>(double(nmin) / 10.0);
  }
}

float JahresMineralisierung(float os) {
  if (os == 1) return 5;
  if (os == 2) return 10;
  if (os == 3) return 15;
  if (os > 3 && os <= 5) return 20;
  return 0;  // no class chosen: no release rather than the value of the last run
}

int PhosphatFaktor(float g, bool moor) {
  const float unten = moor ? 7 : 10, oben = moor ? 14 : 20;
  if (g < unten) return 2;
  if (g <= oben) return 1;
  return 0;
}

int KaliumFaktor(float g, bool moor, int bodenart) {
  float unten, oben;
  if (moor || bodenart == 0) { unten = 8; oben = 15; }
  else if (bodenart == 1) { unten = 10; oben = 20; }
  else if (bodenart == 2) { unten = 15; oben = 25; }
  else return 0;  // no soil group on mineral soil: no class, no need
  if (g < unten) return 2;
  if (g <= oben) return 1;
  return 0;
}

int MagnesiumFaktor(float g, int bodenart) {
  const float unten = bodenart == 0 ? 7 : 10, oben = bodenart == 0 ? 10 : 20;
  if (g < unten) return 2;
  if (g <= oben) return 1;
  return 0;
}

namespace {
float MitFaktor(int faktor, float wert) {
  if (faktor == 2) return wert + wert;
  if (faktor == 1) return wert;
  return 0;
}
}  // namespace

void GehaltsklassenBedarfBerechnen(Berechnungszustand& z, float P2O5, float K2O, float Mg) {
  const bool moor = z.sngOS == 5;
  const int fp = PhosphatFaktor(z.sngP2O5, moor);
  z.sngP2O5Bedarf = MitFaktor(fp, P2O5);
  z.sngPFaktor = static_cast<float>(fp);
  z.sngK2OBedarf = MitFaktor(KaliumFaktor(z.sngK2O, moor, z.intBodenart), K2O);
  if (z.sngMg == -1.0f) z.sngMgBedarf = -1;
  else z.sngMgBedarf = MitFaktor(MagnesiumFaktor(z.sngMg, z.intBodenart), Mg);
}

BedarfErgebnis BedarfBerechnen(Berechnungszustand& z, const QString& KulturNr, QSqlDatabase kep,
                               const QString& AnalysenNr, QSqlDatabase daten) {
  AnalyseLesen(z, AnalysenNr, daten);
  z.sngNminVorrat = NminVorratBerechnen(z.sngNmin, z.intNminEinheit, z.sngOS, z.sngNminVorrat);
  z.sngMineralisierung = JahresMineralisierung(z.sngOS) + z.sngNWD;
  z.sngNachlieferungMin = z.sngNachlieferungMinGD = z.sngNachlieferungMinKD1 =
      z.sngNachlieferungMinKD2 = 0;

  if (KulturNr.left(2) == QLatin1String("ID"))
    return MischkulturBedarfBerechnen(z, KulturNr, kep, daten);

  BedarfErgebnis ergebnis;
  QSqlQuery q(kep);
  q.prepare(QStringLiteral(
      "SELECT Tage, TerminGD, TerminKD1, TerminKD2, N, NGD, NKD1, NKD2, P2O5, K2O, Mg, ph "
      "FROM KulturID WHERE KulturNr = ?"));
  q.addBindValue(KulturNr);
  if (!q.exec() || !q.next()) return ergebnis;  // no crop: requirements stay as they were

  const double tage = feld(q, "Tage");
  const long long tageGanz = GanzzahlGerade(tage);
  z.intKulturTage = static_cast<qint16>(std::clamp<long long>(tageGanz, -32768, 32767));
  const double G = feld(q, "TerminGD"), K1 = feld(q, "TerminKD1"), K2 = feld(q, "TerminKD2");

  if (z.blnDauerKultur) {
    z.sngNminVorrat = 0;
    DauerkulturPerioden(z, G, K1, K2);
  } else {
    EinjaehrigePerioden(z, tage, K1, K2);
    Gruenduengung(z, tage);
  }
  z.sngNachlieferungMin =
      z.sngNachlieferungMinGD + z.sngNachlieferungMinKD1 + z.sngNachlieferungMinKD2;

  const float N = feld(q, "N");
  z.sngKulturPH = feld(q, "ph");
  z.sngNBedarf = N;
  z.sngNBedarfGD = static_cast<float>(double(N) * double(feld(q, "NGD")));
  z.sngNBedarfKD1 = static_cast<float>(double(N) * double(feld(q, "NKD1")));
  z.sngNBedarfKD2 = static_cast<float>(double(N) * double(feld(q, "NKD2")));
  GehaltsklassenBedarfBerechnen(z, feld(q, "P2O5"), feld(q, "K2O"), feld(q, "Mg"));
  return ergebnis;
}

BedarfErgebnis BedarfBerechnen(const QString& KulturNr, const QString& AnalysenNr) {
  return BedarfBerechnen(Ber(), KulturNr, cnKep(), AnalysenNr, cnDaten());
}
