#include <gtest/gtest.h>

#include <cmath>

#include "CalcFixture.h"
#include "calc/Bedarf.h"
#include "calc/RestBedarf.h"
#include "data/Datenbank.h"

constexpr float kToleranz = 0.0005f;

TEST(Nmin, SupplyByUnitAndHumusClass) {
  struct Fall { float nmin; int einheit; float os; float erwartet; };
  const Fall faelle[] = {
      {20, 0, 2, 2.0775f}, {20, 0, 5, 1.1783f}, {40, 2, 2, 4.0f}, {3, 1, 2, 3.0f},
      {-1, 0, 2, 2.5f},    {-1, 1, 2, 2.5f},    {-1, 2, 5, 2.5f}, {0, 0, 3, 0.0f},
  };
  for (const Fall& f : faelle)
    EXPECT_NEAR(NminVorratBerechnen(f.nmin, f.einheit, f.os, 9), f.erwartet, kToleranz)
        << f.nmin << " unit " << f.einheit << " humus " << f.os;
  // an unknown unit keeps the supply as it was
  EXPECT_EQ(NminVorratBerechnen(20, 3, 2, 9), 9);
}

TEST(Gehaltsklassen, FactorsByContentSoilAndHumus) {
  struct Fall { float gehalt; bool moor; int bodenart; int p, k; };
  const Fall faelle[] = {
      {16, false, 1, 1, 1}, {16, true, 1, 0, 0}, {10, false, 1, 1, 1}, {10, true, 1, 1, 1},
      {6.9f, false, 1, 2, 2}, {6.9f, true, 1, 2, 2}, {20.4f, false, 1, 0, 0},
      {12, false, 1, 1, 1}, {9.9f, false, 1, 2, 2}, {12, false, 0, 1, 1}, {12, false, 2, 1, 2},
      {25, false, 2, 0, 1}, {25.1f, false, 2, 0, 0}, {7, false, 0, 2, 2},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(PhosphatFaktor(f.gehalt, f.moor), f.p) << f.gehalt << " moor " << f.moor;
    EXPECT_EQ(KaliumFaktor(f.gehalt, f.moor, f.bodenart), f.k)
        << f.gehalt << " moor " << f.moor << " soil " << f.bodenart;
  }
  EXPECT_EQ(MagnesiumFaktor(6.9f, 0), 2);
  EXPECT_EQ(MagnesiumFaktor(10, 0), 1);
  EXPECT_EQ(MagnesiumFaktor(10.1f, 0), 0);
  EXPECT_EQ(MagnesiumFaktor(9.9f, 2), 2);
  EXPECT_EQ(MagnesiumFaktor(20, 1), 1);
}

TEST(Gehaltsklassen, RequirementAndTheUndeterminedMagnesium) {
  Berechnungszustand z;
  z.intBodenart = 1; z.sngOS = 2; z.sngP2O5 = 6.9f; z.sngK2O = 12; z.sngMg = -1;
  GehaltsklassenBedarfBerechnen(z, 5, 8, 2);
  EXPECT_FLOAT_EQ(z.sngP2O5Bedarf, 10);
  EXPECT_FLOAT_EQ(z.sngPFaktor, 2);
  EXPECT_FLOAT_EQ(z.sngK2OBedarf, 8);
  EXPECT_FLOAT_EQ(z.sngMgBedarf, -1);
  // no soil group on mineral soil: no stale potash need
  z.intBodenart = 4; z.sngK2OBedarf = 99;
  GehaltsklassenBedarfBerechnen(z, 5, 8, 2);
  EXPECT_EQ(z.sngK2OBedarf, 0);
  // organic soil: any soil group, light-soil potash classes
  z.sngOS = 5; z.sngK2O = 12;
  GehaltsklassenBedarfBerechnen(z, 5, 8, 2);
  EXPECT_FLOAT_EQ(z.sngK2OBedarf, 8);
}

