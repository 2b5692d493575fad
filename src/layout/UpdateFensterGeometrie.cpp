#include "layout/UpdateFensterGeometrie.h"

#include <QList>
#include <algorithm>

namespace {
// As designed: the window 4395 wide, the clip centred at the top, the text two clip heights
// below it and as wide as the clip, the OK button 50 under the text, its right edge flush
// with the text's, and the window two button heights lower.
constexpr double kBreite = 4395;
constexpr double kAncOben = 120, kAncBreite = 3855, kAncHoehe = 615;
constexpr double kRand = (kBreite - kAncBreite) / 2;
constexpr double kLblOben = kAncOben + 2 * kAncHoehe;
constexpr double kOKBreite = 735, kOKHoehe = 495, kOKAbstand = 50;
// everything of the height but the text
constexpr double kOhneText = kLblOben + kOKAbstand + 2 * kOKHoehe;

UpdateFensterLage lage(double breite, double lblHoehe, bool rollen) {
  UpdateFensterLage l;
  l.breite = breite;
  l.anc = {(breite - kAncBreite) / 2, kAncOben, kAncBreite, kAncHoehe};
  l.lbl = {kRand, kLblOben, breite - 2 * kRand, lblHoehe};
  l.ok = {l.lbl.left + l.lbl.width - kOKBreite, kLblOben + lblHoehe + kOKAbstand, kOKBreite, kOKHoehe};
  l.hoehe = l.ok.top + 2 * kOKHoehe;
  l.rollen = rollen;
  return l;
}
}  // namespace

UpdateFensterLage UpdateFensterBerechnen(const std::function<double(double)>& textHoehe,
                                         double raumBreite, double raumHoehe) {
  const double hoechstBreite = std::max(kBreite, raumBreite);
  const double hoechstText = std::max(kAncHoehe, raumHoehe - kOhneText);
  // The designed width first, then wider in steps of a quarter: a window as narrow as
  // designed but as tall as the screen is hard to read, so a text that needs more than half
  // the room's height tries a wider window before it takes the full height.
  QList<double> breiten;
  for (double b = kBreite; b < hoechstBreite; b += kBreite / 4) breiten << b;
  breiten << hoechstBreite;
  for (const double grenze : {std::max(kAncHoehe, hoechstText / 2), hoechstText}) {
    for (const double b : breiten) {
      const double h = textHoehe(b - 2 * kRand);
      if (h <= grenze) return lage(b, std::max(kAncHoehe, h), false);
    }
  }
  return lage(hoechstBreite, hoechstText, true);
}
