#include "calc/GruenduengungLayout.h"

namespace {
// Lengths are Single values on the forms.
double sng(double x) { return static_cast<float>(x); }
}  // namespace

GruenduengungLayout GruenduengungSeiteBerechnen(const GruenduengungLayoutEingabe& e) {
  const Seitenrahmen& r = e.rahmen;
  GruenduengungLayout g;
  g.seite = AssistentSeitenRechteck(r);
  const double H = g.seite.height, SW = g.seite.width;

  g.lblFrageGD = {sng(SW / 12), sng(H / 40), sng(5 * r.w1), sng(H / 9)};
  const TwipsRechteck& f = g.lblFrageGD;
  for (int i = 0; i < 6; ++i) {
    TwipsRechteck& bild = g.imbGruenduengung[i];
    bild = {f.left, sng(f.top + 1.5 * f.height + i * f.height), e.bildBreite, e.bildHoehe};
    g.lblGruenduengung[i] = {sng(bild.left + bild.width + 25), sng(bild.top + 0.075 * bild.height),
                             e.textBreite[i], e.textHoehe[i]};
  }

  const AssistentKnoepfe k = AssistentKnoepfeBerechnen(r, g.seite.top, (H + r.Tt - 10) / 6);
  g.cmbAbbruch = k.cmbAbbruch;
  g.cmbBack = k.cmbBack;
  g.cmbNext = k.cmbNext;
  return g;
}
