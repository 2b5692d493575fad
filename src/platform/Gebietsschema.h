// Stand-in for the locale queries: date separator and monetary decimal separator.
#pragma once
#include <QLocale>
#include <QString>

constexpr int LOCALE_SMONDECIMALSEP = 22;
constexpr int LOCALE_SDATE = 29;

// The locale the program follows; tests inject one. A plain "C" system locale
// counts as German, since the program speaks German.
void GebietsschemaSetzen(const QLocale& locale);
QLocale Gebietsschema();
// Its decimal separator; a null character when the locale's separator is longer than one.
QChar GebietsschemaDezimalzeichen();

// Text of a locale information type (only the two types above are known).
QString LocaleInfoLesen(int typ);
