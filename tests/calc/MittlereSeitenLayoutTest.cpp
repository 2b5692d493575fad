// Geometry of the green-manure and the compost and manure pages for two page rooms,
// checked against numbers worked out by hand from the layout rules.
#include <gtest/gtest.h>

#include "calc/GruenduengungLayout.h"
#include "calc/OrgSubLayout.h"
#include "calc/Seitenrahmen.h"

namespace {
void Gleich(const TwipsRechteck& ist, const TwipsRechteck& soll, const char* was) {
  EXPECT_NEAR(ist.left, soll.left, 0.01) << was;
  EXPECT_NEAR(ist.top, soll.top, 0.01) << was;
  EXPECT_NEAR(ist.width, soll.width, 0.01) << was;
  EXPECT_NEAR(ist.height, soll.height, 0.01) << was;
}

// Page room A: 9000 × 14040 twips (menu 900 high, buttons 2000 wide); B: 6000 × 9360.
struct Raum {
  // Height comes before width, here and in the call of SeitenrahmenBerechnen. Both are doubles, so
  // swapped values would compile without a word.
  double hoehe, breite;
  Seitenrahmen soll;
};
const Raum kA{9000, 14040, {9000, 14040, 900, 900, 450, 2000, 12020, 2000, 780, 561.6}};
// Room B is two thirds of room A in both directions, and so is each number of its frame, for
// instance 780 to 520 and 561.6 to 374.4. Lengths that do not shrink along with the room are fixed
// sizes or come from the inputs.
const Raum kB{6000, 9360, {6000, 9360, 600, 600, 300, 1333.3334, 8013.3335, 1333.3334, 520, 374.4}};
}  // namespace

// Only this test computes the frame. The page tests below start from the expected frame in soll,
// so a mistake in SeitenrahmenBerechnen shows up here and does not blur their results.
TEST(MittlereSeitenLayout, RahmenAusDemSeitenraum) {
  for (const Raum& r : {kA, kB}) {
    const Seitenrahmen ist = SeitenrahmenBerechnen(r.hoehe, r.breite);
    EXPECT_NEAR(ist.T, r.soll.T, 0.01);
    EXPECT_NEAR(ist.Tt, r.soll.Tt, 0.01);
    EXPECT_NEAR(ist.Tb, r.soll.Tb, 0.01);
    EXPECT_NEAR(ist.w1, r.soll.w1, 0.01);
    EXPECT_NEAR(ist.l7, r.soll.l7, 0.01);
    EXPECT_NEAR(ist.w7, r.soll.w7, 0.01);
    EXPECT_NEAR(ist.LT1, r.soll.LT1, 0.01);
    EXPECT_NEAR(ist.HT1, r.soll.HT1, 0.01);
  }
}

TEST(MittlereSeitenLayout, GruenduengungsSeite) {
  struct Fall {
    Raum raum;
    // Each rectangle is left, top, width, height. The controls count from the top of the page
    // area, not of the room: in room A the page starts at 2240 and the question at 169 within it.
    TwipsRechteck seite, frage, bild0, text0, bild5, abbruch, zurueck, weiter;
  };
  // Room A as an example: the question is 6760 / 9 = 751.1111 high and starts at 6760 / 40 = 169.
  // The first picture lies one and a half question heights lower, 169 + 1126.6667 = 1295.6667, and
  // the sixth another five heights down, at 5051.2222. Back and next share the width of the cancel
  // button, 750 each.
  const Fall faelle[] = {
      {kA,
       {0, 2240, 14040, 6760},
       {1170, 169, 10000, 751.1111},
       {1170, 1295.6667, 300, 300},
       {1495, 1318.1667, 1500, 195},
       {1170, 5051.2222, 300, 300},
       {12020, 3620, 1500, 1275},
       {12020, 5213.75, 750, 1275},
       {12770, 5213.75, 750, 1275}},
      {kB,
       {0, 1490, 9360, 4510},
       {780, 112.75, 6666.6670, 501.1111},
       {780, 864.4167, 300, 300},
       {1105, 886.9167, 1500, 195},
       {780, 3369.9722, 300, 300},
       {8013.3335, 2420, 1000, 850},
       {8013.3335, 3482.5, 500, 850},
       {8513.3335, 3482.5, 500, 850}},
  };
  for (const Fall& f : faelle) {
    GruenduengungLayoutEingabe e;
    e.rahmen = f.raum.soll;
    // Picture and text sizes are the same for both rooms, so the text starts 300 + 25 to the right
    // of the picture's left edge in each: 1170 becomes 1495, 780 becomes 1105.
    e.bildBreite = e.bildHoehe = 300;
    e.textBreite.fill(1500);
    e.textHoehe.fill(195);
    const GruenduengungLayout g = GruenduengungSeiteBerechnen(e);
    Gleich(g.seite, f.seite, "seite");
    Gleich(g.lblFrageGD, f.frage, "lblFrageGD");
    Gleich(g.imbGruenduengung[0], f.bild0, "imbGruenduengung(0)");
    Gleich(g.lblGruenduengung[0], f.text0, "lblGruenduengung(0)");
    Gleich(g.imbGruenduengung[5], f.bild5, "imbGruenduengung(5)");
    Gleich(g.cmbAbbruch, f.abbruch, "cmbAbbruch");
    Gleich(g.cmbBack, f.zurueck, "cmbBack");
    Gleich(g.cmbNext, f.weiter, "cmbNext");
    // one question height between the answers, whatever their texts
    for (int i = 1; i < 6; ++i)
      EXPECT_NEAR(g.imbGruenduengung[i].top - g.imbGruenduengung[i - 1].top, f.frage.height, 0.01);
  }
}

