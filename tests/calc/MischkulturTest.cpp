#include <gtest/gtest.h>

#include "CalcFixture.h"
#include "calc/Bedarf.h"
#include "calc/Mischkultur.h"
#include "calc/RestBedarf.h"
#include "data/Datenbank.h"
#include "data/Kalender.h"

namespace {
const QString kPlan = "ID040520261030001234";
}

class MischkulturTest : public CalcTest {
 protected:
  void PlanZeile(const QString& kultur, int start, const QString& plan = kPlan) {
    static int n = 0;
    Sql(cnDaten(),
        "INSERT INTO MKEditor (ID, MKID, KulturID, Kultur, Left, Top, Farbe, Dauer, Start) "
        "VALUES (?,?,?,?,?,?,?,?,?)",
        {QString("ID0405202610300%1").arg(++n, 5, 10, QChar('0')), plan, kultur, kultur,
         (start - 1) / 52.0, 0.1, 0, 70, start});
  }
  void Abstand(const QString& kultur, double cm) {
    Sql(cnKep(), "INSERT INTO Reihenabstand (KulturID, Reihenabstand) VALUES (?,?)", {kultur, cm});
  }
  void Beet() {
    z.strKulturNr = kPlan;
    z.sngLaenge = 2; z.sngBreite = 1;
    z.sngOS = 3; z.intBodenart = 1; z.sngP2O5 = 15; z.sngK2O = 15; z.sngMg = -1;
    z.sngZuschlagGD = 2;
  }
};

