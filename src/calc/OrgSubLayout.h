// Geometry of the compost and manure page in twips: the question with its two answers,
// the separating line, the instruction, the six substances in two columns of three, the
// amount sentence and the buttons; also the font sizes and the question's text.
#pragma once
#include <QString>
#include <array>

#include "calc/Seitenrahmen.h"
#include "layout/Twips.h"

inline const QString kOrgSubFrage = QStringLiteral(
    "Haben Sie in diesem Jahr auf dieser Fläche bereits Kompost oder Mist ausgebracht?");

struct OrgSubLayoutEingabe {
  Seitenrahmen rahmen;
  int F = 8;                             // base font size
  double bildBreite = 0, bildHoehe = 0;  // option picture, as the page draws it
  double textHoehe = 0;                  // an answer or substance label (one line at F)
};

struct TrennLinie {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const TrennLinie&) const = default;
};

struct OrgSubLayout {
  TwipsRechteck seite, lblUeberschrift;
  std::array<TwipsRechteck, 2> imgJaNein{}, lblJaNein{};
  TrennLinie linTrennung;
  TwipsRechteck lblArtMenge;
  std::array<TwipsRechteck, 7> imgOS{}, lblOS{};  // 1..6
  TwipsRechteck lblMeldung;
  TwipsRechteck cmbAbbruch, cmbBack, cmbNext;
  int schriftUeberschrift = 0, schriftText = 0, schriftMeldung = 0;  // points
  QString ueberschrift;
};

OrgSubLayout OrgSubSeiteBerechnen(const OrgSubLayoutEingabe& e);
