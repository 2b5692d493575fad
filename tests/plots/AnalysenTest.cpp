// Soil analyses: input, storage with the link row, keys and the old-analysis notice.
#include "PlotsHilfe.h"
#include "TestUmgebung.h"
#include "plots/Analysen.h"

#include <limits>

namespace {
// Every test starts with the one plot Fl1000, a plain plot and not a group, at the top level. It
// has to be there before a save, as the store refuses an analysis for a plot it does not find (see
// the Fl4711 row below).
class AnalysenTest : public TestUmgebung {
 protected:
  void SetUp() override {
    TestUmgebung::SetUp();
    DatenbankenAnlegen();
    FlaecheEinfuegen("Fl1000", "Beet", false, 0);
  }
  // A set of boxes that passes as it stands, so each case can change one thing and a refusal has a
  // single cause. The numbers are text with a decimal comma, as typed. heute stays unset, which
  // leaves out the check for a sampling date in the future.
  AnalysenEingabe Eingabe() {
    AnalysenEingabe e;
    e.intBodenart = 1;
    e.bodenartPosition = 3;
    e.humusPosition = 1;
    e.P2O5 = "20,5";
    e.K2O = "21";
    e.Mg = "12";
    e.pH = "5,7";
    e.Datum = QDate(2026, 4, 24);
    return e;
  }
};
}  // namespace

TEST_F(AnalysenTest, EingabeWirdGeprueft) {
  auto w = AnalysenEingabeUebernehmen(Eingabe()).werte;
  ASSERT_TRUE(w);
  // The list positions come back one higher: position 3 gives 4 and humus position 1 gives 2. With
  // nothing chosen, -1 gives 0, as checked at the end of this test.
  EXPECT_EQ(w->BodenartKuerzel, 4);
  EXPECT_EQ(w->Humus, 2);
  EXPECT_DOUBLE_EQ(w->P2O5, 20.5);
  struct Fall {
    const char* name;
    std::function<void(AnalysenEingabe&)> aendern;
    bool gueltig;
  };
  // Only Mg and the two list positions may be left open. The date is checked against heute only
  // where a case sets it: with the sample of 24 April 2026, heute on the same day passes and heute
  // on 23 April refuses, while 2040 passes with heute unset.
  const Fall faelle[] = {
      {"P2O5 leer", [](AnalysenEingabe& e) { e.P2O5.clear(); }, false},
      {"K2O keine Zahl", [](AnalysenEingabe& e) { e.K2O = "abc"; }, false},
      {"pH leer", [](AnalysenEingabe& e) { e.pH.clear(); }, false},
      {"keine Bodengruppe", [](AnalysenEingabe& e) { e.intBodenart = 4; }, false},
      {"Mg leer", [](AnalysenEingabe& e) { e.Mg.clear(); }, true},
      {"Mg nicht bestimmt", [](AnalysenEingabe& e) { e.Mg = "nicht bestimmt"; }, true},
      {"nur Gruppe", [](AnalysenEingabe& e) { e.bodenartPosition = -1; e.humusPosition = -1; }, true},
      {"neu, Probe von heute", [](AnalysenEingabe& e) { e.heute = e.Datum; }, true},
      {"neu, Probe von morgen", [](AnalysenEingabe& e) { e.heute = e.Datum.addDays(-1); }, false},
      {"gespeichert, Datum in der Zukunft", [](AnalysenEingabe& e) { e.Datum = QDate(2040, 1, 1); }, true},
  };
  for (const Fall& f : faelle) {
    AnalysenEingabe e = Eingabe();
    f.aendern(e);
    EXPECT_EQ(AnalysenEingabeUebernehmen(e).werte.has_value(), f.gueltig) << f.name;
  }
  AnalysenEingabe e = Eingabe();
  e.Mg.clear();
  // -1 is the stored mark for a magnesium that was not determined; 0 is a real value and is stored
  // as such.
  EXPECT_EQ(AnalysenEingabeUebernehmen(e).werte->Mg, -1);
  e.bodenartPosition = -1;
  e.humusPosition = -1;
  EXPECT_EQ(AnalysenEingabeUebernehmen(e).werte->BodenartKuerzel, 0);
  EXPECT_EQ(AnalysenEingabeUebernehmen(e).werte->Humus, 0);
}