TEST_F(CalcTest, HumusClassOutsideRangeDoesNotInflateRunAfterRun) {
  KulturAnlegen("Ku2001", 60, 0, 3, 6, 10, 0.5, 0.3, 0.2, 5, 8, 2);
  z.sngOS = 0; z.sngNWD = 1.5f; z.datKulturbeginn = QDate(2026, 5, 3);
  for (int lauf = 0; lauf < 3; ++lauf) {
    BedarfBerechnen(z, "Ku2001", cnKep());
    EXPECT_FLOAT_EQ(z.sngMineralisierung, 1.5f) << lauf;
  }
  for (float os : {1.f, 2.f, 3.f, 4.f, 5.f}) {
    z.sngOS = os;
    BedarfBerechnen(z, "Ku2001", cnKep());
    BedarfBerechnen(z, "Ku2001", cnKep());
    EXPECT_FLOAT_EQ(z.sngMineralisierung, (os >= 4 ? 20 : 5 * os) + 1.5f);
  }
}

TEST_F(CalcTest, AnnualCropPeriodsFollowTheSundayWeeks) {
  // Sunday 21 June 2026 opens week 26; weeks 25 to 32 release 0.042 of the year each.
  KulturAnlegen("Ku2002", 28, 0, 1, 2, 12, 0.5, 0.25, 0.25, 0, 0, 0);
  z.sngOS = 3; z.datKulturbeginn = QDate(2026, 6, 21);
  BedarfBerechnen(z, "Ku2002", cnKep());
  const float tag = static_cast<float>(double(static_cast<float>(15 * 0.042)) / 7.0);
  EXPECT_NEAR(z.sngNachlieferungMinGD, 8 * tag, kToleranz);   // days 0 to 7
  EXPECT_NEAR(z.sngNachlieferungMinKD1, 7 * tag, kToleranz);  // days 8 to 14
  EXPECT_NEAR(z.sngNachlieferungMinKD2, 14 * tag, kToleranz); // days 15 to 28
  EXPECT_NEAR(z.sngNachlieferungMin, 29 * tag, kToleranz);
  EXPECT_NEAR(7 * tag, 0.63f, kToleranz);
  EXPECT_FLOAT_EQ(z.sngNBedarf, 12);
  EXPECT_FLOAT_EQ(z.sngNBedarfGD, 6);
  EXPECT_FLOAT_EQ(z.sngNBedarfKD1, 3);
  EXPECT_EQ(z.intKulturTage, 28);
  EXPECT_FLOAT_EQ(z.sngKulturPH, 1);
  EXPECT_FLOAT_EQ(z.sngNminVorrat, 2.5f);
}

TEST_F(CalcTest, AnnualCropInJanuaryAndSecondDressingNotAfterFirst) {
  KulturAnlegen("Ku2003", 70, 0, 2, 2, 10, 0.5, 0.25, 0.25, 0, 0, 0);
  z.sngOS = 3; z.datKulturbeginn = QDate(2026, 1, 5);
  BedarfBerechnen(z, "Ku2003", cnKep());
  EXPECT_EQ(z.sngNachlieferungMin, 0);  // weeks 1 to 12 release nothing

  // TerminKD2 = TerminKD1: KD1 gets 0, KD2 gets the rest from the first top dressing on
  z.datKulturbeginn = QDate(2026, 6, 21);
  BedarfBerechnen(z, "Ku2003", cnKep());
  EXPECT_EQ(z.sngNachlieferungMinKD1, 0);
  EXPECT_GT(z.sngNachlieferungMinKD2, 0);
}

TEST_F(CalcTest, GreenManureIsSpreadOverSeventyDays) {
  struct Fall { double tage; int gd, kd1, kd2; };
  const Fall faelle[] = {{100, 34, 17, 19}, {45, 16, 7, 23}};
  for (const Fall& f : faelle) {
    Leeren(cnKep(), "KulturID");
    KulturAnlegen("Ku2004", f.tage, 0, 4, 8, 10, 0.5, 0.25, 0.25, 0, 0, 0);
    z.sngOS = 0;  // no humus release: only the green manure counts
    z.sngNWD = 0;
    z.sngZuschlagGD = 2.0f;
    z.datKulturbeginn = QDate(2026, 4, 1);
    BedarfBerechnen(z, "Ku2004", cnKep());
    EXPECT_NEAR(z.sngNachlieferungMinGD, f.gd * 2.0f / 70, kToleranz) << f.tage;
    EXPECT_NEAR(z.sngNachlieferungMinKD1, f.kd1 * 2.0f / 70, kToleranz) << f.tage;
    EXPECT_NEAR(z.sngNachlieferungMinKD2, f.kd2 * 2.0f / 70, kToleranz) << f.tage;
  }
}

