// The soil-analysis page of a large garden (5,000 plots with 20,000 analyses, and ten times
// that): its tree against reading the same rows, its first visit from the main menu, the way
// on to the wizard's plot page, and the memory the shown page holds.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTreeWidget>
#include <chrono>

#include "GrosserGarten.h"
#include "calc/ui/CalcFenster.h"
#include "plan/ui/PlanFenster.h"
#include "platform/Registry.h"
#include "plots/FlaechenBaum.h"
#include "plots/ui/Baumanzeige.h"
#include "plots/ui/PlotsFenster.h"
#include "plots/ui/frmAnalysenWerte.h"
#include "shell/lexikon/ui/LexikonFenster.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Navigation.h"
#include "shell/ui/ShellFenster.h"
#include "shell/ui/frmToolbar.h"
#include "shell/ui/mdiZentral.h"

namespace {
using Uhr = std::chrono::steady_clock;
double ms(Uhr::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Resident and peak memory of this process in MB.
double speicherMB(const char* feld) {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& zeile : f.readAll().split('\n'))
    if (zeile.startsWith(feld)) return zeile.mid(qstrlen(feld)).trimmed().split(' ')[0].toDouble() / 1024;
  return 0;
}

// The rows the tree is made of, read through Qt SQL and nothing more: the yardstick.
void ZeilenLesen(QSqlDatabase db) {
  QSqlQuery f(db);
  f.setForwardOnly(true);
  f.exec("SELECT FlaechenNr, Bezeichnung, Gliederungspunkt, GruppierungNr, AktuellerDatensatz "
         "FROM FlaechenID");
  while (f.next())
    for (int i = 0; i < 5; ++i) benchmark::DoNotOptimize(f.value(i).toString());
  QSqlQuery z(db);
  z.setForwardOnly(true);
  z.exec("SELECT z.FlaechenNr, z.AnalysenNr, z.Datum, a.Datum FROM ZOFlaechenAnalysen z "
         "JOIN AnalysenID a ON a.AnalysenNr = z.AnalysenNr");
  while (z.next())
    for (int i = 0; i < 4; ++i) benchmark::DoNotOptimize(z.value(i).toString());
}

// The page's tree, model and control, timed against reading its rows in the same run (each
// iteration does both). "Faktor" is the goal: at most 3. "Anzeige_ms" is the control with
// the model let go afterwards.
void BM_SeitenBaumGegenLesen(benchmark::State& state) {
  GrosserGarten garten(static_cast<int>(state.range(0)));
  QTreeWidget baum;
  double lesen = 0, modell = 0, anzeige = 0, knoten = 0;
  for (auto _ : state) {
    baum.clear();  // a first build: no tree to take down before
    const auto t0 = Uhr::now();
    ZeilenLesen(cnDaten());
    const auto t1 = Uhr::now();
    Uhr::time_point t2;
    {
      const FlaechenBaumErgebnis e = FlaechenBaumAufbauen(cnDaten(), true);
      t2 = Uhr::now();
      knoten = e.baum.anzahl();
      BaumAnzeigen(&baum, e.baum);
    }
    const auto t3 = Uhr::now();
    state.SetIterationTime(std::chrono::duration<double>(t3 - t1).count());
    lesen += ms(t1 - t0);
    modell += ms(t2 - t1);
    anzeige += ms(t3 - t2);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["Lesen_ms"] = lesen / n;
  state.counters["Modell_ms"] = modell / n;
  state.counters["Anzeige_ms"] = anzeige / n;
  state.counters["Faktor"] = (modell + anzeige) / lesen;
  state.counters["Knoten"] = knoten;
}
BENCHMARK(BM_SeitenBaumGegenLesen)->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// The program as a user has it: the garden, the main window started, the main menu shown.
struct Programm {
  GrosserGarten garten;
  QTemporaryDir einstellungen;
  mdiZentral* fenster = nullptr;
  explicit Programm(int faktor) : garten(faktor) {
    DatenbankenSchliessen();  // the start-up opens them itself
    RegistryOrdnerSetzen(einstellungen.path());
    RegistryWertSchreiben(RegistryWurzel::HKEY_CURRENT_USER,
                          "Software\\VEK-Software\\Kep-Korlam\\Markt", "MarktID", "1001");  // shipped: no choice at start
    static bool registriert = false;
    if (!registriert) {
      ShellFensterRegistrieren();
      PlotsFensterRegistrieren();
      LexikonFensterRegistrieren();
      CalcFensterRegistrieren();
      PlanFensterRegistrieren();
      registriert = true;
    }
    fenster = new mdiZentral;
    fenster->Starten();
    Formular("frmToolbar")->show();
    Leeren();
  }
  ~Programm() {
    fenster->close();
    delete fenster;
    FormulareZuruecksetzen();
    Aufraeumen();
  }
  // No page loaded, as on the intro page after the start; what was unloaded is gone.
  static void Leeren() {
    FormulareEntladen();
    Aufraeumen();
  }
  static void Aufraeumen() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  frmToolbar* menue() const { return Formular<frmToolbar>("frmToolbar"); }
  // What the user waits for after a click: the handler, then the events it left (the old
  // page's deletion among them) and the painted window. The parts add up in `teile`.
  struct Teile {
    double handler = 0, ereignisse = 0, malen = 0;
    void zaehlen(benchmark::State& state) const {
      const double n = static_cast<double>(state.iterations());
      state.counters["Handler_ms"] = handler / n;
      state.counters["Ereignisse_ms"] = ereignisse / n;
      state.counters["Malen_ms"] = malen / n;
    }
  };
  Uhr::duration klicken(int knopf, Teile* teile = nullptr) {
    const auto t0 = Uhr::now();
    menue()->cmbMenu_Click(knopf);
    const auto t1 = Uhr::now();
    Aufraeumen();
    const auto t2 = Uhr::now();
    fenster->repaint();
    const auto t3 = Uhr::now();
    if (teile) {
      teile->handler += ms(t1 - t0);
      teile->ereignisse += ms(t2 - t1);
      teile->malen += ms(t3 - t2);
    }
    return t3 - t0;
  }
};

// Main menu "Analysenwerte eintragen" with no page loaded. Goal: 100 ms at 5,000 plots, at
// most 11 times that at 50,000. "RSS_MB" is the memory with the page shown (goal at 50,000:
// 350 MB); run this benchmark alone for a figure untouched by the others.
void BM_AnalysenwerteErsterBesuch(benchmark::State& state) {
  Programm p(static_cast<int>(state.range(0)));
  Programm::Teile teile;
  double rss = 0;
  for (auto _ : state) {
    Programm::Leeren();
    state.SetIterationTime(std::chrono::duration<double>(p.klicken(1, &teile)).count());
    rss = std::max(rss, speicherMB("VmRSS:"));
  }
  teile.zaehlen(state);
  state.counters["RSS_MB"] = rss;
  state.counters["Spitze_MB"] = speicherMB("VmHWM:");
}
BENCHMARK(BM_AnalysenwerteErsterBesuch)->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// Main menu "Düngeberechnung starten" from the soil-analysis page to the plot page. Goal:
// 100 ms at 5,000 plots, at most 11 times that at 50,000.
void BM_DuengeberechnungStarten(benchmark::State& state) {
  Programm p(static_cast<int>(state.range(0)));
  Programm::Teile teile;
  for (auto _ : state) {
    Programm::Leeren();
    p.klicken(1);
    state.SetIterationTime(std::chrono::duration<double>(p.klicken(2, &teile)).count());
  }
  teile.zaehlen(state);
}
BENCHMARK(BM_DuengeberechnungStarten)->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// What a menu entry that changes the tree (filter, deletion, new plot) costs on the page:
// the expanded state saved, the tree rebuilt and the state restored.
void BM_BaumAuffrischen(benchmark::State& state) {
  Programm p(static_cast<int>(state.range(0)));
  Programm::Leeren();
  p.klicken(1);
  for (auto _ : state) FlaechenBaumAuffrischen();
}
BENCHMARK(BM_BaumAuffrischen)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
}  // namespace
