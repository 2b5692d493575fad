#include "calc/KompostRat.h"

#include "calc/Bedarf.h"
#include "calc/OrgSub.h"
#include "data/Zahlen.h"

std::optional<int> FeldGanzzahl(const QString& text) {
  const std::optional<double> wert = ZahlLesen(text);
  if (!wert || *wert < 0 || *wert > 1e6) return std::nullopt;
  return static_cast<int>(GanzzahlGerade(*wert));
}

int KompostFaktor(const QString& gruppe, std::optional<int> humusKlasse, std::optional<int> p2o5) {
  if (gruppe == QLatin1String("Rot")) return 0;
  if (!p2o5) return 1;
  const bool moorboden = humusKlasse == 5;
  return PhosphatFaktor(static_cast<float>(*p2o5), moorboden) == 2 ? 2 : 1;
}

std::optional<QString> KompostRatschlag(QSqlDatabase kep, const QString& gruppe,
                                        const QString& orgSubNr, const QString& text,
                                        std::optional<int> humusKlasse, std::optional<int> p2o5) {
  const int f = KompostFaktor(gruppe, humusKlasse, p2o5);
  if (f == 0)
    return QStringLiteral(
               "Auf Grund der hohen Phosphatversorgung Ihres Boden ist eine Ausbringung von ") +
           text + QStringLiteral(" nicht zu empfehlen.");
  const std::optional<OrgSubDatensatz> s = OrgSubLesen(kep, orgSubNr);
  if (!s) return std::nullopt;
  const QString einheit =
      orgSubNr.trimmed() == kKompostNr ? QStringLiteral(" l ") : QStringLiteral(" kg ");
  return QStringLiteral("Sie können auf der Fläche einmal jährlich ") + ZahlText(s->menge * f) +
         einheit + s->Bezeichnung + QStringLiteral(" je m² ausbringen.");
}
