// The requirement calculation a wizard click waits for: the whole single-crop chain and a
// mixed-culture plan of 20 rows of 8 crops, week by week, on the shipped reference data.
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include "BenchOrdner.h"
#include "calc/Bedarf.h"
#include "calc/BedarfMeldungen.h"
#include "calc/Berechnungszustand.h"
#include "calc/DuengerMenge.h"
#include "calc/DuengerZufuhr.h"
#include "calc/Eignungsklassen.h"
#include "calc/Kalkbedarf.h"
#include "calc/RestBedarf.h"
#include "data/Datenbank.h"
#include "data/Programmordner.h"

namespace {
const QString kPlan = QStringLiteral("ID120120261200001234");
const char* const kKulturen[8] = {"Ku1010", "Ku1012", "Ku1019", "Ku1021",
                                  "Ku1024", "Ku1028", "Ku1030", "Ku1034"};

struct RechenDaten : BenchOrdner {
  QVector<DuengerKatalogZeile> katalog;
  RechenDaten() {
    QSqlQuery q(cnDaten());
    q.prepare("INSERT INTO MKEditor (ID, MKID, KulturID, Kultur, Left, Top, Farbe, Dauer, Start) "
              "VALUES (?, ?, ?, ?, 0.3, 0.1, 0, 70, ?)");
    for (int i = 0; i < 20; ++i) {
      q.addBindValue(QString("ID1201202612000%1").arg(i, 5, 10, QChar('0')));
      q.addBindValue(kPlan);
      q.addBindValue(kKulturen[i % 8]);
      q.addBindValue(kKulturen[i % 8]);
      q.addBindValue(12 + 2 * i);  // weeks 12 to 50
      q.exec();
    }
    // a catalogue of 30 products
    katalog = DuengerKatalogLesen(cnKep());
    while (katalog.size() > 30) katalog.removeLast();
  }
  ~RechenDaten() { DatenbankenSchliessen(); }
};

RechenDaten& daten() {
  static RechenDaten d;
  return d;
}

Berechnungszustand Grundzustand() {
  Berechnungszustand z;
  BerechnungszustandLoeschen();
  z.strFlaechenNr = "Fl1000";
  z.intBodenart = 1; z.sngOS = 2; z.sngP2O5 = 12; z.sngK2O = 14; z.sngMg = 8; z.sngPH = 5.6f;
  z.sngNmin = -1; z.datKulturbeginn = QDate(2026, 4, 20); z.sngFlaeche = 12.5f;
  z.sngLaenge = 5; z.sngBreite = 2.5f; z.strOrgSubNr = z.strKalkNr = "x";
  return z;
}
}  // namespace

static void BM_EinzelkulturKette(benchmark::State& state) {
  RechenDaten& d = daten();
  Berechnungszustand z = Grundzustand();
  z.strKulturNr = "Ku1036";
  for (auto _ : state) {
    BedarfBerechnen(z, z.strKulturNr, cnKep());
    RestBedarfBerechnen(z);
    KalkBedarfBerechnen(z, cnKep());
    const DuengerBaum baum = DuengerTreeviewAufbauen(z, false, cnKep());
    benchmark::DoNotOptimize(baum.Gruppen.size());
    benchmark::DoNotOptimize(BedarfMeldungenAnzeigen(z));
    const DuengerMengeErgebnis m = DuengerMengeBerechnen(z, d.katalog.first().DuengerNr, "Gruen", cnKep());
    benchmark::DoNotOptimize(m.Menge);
  }
  state.counters["NSaldo"] = z.sngNSaldo;
}
BENCHMARK(BM_EinzelkulturKette)->Unit(benchmark::kMicrosecond);

// The classes alone, on a catalogue already read: what a choice costs apart from SQL.
static void BM_Eignungsklassen30Produkte(benchmark::State& state) {
  RechenDaten& d = daten();
  Berechnungszustand z = Grundzustand();
  z.strKulturNr = "Ku1036";
  BedarfBerechnen(z, z.strKulturNr, cnKep());
  RestBedarfBerechnen(z);
  for (auto _ : state) {
    const DuengerBaum baum = DuengerTreeviewAufbauen(z, false, d.katalog);
    benchmark::DoNotOptimize(baum.Gruppen.size());
  }
}
BENCHMARK(BM_Eignungsklassen30Produkte)->Unit(benchmark::kMicrosecond);

static void BM_Mischkultur20Zeilen8Kulturen(benchmark::State& state) {
  daten();
  Berechnungszustand z = Grundzustand();
  z.strKulturNr = kPlan;
  z.sngZuschlagGD = 2;
  for (auto _ : state) {
    const BedarfErgebnis e = BedarfBerechnen(z, kPlan, cnKep(), QString(), cnDaten());
    RestBedarfBerechnen(z);
    // not DoNotOptimize(z.sngNSaldo): with this compiler and library it left garbage in the
    // float (the counter below showed it); the call out of this unit is not optimised away
    benchmark::DoNotOptimize(e.gueltig);
  }
  state.counters["NSaldo"] = z.sngNSaldo;  // shows the plan was really computed
}
BENCHMARK(BM_Mischkultur20Zeilen8Kulturen)->Unit(benchmark::kMicrosecond);
