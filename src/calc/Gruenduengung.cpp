#include "calc/Gruenduengung.h"

const std::array<GruenduengungAntwort, 6>& GruenduengungAntworten() {
  static const std::array<GruenduengungAntwort, 6> antworten = {{
      {QStringLiteral("Nein"), 0.0f},
      {QStringLiteral("Gründüngung, Aufwuchs unter 5 cm"), 1.0f},
      {QStringLiteral("Gründüngung, Aufwuchs 5 bis 15 cm"), 2.0f},
      {QStringLiteral("Gründüngung, Aufwuchs 15-30 cm"), 4.0f},
      {QStringLiteral("Gründüngung, Aufwuchs über 30 cm"), 6.0f},
      {QStringLiteral("Erntereste"), 1.5f},
  }};
  return antworten;
}

float GruenduengungZuschlag(int index) {
  if (index < 0 || index > 5) return 0.0f;
  return GruenduengungAntworten()[index].Zuschlag;
}

std::optional<int> GruenduengungIndex(float zuschlag) {
  for (int i = 0; i < 6; ++i)
    if (GruenduengungAntworten()[i].Zuschlag == zuschlag) return i;
  return std::nullopt;
}
