#include <gtest/gtest.h>

#include <optional>

#include "CalcFixture.h"
#include "Systemfehler.h"
#include "calc/BedarfMeldungen.h"
#include "calc/Kalkbedarf.h"
#include "calc/RestBedarf.h"
#include "data/Datenbank.h"

TEST(Kalk, PhKeyByTheTable) {
  struct Fall { int bodenart; float os; float ph; int schluessel; };
  const Fall faelle[] = {
      {0, 1, 3.8f, 40}, {0, 1, 4.0f, 40}, {0, 1, 5.2f, 52}, {0, 1, 5.7f, 57}, {0, 1, 6.0f, 58},
      {0, 1, 6.3f, 58}, {0, 1, 6.4f, 0},  {1, 1, 7.0f, 63}, {1, 1, 7.1f, 0},  {2, 4, 5.0f, 50},
      {2, 4, 5.1f, 51}, {0, 2, 3.7f, 37}, {0, 1, 5.25f, 52}, {0, 1, 5.26f, 53},
      {4, 1, 5.0f, 0},  {0, 0, 5.0f, 0},  {0, 5, 4.0f, 0},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(KalkPhSchluessel(f.bodenart, f.os, f.ph), f.schluessel)
        << f.bodenart << "/" << f.os << " pH " << f.ph;
}

TEST_F(CalcTest, LimeRequirementFromTheTable) {
  for (int ph : {40, 52, 58}) Sql(cnKep(), "INSERT INTO Kalkbedarf VALUES (0, 1, ?, ?)", {ph, 100.0});
  z.strFlaechenNr = "Fl1000"; z.intBodenart = 0; z.sngOS = 1; z.sngKulturPH = 1;
  struct Fall { float ph; float erwartet; };
  for (const Fall& f : {Fall{3.8f, 350}, Fall{5.2f, 350}, Fall{6.0f, 350}, Fall{6.4f, 0},
                        Fall{5.3f, 0} /* key 53 has no row */}) {
    z.sngPH = f.ph;
    EXPECT_EQ(KalkBedarfBerechnen(z, cnKep()), f.erwartet) << f.ph;
  }
  // a crop that wants no lime
  z.sngKulturPH = 2; z.sngPH = 5.2f;
  EXPECT_EQ(KalkBedarfBerechnen(z, cnKep()), 0);
  // soil group 4 on mineral soil
  z.sngKulturPH = 1; z.intBodenart = 4;
  EXPECT_EQ(KalkBedarfBerechnen(z, cnKep()), 0);
  // organic soil: fixed value, whatever the crop's flag
  z.sngOS = 5; z.sngKulturPH = 2; z.sngPH = 4.2f;
  EXPECT_EQ(KalkBedarfBerechnen(z, cnKep()), 50);
  z.sngPH = 4.3f;
  EXPECT_EQ(KalkBedarfBerechnen(z, cnKep()), 0);
  // no plot: unchanged
  z.strFlaechenNr.clear(); z.sngKalkBedarf = 123;
  EXPECT_EQ(KalkBedarfBerechnen(z, cnKep()), 123);
}

// The lime table locked by another program: a figure computed before for this calculation
// stays; without one the need is unknown, never 0 ("no lime needed"), until a read succeeds.
// A new calculation starts without a figure.
TEST_F(CalcTest, AnUnreadableLimeTableKeepsTheFigureReadBeforeElseTheNeedIsUnknown) {
  Sql(cnKep(), "INSERT INTO Kalkbedarf VALUES (1, 2, 50, 28)");  // 28 × 3.6 / 50 → 100 g
  z.strFlaechenNr = "Fl1000"; z.intBodenart = 1; z.sngOS = 2; z.sngPH = 5.0f; z.sngKulturPH = 1;
  using S = KalkBedarfStand;
  const struct {
    const char* fall;
    S vorher;
    float bedarfVorher;
    bool gesperrt;
    float bedarf;
    S nachher;
  } faelle[] = {
      {"first computation, locked", S::Offen, 0, true, 0, S::Unbekannt},
      {"first computation, readable", S::Offen, 0, false, 100, S::Ermittelt},
      {"computed before, locked", S::Ermittelt, 100, true, 100, S::Ermittelt},
      {"unknown, still locked", S::Unbekannt, 0, true, 0, S::Unbekannt},
      {"unknown, readable again", S::Unbekannt, 0, false, 100, S::Ermittelt},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    z.kalkBedarfStand = f.vorher;
    z.sngKalkBedarf = f.bedarfVorher;
    std::optional<GesperrteVerbindung> sperre;
    if (f.gesperrt) {
      sperre.emplace("cnKep");
      ASSERT_TRUE(sperre->haelt());
    }
    EXPECT_EQ(KalkBedarfBerechnen(z, cnKep()), f.bedarf);
    EXPECT_EQ(z.sngKalkBedarf, f.bedarf);
    EXPECT_EQ(z.kalkBedarfStand, f.nachher);
    EXPECT_EQ(KalkBedarfUnbekannt(z), f.nachher == S::Unbekannt);
  }
  // every reset level starts the need anew: a figure of the calculation before is no figure
  for (int stufe = 0; stufe <= 4; ++stufe) {
    Ber().sngKalkBedarf = 100;
    Ber().kalkBedarfStand = S::Ermittelt;
    BerechnungZuruecksetzen(stufe);
    EXPECT_EQ(Ber().kalkBedarfStand, S::Offen) << stufe;
  }
  BerechnungszustandLoeschen();
}

TEST(Kalk, AmountOfALimeProduct) {
  // to the nearest multiple of 5 g, a half to the even multiple; never simply up
  const struct {
    float bedarf, caco3, mgco3, menge;
  } faelle[] = {
      {350, 80, 10, 390},   // 388.9
      {50, 100, 0, 50},
      {300, 85, 5, 335},    // 333.3: 66.7 fives
      {250, 90, 6, 260},    // 260.4: up would give 265
      {101, 100, 0, 100},   // 20.2 fives
      {312.5f, 100, 0, 310},  // 62.5 fives: to the even 62
      {317.5f, 100, 0, 320},  // 63.5 fives: to the even 64
  };
  for (const auto& f : faelle)
    EXPECT_EQ(KalkMengeBerechnen(f.bedarf, f.caco3, f.mgco3)->gramm, f.menge) << f.bedarf << " / " << f.caco3;
  EXPECT_FALSE(KalkMengeBerechnen(350, 0, 0).has_value());
  EXPECT_EQ(KalkMengeSatz(350, 0, 0, "Leer"), "");
  // a need too small for 5 g of the product is never "0 g"
  EXPECT_EQ(KalkMengeSatz(2, 100, 0, "Feinkalk"), "Es werden weniger als 5 g Feinkalk je m² benötigt.");
  EXPECT_EQ(KalkMengeSatz(2.5f, 100, 0, "Feinkalk"), "Es werden 5 g Feinkalk je m² benötigt.");
}

TEST(Rest, NitrogenPerDressingWithTheCarry) {
  struct Fall {
    float GD, KD1, KD2, Nmin, M1, M2, M3, duenger;
    float rGD, rKD1, rKD2, gesamt;
  };
  const Fall faelle[] = {
      {4, 3, 2, 1, 0.5f, 0.5f, 0.5f, 0, 2.5f, 2.5f, 1.5f, 6.5f},
      {4, 3, 2, 8, 0.5f, 0.5f, 0.5f, 0, 0, 0, 1.5f, 1.5f},
      {4, 3, 2, 6, 0.5f, 0.5f, 0.5f, 0, 0, 2.5f, 1.5f, 4.0f},   // surplus exactly 2.5
      {4, 3, 2, 6.1f, 0.5f, 0.5f, 0.5f, 0, 0, 0, 1.5f, 1.5f},  // 2.6 lowers by 2.5
      {4, 3, 2, 24, 0.5f, 0.5f, 0.5f, 0, 0, 0, 1.5f, 1.5f},    // 20 also by 2.5 only
      {6, 0, 0, 1, 0.5f, 0.5f, 0.5f, 0, 3.5f, 0, 0, 3.5f},
      {0, 3, 2, 9, 9, 0.5f, 0.5f, 0, 0, 2.5f, 1.5f, 4.0f},     // no GD: Nmin and M1 not credited
      {4, 0, 2, 1, 0.5f, 0.5f, 0.5f, 0, 2.0f, 0, 1.5f, 3.5f},
      {4, 3, 0, 1, 0.5f, 0.5f, 0.5f, 0, 2.5f, 2.0f, 0, 4.5f},
      {0, 0, 2, 1, 0.5f, 0.5f, 0.5f, 0, 0, 0, 1.5f, 1.5f},
      {0, 0, 0, 1, 0.5f, 0.5f, 0.5f, 3, 0, 0, 0, -3},
      {4, 3, 2, 1, 0.5f, 0.5f, 0.5f, 10, 2.5f, 2.5f, 1.5f, -3.5f},
  };
  for (const Fall& f : faelle) {
    Berechnungszustand z;
    z.strKulturNr = "Ku1010";
    z.sngNBedarfGD = f.GD; z.sngNBedarfKD1 = f.KD1; z.sngNBedarfKD2 = f.KD2;
    z.sngNminVorrat = f.Nmin; z.sngNachlieferungMinGD = f.M1;
    z.sngNachlieferungMinKD1 = f.M2; z.sngNachlieferungMinKD2 = f.M3; z.sngNDuenger = f.duenger;
    RestBedarfBerechnen(z);
    const std::string fall = std::to_string(f.GD) + "/" + std::to_string(f.KD1) + "/" +
                             std::to_string(f.KD2) + " Nmin " + std::to_string(f.Nmin);
    EXPECT_NEAR(z.sngNSaldoGD, f.rGD, 0.0005f) << fall;
    EXPECT_NEAR(z.sngNSaldoKD1, f.rKD1, 0.0005f) << fall;
    EXPECT_NEAR(z.sngNSaldoKD2, f.rKD2, 0.0005f) << fall;
    EXPECT_NEAR(z.sngNSaldo, f.gesamt, 0.0005f) << fall;
  }
}

TEST(Rest, OtherKeysAndNutrients) {
  Berechnungszustand z;
  z.sngNSaldo = 7; z.sngNSaldoGD = 7;
  z.sngP2O5Bedarf = 10; z.sngP2O5WD = 3; z.sngP2O5Duenger = 9;
  z.sngK2OBedarf = 8; z.sngMgBedarf = -1; z.sngMgDuenger = 1;
  RestBedarfBerechnen(z);  // no crop chosen: N balances stay
  EXPECT_EQ(z.sngNSaldo, 7);
  EXPECT_FLOAT_EQ(z.sngP2O5Saldo, -2);
  EXPECT_FLOAT_EQ(z.sngK2OSaldo, 8);
  EXPECT_FLOAT_EQ(z.sngMgSaldo, -2);
  // mixed culture: the sum of the weeks less the fertilisers' N; dressing rests unchanged
  z.strKulturNr = "ID123";
  z.MKWochen[20].Saldo = 3; z.MKWochen[24].Saldo = 2.5f; z.sngNDuenger = 1;
  RestBedarfBerechnen(z);
  EXPECT_FLOAT_EQ(z.sngNSaldo, 4.5f);
  EXPECT_EQ(z.sngNSaldoGD, 7);
}

TEST_F(CalcTest, RequirementMessages) {
  struct Fall {
    bool optimal; float rest; float zufuhr; int zeile; const char* text;
  };
  const Fall faelle[] = {
      {false, 12.34f, 0, 2, "Die Kultur hat einen Phosphatbedarf von 12,3 g/m²."},
      {false, 2.0f, 0, 2, "Die Kultur hat einen Phosphatbedarf von 2,0 g/m²."},
      {false, 1.99f, 0, 2, "Der Phosphatbedarf der Kultur ist gedeckt."},
      {false, -1.5f, 5, 2, "Der Phosphatbedarf der Kultur ist gedeckt."},
      {false, -3.0f, 5, 3, "Die Kultur ist leicht mit Kalium überversorgt."},
      {true, -3.0f, 5, 3, "Der Kaliumbedarf der Kultur ist gedeckt."},
      {false, -3.0f, 0, 3, "Der Kaliumbedarf der Kultur ist gedeckt."},
      {false, -2.0f, 5, 3, "Der Kaliumbedarf der Kultur ist gedeckt."},
      {false, -2.0f, 5, 2, "Der Phosphatbedarf der Kultur ist gedeckt."},
      {false, 1234.5f, 0, 3, "Die Kultur hat einen Kaliumbedarf von 1234,5 g/m²."},
      {false, -8, 0, 1, "Der Stickstoffbedarf der Kultur ist gedeckt."},
      {true, 4.25f, 0, 1, "Die Kultur hat einen Stickstoffbedarf von 4,2 g/m²."},
      {false, 2, 0, 4, "Die Kultur hat einen Magnesiumbedarf von 2,0 g/m²."},
  };
  for (const Fall& f : faelle) {
    Berechnungszustand b;
    b.blnOptimal = f.optimal; b.sngMg = 8;
    float* rest[] = {nullptr, &b.sngNSaldo, &b.sngP2O5Saldo, &b.sngK2OSaldo, &b.sngMgSaldo};
    *rest[f.zeile] = f.rest;
    b.sngP2O5Duenger = b.sngK2ODuenger = f.zufuhr;
    EXPECT_EQ(BedarfMeldungenAnzeigen(b)[f.zeile], QString::fromUtf8(f.text)) << f.rest;
  }
  Berechnungszustand b;
  b.sngMg = -1; b.sngMgSaldo = 5;
  EXPECT_EQ(BedarfMeldungenAnzeigen(b)[4], "");
}
