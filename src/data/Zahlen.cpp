#include "data/Zahlen.h"

#include <cmath>
#include <cfenv>

#include "platform/Gebietsschema.h"

double RundenGerade(double wert, int stellen) {
  if (!std::isfinite(wert)) return wert;
  if (stellen == 0) return std::nearbyint(wert);
  const double faktor = std::pow(10.0, stellen);
  // Correct the representation error first (2.675 is 2.67499999...), then round.
  const double skaliert = std::stod(QString::number(wert * faktor, 'g', 15).toStdString());
  return std::nearbyint(skaliert) / faktor;
}

long long GanzzahlGerade(double wert) { return static_cast<long long>(RundenGerade(wert)); }

namespace {
QString text(double wert, int stellen) {
  if (wert == 0) return QStringLiteral("0");
  QString s = Gebietsschema().toString(wert, 'g', stellen);
  // no group separators in a plain number text
  s.remove(Gebietsschema().groupSeparator());
  return s;
}
}  // namespace

QString ZahlText(double wert) { return text(static_cast<float>(wert), 7); }
QString ZahlTextDoppelt(double wert) { return text(wert, 15); }

std::optional<double> ZahlLesen(const QString& eingabe) {
  const QString t = eingabe.trimmed();
  if (t.isEmpty()) return std::nullopt;
  const QLocale l = Gebietsschema();
  bool ok = false;
  double d = l.toDouble(t, &ok);
  if (ok && std::isfinite(d)) return d;
  if (l.decimalPoint() == "," && !t.contains(',')) {
    d = QLocale::c().toDouble(t, &ok);
    if (ok && std::isfinite(d)) return d;
  }
  return std::nullopt;
}
