// Geometry of the green-manure page in twips: the question, the six answers stacked one
// question height apart under it, and cancel over back and next under menu button 7.
#pragma once
#include <array>

#include "calc/Seitenrahmen.h"
#include "layout/Twips.h"

struct GruenduengungLayoutEingabe {
  Seitenrahmen rahmen;
  double bildBreite = 0, bildHoehe = 0;             // option picture, as the page draws it
  std::array<double, 6> textBreite{}, textHoehe{};  // answer texts at their font
};

struct GruenduengungLayout {
  TwipsRechteck seite, lblFrageGD;
  std::array<TwipsRechteck, 6> imbGruenduengung{}, lblGruenduengung{};
  TwipsRechteck cmbAbbruch, cmbBack, cmbNext;
};

GruenduengungLayout GruenduengungSeiteBerechnen(const GruenduengungLayoutEingabe& e);