TEST(MittlereSeitenLayout, LangeAntwortenBehaltenIhrenAbstandZumBild) {
  GruenduengungLayoutEingabe e;
  e.rahmen = kA.soll;
  e.bildBreite = e.bildHoehe = 300;
  // Six different widths, with the widest neither first nor last. A left edge derived from a
  // text's width would differ from row to row.
  e.textBreite = {600, 4000, 4100, 3900, 4200, 1200};
  e.textHoehe.fill(330);  // a large font
  const GruenduengungLayout g = GruenduengungSeiteBerechnen(e);
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(g.lblGruenduengung[i].left, 1495, 0.01);
    // The width must come back exactly as given, neither cut nor rounded, hence no tolerance.
    EXPECT_EQ(g.lblGruenduengung[i].width, e.textBreite[i]);
  }
}

TEST(MittlereSeitenLayout, KompostSeite) {
  struct Fall {
    Raum raum;
    TwipsRechteck seite, ueberschrift, ja, nein, jaText, neinText;
    // The line is given by its two end points, so the third number is an x position and not a
    // width: 780 + 11232 = 12012 in room A.
    TrennLinie linie;
    TwipsRechteck artMenge, os1, os3, os4, osText1, osText4, meldung, abbruch, zurueck, weiter;
  };
  // Room A from top to bottom: the heading starts at 50 and is 1123.2 high, and 1.1 times that
  // height leads to the yes and no row at 1285.52. The line follows two picture heights later at
  // 1885.52, the next heading 50 below it. That one ends at 2777.92, and half a picture height
  // more gives the first substance row at 2927.92.
  const Fall faelle[] = {
      {kA,
       {0, 2240, 14040, 6760},
       {780, 50, 11232, 1123.2},
       {780, 1285.52, 300, 300},
       {5780, 1285.52, 300, 300},
       {1080, 1285.52, 4000, 240},
       {6080, 1285.52, 4000, 240},
       {780, 1885.52, 12012, 1885.52},
       {780, 1935.52, 11232, 842.4},
       {780, 2927.92, 300, 300},
       {780, 4127.92, 300, 300},
       {5780, 2927.92, 300, 300},
       {1080, 2927.92, 4000, 240},
       {6080, 2927.92, 12000, 240},
       {780, 4952.92, 10530, 1123.2},
       {12020, 3620, 1500, 1275},
       {12020, 5213.75, 750, 1275},
       {12770, 5213.75, 750, 1275}},
      {kB,
       {0, 1490, 9360, 4510},
       {520, 50, 7488, 748.8},
       {520, 873.68, 300, 300},
       {3853.3335, 873.68, 300, 300},
       {820, 873.68, 2666.6667, 240},
       {4153.3335, 873.68, 2666.6667, 240},
       {520, 1473.68, 8008, 1473.68},
       {520, 1523.68, 7488, 561.6},
       {520, 2235.28, 300, 300},
       {520, 3435.28, 300, 300},
       {3853.3335, 2235.28, 300, 300},
       {820, 2235.28, 2666.6667, 240},
       {4153.3335, 2235.28, 8000, 240},
       {520, 4260.28, 7020, 748.8},
       {8013.3335, 2420, 1000, 850},
       {8013.3335, 3482.5, 500, 850},
       {8513.3335, 3482.5, 500, 850}},
  };
  for (const Fall& f : faelle) {
    OrgSubLayoutEingabe e;
    e.rahmen = f.raum.soll;
    e.bildBreite = e.bildHoehe = 300;
    // This height returns unchanged in the yes, no and substance labels of both rooms, while their
    // widths scale with the room.
    e.textHoehe = 240;
    const OrgSubLayout g = OrgSubSeiteBerechnen(e);
    Gleich(g.seite, f.seite, "seite");
    Gleich(g.lblUeberschrift, f.ueberschrift, "lblUeberschrift");
    Gleich(g.imgJaNein[0], f.ja, "imgJaNein(0)");
    Gleich(g.imgJaNein[1], f.nein, "imgJaNein(1)");
    Gleich(g.lblJaNein[0], f.jaText, "lblJaNein(0)");
    Gleich(g.lblJaNein[1], f.neinText, "lblJaNein(1)");
    EXPECT_NEAR(g.linTrennung.x1, f.linie.x1, 0.01);
    EXPECT_NEAR(g.linTrennung.y1, f.linie.y1, 0.01);
    EXPECT_NEAR(g.linTrennung.x2, f.linie.x2, 0.01);
    EXPECT_NEAR(g.linTrennung.y2, f.linie.y2, 0.01);
    Gleich(g.lblArtMenge, f.artMenge, "lblArtMenge");
    // The substances are counted from 1 here: 1 to 3 form the left column, 4 to 6 the right one.
    Gleich(g.imgOS[1], f.os1, "imgOS(1)");
    Gleich(g.imgOS[3], f.os3, "imgOS(3)");
    Gleich(g.imgOS[4], f.os4, "imgOS(4)");
    Gleich(g.lblOS[1], f.osText1, "lblOS(1)");
    Gleich(g.lblOS[4], f.osText4, "lblOS(4)");
    Gleich(g.lblMeldung, f.meldung, "lblMeldung");
    Gleich(g.cmbAbbruch, f.abbruch, "cmbAbbruch");
    Gleich(g.cmbBack, f.zurueck, "cmbBack");
    Gleich(g.cmbNext, f.weiter, "cmbNext");
    // the second column stands on the rows of the first, two picture heights apart
    for (int i = 4; i <= 6; ++i) EXPECT_EQ(g.imgOS[i].top, g.imgOS[i - 3].top);
    EXPECT_NEAR(g.imgOS[2].top - g.imgOS[1].top, 600, 0.01);
    EXPECT_EQ(g.ueberschrift,
              "Haben Sie in diesem Jahr auf dieser Fläche bereits Kompost oder Mist ausgebracht?");
  }
}