TEST_F(AnalysenTest, NeueAnalyseMitVerknuepfungUndAenderung) {
  AnalysenEingabe e = Eingabe();
  e.Mg.clear();
  // The key "x" asks for a new analysis, and the first key in an empty table is An1000. Any other
  // key means an update of that row.
  const QString nr = AnalyseSpeichern(cnDaten(), "x", "Fl1000", *AnalysenEingabeUebernehmen(e).werte);
  EXPECT_EQ(nr, "An1000");
  EXPECT_EQ(ZeilenZahl("ZOFlaechenAnalysen",
                       "AnalysenNr = 'An1000' AND FlaechenNr = 'Fl1000' AND Datum = '2026-04-24' "
                       "AND AktuellerDatensatz = 1"), 1);
  QSqlQuery q(cnDaten());
  q.exec("SELECT a.ID, z.ID, a.Datum, a.LetzteAenderung FROM AnalysenID a JOIN ZOFlaechenAnalysen z USING (AnalysenNr)");
  ASSERT_TRUE(q.next());
  // An id is 18 characters: the 14 digits of the save time (ddMMyyyyHHmmss) and four more. Both
  // rows are written in the same second, so the rest has to tell them apart.
  EXPECT_EQ(q.value(0).toString().size(), 18);
  EXPECT_NE(q.value(0), q.value(1));
  EXPECT_EQ(q.value(2).toString(), "2026-04-24");
  // The save time is the clock's, independent of the sampling date in the column before it.
  EXPECT_EQ(q.value(3).toString(), "2026-05-04T10:30:00");
  const auto w = AnalyseLesen(cnDaten(), nr);
  EXPECT_EQ(w->Mg, -1);
  EXPECT_EQ(MagnesiumText(w->Mg), "nicht bestimmt");
  EXPECT_EQ(AnalysenZahlText(w->P2O5), "20,5");
  EXPECT_EQ(AnalyseAmDatum(cnDaten(), "Fl1000", QDate(2026, 4, 24)), "An1000");
  // "x" is also the answer when the plot has no analysis on that date, the same key that makes
  // AnalyseSpeichern add one.
  EXPECT_EQ(AnalyseAmDatum(cnDaten(), "Fl1000", QDate(2026, 4, 25)), "x");

  // saving again changes the values only
  UhrFestsetzen(QDateTime(QDate(2026, 6, 1), QTime(8, 0)));
  AnalysenEingabe e2 = Eingabe();
  // A different date goes in on purpose: the update must leave the stored one, 2026-04-24, alone,
  // while P2O5 and Mg take their new values.
  e2.Datum = QDate(2020, 1, 1);
  e2.P2O5 = "7";
  EXPECT_EQ(AnalyseSpeichern(cnDaten(), nr, "Fl1000", *AnalysenEingabeUebernehmen(e2).werte), nr);
  const auto w2 = AnalyseLesen(cnDaten(), nr);
  EXPECT_EQ(w2->Datum, QDate(2026, 4, 24));
  EXPECT_EQ(w2->P2O5, 7);
  EXPECT_EQ(w2->Mg, 12);
  EXPECT_EQ(ZeilenZahl("ZOFlaechenAnalysen"), 1);
  EXPECT_EQ(ZeilenZahl("AnalysenID", "LetzteAenderung = '2026-06-01T08:00:00'"), 1);

  // A key that is neither "x" nor in the table is not created. The save answers with an empty key
  // and puts the reason into fehler.
  QString fehler;
  EXPECT_TRUE(AnalyseSpeichern(cnDaten(), "An4711", "Fl1000", *w2, &fehler).isEmpty());
  EXPECT_FALSE(fehler.isEmpty());
}

