// The plots tree of a large garden (500 groups, 5,000 plots, 20,000 analyses) and the
// interpretation of 100,000 analyses.
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include "data/Datenbank.h"
#include "data/Programmordner.h"
#include "data/Transaktion.h"
#include "plots/AnalysenBewertung.h"
#include "plots/FlaechenBaum.h"

namespace {
struct GrosserGarten {
  QTemporaryDir tmp;
  GrosserGarten() {
    qputenv("KEP_HOME", QFile::encodeName(tmp.path()));
    ProgrammOrdnerAnlegen();
    DatenbankPfadeSetzen();
    ProgrammDBOeffnen();
    DatenDBOeffnen();
    Transaktion t(cnDaten());
    QSqlQuery f(cnDaten());
    f.prepare("INSERT INTO FlaechenID (ID, FlaechenNr, Gliederungspunkt, GruppierungNr, "
              "Bezeichnung, AktuellerDatensatz) VALUES (?, ?, ?, ?, ?, 1)");
    auto zeile = [&](int nr, bool gruppe, int eltern, const QString& name) {
      f.addBindValue("ID" + QString::number(nr));
      f.addBindValue("Fl" + QString::number(nr));
      f.addBindValue(gruppe ? 1 : 0);
      f.addBindValue(eltern);
      f.addBindValue(name);
      f.exec();
    };
    // 100 level-1 groups with 4 level-2 groups each, 10 plots per group
    int nr = 1000;
    QList<int> gruppen;
    for (int g = 0; g < 100; ++g) {
      const int g1 = nr++;
      zeile(g1, true, 0, QString("Gruppe %1").arg(g));
      gruppen << g1;
      for (int u = 0; u < 4; ++u) {
        const int g2 = nr++;
        zeile(g2, true, g1, QString("Untergruppe %1-%2").arg(g).arg(u));
        gruppen << g2;
      }
    }
    QSqlQuery a(cnDaten());
    a.prepare("INSERT INTO AnalysenID (AnalysenNr, Datum, ID) VALUES (?, ?, ?)");
    QSqlQuery z(cnDaten());
    z.prepare("INSERT INTO ZOFlaechenAnalysen (FlaechenNr, AnalysenNr, Datum, AktuellerDatensatz, ID) VALUES (?, ?, ?, 1, ?)");
    int an = 1000;
    for (int g : gruppen)
      for (int p = 0; p < 10; ++p) {
        const int fl = nr++;
        zeile(fl, false, g, QString("Beet %1").arg(fl));
        for (int j = 0; j < 4; ++j, ++an) {
          const QString datum = QString("%1-03-01").arg(2020 + j);
          a.addBindValue("An" + QString::number(an));
          a.addBindValue(datum);
          a.addBindValue("IA" + QString::number(an));
          a.exec();
          z.addBindValue("Fl" + QString::number(fl));
          z.addBindValue("An" + QString::number(an));
          z.addBindValue(datum);
          z.addBindValue("IZ" + QString::number(an));
          z.exec();
        }
      }
    t.festschreiben();
  }
  ~GrosserGarten() { DatenbankenSchliessen(); }
};

void BM_FlaechenBaumAufbauen(benchmark::State& state) {
  GrosserGarten garten;
  for (auto _ : state) {
    auto e = FlaechenBaumAufbauen(cnDaten(), true);
    benchmark::DoNotOptimize(e.baum.anzahl());
  }
}
BENCHMARK(BM_FlaechenBaumAufbauen)->Unit(benchmark::kMillisecond);

void BM_AnalysenWerteBewerten(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < 100000; ++i) {
      const BewertungsEingabe e{static_cast<qint16>(i % 3), float(i % 5 + 1), i % 5,
                                QString::number(i % 40), QString::number(i % 45),
                                QString::number(i % 60), QString("%1,%2").arg(4 + i % 4).arg(i % 10)};
      benchmark::DoNotOptimize(AnalysenWerteBewerten(e));
    }
  }
}
BENCHMARK(BM_AnalysenWerteBewerten)->Unit(benchmark::kMillisecond);
}  // namespace