TEST(MittlereSeitenLayout, KompostSeiteSchriftUndSonderfaelle) {
  // Heading and notice come out one size above the value put into e.F, the other texts at that
  // value itself: 8 gives 9 and 8.
  for (auto [F, gross, text] : {std::tuple{8, 9, 8}, std::tuple{16, 17, 16}}) {
    OrgSubLayoutEingabe e;
    e.rahmen = kA.soll;
    e.F = F;
    const OrgSubLayout g = OrgSubSeiteBerechnen(e);
    EXPECT_EQ(g.schriftUeberschrift, gross);
    EXPECT_EQ(g.schriftMeldung, gross);
    EXPECT_EQ(g.schriftText, text);
  }
  // a page without width: heading and notice get none, the rest is laid out all the same
  OrgSubLayoutEingabe e;
  e.rahmen = kA.soll;
  // Only the page width is cleared; the rest of the frame stays that of room A, so the two sets of
  // results can be compared.
  e.rahmen.seitenBreite = 0;
  e.bildBreite = e.bildHoehe = 300;
  const OrgSubLayout g = OrgSubSeiteBerechnen(e);
  EXPECT_EQ(g.lblUeberschrift.width, 0);
  EXPECT_EQ(g.lblMeldung.width, 0);
  // Same row as in the full layout of room A. The heights above it therefore do not hang on the
  // page width; the heading's 1123.2 is twice the frame's 561.6.
  EXPECT_NEAR(g.imgOS[1].top, 2927.92, 0.01);
  // the same inputs give the same geometry: nothing is carried over from a pass
  const OrgSubLayout nochmal = OrgSubSeiteBerechnen(e);
  // Compared exactly and as a whole, since equal inputs have to give equal numbers. This holds
  // only as long as e is not changed between the two calls.
  EXPECT_EQ(nochmal.lblOS, g.lblOS);
  EXPECT_EQ(nochmal.cmbNext, g.cmbNext);
}