TEST_F(AnalysenTest, SchluesselUndFehlschlagOhneHalbeZeilen) {
  for (int i = 1000; i <= 1041; ++i) AnalyseEinfuegen(QString("An%1").arg(i), "Fl1000", "2001-01-01");
  const auto w = *AnalysenEingabeUebernehmen(Eingabe()).werte;
  EXPECT_EQ(AnalyseSpeichern(cnDaten(), "x", "Fl1000", w), "An1042");
  // the link row fails: the analysis row must not stay behind
  Ausfuehren(cnDaten(), "CREATE TRIGGER sperre BEFORE INSERT ON ZOFlaechenAnalysen BEGIN "
                        "SELECT RAISE(ABORT, 'gesperrt'); END");
  QString fehler;
  EXPECT_TRUE(AnalyseSpeichern(cnDaten(), "x", "Fl1000", w, &fehler).isEmpty());
  // 42 rows from the loop (1000 to 1041) and the saved An1042 make 43. A 44th would be the
  // analysis row of the failed save, left without its link.
  EXPECT_EQ(ZeilenZahl("AnalysenID"), 43);
  EXPECT_FALSE(fehler.isEmpty());
}

// Values no soil analysis can hold are refused by the store itself, whoever calls it, and
// nothing is written; the values at the ceilings are stored.
TEST_F(AnalysenTest, UnmoeglicheWerteWerdenNichtGespeichert) {
  const AnalysenWerte gut = *AnalysenEingabeUebernehmen(Eingabe()).werte;
  struct Fall {
    const char* name;
    std::function<void(AnalysenWerte&)> aendern;
    std::optional<AnalysenFeld> feld;  // nothing: stored
    // Only the two cases about the plot name another one; the other rows leave this out and get
    // the existing plot.
    QString flaeche = "Fl1000";
  };
  // Every ordered comparison with NaN is false, so a check that only asks "below 0 or above 14"
  // would let it through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The rows mark out both ends of each range: P2O5 and K2O 0 to 1000, Mg 0 to 500, pH 0 to 14,
  // humus class 0 to 5. Mg has -1 besides as a valid mark, which is why its refused negative is
  // -2.
  const Fall faelle[] = {
      {"pH 99", [](AnalysenWerte& w) { w.pH = 99; }, AnalysenFeld::pH},
      {"pH -1", [](AnalysenWerte& w) { w.pH = -1; }, AnalysenFeld::pH},
      {"pH keine Zahl", [&](AnalysenWerte& w) { w.pH = nan; }, AnalysenFeld::pH},
      {"P2O5 -5", [](AnalysenWerte& w) { w.P2O5 = -5; }, AnalysenFeld::P2O5},
      {"P2O5 über der Grenze", [](AnalysenWerte& w) { w.P2O5 = 1000.5; }, AnalysenFeld::P2O5},
      {"K2O 1e30", [](AnalysenWerte& w) { w.K2O = 1e30; }, AnalysenFeld::K2O},
      {"Mg -2", [](AnalysenWerte& w) { w.Mg = -2; }, AnalysenFeld::Mg},
      {"Mg über der Grenze", [](AnalysenWerte& w) { w.Mg = 501; }, AnalysenFeld::Mg},
      {"Datum ungültig", [](AnalysenWerte& w) { w.Datum = QDate(); }, AnalysenFeld::Datum},
      {"Bodengruppe 77", [](AnalysenWerte& w) { w.Bodenart = 77; }, AnalysenFeld::Bodenart},
      {"Bodengruppe 4", [](AnalysenWerte& w) { w.Bodenart = 4; }, AnalysenFeld::Bodenart},
      {"Bodenart -2", [](AnalysenWerte& w) { w.BodenartKuerzel = -2; }, AnalysenFeld::Bodenart},
      {"Humusklasse -3", [](AnalysenWerte& w) { w.Humus = -3; }, AnalysenFeld::Humus},
      {"Humusklasse 6", [](AnalysenWerte& w) { w.Humus = 6; }, AnalysenFeld::Humus},
      {"Fläche fehlt", [](AnalysenWerte&) {}, AnalysenFeld::Flaeche, "Fl4711"},
      {"Gruppe statt Fläche", [](AnalysenWerte&) {}, AnalysenFeld::Flaeche, "Fl1001"},
      {"an den Grenzen", [](AnalysenWerte& w) { w.P2O5 = 1000; w.K2O = 1000; w.Mg = 500; w.pH = 14; w.Humus = 5; },
       std::nullopt},
      {"Nullwerte", [](AnalysenWerte& w) { w.P2O5 = 0; w.K2O = 0; w.Mg = 0; w.pH = 0; w.Humus = 0; },
       std::nullopt},
      {"Mg nicht bestimmt", [](AnalysenWerte& w) { w.Mg = -1; }, std::nullopt},
  };
  // The group must exist, otherwise its case would fail as a missing plot, just like Fl4711, and
  // would not show that groups are refused.
  FlaecheEinfuegen("Fl1001", "Gruppe", true, 0);
  for (const Fall& f : faelle) {
    AnalysenWerte w = gut;
    f.aendern(w);
    const auto pruefung = AnalysenWertePruefen(w);
    // AnalysenWertePruefen sees the values alone, without a database or a plot. For the two plot
    // cases it therefore finds nothing wrong, and the refusal has to come from AnalyseSpeichern.
    if (f.feld && *f.feld != AnalysenFeld::Flaeche) {
      ASSERT_TRUE(pruefung) << f.name;
      EXPECT_EQ(pruefung->feld, *f.feld) << f.name;
    } else {
      EXPECT_FALSE(pruefung) << f.name;
    }
    // Counted anew for each case, since the accepted cases add rows to the same database.
    const int vorher = ZeilenZahl("AnalysenID");
    QString fehler;
    const QString nr = AnalyseSpeichern(cnDaten(), "x", f.flaeche, w, &fehler);
    EXPECT_EQ(nr.isEmpty(), f.feld.has_value()) << f.name;
    EXPECT_EQ(fehler.isEmpty(), !f.feld.has_value()) << f.name;
    EXPECT_EQ(ZeilenZahl("AnalysenID"), vorher + (f.feld ? 0 : 1)) << f.name;
    // Equal counts after each case show that a save writes both rows or neither.
    EXPECT_EQ(ZeilenZahl("ZOFlaechenAnalysen"), ZeilenZahl("AnalysenID")) << f.name;
  }
  // an existing analysis keeps its stored values when the new ones are refused
  const QString nr = AnalyseSpeichern(cnDaten(), "x", "Fl1000", gut);
  // The same check has to guard the update path too, where a refusal must leave the old pH of 5.7
  // in place.
  AnalysenWerte schlecht = gut;
  schlecht.pH = 99;
  EXPECT_TRUE(AnalyseSpeichern(cnDaten(), nr, "Fl1000", schlecht).isEmpty());
  EXPECT_DOUBLE_EQ(AnalyseLesen(cnDaten(), nr)->pH, 5.7);
}

