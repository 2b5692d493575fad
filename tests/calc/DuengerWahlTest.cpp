// Rules of the fertiliser page: the dosing method when it opens, when the method dialog is
// offered, the choice of a lime product, and the page's geometry.
#include <gtest/gtest.h>

#include "CalcFixture.h"
#include "calc/DuengerSeiteLayout.h"
#include "calc/DuengerWahl.h"
#include "data/Datenbank.h"

TEST(Verfahren, OfferedOnlyWhenEveryPartHolds) {
  struct Fall {
    const char* was;
    float N, P, K;
    bool immer;
    const char* kultur;
    bool angeboten;
  };
  const Fall faelle[] = {
      {"all three needed", 5, 5, 5, false, "Ku1010", true},
      {"two needed", 5, 2, 1.9f, false, "Ku1010", true},
      {"N and K needed", 2, 1, 2, false, "Ku1010", true},
      {"only one needed", 5, 1.9f, 1.9f, false, "Ku1010", false},
      {"none needed", 1, 1, 1, false, "Ku1010", false},
      {"optimal for good", 5, 5, 5, true, "Ku1010", false},
      {"mixed-culture plan", 5, 5, 5, false, "ID0102", false},
  };
  for (const Fall& f : faelle) {
    Berechnungszustand z;
    z.sngNSaldo = f.N;
    z.sngP2O5Saldo = f.P;
    z.sngK2OSaldo = f.K;
    z.strKulturNr = f.kultur;
    EXPECT_EQ(VerfahrenAnbieten(z, f.immer), f.angeboten) << f.was;
  }
}

TEST(Verfahren, MethodWhenThePageOpens) {
  Berechnungszustand z;
  z.strKulturNr = "Ku1010";
  z.sngNSaldo = z.sngP2O5Saldo = z.sngK2OSaldo = 2.0f;
  // all three at exactly 2.0 keep the dialog's choice
  z.blnOptimal = false;
  EXPECT_FALSE(OptimalBeimLaden(z, false));
  z.blnOptimal = true;
  EXPECT_TRUE(OptimalBeimLaden(z, false));
  z.blnOptimal = false;
  z.sngK2OSaldo = 1.9f;
  EXPECT_TRUE(OptimalBeimLaden(z, false));
  z.sngK2OSaldo = 5;
  z.strKulturNr = "ID0102";
  EXPECT_TRUE(OptimalBeimLaden(z, false));
  // optimal for good means optimal, also when the dialog never ran
  z.strKulturNr = "Ku1010";
  EXPECT_TRUE(OptimalBeimLaden(z, true));
}

TEST_F(CalcTest, ChoosingALimeProduct) {
  Sql(cnKep(), "INSERT INTO KalkID (KalkNr, Eingabe, Bezeichnung, CaCO3, MgCO3) VALUES "
               "('Ka1000','Korlam','Kohlensaurer Kalk',85,5), ('Ka1001','Korlam','Gesteinsmehl',0,0)");
  struct Fall {
    float bedarf;
    const char* satz;
  };
  // 300 / 0.9 / 5 = 66.7 -> 67 -> 335; quotients 62.5 and 63.5 go to the even neighbour
  const Fall faelle[] = {{300, "Es werden 335 g Kohlensaurer Kalk je m² benötigt."},
                         {281.25f, "Es werden 310 g Kohlensaurer Kalk je m² benötigt."},
                         {285.75f, "Es werden 320 g Kohlensaurer Kalk je m² benötigt."}};
  for (const Fall& f : faelle) {
    z.sngKalkBedarf = f.bedarf;
    const KalkEintrag e = KalkDuengerEintragen(z, "Ka1000", cnKep());
    EXPECT_TRUE(e.gewaehlt);
    EXPECT_EQ(e.lblMenge, QString::fromUtf8(f.satz)) << f.bedarf;
  }
  EXPECT_EQ(z.strKalkNr, "Ka1000");
  EXPECT_EQ(z.strKalkBezeichnung, "Kohlensaurer Kalk");
  EXPECT_FLOAT_EQ(z.sngCaCO3, 85);
  EXPECT_FLOAT_EQ(z.sngMgCO3, 5);

  // "x" and a product without carbonate change nothing
  for (const char* nr : {"x", "Ka1001"}) {
    const KalkEintrag e = KalkDuengerEintragen(z, nr, cnKep());
    EXPECT_FALSE(e.gewaehlt) << nr;
    EXPECT_EQ(z.strKalkNr, "Ka1000") << nr;
  }
  EXPECT_TRUE(KalkDuengerEintragen(z, "Ka1001", cnKep()).ohneCarbonat);
  KalkWahlAufheben(z);
  EXPECT_EQ(z.strKalkNr, "x");
  EXPECT_TRUE(z.strKalkBezeichnung.isEmpty());
  EXPECT_EQ(z.sngCaCO3, 0);
}

