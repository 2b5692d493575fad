#include "calc/Mineralisierung.h"

double WochenAnteil(int w) {
  if (w < 13) return 0;
  if (w <= 14) return 0.01897;
  if (w <= 16) return 0.023;
  if (w <= 18) return 0.025;
  if (w <= 20) return 0.03;
  if (w <= 22) return 0.034;
  if (w <= 24) return 0.038;
  if (w <= 32) return 0.042;
  if (w <= 34) return 0.04;
  if (w <= 36) return 0.034;
  if (w <= 38) return 0.03;
  if (w == 39) return 0.028;
  if (w == 40) return 0.024;
  if (w <= 43) return 0.022;
  return 0;
}
