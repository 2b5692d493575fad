// Geometry of the wizard's plot page and crop page in twips, from the page room, the main
// menu and the sizes some controls have at their font. The windows only apply the numbers.
#pragma once
#include <array>

#include "layout/Twips.h"

struct AssistentLayoutEingabe {
  double seitenHoehe = 0, seitenBreite = 0;  // page room
  double menueHoehe = 0;                     // T
  double statusHoehe = 0;                    // S
  double w1 = 0, w4 = 0, w6 = 0, w7 = 0;     // widths of main-menu buttons 1, 4, 6, 7
  double l7 = 0;                             // left of button 7
  // plot page: the width of the value captions (all as wide as the widest) and of the units
  double lblWertBreite = 0;
  std::array<double, 4> lblEinheitBreite{};
  // crop page: a drop-down list's own height at its font
  double comboHoehe = 0;
  bool datenAufServer = false;  // strDatenAufServer == "Wahr"
};

// The part both pages share: the page under the main menu, the heading, the tree.
struct AssistentRahmen {
  TwipsRechteck seite, lblTitel, trvNPK;
};
AssistentRahmen AssistentRahmenBerechnen(const AssistentLayoutEingabe& e);

struct FlaechenSeitenLayout {
  AssistentRahmen rahmen;
  TwipsRechteck txtNPK;
  std::array<TwipsRechteck, 6> lblWert{}, txtWert{};
  std::array<TwipsRechteck, 4> lblEinheit{};  // humus, P2O5, K2O, Mg rows
  TwipsRechteck cmbKompost, cmbWeiter;
};
FlaechenSeitenLayout FlaechenSeiteBerechnen(const AssistentLayoutEingabe& e);

struct KulturSeitenLayout {
  AssistentRahmen rahmen;
  TwipsRechteck txtNPK, lblFlaeche, txtFlaeche, lblQM, imgBeet, txtLaenge, txtBreite, lblDatum;
  TwipsRechteck cmbAbbruch, cmbSenden, cmbBack, cmbNext;
  std::array<TwipsRechteck, 2> lblNmin{};
  TwipsRechteck comNmin, txtNmin;
  TwipsRechteck shpCal, calStart, lblCal, cmbPrevious, cmbForward;
  bool cmbSendenVerbergen = false;  // the layout only ever hides it
};
KulturSeitenLayout KulturSeiteBerechnen(const AssistentLayoutEingabe& e);
