// Screen geometry of the layout in twips, and the one place where twips become pixels.
#pragma once
#include <QRect>

// The layouts assume the usual screen setting of 15 twips per pixel.
inline constexpr double kTwipsProPixel = 15.0;

struct TwipsRechteck {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  bool operator==(const TwipsRechteck&) const = default;
};

int PixelAusTwips(double twips);
double TwipsAusPixel(int pixel);
// Edges are rounded, not sizes, so that strips laid out edge to edge stay gap-free.
QRect PixelRechteck(const TwipsRechteck& t);
TwipsRechteck TwipsAusPixelRechteck(const QRect& r);