// What the page takes from its boxes: a missing value is message 103, a magnesium text is
// named like any other wrong box; an empty Mg or "nicht bestimmt" stays not determined.
TEST_F(AnalysenTest, BoxenDieNichtStimmen) {
  struct Fall {
    const char* name;
    std::function<void(AnalysenEingabe&)> aendern;
    AnalysenFeld feld;
    // True when a required value is absent or cannot be read as a number, so "sauer" as pH counts
    // as missing. False for a value that is there but wrong. Mg text is of the second kind,
    // because an empty Mg is allowed and so cannot be missing.
    bool fehlt;
  };
  const Fall faelle[] = {
      {"keine Bodengruppe", [](AnalysenEingabe& e) { e.intBodenart = 4; }, AnalysenFeld::Bodenart, true},
      {"K2O leer", [](AnalysenEingabe& e) { e.K2O.clear(); }, AnalysenFeld::K2O, true},
      {"pH keine Zahl", [](AnalysenEingabe& e) { e.pH = "sauer"; }, AnalysenFeld::pH, true},
      {"Mg Text", [](AnalysenEingabe& e) { e.Mg = "abc"; }, AnalysenFeld::Mg, false},
      {"Mg zwei Punkte", [](AnalysenEingabe& e) { e.Mg = "1.2.3"; }, AnalysenFeld::Mg, false},
      {"pH 99", [](AnalysenEingabe& e) { e.pH = "99"; }, AnalysenFeld::pH, false},
      {"P2O5 negativ", [](AnalysenEingabe& e) { e.P2O5 = "-5"; }, AnalysenFeld::P2O5, false},
      {"Datum ungültig", [](AnalysenEingabe& e) { e.Datum = QDate(); }, AnalysenFeld::Datum, false},
  };
  for (const Fall& f : faelle) {
    AnalysenEingabe e = Eingabe();
    f.aendern(e);
    const AnalysenUebernahme u = AnalysenEingabeUebernehmen(e);
    ASSERT_FALSE(u.werte) << f.name;
    EXPECT_EQ(u.fehler.feld, f.feld) << f.name;
    EXPECT_EQ(u.fehler.fehlt, f.fehlt) << f.name;
    EXPECT_FALSE(u.fehler.text.isEmpty()) << f.name;
  }
  // Blanks alone count as empty. The last text is the one MagnesiumText gives for -1, so a value
  // shown in the box can be taken back unchanged.
  for (const char* mg : {"", "  ", "nicht bestimmt"}) {
    AnalysenEingabe e = Eingabe();
    e.Mg = mg;
    ASSERT_TRUE(AnalysenEingabeUebernehmen(e).werte) << mg;
    EXPECT_EQ(AnalysenEingabeUebernehmen(e).werte->Mg, -1) << mg;
  }
}

