/*
 * Decides which keys and texts the interval box accepts, which interval results, and what a click
 * on a switch does.
 */
#include "data/Einstellungsfenster.h"

#include "platform/Dialoge.h"

int IntervallTastePruefen(int taste, const QString&) {
  if ((taste >= '0' && taste <= '9') || taste == 8 || taste == 13) return taste;
  Signalton();
  return 0;
}

bool IntervallTextGueltig(const QString& text) {
  if (text.size() > kIntervallZeichen) return false;
  for (QChar c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<qint16> IntervallLesen(const QString& text) {
  if (text.isEmpty()) return kIntervallVorgabe;
  if (!IntervallTextGueltig(text)) return std::nullopt;
  // The check above leaves one or two digits, so the conversion cannot overflow: "07" gives 7,
  // "99" gives 99.
  return static_cast<qint16>(text.toInt());
}

std::optional<bool> SchalterUmschalten(const QString& tag) {
  if (tag == QLatin1String("0")) return true;
  if (tag == QLatin1String("1")) return false;
  return std::nullopt;
}