TEST(DuengerSeiteLayout, TwoWindowSizesByHand) {
  struct Erwartet {
    double seiteTop, seiteHoehe;
    double lblLeft, lblTop, lblWidth, lblHeight;
    double t1Left, t1Top, t1Width, t1Height;
    double t2Left, t2Height;
    double resetLeft, resetWidth;
    double mengeTop, mengeWidth, mengeHeight;
    double linY, linX2;
    int linBreite;
    double versorgung4Top, versorgungHeight, versorgungWidth;
    double abbruchTop, abbruchWidth, abbruchHeight, zurueckTop, weiterLeft;
  };
  struct Fall {
    DuengerLayoutEingabe e;
    Erwartet a;
  };
  // 9000 × 14040 twips: menu 900 high, buttons 2000 wide (button 7 at 12020), font 12.
  //   page top 900 × 1.5 + 900 − 10 = 2240, H = SH = 6760, SW = 14040, HD = 6760 / 15.
  // 6000 × 9828 twips: menu 600, buttons 1400 (button 7 at 8414), font 8.
  //   page top 600 × 1.5 + 600 − 10 = 1490, H = SH = 4510, SW = 9828, HD = 4510 / 15.
  const double HD1 = 6760.0 / 15, W21 = 10000 / 2.25, HD2 = 4510.0 / 15, W22 = 7000 / 2.25;
  const Fall faelle[] = {
      {{9000, 14040, 900, 900, 450, 2000, 12020, 2000, 12, 0, 0},
       {2240, 6760,
        14040.0 / 15, 6760.0 / 50, 10000, HD1,
        14040.0 / 15, 6760.0 / 30 + HD1, W21, 5.15 * 6760 / 6,
        2 * 14040.0 / 15 + W21, 2.575 * 6760 / 12,
        2 * 14040.0 / 15 + 2 * W21, W21 / 6,
        6760.0 / 30 + HD1 + 1.1 * 2.575 * 6760 / 12, W21 * 7 / 6, HD1 * 0.6,
        6760.0 / 30 + HD1 + 1.1 * 2.575 * 6760 / 12 + 2.5 * HD1 * 0.6, 2 * 14040.0 / 15 + W21 + W21 * 7 / 6, 3,
        6760.0 / 30 + HD1 + 1.1 * 2.575 * 6760 / 12 + 2.5 * HD1 * 0.6 + 0.8 * HD1 + 0.6 * HD1 + 3 * 1.6 * HD1,
        1.6 * HD1, W21 * 7 / 6,
        5400 - 2240 + 450 + 10, 1500, 7660.0 / 6, 3620 + 1.25 * 7660.0 / 6, 12020 + 750}},
      {{6000, 9828, 600, 600, 300, 1400, 8414, 1400, 8, 0, 0},
       {1490, 4510,
        9828.0 / 15, 4510.0 / 50, 7000, HD2,
        9828.0 / 15, 4510.0 / 30 + HD2, W22, 5.15 * 4510 / 6,
        2 * 9828.0 / 15 + W22, 2.575 * 4510 / 12,
        2 * 9828.0 / 15 + 2 * W22, W22 / 6,
        4510.0 / 30 + HD2 + 1.1 * 2.575 * 4510 / 12, W22 * 7 / 6, HD2 * 0.6,
        4510.0 / 30 + HD2 + 1.1 * 2.575 * 4510 / 12 + 2.5 * HD2 * 0.6, 2 * 9828.0 / 15 + W22 + W22 * 7 / 6, 2,
        4510.0 / 30 + HD2 + 1.1 * 2.575 * 4510 / 12 + 2.5 * HD2 * 0.6 + 0.8 * HD2 + 0.6 * HD2 + 3 * 1.6 * HD2,
        1.6 * HD2, W22 * 7 / 6,
        3600 - 1490 + 300 + 10, 1050, 5110.0 / 6, 2420 + 1.25 * 5110.0 / 6, 8414 + 525}},
  };
  for (const Fall& f : faelle) {
    const DuengerLayout a = DuengerSeiteBerechnen(f.e);
    const Erwartet& x = f.a;
    const double t = 1e-6;
    EXPECT_NEAR(a.seite.top, x.seiteTop, t);
    EXPECT_NEAR(a.seite.height, x.seiteHoehe, t);
    EXPECT_NEAR(a.seite.width, f.e.seitenBreite, t);
    EXPECT_NEAR(a.lblDuenger.left, x.lblLeft, t);
    EXPECT_NEAR(a.lblDuenger.top, x.lblTop, t);
    EXPECT_NEAR(a.lblDuenger.width, x.lblWidth, t);
    EXPECT_NEAR(a.lblDuenger.height, x.lblHeight, t);
    EXPECT_NEAR(a.trvDuenger[1].left, x.t1Left, t);
    EXPECT_NEAR(a.trvDuenger[1].top, x.t1Top, t);
    EXPECT_NEAR(a.trvDuenger[1].width, x.t1Width, t);
    EXPECT_NEAR(a.trvDuenger[1].height, x.t1Height, t);
    EXPECT_NEAR(a.trvDuenger[2].left, x.t2Left, t);
    EXPECT_NEAR(a.trvDuenger[2].top, x.t1Top, t);
    EXPECT_NEAR(a.trvDuenger[2].width, x.t1Width, t);
    EXPECT_NEAR(a.trvDuenger[2].height, x.t2Height, t);
    EXPECT_NEAR(a.cmbReset.left, x.resetLeft, t);
    EXPECT_NEAR(a.cmbReset.width, x.resetWidth, t);
    EXPECT_NEAR(a.cmbReset.height, x.t2Height, t);
    EXPECT_NEAR(a.lblMenge.top, x.mengeTop, t);
    EXPECT_NEAR(a.lblMenge.width, x.mengeWidth, t);
    EXPECT_NEAR(a.lblMenge.height, x.mengeHeight, t);
    EXPECT_EQ(a.txtMenge, a.lblMenge);  // the box lies exactly on the sentence
    EXPECT_NEAR(a.linY1, x.linY, t);
    EXPECT_NEAR(a.linY2, x.linY, t);
    EXPECT_NEAR(a.linX1, x.t2Left, t);
    EXPECT_NEAR(a.linX2, x.linX2, t);
    EXPECT_EQ(a.linBreite, x.linBreite);
    EXPECT_NEAR(a.lblVersorgung[4].top, x.versorgung4Top, t);
    EXPECT_NEAR(a.lblVersorgung[4].height, x.versorgungHeight, t);
    EXPECT_NEAR(a.lblVersorgung[1].width, x.versorgungWidth, t);
    EXPECT_NEAR(a.lblBedarf.width, x.versorgungWidth, t);
    EXPECT_NEAR(a.cmbAbbruch.top, x.abbruchTop, t);
    EXPECT_NEAR(a.cmbAbbruch.left, f.e.l7, t);
    EXPECT_NEAR(a.cmbAbbruch.width, x.abbruchWidth, t);
    EXPECT_NEAR(a.cmbAbbruch.height, x.abbruchHeight, t);
    EXPECT_NEAR(a.cmbZurueck.top, x.zurueckTop, t);
    EXPECT_NEAR(a.cmbZurueck.width, x.abbruchWidth / 2, t);
    EXPECT_NEAR(a.cmbWeiter.top, x.zurueckTop, t);
    EXPECT_NEAR(a.cmbWeiter.left, x.weiterLeft, t);
  }
  // the separator's width in pixels by font size
  for (auto [F, px] : {std::pair{8, 2}, {10, 2}, {12, 3}, {14, 4}, {16, 4}}) {
    DuengerLayoutEingabe e;
    e.schrift = F;
    EXPECT_EQ(DuengerSeiteBerechnen(e).linBreite, px) << F;
  }
}
