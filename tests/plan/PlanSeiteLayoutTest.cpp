// Geometry of the plan page in twips.
#include <gtest/gtest.h>

#include "plan/PlanSeiteLayout.h"

TEST(PlanSeiteLayout, SeiteRasterUndKnoepfe) {
  PlanSeiteEingabe e;
  e.seitenHoehe = 9000;
  e.seitenBreite = 15000;
  e.menueHoehe = 900;
  e.statusHoehe = 300;
  e.w1 = 2100;
  e.l7 = 12800;
  e.w7 = 2000;
  const PlanSeiteGeometrie g = PlanSeiteBerechnen(e);
  // 10 twips less than 1.5 menu heights; one menu and 1.5 status heights off the room
  EXPECT_EQ(g.seite, (TwipsRechteck{0, 1340, 15000, 7650}));
  const double SH = 7650;
  EXPECT_EQ(g.flgReport, (TwipsRechteck{1050, SH / 45, 10500, 0.95 * SH}));
  EXPECT_EQ(g.spaltenBreite, 3488);  // 10500 / 3.01 = 3488.37
  // Each button is 1275 high and the tops lie 1.25 heights apart, which leaves a quarter height
  // between them; the middle one starts at 4590.
  const double h = SH / 6;
  EXPECT_EQ(g.cmbAbbruch, (TwipsRechteck{12800, 0.6 * SH - 1.25 * h, 1500, h}));
  EXPECT_EQ(g.cmbDrucken, (TwipsRechteck{12800, 0.6 * SH, 1500, h}));
  EXPECT_EQ(g.cmbZurueck, (TwipsRechteck{12800, 0.6 * SH + 1.25 * h, 1500, h}));
}

TEST(PlanSeiteLayout, SpaltenbreiteGanzzahligHalbZurGeraden) {
  // Each first number is five times w1, the report width that is divided by 3.01. The first two
  // divide evenly to 1000 and 200; the third, 4519.515, gives 1501.5, a tie that goes to the even
  // 1502, where cutting off would give 1501.
  const std::pair<double, double> faelle[] = {{3010, 1000}, {602, 200}, {3010 * 1.5 + 4.515, 1502}};
  for (auto [w1Mal5, spalte] : faelle) {
    PlanSeiteEingabe e;
    e.w1 = w1Mal5 / 5;
    EXPECT_EQ(PlanSeiteBerechnen(e).spaltenBreite, spalte) << w1Mal5;
  }
}
