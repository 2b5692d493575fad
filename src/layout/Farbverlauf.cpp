#include "layout/Farbverlauf.h"

#include <QPainter>
#include <cstdlib>

#include "data/Einstellungen.h"
#include "data/Zahlen.h"

namespace {
// One step of a running channel: the difference divided by 32 is added in double
// precision and the sum rounded half to even, so the errors of the steps accumulate.
qint16 schritt(qint16 wert, qint16 von, qint16 bis, int richtung) {
  const qint16 differenz = static_cast<qint16>(bis - von);
  const double neu = wert + richtung * (static_cast<double>(differenz) / 32.0);
  return static_cast<qint16>(RundenGerade(neu));
}

QColor farbe(qint16 r, qint16 g, qint16 b) {
  return QColor(FarbKanal(std::abs(r)), FarbKanal(std::abs(g)), FarbKanal(std::abs(b)));
}
}  // namespace

std::array<QColor, 64> FarbverlaufBaender(qint16 r1, qint16 g1, qint16 b1, qint16 r2, qint16 g2,
                                          qint16 b2) {
  std::array<QColor, 64> baender;
  qint16 r = r1, g = g1, b = b1;
  for (int i = 1; i <= 64; ++i) {
    const int richtung = i <= 32 ? 1 : -1;
    r = schritt(r, r1, r2, richtung);
    g = schritt(g, g1, g2, richtung);
    b = schritt(b, b1, b2, richtung);
    baender[i - 1] = farbe(r, g, b);
  }
  return baender;
}

float BandOberkante(int i, float h) { return static_cast<float>(i - 1) * h / 64.0f; }

QImage FarbverlaufBild(const QSize& groesse, qint16 r1, qint16 g1, qint16 b1, qint16 r2,
                       qint16 g2, qint16 b2) {
  QImage bild(groesse.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  const auto baender = FarbverlaufBaender(r1, g1, b1, r2, g2, b2);
  QPainter p(&bild);
  const float h = static_cast<float>(groesse.height());
  for (int i = 1; i <= 64; ++i) {
    const float oben = BandOberkante(i, h);
    const float unten = BandOberkante(i + 1, h);
    p.fillRect(QRectF(0, oben, bild.width(), unten - oben), baender[i - 1]);
  }
  return bild;
}
