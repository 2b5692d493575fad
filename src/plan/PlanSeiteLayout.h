// Geometry of the plan page in twips: the page under the main menu, the plan grid with its
// three equal columns, and the column of the buttons cancel, print and back.
#pragma once
#include "layout/Twips.h"

struct PlanSeiteEingabe {
  double seitenHoehe = 0, seitenBreite = 0;  // page room
  double menueHoehe = 0;                     // T
  double statusHoehe = 0;                    // S
  double w1 = 0;                             // width of main-menu button 1
  double l7 = 0, w7 = 0;                     // left and width of main-menu button 7
};

struct PlanSeiteGeometrie {
  TwipsRechteck seite, flgReport, cmbAbbruch, cmbDrucken, cmbZurueck;
  double spaltenBreite = 0;  // each of the three columns, whole twips
};

PlanSeiteGeometrie PlanSeiteBerechnen(const PlanSeiteEingabe& e);
