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

// The program's language, German, whatever the system's: the names of months and days, and
// every control that shows a date or number. Each program that links this file makes it the
// default locale and loads Qt's German texts as its application object is made, before any
// window exists.
QLocale Programmsprache();

// Text of a locale information type (only the two types above are known).
QString LocaleInfoLesen(int typ);
