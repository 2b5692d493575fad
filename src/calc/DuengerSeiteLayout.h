// Geometry of the fertiliser page in twips: the catalogue on the left, the chosen products
// with the take-back button, the amount, the separator and the status lines on the right,
// and the three wizard buttons under the main menu's last button.
#pragma once
#include <array>

#include "layout/Twips.h"

struct DuengerLayoutEingabe {
  double seitenHoehe = 0, seitenBreite = 0;  // page room
  double toolbarHoehe = 0;                   // main menu
  double titelHoehe = 0;                     // HT
  double brotkrumeHoehe = 0;                 // HB
  double w1 = 0;                             // width of menu button 1
  double l7 = 0, w7 = 0;                     // left and width of menu button 7
  int schrift = 8;                           // base font size F
  // outer minus inner size of the page window (0 for a page without a border)
  double rahmenBreite = 0, rahmenHoehe = 0;
};

struct DuengerLayout {
  TwipsRechteck seite, lblDuenger;
  std::array<TwipsRechteck, 3> trvDuenger{};  // 1 catalogue, 2 chosen products
  TwipsRechteck cmbReset, lblMenge, txtMenge, lblBedarf;
  std::array<TwipsRechteck, 5> lblVersorgung{};  // 1..4
  double linX1 = 0, linY1 = 0, linX2 = 0, linY2 = 0;
  int linBreite = 1;  // separator width in pixels
  TwipsRechteck cmbAbbruch, cmbZurueck, cmbWeiter;
  int schrift = 8;  // every text of the page
};

DuengerLayout DuengerSeiteBerechnen(const DuengerLayoutEingabe& e);
