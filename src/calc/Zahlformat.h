// Number texts of the calculation's sentences: a fixed pattern such as "0.0" or "0" in the
// locale's notation, rounded half to even, without group separators.
#pragma once
#include <QString>

QString MusterText(double wert, int nachkommastellen);
