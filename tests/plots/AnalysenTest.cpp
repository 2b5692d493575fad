// Soil analyses: input, storage with the link row, keys and the old-analysis notice.
#include "PlotsHilfe.h"
#include "TestUmgebung.h"
#include "plots/Analysen.h"

namespace {
class AnalysenTest : public TestUmgebung {
 protected:
  void SetUp() override {
    TestUmgebung::SetUp();
    DatenbankenAnlegen();
    FlaecheEinfuegen("Fl1000", "Beet", false, 0);
  }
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
  auto w = AnalysenEingabeUebernehmen(Eingabe());
  ASSERT_TRUE(w);
  EXPECT_EQ(w->BodenartKuerzel, 4);
  EXPECT_EQ(w->Humus, 2);
  EXPECT_DOUBLE_EQ(w->P2O5, 20.5);
  struct Fall {
    const char* name;
    std::function<void(AnalysenEingabe&)> aendern;
    bool gueltig;
  };
  const Fall faelle[] = {
      {"P2O5 leer", [](AnalysenEingabe& e) { e.P2O5.clear(); }, false},
      {"K2O keine Zahl", [](AnalysenEingabe& e) { e.K2O = "abc"; }, false},
      {"pH leer", [](AnalysenEingabe& e) { e.pH.clear(); }, false},
      {"keine Bodengruppe", [](AnalysenEingabe& e) { e.intBodenart = 4; }, false},
      {"Mg leer", [](AnalysenEingabe& e) { e.Mg.clear(); }, true},
      {"Mg nicht bestimmt", [](AnalysenEingabe& e) { e.Mg = "nicht bestimmt"; }, true},
      {"nur Gruppe", [](AnalysenEingabe& e) { e.bodenartPosition = -1; e.humusPosition = -1; }, true},
  };
  for (const Fall& f : faelle) {
    AnalysenEingabe e = Eingabe();
    f.aendern(e);
    EXPECT_EQ(AnalysenEingabeUebernehmen(e).has_value(), f.gueltig) << f.name;
  }
  AnalysenEingabe e = Eingabe();
  e.Mg.clear();
  EXPECT_EQ(AnalysenEingabeUebernehmen(e)->Mg, -1);
  e.bodenartPosition = -1;
  e.humusPosition = -1;
  EXPECT_EQ(AnalysenEingabeUebernehmen(e)->BodenartKuerzel, 0);
  EXPECT_EQ(AnalysenEingabeUebernehmen(e)->Humus, 0);
}

TEST_F(AnalysenTest, NeueAnalyseMitVerknuepfungUndAenderung) {
  AnalysenEingabe e = Eingabe();
  e.Mg.clear();
  const QString nr = AnalyseSpeichern(cnDaten(), "x", "Fl1000", *AnalysenEingabeUebernehmen(e));
  EXPECT_EQ(nr, "An1000");
  EXPECT_EQ(ZeilenZahl("ZOFlaechenAnalysen",
                       "AnalysenNr = 'An1000' AND FlaechenNr = 'Fl1000' AND Datum = '2026-04-24' "
                       "AND AktuellerDatensatz = 1"), 1);
  QSqlQuery q(cnDaten());
  q.exec("SELECT a.ID, z.ID, a.Datum, a.LetzteAenderung FROM AnalysenID a JOIN ZOFlaechenAnalysen z USING (AnalysenNr)");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString().size(), 18);
  EXPECT_NE(q.value(0), q.value(1));
  EXPECT_EQ(q.value(2).toString(), "2026-04-24");
  EXPECT_EQ(q.value(3).toString(), "2026-05-04T10:30:00");
  const auto w = AnalyseLesen(cnDaten(), nr);
  EXPECT_EQ(w->Mg, -1);
  EXPECT_EQ(MagnesiumText(w->Mg), "nicht bestimmt");
  EXPECT_EQ(AnalysenZahlText(w->P2O5), "20,5");
  EXPECT_EQ(AnalyseAmDatum(cnDaten(), "Fl1000", QDate(2026, 4, 24)), "An1000");
  EXPECT_EQ(AnalyseAmDatum(cnDaten(), "Fl1000", QDate(2026, 4, 25)), "x");

  // saving again changes the values only
  UhrFestsetzen(QDateTime(QDate(2026, 6, 1), QTime(8, 0)));
  AnalysenEingabe e2 = Eingabe();
  e2.Datum = QDate(2020, 1, 1);
  e2.P2O5 = "7";
  EXPECT_EQ(AnalyseSpeichern(cnDaten(), nr, "Fl1000", *AnalysenEingabeUebernehmen(e2)), nr);
  const auto w2 = AnalyseLesen(cnDaten(), nr);
  EXPECT_EQ(w2->Datum, QDate(2026, 4, 24));
  EXPECT_EQ(w2->P2O5, 7);
  EXPECT_EQ(w2->Mg, 12);
  EXPECT_EQ(ZeilenZahl("ZOFlaechenAnalysen"), 1);
  EXPECT_EQ(ZeilenZahl("AnalysenID", "LetzteAenderung = '2026-06-01T08:00:00'"), 1);

  QString fehler;
  EXPECT_TRUE(AnalyseSpeichern(cnDaten(), "An4711", "Fl1000", *w2, &fehler).isEmpty());
  EXPECT_FALSE(fehler.isEmpty());
}

TEST_F(AnalysenTest, SchluesselUndFehlschlagOhneHalbeZeilen) {
  for (int i = 1000; i <= 1041; ++i) AnalyseEinfuegen(QString("An%1").arg(i), "Fl1000", "2001-01-01");
  const auto w = *AnalysenEingabeUebernehmen(Eingabe());
  EXPECT_EQ(AnalyseSpeichern(cnDaten(), "x", "Fl1000", w), "An1042");
  // the link row fails: the analysis row must not stay behind
  Ausfuehren(cnDaten(), "CREATE TRIGGER sperre BEFORE INSERT ON ZOFlaechenAnalysen BEGIN "
                        "SELECT RAISE(ABORT, 'gesperrt'); END");
  QString fehler;
  EXPECT_TRUE(AnalyseSpeichern(cnDaten(), "x", "Fl1000", w, &fehler).isEmpty());
  EXPECT_EQ(ZeilenZahl("AnalysenID"), 43);
  EXPECT_FALSE(fehler.isEmpty());
}

TEST_F(AnalysenTest, HinweisAufAlteAnalysen) {
  EXPECT_TRUE(AlteAnalyseHinweisNoetig(QDate(2019, 12, 31), QDate(2025, 1, 1)));
  EXPECT_FALSE(AlteAnalyseHinweisNoetig(QDate(2020, 1, 1), QDate(2025, 12, 31)));
  EXPECT_FALSE(AlteAnalyseHinweisNoetig(QDate(), QDate(2025, 12, 31)));
  AnalyseEinfuegen("An1000", "Fl1000", "2019-12-31");
  AnalyseEinfuegen("An1001", "Fl1000", "2018-01-01");
  QString nr;
  EXPECT_EQ(NeuesteAnalyseDatum(cnDaten(), "Fl1000", &nr), QDate(2019, 12, 31));
  EXPECT_EQ(nr, "An1000");
}
