#include "plan/PlanSeiteLayout.h"

#include <algorithm>

#include "data/Zahlen.h"

PlanSeiteGeometrie PlanSeiteBerechnen(const PlanSeiteEingabe& e) {
  PlanSeiteGeometrie g;
  const double T = e.menueHoehe;
  g.seite = {0, 1.5 * T - 10, e.seitenBreite,
             std::max(0.0, (e.seitenHoehe - T) - 1.5 * e.statusHoehe)};
  const double H = g.seite.height, SH = g.seite.height;

  g.flgReport = {e.w1 / 2, SH / 45, 5 * e.w1, (19.0 / 20.0) * SH};
  // the three columns take 3/3.01 of the grid, a little less than all of it
  g.spaltenBreite = RundenGerade(g.flgReport.width / 3.01);

  const double breite = 3 * e.w7 / 4, hoehe = H / 6;
  g.cmbAbbruch = {e.l7, 0.6 * H - 1.25 * hoehe, breite, hoehe};
  g.cmbDrucken = {e.l7, 0.6 * H, breite, hoehe};
  g.cmbZurueck = {e.l7, 0.6 * H + 1.25 * hoehe, breite, hoehe};
  return g;
}
