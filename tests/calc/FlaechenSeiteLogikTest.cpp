// What the plot page shows of a plot's newest analysis and what its Next takes from it.
#include "CalcFixture.h"
#include "calc/FlaechenSeite.h"
#include "data/Datenbank.h"

// German locale and date pattern, as the program reads them at start.
class FlaechenSeiteLogikTest : public TestUmgebung {};

TEST_F(FlaechenSeiteLogikTest, TexteDerBoeden) {
  const std::tuple<int, AnzeigeAnlass, std::optional<QString>> boden[] = {
      {0, AnzeigeAnlass::Laden, "leicht"},       {1, AnzeigeAnlass::Laden, "mittel-schwer"},
      {1, AnzeigeAnlass::Klick, "mittelschwer"}, {2, AnzeigeAnlass::Klick, "schwer"},
      {4, AnzeigeAnlass::Klick, std::nullopt},   {-1, AnzeigeAnlass::Laden, std::nullopt},
  };
  for (const auto& [code, anlass, text] : boden)
    EXPECT_EQ(BodenartText(code, anlass), text) << code;
  const std::pair<float, std::optional<QString>> humus[] = {
      {1, "0-4"}, {2, "4-8"},        {3, "8-15"},         {4, "15-30"},
      {5, ">30"}, {0, std::nullopt}, {2.5f, std::nullopt}};
  for (const auto& [klasse, text] : humus) EXPECT_EQ(HumusText(klasse), text) << klasse;
}

TEST_F(FlaechenSeiteLogikTest, AnzeigeBeimLadenUndNachKlick) {
  NeuesteAnalyse a;
  a.AnalysenNr = "An1002";
  a.Datum = QDate(2025, 10, 2);
  a.Bodenart = 1;
  a.Humus = 3;
  a.P2O5 = 15.5;
  a.K2O = 18;
  a.Mg = -1;
  a.pH = 7.1;
  const AnalyseAnzeige laden = AnalyseAnzeigeBilden("Kräuterbeet", a, AnzeigeAnlass::Laden);
  EXPECT_EQ(laden.txtNPK, "Kräuterbeet\nAktuellste Analyse vom: 02.10.2025");
  EXPECT_EQ(laden.txtWert[0], "mittel-schwer");
  EXPECT_EQ(laden.txtWert[1], "8-15");
  EXPECT_EQ(laden.humusTag, "3");
  EXPECT_EQ(laden.txtWert[2], "15,5");
  EXPECT_EQ(laden.txtWert[4], "-1");  // the load shows the stored value
  EXPECT_EQ(laden.txtWert[5], "7,1");
  const AnalyseAnzeige klick = AnalyseAnzeigeBilden("Kräuterbeet", a, AnzeigeAnlass::Klick);
  EXPECT_EQ(klick.txtNPK, "Kräuterbeet\nAktuellste Analyse vom 02.10.2025");
  EXPECT_EQ(klick.txtWert[0], "mittelschwer");
  EXPECT_EQ(klick.txtWert[4], "nicht bestimmt");

  // fields that could not be read leave their boxes alone
  NeuesteAnalyse leer;
  leer.Datum = QDate(2025, 10, 2);
  const AnalyseAnzeige l = AnalyseAnzeigeBilden("Beet", leer, AnzeigeAnlass::Klick);
  for (const auto& t : l.txtWert) EXPECT_FALSE(t);
  EXPECT_FALSE(l.humusTag);
}

TEST_F(FlaechenSeiteLogikTest, WerteFuerWeiter) {
  struct Fall {
    QString humus, p, k, mg, ph;
    std::optional<float> sngMg;  // nothing: Next is refused
  };
  const Fall faelle[] = {
      {"2", "20,5", "21", "12", "6,4", 12},
      {"2", "20,5", "21", "nicht bestimmt", "6,4", -1},
      {"2", "20,5", "21", "-1", "6,4", -1},
      {"2", "20,5", "21", "", "6,4", -1},
      {"", "20,5", "21", "12", "6,4", std::nullopt},
      {"2", "", "21", "12", "6,4", std::nullopt},
      {"2", "20,5", "abc", "12", "6,4", std::nullopt},
      {"2", "20,5", "21", "12", "", std::nullopt},
  };
  for (const Fall& f : faelle) {
    const auto w = FlaechenWerteLesen(f.humus, f.p, f.k, f.mg, f.ph);
    ASSERT_EQ(w.has_value(), f.sngMg.has_value())
        << f.humus.toStdString() << f.p.toStdString() << f.ph.toStdString();
    if (!w) continue;
    EXPECT_FLOAT_EQ(w->sngMg, *f.sngMg);
    EXPECT_FLOAT_EQ(w->sngOS, 2);
    EXPECT_FLOAT_EQ(w->sngP2O5, 20.5f);
    EXPECT_FLOAT_EQ(w->sngPH, 6.4f);
  }
  EXPECT_TRUE(FlaecheGewaehlt("Fl1001"));
  EXPECT_FALSE(FlaecheGewaehlt(""));
}

class FlaechenSeiteDatenTest : public CalcTest {
 protected:
  void Analyse(const QString& nr, const QString& flaeche, const QString& datum, const QVariant& mg,
               bool mitAnalyse = true) {
    if (mitAnalyse)
      Sql(cnDaten(),
          "INSERT INTO AnalysenID (AnalysenNr, Datum, Bodenart, Humus, P2O5, K2O, Mg, pH, ID) "
          "VALUES (?,?,1,2,20.5,21,?,6.4,?)",
          {nr, datum, mg, "IA" + nr});
    Sql(cnDaten(),
        "INSERT INTO ZOFlaechenAnalysen (FlaechenNr, AnalysenNr, Datum, AktuellerDatensatz, ID) "
        "VALUES (?,?,?,1,?)",
        {flaeche, nr, datum, "IZ" + nr});
  }
};

TEST_F(FlaechenSeiteDatenTest, NeuesteAnalyse) {
  Analyse("An1000", "Fl1001", "2024-03-10", 12);
  Analyse("An1001", "Fl1001", "2025-04-01", QVariant());  // newest, Mg not stored
  Analyse("An1002", "Fl1001", "2026-01-05", 9, false);    // link row without its analysis
  Analyse("An1003", "Fl1002", "2026-02-01", 5);
  const auto a = NeuesteAnalyseLesen(cnDaten(), "Fl1001");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->AnalysenNr, "An1001");
  EXPECT_EQ(a->Datum, QDate(2025, 4, 1));
  EXPECT_EQ(a->Bodenart, 1);
  EXPECT_EQ(a->Humus, 2.0f);
  EXPECT_FALSE(a->Mg);
  EXPECT_EQ(a->pH, 6.4);
  EXPECT_FALSE(NeuesteAnalyseLesen(cnDaten(), "Fl1003"));

  Sql(cnDaten(),
      "INSERT INTO FlaechenID (ID, FlaechenNr, Gliederungspunkt, GruppierungNr, Bezeichnung, "
      "Flaeche, Nutzung, kompost, AktuellerDatensatz) VALUES "
      "('x1','Fl1001',0,0,'Beet',12.5,3,NULL,1)");
  const auto f = FlaechenAngabenLesen(cnDaten(), "Fl1001");
  ASSERT_TRUE(f);
  EXPECT_FLOAT_EQ(f->Flaeche, 12.5f);
  EXPECT_EQ(f->Nutzung, 3);
  EXPECT_EQ(f->Kompost, 0);
}