TEST_F(CalcTest, PermanentCropUsesWeekRangesWithoutNminOrGreenManure) {
  // periods: weeks 1 to 20, 21 to 26, 27 to 52
  KulturAnlegen("Ku2005", 365, 16, 4, 5, 15, 0.4, 0.3, 0.3, 0, 0, 0);
  z.sngOS = 3; z.sngNmin = 40; z.intNminEinheit = 2; z.blnDauerKultur = true;
  z.sngZuschlagGD = 6; z.datKulturbeginn = QDate(2026, 6, 1);
  BedarfBerechnen(z, "Ku2005", cnKep());
  EXPECT_EQ(z.sngNminVorrat, 0);
  auto m = [](double f) { return static_cast<float>(15 * f); };
  const float p1 = 2 * m(0.01897) + 2 * m(0.023) + 2 * m(0.025) + 2 * m(0.03);
  const float p2 = 2 * m(0.034) + 2 * m(0.038) + 2 * m(0.042);
  EXPECT_NEAR(z.sngNachlieferungMinGD, p1, kToleranz);
  EXPECT_NEAR(z.sngNachlieferungMinKD1, p2, kToleranz);
  EXPECT_NEAR(z.sngNachlieferungMin, 15 * 0.99994 - 0 , 0.01);  // the whole year, no credit
}

TEST_F(CalcTest, AnalysisRowIsReadAndUnknownCropKeepsRequirements) {
  Sql(cnDaten(),
      "INSERT INTO AnalysenID (AnalysenNr, Datum, Bodenart, BodenartKuerzel, Humus, P2O5, K2O, "
      "Mg, pH, LetzteAenderung, ID) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
      {"An1000", "2026-04-01", 1, 4, 2, 16.0, 12.0, 8.0, 6.1, "2026-04-01T10:00:00",
       "010420261000001234"});
  KulturAnlegen("Ku2006", 60, 0, 3, 6, 10, 0.5, 0.3, 0.2, 5, 8, 2);
  z.intBodenart = 1; z.sngMg = 8; z.datKulturbeginn = QDate(2026, 5, 3);
  BedarfBerechnen(z, "Ku2006", cnKep(), "An1000", cnDaten());
  EXPECT_FLOAT_EQ(z.sngOS, 2);
  EXPECT_FLOAT_EQ(z.sngP2O5, 16);
  EXPECT_FLOAT_EQ(z.sngPH, 6.1f);
  EXPECT_FLOAT_EQ(z.sngP2O5Bedarf, 5);  // 16: factor 1 on mineral soil
  EXPECT_FLOAT_EQ(z.sngK2OBedarf, 8);   // 12 on medium soil
  EXPECT_FLOAT_EQ(z.sngMgBedarf, 4);    // 8 on medium soil: factor 2

  const float vorher = z.sngNBedarfGD;
  BedarfBerechnen(z, "", cnKep(), "An9999", cnDaten());
  EXPECT_FLOAT_EQ(z.sngNBedarfGD, vorher);
  EXPECT_EQ(z.sngNachlieferungMin, 0);
  EXPECT_FLOAT_EQ(z.sngMineralisierung, 10);
}

TEST_F(CalcTest, WizardCallWorksOnTheSharedState) {
  KulturAnlegen("Ku2007", 60, 0, 3, 6, 10, 0.5, 0.3, 0.2, 5, 8, 2);
  Ber() = z;
  Ber().sngOS = 2; Ber().datKulturbeginn = QDate(2026, 5, 3); Ber().strKulturNr = "Ku2007";
  BedarfBerechnen("Ku2007", "");
  RestBedarfBerechnen();
  EXPECT_FLOAT_EQ(Ber().sngNBedarf, 10);
  EXPECT_GT(Ber().sngNSaldo, 0);
}