TEST(KalenderWoche, MondayOfAnIsoWeek) {
  struct Fall { int woche, jahr; QDate datum; };
  const Fall faelle[] = {
      {10, 2026, QDate(2026, 3, 2)}, {20, 2026, QDate(2026, 5, 11)}, {10, 2027, QDate(2027, 3, 8)},
      {1, 2026, QDate(2025, 12, 29)}, {0, 2026, QDate(2025, 12, 22)}, {1, 2021, QDate(2021, 1, 4)},
      {53, 2020, QDate(2020, 12, 28)}, {54, 2026, QDate(2027, 1, 4)},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(KalenderWocheErmitteln(f.woche, f.jahr), f.datum) << f.woche << "/" << f.jahr;
  EXPECT_EQ(KalenderWoche(QDate(2026, 3, 2)), 10);
  EXPECT_EQ(KalenderWoche(QDate(2027, 3, 8)), 11);
}

TEST_F(MischkulturTest, SingleRowWithOnlyABaseDressing) {
  KulturAnlegen("Ku3001", 70, 0, 0, 0, 30, 1, 0, 0, 5, 8, 2);
  Abstand("Ku3001", 50);
  PlanZeile("Ku3001", 20);
  Beet();
  const BedarfErgebnis e = BedarfBerechnen(z, kPlan, cnKep(), "", cnDaten());
  ASSERT_TRUE(e.gueltig) << e.meldung.toStdString();
  EXPECT_EQ(z.datKulturbeginn, QDate(2026, 5, 10));  // the Sunday week 20 begins with
  const float humus = 15 * (2 * 0.034f + 2 * 0.038f + 6 * 0.042f);  // weeks 21 to 30
  EXPECT_NEAR(z.MKWochen[20].Bedarf, 15, 0.0005f);                   // 30 × 1 × half the bed
  EXPECT_NEAR(z.MKWochen[20].Nachlieferung, humus, 0.0005f);
  EXPECT_NEAR(z.MKWochen[20].Gruenduengung, 2.0f, 0.0005f);          // weeks 21 to 30 carried in
  EXPECT_NEAR(z.MKWochen[20].Saldo, 15 - humus - 2.0f - 2.5f, 0.0005f);
  for (int w = 0; w < MKWochenAnzahl; ++w)
    if (w != 20) {
      EXPECT_EQ(z.MKWochen[w].Saldo, 0) << w;
    }
  EXPECT_EQ(z.MKWochen[25].Flaeche, 1);
  EXPECT_EQ(z.MKWochenBelegung[25].Anzahl, 1);
  EXPECT_FLOAT_EQ(z.sngP2O5Bedarf, 2.5f);  // 5 g/m² on 1 m² of 2 m² bed
  EXPECT_FLOAT_EQ(z.sngK2OBedarf, 4);
  EXPECT_FLOAT_EQ(z.sngMgBedarf, -1);
  EXPECT_FLOAT_EQ(z.sngKulturPH, 1);
  RestBedarfBerechnen(z);
  EXPECT_NEAR(z.sngNSaldo, z.MKWochen[20].Saldo, 0.0005f);

  // the same plan calculated again gives the same table
  const auto vorher = z.MKWochen;
  BedarfBerechnen(z, kPlan, cnKep(), "", cnDaten());
  for (int w = 0; w < MKWochenAnzahl; ++w) {
    EXPECT_EQ(z.MKWochen[w].Saldo, vorher[w].Saldo) << w;
    EXPECT_EQ(z.MKWochen[w].Flaeche, vorher[w].Flaeche) << w;
  }
}

// The plan's start week is its earliest bar's week whatever weekday the year begins with: the
// first dressing is pooled with what follows, takes the Nmin and stays in the plan. A stored row
// before the axis (start week 0 or below) starts where the axis does, in week 1.
TEST_F(MischkulturTest, StartWeekIsTheEarliestBarsWeekInEveryYear) {
  KulturAnlegen("Ku3001", 70, 0, 0, 0, 30, 1, 0, 0, 5, 8, 2);
  Abstand("Ku3001", 50);
  Beet();
  const struct {
    int jahr, start, woche;
    QDate beginn;
  } faelle[] = {
      {2026, 10, 10, QDate(2026, 3, 1)},
      // the Monday of ISO week 10 of 2027, 8 March, lies in week 11
      {2027, 10, 10, QDate(2027, 2, 28)},
      // the Monday of ISO week 1 of 2026 lies in week 53 of 2025
      {2026, 1, 1, QDate(2026, 1, 1)},
      {2027, 1, 1, QDate(2027, 1, 1)},
      {2026, 0, 1, QDate(2026, 1, 1)},
      {2027, -3, 1, QDate(2027, 1, 1)},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.start) + "/" + std::to_string(f.jahr));
    Leeren(cnDaten(), "MKEditor");
    PlanZeile("Ku3001", f.start);
    z.sngMineralisierung = 15;
    z.sngNminVorrat = 1;
    const BedarfErgebnis e = MischkulturBedarfBerechnen(z, kPlan, cnKep(), cnDaten(), f.jahr);
    EXPECT_TRUE(e.gueltig) << e.meldung.toStdString();
    EXPECT_EQ(z.datKulturbeginn, f.beginn);
    EXPECT_EQ(KalenderWoche(z.datKulturbeginn), f.woche);
    // the base dressing collects the green manure of the ten weeks after it and the Nmin
    EXPECT_NEAR(z.MKWochen[f.woche].Gruenduengung, 2.0f, 0.0005f);
    const MKWoche& basis = z.MKWochen[f.woche];
    EXPECT_NEAR(basis.Saldo, basis.Bedarf - basis.Nachlieferung - 2.0f - 1.0f, 0.0005f);
    EXPECT_GT(z.MKWochen[f.woche].Saldo, 0);
    // what the fertiliser page counts is what the plan gives, week by week
    RestBedarfBerechnen(z);
    EXPECT_EQ(MischkulturDuengungsWochen(z), QVector<int>{f.woche});
    EXPECT_FLOAT_EQ(z.sngNSaldo + z.sngNDuenger, z.MKWochen[f.woche].Saldo);
  }
}

TEST_F(MischkulturTest, DressingNeedIsWeightedBeforeItIsDividedByTheBed) {
  // N × share × strip / bed, in this order: exact to the last bit of the single
  struct Fall { double N, NGD; };
  for (const Fall& f : {Fall{11, 0.9}, Fall{16.5, 0.6}, Fall{22, 0.9}}) {
    Leeren(cnKep(), "KulturID");
    Leeren(cnKep(), "Reihenabstand");
    Leeren(cnDaten(), "MKEditor");
    KulturAnlegen("Ku3001", 70, 0, 0, 0, f.N, f.NGD, 0, 0, 5, 8, 2);
    Abstand("Ku3001", 15);
    PlanZeile("Ku3001", 20);
    Beet();
    z.sngLaenge = 0.5f; z.sngBreite = 1.5f;
    MischkulturBedarfBerechnen(z, kPlan, cnKep(), cnDaten(), 2026);
    const double streifen = static_cast<float>(15 / 100.0 * 0.5);
    EXPECT_EQ(z.MKWochen[20].Bedarf, static_cast<float>(f.N * f.NGD * streifen / 0.75))
        << f.N << " × " << f.NGD;
  }
}

