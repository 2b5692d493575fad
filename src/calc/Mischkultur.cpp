#include "calc/Mischkultur.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "calc/Mineralisierung.h"
#include "data/Kalender.h"
#include "data/Zahlen.h"
#include "platform/Uhr.h"

namespace {

struct KulturDaten {
  double Tage = 0, N = 0, NGD = 0, NKD1 = 0, NKD2 = 0, TerminKD1 = 0, TerminKD2 = 0;
  float P2O5 = 0, K2O = 0, Mg = 0;
};

struct PlanZeile {
  QString KulturID;
  int Start = 0;
  KulturDaten k;
  float Reihenabstand = 0;
  float a = 0;  // strip area, m²
};

double zahl(const QSqlQuery& q, const char* name) {
  const QVariant v = q.value(QString::fromLatin1(name));
  return v.isNull() ? 0.0 : v.toDouble();
}

bool inWoche(long long w) { return w >= 0 && w < MKWochenAnzahl; }

}  // namespace

QDate KalenderWocheErmitteln(int Woche, int Jahr) {
  const QDate vierter(Jahr, 1, 4);
  if (!vierter.isValid()) return QDate();
  const QDate montagWoche1 = vierter.addDays(1 - vierter.dayOfWeek());
  return montagWoche1.addDays(7LL * (Woche - 1));
}

QVector<int> MischkulturDuengungsWochen(const QDate& kulturbeginn,
                                        const std::array<float, MKWochenAnzahl>& saldo) {
  QVector<int> wochen;
  for (int w = std::max(KalenderWoche(kulturbeginn), 0); w < MKWochenAnzahl; ++w)
    if (saldo[w] > 0) wochen << w;
  return wochen;
}

QVector<int> MischkulturDuengungsWochen(const Berechnungszustand& z) {
  std::array<float, MKWochenAnzahl> saldo{};
  for (int w = 0; w < MKWochenAnzahl; ++w) saldo[w] = z.MKWochen[w].Saldo;
  return MischkulturDuengungsWochen(z.datKulturbeginn, saldo);
}

float MischkulturWocheBerechnen(const Berechnungszustand& z, int Von, int Bis, int Anteil) {
  float summe = 0;
  for (int w = std::max(Von, 0); w <= Bis && w < MKWochenAnzahl; ++w) {
    const float flaeche = z.MKWochen[w].Flaeche;
    if (flaeche <= 0) continue;  // nobody grows here: nothing to share
    const double teil = double(Anteil) * double(z.sngLaenge) / 100.0 / double(flaeche);
    summe += static_cast<float>(teil * double(z.sngMineralisierung) * WochenAnteil(w));
  }
  return summe;
}

void MKWochenAbschliessen(Berechnungszustand& z, int ws) {
  auto& W = z.MKWochen;
  // Two-week pooling from the start week on.
  for (int w = ws; w <= MKWochenAnzahl - 2; w += 2) {
    W[w].Bedarf += W[w + 1].Bedarf;
    W[w + 1].Bedarf = 0;
    W[w].Nachlieferung += W[w + 1].Nachlieferung;
    W[w + 1].Nachlieferung = 0;
  }
  // Weeks without a dressing hand their credits to the last dressing week before them.
  for (int w = std::max(ws, 0); w < MKWochenAnzahl; ++w) {
    if (!(W[w].Bedarf > 0)) continue;
    for (int v = w + 1; v < MKWochenAnzahl && W[v].Bedarf == 0; ++v) {
      W[w].Nachlieferung += W[v].Nachlieferung;
      W[w].Gruenduengung += W[v].Gruenduengung;
      W[v].Nachlieferung = 0;
      W[v].Gruenduengung = 0;
    }
  }
  for (auto& woche : W) woche.Saldo = woche.Bedarf - woche.Nachlieferung - woche.Gruenduengung;
  if (inWoche(ws)) W[ws].Saldo -= z.sngNminVorrat;
  for (int w = 0; w < MKWochenAnzahl - 1; ++w) {
    if (W[w].Saldo <= -2.5f) {
      W[w].Saldo = 0;
      W[w + 1].Saldo -= 2.5f;
    }
    if (W[w].Saldo < 1.0f) W[w].Saldo = 0;
  }
  if (W[MKWochenAnzahl - 1].Saldo < 1.0f) W[MKWochenAnzahl - 1].Saldo = 0;

}

