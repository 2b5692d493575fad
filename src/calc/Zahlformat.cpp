#include "calc/Zahlformat.h"

#include <algorithm>

#include "data/Zahlen.h"
#include "platform/Gebietsschema.h"

QString MusterText(double wert, int nachkommastellen) {
  double gerundet = RundenGerade(wert, nachkommastellen);
  if (gerundet == 0) gerundet = 0;  // no "-0,0"
  QString s = Gebietsschema().toString(gerundet, 'f', nachkommastellen);
  s.remove(Gebietsschema().groupSeparator());
  return s;
}

GezeigteMenge GrammSchritte(double gramm, double schritt) {
  if (!(gramm > 0)) return {0, false, false};
  // below half a step the rounding gives 0 g, and so would exactly half a step (to the even
  // 0); that much is under 5 g, and from half a step on it is a whole step
  if (gramm < schritt / 2) return {0, false, true};
  return {std::max(schritt, RundenGerade(gramm / schritt) * schritt), false, false};
}

QString GezeigteMengeText(const GezeigteMenge& m) {
  if (m.wenigerAlsFuenf) return QStringLiteral("weniger als 5 g");
  if (m.kg) return MusterText(m.gramm / 1000.0, 2) + QStringLiteral(" kg");
  return MusterText(m.gramm, 0) + QStringLiteral(" g");
}
