// Numbers as the program rounds, writes and reads them.
#pragma once
#include <QString>
#include <optional>

// Round half to even, the rounding of every whole-number conversion in the program.
double RundenGerade(double wert, int stellen = 0);
long long GanzzahlGerade(double wert);

// Text of a number in the locale's notation with up to seven significant digits, as a
// single-precision value is written: 12,5 / 10 / 3,8.
QString ZahlText(double wert);
// The same for a double: up to fifteen significant digits.
QString ZahlTextDoppelt(double wert);

// A plot's measure (m, m²) as the boxes show it: one decimal, or every digit of a finer one;
// empty for 0 where `leerBeiNull`.
QString MassText(float wert, bool leerBeiNull);

// Reads a number in the locale's notation (group separators allowed); "." is also taken
// as the decimal point when the locale's separator is "," and the text has no ",".
std::optional<double> ZahlLesen(const QString& text);
