#include "data/Zahlen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cfenv>

#include "platform/Gebietsschema.h"

double RundenGerade(double wert, int stellen) {
  if (!std::isfinite(wert)) return wert;
  if (stellen == 0) return std::nearbyint(wert);
  const double faktor = std::pow(10.0, stellen);
  // Correct the representation error first (2.675 is 2.67499999...), then round: fifteen
  // significant digits, written and read back without a locale.
  char puffer[32];
  const auto geschrieben =
      std::to_chars(puffer, puffer + sizeof puffer, wert * faktor, std::chars_format::general, 15);
  double skaliert = wert * faktor;
  std::from_chars(puffer, geschrieben.ptr, skaliert);
  return std::nearbyint(skaliert) / faktor;
}

long long GanzzahlGerade(double wert) { return static_cast<long long>(RundenGerade(wert)); }

namespace {
QString text(double wert, int stellen) {
  if (wert == 0) return QStringLiteral("0");
  const QLocale l = Gebietsschema();
  QString s = l.toString(wert, 'g', stellen);
  if (std::isfinite(wert) && (s.contains('e') || s.contains('E'))) {
    // never the exponent notation in a box: the same significant digits, written out
    const int groesse = static_cast<int>(std::floor(std::log10(std::fabs(wert))));
    s = l.toString(wert, 'f', std::clamp(stellen - 1 - groesse, 0, 30));
    const QString sep = l.decimalPoint();
    if (s.contains(sep)) {
      while (s.endsWith('0')) s.chop(1);
      if (s.endsWith(sep)) s.chop(sep.size());
    }
  }
  // no group separators in a plain number text
  s.remove(l.groupSeparator());
  return s;
}
}  // namespace

QString ZahlText(double wert) { return text(static_cast<float>(wert), 7); }
QString ZahlTextDoppelt(double wert) { return text(wert, 15); }

QString MassText(float wert, bool leerBeiNull) {
  if (wert == 0 && leerBeiNull) return QString();
  const double eineStelle = RundenGerade(wert, 1);
  // A measure typed finer than one decimal keeps its digits: a box is taken as it reads, so
  // a rounded text would change the plot on a later save, or the bed a mixed culture plans.
  if (static_cast<float>(eineStelle) != wert) return ZahlText(wert);
  return QString::number(eineStelle, 'f', 1).replace('.', Gebietsschema().decimalPoint());
}

namespace {
// Digits with at most one decimal separator and an optional leading minus, the form typed
// into a number box, read without a locale object; anything else is left to the locale.
std::optional<double> einfachLesen(const QString& t, QChar dezimal) {
  if (t.size() > 30 || dezimal.isNull()) return std::nullopt;
  char puffer[32];
  int n = 0;
  bool trenner = false, ziffer = false;
  for (int i = 0; i < t.size(); ++i) {
    const QChar c = t.at(i);
    if (c >= u'0' && c <= u'9') {
      puffer[n++] = static_cast<char>(c.unicode());
      ziffer = true;
    } else if (c == dezimal && !trenner && ziffer && i + 1 < t.size()) {
      puffer[n++] = '.';
      trenner = true;
    } else if (c == u'-' && i == 0) {
      puffer[n++] = '-';
    } else {
      return std::nullopt;
    }
  }
  if (!ziffer) return std::nullopt;
  double d = 0;
  const auto r = std::from_chars(puffer, puffer + n, d);
  if (r.ec != std::errc() || r.ptr != puffer + n || !std::isfinite(d)) return std::nullopt;
  return d;
}
}  // namespace

std::optional<double> ZahlLesen(const QString& eingabe) {
  const QString t = eingabe.trimmed();
  if (t.isEmpty()) return std::nullopt;
  if (const auto d = einfachLesen(t, GebietsschemaDezimalzeichen())) return d;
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
