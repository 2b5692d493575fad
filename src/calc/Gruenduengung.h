// The answers of the green-manure page and the nitrogen credit each one gives the base
// dressing (sngZuschlagGD, g N/m²).
#pragma once
#include <QSqlDatabase>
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

// Whether the crop page goes past the green-manure page for this crop (and so the compost
// page's Back returns to the crop page): "Ku1009" and the crops whose own GruppierungNr is
// 1003 to 1006 or 1008. Mixed-culture plans never skip it; a crop without a row neither.
bool GruenduengungUeberspringen(QSqlDatabase kep, const QString& kulturNr);
