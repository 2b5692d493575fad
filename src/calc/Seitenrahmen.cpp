/*
 * Derives the measures of the shell's menu and title strip from the room size and places a wizard
 * page and its three buttons by them. SeitenrahmenBerechnen comes first, as the other two
 * functions take its result.
 */
#include "calc/Seitenrahmen.h"

#include "layout/Rahmengeometrie.h"

namespace {
double sng(double x) { return static_cast<float>(x); }
}  // namespace

Seitenrahmen SeitenrahmenBerechnen(double seitenHoehe, double seitenBreite) {
  Seitenrahmen r;
  r.seitenHoehe = seitenHoehe;
  r.seitenBreite = seitenBreite;
  // The menu rectangle comes first because the title, the breadcrumb and the menu buttons are all
  // computed from it.
  const TwipsRechteck menue = MenueRechteck(seitenHoehe, seitenBreite);
  const TwipsRechteck titel = TitelRechteck(menue, seitenBreite);
  r.T = menue.height;
  r.Tt = titel.height;
  r.Tb = BrotkrumeRechteck(menue).height;
  r.w1 = MenueKnopfRechteck(1, menue).width;
  const TwipsRechteck k7 = MenueKnopfRechteck(7, menue);
  r.l7 = k7.left;
  r.w7 = k7.width;
  const TwipsRechteck bild = TitelGeometrie(titel, titel.width)[0].bild;
  r.LT1 = bild.left;
  r.HT1 = bild.height;
  return r;
}

TwipsRechteck AssistentSeitenRechteck(const Seitenrahmen& r) {
  TwipsRechteck s;
  s.top = sng(r.T * 1.5 + r.Tt - 10);
  s.left = 0;
  s.width = sng(r.seitenBreite);
  s.height = sng(r.seitenHoehe - s.top);
  return s;
}

AssistentKnoepfe AssistentKnoepfeBerechnen(const Seitenrahmen& r, double seitenTop, double hoehe) {
  AssistentKnoepfe k;
  k.cmbAbbruch.height = sng(hoehe);
  k.cmbAbbruch.width = sng(3 * r.w7 / 4);
  // Subtracting the page's top turns a height in the room into one within the page: room 10000,
  // top 1500 and breadcrumb 300 give 6000 - 1500 + 300 + 10 = 4810.
  k.cmbAbbruch.top = sng(0.6 * r.seitenHoehe - seitenTop + r.Tb + 10);
  k.cmbAbbruch.left = sng(r.l7);
  const TwipsRechteck& a = k.cmbAbbruch;
  // Back and Next each take half the cancel button's width, so together they end flush with it.
  k.cmbBack = {a.left, sng(a.top + 1.25 * a.height), sng(a.width / 2), a.height};
  k.cmbNext = {sng(a.left + a.width / 2), k.cmbBack.top, sng(a.width / 2), k.cmbBack.height};
  return k;
}
