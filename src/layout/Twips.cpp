#include "layout/Twips.h"

#include <cmath>

int PixelAusTwips(double twips) { return static_cast<int>(std::lround(twips / kTwipsProPixel)); }

double TwipsAusPixel(int pixel) { return pixel * kTwipsProPixel; }

QRect PixelRechteck(const TwipsRechteck& t) {
  const int l = PixelAusTwips(t.left);
  const int o = PixelAusTwips(t.top);
  const int r = PixelAusTwips(t.left + t.width);
  const int u = PixelAusTwips(t.top + t.height);
  return QRect(l, o, std::max(0, r - l), std::max(0, u - o));
}

TwipsRechteck TwipsAusPixelRechteck(const QRect& r) {
  return {TwipsAusPixel(r.x()), TwipsAusPixel(r.y()), TwipsAusPixel(r.width()),
          TwipsAusPixel(r.height())};
}
