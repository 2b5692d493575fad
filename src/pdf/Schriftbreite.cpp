#include "pdf/Schriftbreite.h"

#include <array>

namespace {
// Helvetica's widths in thousandths of the font size, from the space (32) to the tilde (126).
constexpr std::array<short, 95> kAscii = {
    278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // space-/
    556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0-?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @-O
    667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // P-_
    333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // `-o
    556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};      // p-~

int breite(QChar c) {
  const char16_t u = c.unicode();
  if (u >= 32 && u <= 126) return kAscii[u - 32];
  switch (u) {
    case 0x00DF:
      return 611;  // ß
    case 0x00B0:
      return 400;  // °
    case 0x00B2:
    case 0x00B3:
      return 333;
    case 0x00D7:
      return 584;  // ×
    case 0x2013:
      return 556;  // –
    case 0x2014:
    case 0x2026:
      return 1000;  // —, …
    case 0x2018:
    case 0x2019:
    case 0x201A:
      return 222;
    case 0x201C:
    case 0x201D:
    case 0x201E:
      return 333;
    case 0x20AC:
      return 556;  // €
    default:
      break;
  }
  // an accented letter is as wide as its letter; í, ì, î, ï are a little wider than i
  const QString zerlegt = c.decomposition();
  if (!zerlegt.isEmpty() && zerlegt.at(0).unicode() < 127) {
    if (zerlegt.at(0) == QLatin1Char('i')) return 278;
    return kAscii[zerlegt.at(0).unicode() - 32];
  }
  return 556;
}
}  // namespace

float TextBreite(const QString& text, float groesse) {
  int summe = 0;
  for (QChar c : text) summe += breite(c);
  return summe * groesse / 1000.0f;
}

QString TextKuerzen(const QString& text, float groesse, float breiteMax) {
  if (TextBreite(text, groesse) <= breiteMax) return text;
  const QString ende(QChar(0x2026));
  QString kurz = text;
  while (!kurz.isEmpty()) {
    kurz.chop(1);
    const QString versuch = kurz.trimmed() + ende;
    if (TextBreite(versuch, groesse) <= breiteMax) return versuch;
  }
  return QString();
}
