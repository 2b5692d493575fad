// The recommendation document of a mixed culture as the print button writes it: three
// pages of plan rows (twelve weekly nitrogen dressings of two fertilisers) with both logos,
// coloured bands and footers, then the chart page with six bars and their dressing marks,
// drawn and saved to a file.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "data/Programmordner.h"
#include "plan/Dokument.h"

namespace {
struct Vorlage {
  QTemporaryDir tmp;
  DokumentDaten d;
  Vorlage() {
    qputenv("KEP_HOME", QFile::encodeName(tmp.path()));
    ProgrammOrdnerAnlegen();
    d.Kultur = "Mischkultur";
    d.Flaeche = "Gemüsebeet hinter dem Haus";
    d.AnalyseDatum = "15.03.2024";
    d.Logo = ProgrammPfad("Bilder/Logo_Korlam.gif");
    d.Fuss = {
        "Korlam Vorado-Vudozu Bad Kleinfeld, Gärtnerweg 12 37199 Bad Kleinfeld Tel.: 05555 120340",
        "In Zusammenarbeit mit der Gartenakademie Lindenhof und dem Landesverband für Obstbau, "
        "Garten und Landschaft"};
    d.Zeilen = {
        PlanZeile::Durchgehend("Düngeempfehlung für Mischkultur"),
        PlanZeile::Durchgehend("Fläche: ..."),
        {},
        {},
        PlanZeile::Durchgehend("Zusätzlich zu einer jährlichen Kompostgabe von 3 l je m²  "),
        PlanZeile::Durchgehend("wird folgende Düngung benötigt:"),
        {},
        PlanZeile::Durchgehend("Düngung vor Kulturbeginn mit: ", std::nullopt, true),
        PlanZeile::Durchgehend("150 g Superphosphat auf 10 m²", kPlanGruen),
        PlanZeile::Durchgehend("80 g Kaliumsulfat auf 10 m²", kPlanGruen),
        {},
        {}};
    const char* termine[] = {"Anfang April", "Mitte April",  "Anfang Mai",  "Mitte Mai",
                             "Ende Mai",     "Mitte Juni",   "Ende Juni",   "Mitte Juli",
                             "Ende Juli",    "Mitte August", "Ende August", "Mitte September"};
    for (int i = 0; i < 12; ++i) {
      d.Zeilen << PlanZeile::Durchgehend(QString("%1. N-Düngung %2").arg(i + 1).arg(termine[i]),
                                         std::nullopt, true)
               << PlanZeile::Durchgehend(QString("%1 g Kalkammonsalpeter").arg(55 - 5 * (i % 4)),
                                         kPlanGruen)
               << PlanZeile{}
               << PlanZeile::Durchgehend(QString("%1 g Hornmehl").arg(10 * (i % 3)), kPlanGruen)
               << PlanZeile{};
    }
    PlanZeile hoehe = PlanZeile::Durchgehend(
        "Dünger sollten immer vorsichtig um die Pflanzen herum gestreut und "
        "oberflächlich eingearbeitet werden.");
    d.Zeilen
        << PlanZeile{} << hoehe
        << PlanZeile::Durchgehend(
               "Um den Kalkversorgungszustandes des Bodens langfristig zu sichern, sollte eine "
               "jährliche Kalkung mit 190 g Gartenkalk je m² durchgeführt werden.")
        << PlanZeile{};
    PlanZeile ende;
    ende.Zellen[0].Text = kPlanEnde;
    ende.Zellen[0].Textfarbe = kPlanWeiss;
    d.Zeilen << ende;

    MischkulturSeite m;
    m.Plan.flaeche = d.Flaeche;
    m.Plan.datumPlanung = QDateTime(QDate(2026, 3, 20), QTime(18, 5));
    m.Plan.laenge = 4;
    m.Plan.breite = 2.5f;
    m.MitOrgSub = true;
    m.OrgSub = "Kompost";
    m.K2OBedarf = 4;
    m.Kulturbeginn = QDate(2026, 4, 1);
    for (int w = 14; w <= 36; w += 2) m.Saldo[w] = 1.5f;
    const char* kulturen[] = {"Salat", "Kohlrabi", "Möhren", "Zwiebeln", "Buschbohne", "Porree"};
    for (int i = 0; i < 6; ++i) {
      const QString nr = QString("Ku%1").arg(1020 + i);
      const qint32 farbe = (40 * i + 80) + 256 * (200 - 20 * i) + 65536 * (30 * i);
      m.Plan.balken << BalkenSatz{nr,
                                  kulturen[i],
                                  0.1f + 0.14f * i,
                                  0.25f + 0.04f * i,
                                  qint16(60 + 15 * i),
                                  qint16(14 + 2 * i),
                                  farbe};
      m.Kulturen.insert(nr, {0.5f, 0.3f, 0.2f, 3, 6});
    }
    m.Fuss = d.Fuss;
    m.Plan.logoPfad = ProgrammPfad("Bilder/Logo_Korlam_Quer.gif");
    d.Mischkultur = m;
  }
};

Vorlage& vorlage() {
  static Vorlage v;
  return v;
}

void DokumentMitDiagrammSpeichern(benchmark::State& state) {
  const DokumentDaten& d = vorlage().d;
  const QString datei = vorlage().tmp.filePath("tmpDokument_bench.pdf");
  qint64 bytes = 0;
  for (auto _ : state) {
    const DokumentErgebnis e = DokumentSpeichern(d, datei);
    if (!e.gespeichert) state.SkipWithError(e.fehler.toStdString().c_str());
    bytes = QFile(datei).size();
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(DokumentMitDiagrammSpeichern)->Unit(benchmark::kMillisecond);
}  // namespace