// A clock that moves on a second at every reading: the save time and both row ids still
// tell the same second, because the save reads the clock once.
TEST_F(AnalysenTest, ZeitUndIdsAusEinerUhrablesung) {
  // The start lies just before the turn of the year: one reading gives 23:59:59 on 31 December
  // 2026, the next 00:00:00 on 1 January 2027. A second reading within the save would change day,
  // month and year in the id as well as the seconds.
  QDateTime zeit(QDate(2026, 12, 31), QTime(23, 59, 58));
  UhrSetzen([&] { return zeit = zeit.addSecs(1); });
  const QString nr = AnalyseSpeichern(cnDaten(), "x", "Fl1000", *AnalysenEingabeUebernehmen(Eingabe()).werte);
  ASSERT_FALSE(nr.isEmpty());
  QSqlQuery q(cnDaten());
  q.exec("SELECT a.LetzteAenderung, a.ID, z.ID FROM AnalysenID a JOIN ZOFlaechenAnalysen z USING (AnalysenNr)");
  ASSERT_TRUE(q.next());
  const QDateTime gespeichert = QDateTime::fromString(q.value(0).toString(), Qt::ISODate);
  // The stored time in the digit order of the ids: 2026-12-31T23:59:59 becomes 31122026235959.
  // Only this beginning is compared, as the last four characters differ between the rows.
  const QString ziffern = gespeichert.toString("ddMMyyyyHHmmss");
  EXPECT_TRUE(q.value(1).toString().startsWith(ziffern)) << q.value(1).toString().toStdString();
  EXPECT_TRUE(q.value(2).toString().startsWith(ziffern)) << q.value(2).toString().toStdString();
}

TEST_F(AnalysenTest, HinweisAufAlteAnalysen) {
  // Calendar years are compared, not days: 2019 to 2025 is six and gives the notice, though barely
  // five years have passed, while 2020 to 2025 is five and gives none, though almost six have. An
  // invalid date gives none either.
  EXPECT_TRUE(AlteAnalyseHinweisNoetig(QDate(2019, 12, 31), QDate(2025, 1, 1)));
  EXPECT_FALSE(AlteAnalyseHinweisNoetig(QDate(2020, 1, 1), QDate(2025, 12, 31)));
  EXPECT_FALSE(AlteAnalyseHinweisNoetig(QDate(), QDate(2025, 12, 31)));
  EXPECT_FALSE(AlteAnalyseHinweisNoetig(QDate(2032, 1, 1), QDate(2025, 12, 31)));  // not old at all
  AnalyseEinfuegen("An1000", "Fl1000", "2019-12-31");
  AnalyseEinfuegen("An1001", "Fl1000", "2018-01-01");
  QString nr;
  // The date decides, not the key: An1001 has the higher number but the older sample. The key of
  // the analysis found comes back through nr.
  EXPECT_EQ(NeuesteAnalyseDatum(cnDaten(), "Fl1000", &nr), QDate(2019, 12, 31));
  EXPECT_EQ(nr, "An1000");
}
