// Geometry of the mixed-culture planner page in twips, from the page room and the main menu:
// the name row with the delete button, the crops tree, the field with its month axis and
// grid, and the button column under the seventh menu button. The page only applies it.
#pragma once
#include <array>

#include "layout/Twips.h"
#include "plan/BalkenGeometrie.h"

struct MKEditorLayoutEingabe {
  double seitenHoehe = 0, seitenBreite = 0;  // page room
  double menueHoehe = 0;                     // T
  double statusHoehe = 0;                    // status bar
  double w1 = 0;                             // width of main-menu button 1
  double l3 = 0, w3 = 0;                     // button 3
  double l7 = 0, w7 = 0;                     // button 7
  double feldRand = 0;                       // the field's border on each side
};

// A grid line inside the field, in field coordinates.
struct MKLinie {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  bool operator==(const MKLinie&) const = default;
};

struct MKEditorLayout {
  TwipsRechteck seite, lblName, cmdLoeschen, trvKulturen, pcbFeld;
  MKFeld feld;  // outer and inner size of pcbFeld
  std::array<TwipsRechteck, 12> lblMonat{};
  std::array<TwipsRechteck, 24> lblTeil{};
  std::array<MKLinie, 23> linRasterVertikal{};
  std::array<MKLinie, 3> linRastQuer{};
  TwipsRechteck cmdAbbruch, cmdSpeichern, cmdBack, cmdNext;
  double balkenHoehe = 0;  // of the template and every bar
};

MKEditorLayout MKEditorSeiteBerechnen(const MKEditorLayoutEingabe& e);