BedarfErgebnis MischkulturBedarfBerechnen(Berechnungszustand& z, const QString& KulturNr,
                                          QSqlDatabase kep, QSqlDatabase daten, int jahr) {
  BedarfErgebnis ergebnis;
  z.MKWochen.fill(MKWoche{});
  z.MKWochenBelegung.fill(MKWochenBelegungEintrag{});

  const double beetFlaeche = double(z.sngBreite) * double(z.sngLaenge);
  if (!(z.sngBreite > 0) || !(z.sngLaenge > 0)) {
    ergebnis.gueltig = false;
    ergebnis.meldung = QStringLiteral(
        "Für die Berechnung der Mischkultur werden die Länge und die Breite des Beetes "
        "benötigt. Bitte geben Sie beide Maße größer als 0 ein.");
    return ergebnis;
  }

  // Plan rows, earliest start first; crop and spacing are read once per crop.
  QVector<PlanZeile> zeilen;
  {
    QSqlQuery q(daten);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT ID, KulturID, MKID, Start FROM MKEditor WHERE MKID = ? ORDER BY Start"));
    q.addBindValue(KulturNr);
    if (q.exec()) {
      while (q.next()) {
        PlanZeile p;
        p.KulturID = q.value(1).toString();
        // The planner's axis begins with week 1, and a stored row before it lies there. Taken
        // as it stands, a row in week 0 would have its nitrogen counted on the fertiliser page
        // but given in no week of the plan, which begins in week 1; one further back would lose
        // its base dressing altogether.
        p.Start = std::max(q.value(3).toInt(), 1);
        zeilen.push_back(p);
      }
    }
  }
  if (zeilen.isEmpty()) {
    ergebnis.gueltig = false;
    ergebnis.meldung = QStringLiteral(
        "Die gewählte Mischkultur enthält keine Kulturen. Bitte planen Sie die Kulturen im "
        "Mischkultur-Editor.");
    return ergebnis;
  }
  if (jahr == 0) jahr = Heute().year();
  // The plan begins on the first day of its earliest bar's week, counted as the planner counts
  // (from 1 January, weeks from Sunday), so that the start week is that bar's week in every
  // year. The Monday of that week by ISO numbering may lie a week later, or in week 53 of the
  // year before, and every dressing before it would be lost to the plan.
  const int letzteWoche = KalenderWoche(QDate(jahr, 12, 31));
  z.datKulturbeginn = ErsterTagDerWoche(jahr, std::clamp(zeilen.first().Start, 1, letzteWoche));

  QHash<QString, std::optional<KulturDaten>> kulturen;
  QHash<QString, std::optional<float>> abstaende;
  QSqlQuery qk(kep), qr(kep);
  qk.prepare(QStringLiteral(
      "SELECT Tage, N, NGD, NKD1, NKD2, TerminKD1, TerminKD2, P2O5, K2O, Mg "
      "FROM KulturID WHERE KulturNr = ?"));
  qr.prepare(QStringLiteral("SELECT Reihenabstand FROM Reihenabstand WHERE KulturID = ?"));
  QVector<PlanZeile> gueltig;
  for (PlanZeile& p : zeilen) {
    if (!kulturen.contains(p.KulturID)) {
      std::optional<KulturDaten> k;
      qk.addBindValue(p.KulturID);
      if (qk.exec() && qk.next()) {
        KulturDaten d;
        d.Tage = zahl(qk, "Tage"); d.N = zahl(qk, "N"); d.NGD = zahl(qk, "NGD");
        d.NKD1 = zahl(qk, "NKD1"); d.NKD2 = zahl(qk, "NKD2");
        d.TerminKD1 = zahl(qk, "TerminKD1"); d.TerminKD2 = zahl(qk, "TerminKD2");
        d.P2O5 = float(zahl(qk, "P2O5")); d.K2O = float(zahl(qk, "K2O"));
        d.Mg = float(zahl(qk, "Mg"));
        k = d;
      }
      qk.finish();
      kulturen.insert(p.KulturID, k);
      std::optional<float> r;
      qr.addBindValue(p.KulturID);
      if (qr.exec() && qr.next() && !qr.value(0).isNull()) r = float(qr.value(0).toDouble());
      qr.finish();
      abstaende.insert(p.KulturID, r);
    }
    const auto& k = kulturen.value(p.KulturID);
    const auto& r = abstaende.value(p.KulturID);
    if (!k) {
      ergebnis.hinweise << QStringLiteral("Die Kultur %1 ist nicht mehr im Kulturverzeichnis "
                                          "und wird nicht berechnet.").arg(p.KulturID);
      continue;
    }
    if (!r || !(*r > 0)) {
      ergebnis.hinweise << QStringLiteral("Für die Kultur %1 ist kein Reihenabstand bekannt; "
                                          "sie wird nicht berechnet.").arg(p.KulturID);
      continue;
    }
    p.k = *k;
    p.Reihenabstand = *r;
    p.a = static_cast<float>(double(*r) / 100.0 * double(z.sngLaenge));
    gueltig.push_back(p);
  }
  if (gueltig.isEmpty()) {
    ergebnis.gueltig = false;
    ergebnis.meldung = QStringLiteral(
        "Für keine Kultur der Mischkultur liegen vollständige Daten vor. Der Bedarf kann "
        "nicht berechnet werden.");
    return ergebnis;
  }

  auto& W = z.MKWochen;
  float summeP = 0, summeK = 0, summeMg = 0;
  // First pass: occupancy, dressings, green manure, bed totals.
  for (const PlanZeile& p : gueltig) {
    const long long ende = static_cast<long long>(std::floor(p.Start + p.k.Tage / 7.0));
    for (long long w = std::max(p.Start, 0); w <= ende && w < MKWochenAnzahl; ++w) {
      W[w].Flaeche += p.a;
      auto& b = z.MKWochenBelegung[w];
      if (!b.Text.isEmpty()) b.Text += QStringLiteral(", ");
      b.Text += p.KulturID;
      ++b.Anzahl;
    }
    const long long wk1 = static_cast<long long>(std::floor(p.Start + p.k.TerminKD1));
    const long long wk2 = static_cast<long long>(std::floor(p.Start + p.k.TerminKD2));
    const double a = p.a;
    // N × the dressing's share × the strip, then divided by the bed, in this order
    for (int w = 0; w < MKWochenAnzahl; ++w) {
      if (w == p.Start)
        W[w].Bedarf += static_cast<float>(p.k.N * p.k.NGD * a / beetFlaeche);
      else if (w == wk1)
        W[w].Bedarf += static_cast<float>(p.k.N * p.k.NKD1 * a / beetFlaeche);
      else if (w == wk2)
        W[w].Bedarf += static_cast<float>(p.k.N * p.k.NKD2 * a / beetFlaeche);
      else if (w >= p.Start && w <= p.Start + 10)
        W[w].Gruenduengung = static_cast<float>(double(z.sngZuschlagGD) / 10.0);
    }
    summeP += p.k.P2O5 * p.a;
    summeK += p.k.K2O * p.a;
    summeMg += p.k.Mg * p.a;
  }

  // Second pass: the humus nitrogen up to the row's next dressing or its last week.
  for (const PlanZeile& p : gueltig) {
    const long long s = p.Start;
    const long long k1 = GanzzahlGerade(s + p.k.TerminKD1);
    const long long k2 = GanzzahlGerade(s + p.k.TerminKD2);
    const long long e = s + static_cast<long long>(std::floor(p.k.Tage / 7.0));
    const int r = static_cast<int>(GanzzahlGerade(p.Reihenabstand));
    auto M = [&](long long von, long long bis) {
      return MischkulturWocheBerechnen(z, int(std::clamp<long long>(von, -1, 1000)),
                                       int(std::clamp<long long>(bis, -1, 1000)), r);
    };
    if (inWoche(s)) {
      if (p.k.NGD == 0) {
      } else if (p.k.NKD1 > 0) W[s].Nachlieferung += M(s + 1, k1);
      else if (p.k.NKD2 > 0) W[s].Nachlieferung += M(s + 1, k2);
      else W[s].Nachlieferung += M(s + 1, e);
    }
    if (inWoche(k1) && k1 != s) {
      if (p.k.NKD1 == 0) {
      } else if (p.k.NKD2 > 0) W[k1].Nachlieferung += M(k1 + 1, k2);
      else W[k1].Nachlieferung += M(k1 + 1, e);
    }
    if (inWoche(k2) && k2 != s && k2 != k1) {
      if (p.k.NKD2 != 0) W[k2].Nachlieferung += M(k2 + 1, e);
    }
  }

  MKWochenAbschliessen(z, KalenderWoche(z.datKulturbeginn));

  GehaltsklassenBedarfBerechnen(z, summeP, summeK, summeMg);
  z.sngKulturPH = 1.0f;
  z.sngP2O5Bedarf = static_cast<float>(double(z.sngP2O5Bedarf) / beetFlaeche);
  z.sngK2OBedarf = static_cast<float>(double(z.sngK2OBedarf) / beetFlaeche);
  if (z.sngMgBedarf != -1.0f)
    z.sngMgBedarf = static_cast<float>(double(z.sngMgBedarf) / beetFlaeche);
  if (!ergebnis.hinweise.isEmpty())
    ergebnis.meldung = ergebnis.hinweise.join(QLatin1Char('\n'));
  return ergebnis;
}
