// The answers of the green-manure page and the nitrogen credit each one gives the base
// dressing (sngZuschlagGD, g N/m²).
#pragma once
#include <QString>
#include <array>
#include <optional>

struct GruenduengungAntwort {
  QString Text;    // caption of lblGruenduengung(i)
  float Zuschlag;  // g N/m²
};

// Elements 0 to 5 in the order of the page; the order, not the size of the credit, gives
// the element (crop residues come last).
const std::array<GruenduengungAntwort, 6>& GruenduengungAntworten();

// Credit of answer `index`; 0 for an index outside 0 to 5.
float GruenduengungZuschlag(int index);
// The answer whose credit equals `zuschlag`; nothing for a credit no answer gives.
std::optional<int> GruenduengungIndex(float zuschlag);
