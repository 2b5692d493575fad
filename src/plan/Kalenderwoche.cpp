#include "plan/Kalenderwoche.h"

#include "calc/Berechnungszustand.h"
#include "data/Kalender.h"
#include "platform/Gebietsschema.h"
#include "platform/Uhr.h"

namespace {
QString Monat(const QDate& d) { return Programmsprache().monthName(d.month(), QLocale::LongFormat); }
}  // namespace

QString MonatsWocheErmitteln(const QDate& d) {
  const int t = d.day();
  const int n = t <= 8 ? 1 : t <= 15 ? 2 : t <= 22 ? 3 : 4;
  return QString::number(n) + QStringLiteral(". ") + Monat(d) + QStringLiteral("woche");
}

QDate KalenderWocheTag(int woche, int jahr) {
  const QDate ende(jahr, 12, 31);
  // The first days of the year count three days back into the old year, whose last weeks
  // carry the numbers of this year's last weeks: a dressing in late December would read as
  // early January. Only this year's weeks count, and a week that ends the year too soon to
  // have its day in it (or lies past it) is the year's last day.
  for (QDate d(jahr, 1, 4); d <= ende; d = d.addDays(1))
    if (KalenderWoche(d.addDays(-3)) == woche) return d;
  return woche >= 1 ? ende : QDate();
}

QString KalenderWocheBeschreiben(int woche, const QString& strKulturNr, int jahr) {
  const QDate d = KalenderWocheTag(woche, jahr);
  if (!d.isValid()) return QString();
  const QString m = Monat(d);
  const int t = d.day();
  if (strKulturNr.left(2) == QLatin1String("Ku")) {
    if (t <= 10)
      return QStringLiteral("Ende ") + Monat(d.addDays(-30)) + QStringLiteral(" bis Anfang ") + m;
    if (t <= 15) return QStringLiteral("Anfang bis Mitte ") + m;
    if (t <= 22) return QStringLiteral("Mitte bis Ende ") + m;
    return QStringLiteral("Ende ") + m + QStringLiteral(" bis Anfang ") + Monat(d.addDays(30));
  }
  if (t < 12) return QStringLiteral("Anfang ") + m;
  if (t < 24) return QStringLiteral("Mitte ") + m;
  return QStringLiteral("Ende ") + m;
}

QString KalenderWocheBeschreiben(int woche) {
  return KalenderWocheBeschreiben(woche, Ber().strKulturNr, Heute().year());
}
