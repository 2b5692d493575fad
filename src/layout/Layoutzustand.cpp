#include "layout/Layoutzustand.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "layout/Twips.h"

Layoutzustand& LayoutZustand() {
  static Layoutzustand z;
  return z;
}

void LayoutzustandZuruecksetzen() { LayoutZustand() = Layoutzustand(); }

void ArbeitsbereichSetzen(const QRect& pixel) {
  auto& z = LayoutZustand();
  z.sngArbeitsLeft = static_cast<float>(pixel.x());
  z.sngArbeitsTop = static_cast<float>(pixel.y());
  z.sngArbeitsBreite = static_cast<float>(TwipsAusPixel(pixel.width()));
  z.sngArbeitsHoehe = static_cast<float>(TwipsAusPixel(pixel.height()));
}

void ArbeitsbereichErmitteln() {
  QScreen* bildschirm = QGuiApplication::primaryScreen();
  ArbeitsbereichSetzen(bildschirm ? bildschirm->availableGeometry() : QRect(0, 0, 1024, 768));
}

qint16 SchriftGroesseBerechnen(double fensterHoehe, double fensterBreite) {
  const double h = fensterHoehe / 15.0;
  const double w = fensterBreite / 15.0;
  const qint16 nachHoehe = h <= 600 ? 8 : h <= 700 ? 10 : h <= 900 ? 12 : h <= 1100 ? 14 : 16;
  const qint16 nachBreite = w <= 800 ? 8 : w <= 900 ? 10 : w <= 1100 ? 12 : w <= 1200 ? 14 : 16;
  return std::min(nachHoehe, nachBreite);
}
