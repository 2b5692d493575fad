// Geometry of the soil-analysis page in twips, from the page room, the main menu and the
// sizes the controls have at their font size. The page window only applies the numbers.
#pragma once
#include <array>

#include "layout/Twips.h"

struct AnalysenLayoutEingabe {
  double seitenHoehe = 0, seitenBreite = 0;  // page room
  double menueHoehe = 0;                     // T
  double statusHoehe = 0;                    // S
  double w1 = 0, h1 = 0;                     // main-menu button 1
  double l4 = 0;                             // left of button 4
  double l7 = 0, w7 = 0;                     // button 7
  double lblWert1Breite = 0;                 // "Bodenart:" at its font
  double bildBreite = 0, bildHoehe = 0;      // soil-group option picture
  std::array<double, 3> lblBodenartBreite{};  // option texts at their font
  double comboHoehe = 0;                     // a combo box at its font
  double einstufungHoehe = 0;                // two lines of interpretation text
  bool datenAufServer = false;               // strDatenAufServer == "Wahr"
};

struct AnalysenLayout {
  TwipsRechteck seite, lblFlaeche, trvFlaechen, dtpProbenahme, cobBodenart, cobHumus;
  std::array<TwipsRechteck, 7> lblWert{};
  std::array<TwipsRechteck, 3> imgBodenart{}, lblBodenart{};
  std::array<TwipsRechteck, 7> txtWert{};  // 3..6 used
  std::array<TwipsRechteck, 4> lblEinheit{};
  std::array<TwipsRechteck, 5> lblEinstufung{};
  TwipsRechteck cmbWeiter, cmbSpeichern, cmbSenden;
  bool cmbSpeichernVerbergen = false;
};

AnalysenLayout AnalysenSeiteBerechnen(const AnalysenLayoutEingabe& e);