TEST_F(MischkulturTest, MeaninglessInputsAreRefusedOrSkipped) {
  KulturAnlegen("Ku3001", 70, 0, 4, 8, 30, 0.5, 0.3, 0.2, 5, 8, 2);
  Abstand("Ku3001", 50);
  KulturAnlegen("Ku3002", 70, 0, 4, 8, 30, 0.5, 0.3, 0.2, 5, 8, 2);  // no row spacing
  PlanZeile("Ku3001", 20);
  PlanZeile("Ku3002", 22);
  PlanZeile("Ku3999", 24);  // crop no longer in the reference data
  PlanZeile("Ku3001", 52);  // runs past week 54
  Beet();

  BedarfErgebnis e = BedarfBerechnen(z, kPlan, cnKep(), "", cnDaten());
  EXPECT_TRUE(e.gueltig);
  EXPECT_EQ(e.hinweise.size(), 2);
  EXPECT_GT(z.MKWochen[20].Bedarf, 0);
  EXPECT_EQ(z.MKWochen[54].Flaeche, 1);

  z.sngBreite = 0;
  e = BedarfBerechnen(z, kPlan, cnKep(), "", cnDaten());
  EXPECT_FALSE(e.gueltig);
  EXPECT_FALSE(e.meldung.isEmpty());
  for (const MKWoche& w : z.MKWochen) EXPECT_EQ(w.Saldo, 0);

  z.sngBreite = 1;
  e = BedarfBerechnen(z, "ID000000000000000000", cnKep(), "", cnDaten());
  EXPECT_FALSE(e.gueltig);
  EXPECT_FALSE(e.meldung.isEmpty());
}

TEST_F(MischkulturTest, PoolingCarryAndFloor) {
  auto& W = z.MKWochen;
  W.fill(MKWoche{});
  W[20].Bedarf = 3; W[21].Bedarf = 2;  // two rows starting in weeks 20 and 21
  W[23].Nachlieferung = 0.5f; W[24].Gruenduengung = 0.5f;
  W[30].Bedarf = 0.9f;
  z.sngNminVorrat = 1;
  MKWochenAbschliessen(z, 20);
  EXPECT_FLOAT_EQ(W[20].Saldo, 3);  // 3 + 2 pooled, less the credits of 23 and 24, less Nmin
  EXPECT_EQ(W[21].Saldo, 0);
  EXPECT_EQ(W[24].Gruenduengung, 0);
  EXPECT_EQ(W[30].Saldo, 0);        // below 1.0 counts as nothing

  // from week 54 on nothing is pooled: the carry alone
  W.fill(MKWoche{});
  W[34].Bedarf = -2.5f; W[35].Bedarf = 3;
  W[40].Bedarf = -2.4f; W[41].Bedarf = 3;
  W[53].Bedarf = -7; W[54].Bedarf = 4;
  z.sngNminVorrat = 0;
  MKWochenAbschliessen(z, 54);
  EXPECT_EQ(W[34].Saldo, 0);
  EXPECT_EQ(W[35].Saldo, 0);        // 3 - 2.5 = 0.5, below 1.0
  EXPECT_EQ(W[40].Saldo, 0);
  EXPECT_FLOAT_EQ(W[41].Saldo, 3);  // -2.4 carries nothing
  EXPECT_FLOAT_EQ(W[54].Saldo, 1.5f);

  z.sngLaenge = 2; z.sngMineralisierung = 10;
  EXPECT_EQ(MischkulturWocheBerechnen(z, 30, 29, 50), 0);
  W[5].Flaeche = 1;
  EXPECT_EQ(MischkulturWocheBerechnen(z, 1, 12, 50), 0);
  EXPECT_EQ(MischkulturWocheBerechnen(z, 50, 70, 50), 0);  // past the year: nothing, no crash
}
