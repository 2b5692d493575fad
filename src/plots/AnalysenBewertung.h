// Interpretation of a soil analysis: one German sentence for humus, phosphate, potash,
// magnesium and pH, from the texts of the value boxes, the soil group and the humus class.
#pragma once
#include <QString>
#include <optional>

struct BewertungsEingabe {
  qint16 intBodenart = 4;  // 0 light, 1 medium, 2 heavy, 4 none
  float sngOS = 0;         // humus class 1-5 (5 = organic soil), 0 none
  int humusIndex = -1;     // position in the humus list, -1 none
  QString P2O5, K2O, Mg, pH;
};

struct Bewertung {
  std::optional<QString> humus;  // nothing: the label keeps its text
  QString phosphat, kalium, magnesium, ph;
};

Bewertung AnalysenWerteBewerten(const BewertungsEingabe& e);
