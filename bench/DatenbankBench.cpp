// Opening both databases and the backup of a large user database
// (5,000 plots, 20,000 analyses).
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include "BenchOrdner.h"
#include "data/Datenbank.h"
#include "data/DatenbankSicherung.h"
#include "data/Einstellungen.h"
#include "data/Programmordner.h"
#include "data/Schluessel.h"
#include "data/Transaktion.h"

namespace {
struct GrosseDatenbank : BenchOrdner {
  GrosseDatenbank() {
    Transaktion t(cnDaten());
    QSqlQuery f(cnDaten());
    f.prepare("INSERT INTO FlaechenID (ID, FlaechenNr, Gliederungspunkt, GruppierungNr, Bezeichnung, "
              "Laenge, Breite, Flaeche, kompost, Nutzung, AktuellerDatensatz, LetzteAenderung) "
              "VALUES (?, ?, 0, 0, ?, 2, 1.2, 2.4, 0, 1, 1, '2026-05-04T10:00:00')");
    QSqlQuery a(cnDaten());
    a.prepare("INSERT INTO AnalysenID VALUES (?, '2025-03-01', 1, 4, 2, 18.5, 14, 6, 6.4, "
              "'2026-05-04T10:00:00', ?)");
    QSqlQuery z(cnDaten());
    z.prepare("INSERT INTO ZOFlaechenAnalysen VALUES (?, ?, '2025-03-01', 1, ?)");
    for (int i = 0; i < 5000; ++i) {
      const QString fl = "Fl" + QString::number(1000 + i);
      f.addBindValue(ZeilenIdErzeugen());
      f.addBindValue(fl);
      f.addBindValue("Beet " + QString::number(i));
      f.exec();
      for (int j = 0; j < 4; ++j) {
        const QString an = "An" + QString::number(1000 + i * 4 + j);
        a.addBindValue(an);
        a.addBindValue(ZeilenIdErzeugen());
        a.exec();
        z.addBindValue(fl);
        z.addBindValue(an);
        z.addBindValue(ZeilenIdErzeugen());
        z.exec();
      }
    }
    t.festschreiben();
  }
  ~GrosseDatenbank() { DatenbankenSchliessen(); }
};

GrosseDatenbank& db() {
  static GrosseDatenbank g;
  return g;
}
}  // namespace

static void BM_DatenbankenOeffnen(benchmark::State& state) {
  db();
  for (auto _ : state) {
    DatenbankenSchliessen();
    ProgrammDBOeffnen();
    DatenDBOeffnen();
  }
}
BENCHMARK(BM_DatenbankenOeffnen)->Unit(benchmark::kMillisecond);

static void BM_DatenbankenSichern(benchmark::State& state) {
  db();
  for (auto _ : state) {
    Einst().intDS = 0;
    Einst().datLetzteDS = QDate(2000, 1, 1);
    benchmark::DoNotOptimize(DatenbankenSichern());
  }
}
BENCHMARK(BM_DatenbankenSichern)->Unit(benchmark::kMillisecond);
