// Date texts of the dressing headings: the week of a month ("3. Maiwoche") and the part of
// a month a calendar week falls in ("Mitte bis Ende Mai", "Anfang Juni").
#pragma once
#include <QDate>
#include <QString>

// Week of the month of `d` (days 1-8, 9-15, 16-22, 23 on) with the locale's month name.
QString MonatsWocheErmitteln(const QDate& d);

// The first day of `jahr` whose day three days earlier lies in Sunday-based calendar week
// `woche` of `jahr`; 31 December for a week at or past the year's end that has no such day,
// invalid for weeks below 1.
QDate KalenderWocheTag(int woche, int jahr);

// Span wording for a crop key beginning "Ku", point wording for a mixed-culture plan;
// empty for weeks below 1.
QString KalenderWocheBeschreiben(int woche, const QString& strKulturNr, int jahr);
// The page's call: the current year and the crop key of the calculation.
QString KalenderWocheBeschreiben(int woche);

// A mixed culture's dressing due in week `woche` is headed, and marked on the chart, with
// the part of the month of the week after it.
inline int DuengungsWocheImText(int woche) { return woche + 1; }
