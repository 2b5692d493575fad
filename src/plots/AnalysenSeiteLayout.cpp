#include "plots/AnalysenSeiteLayout.h"

#include <algorithm>

AnalysenLayout AnalysenSeiteBerechnen(const AnalysenLayoutEingabe& e) {
  AnalysenLayout a;
  const double T = e.menueHoehe;
  a.seite = {0, 1.5 * T, e.seitenBreite, std::max(0.0, e.seitenHoehe - T - 1.5 * e.statusHoehe)};
  const double H = a.seite.height, SW = a.seite.width, SH = a.seite.height;
  const double spalte = e.l4 - SW / 50;

  a.lblFlaeche = {SW / 20, SH / 30, 2.25 * e.w1, H / 10};
  for (int i = 0; i <= 1; ++i)
    a.lblWert[i] = {spalte, a.lblFlaeche.top + i * SH / 14, e.lblWert1Breite, H / 25};
  const TwipsRechteck& w1 = a.lblWert[1];
  for (int i = 0; i <= 2; ++i) {
    a.imgBodenart[i] = {w1.left + 2.5 * w1.width + i * (1.3 * e.bildBreite + e.lblBodenartBreite[1]),
                        w1.top, e.bildBreite, e.bildHoehe};
    a.lblBodenart[i] = {a.imgBodenart[i].left + e.bildBreite, w1.top, e.lblBodenartBreite[i],
                        e.bildHoehe};
  }
  a.cobBodenart = {a.imgBodenart[0].left, a.imgBodenart[2].top + e.bildHoehe + 0.75 * e.comboHoehe,
                   a.lblBodenart[2].left + a.lblBodenart[2].width - a.imgBodenart[0].left,
                   e.comboHoehe};
  a.cobHumus = {a.imgBodenart[0].left, a.cobBodenart.top + 2 * e.comboHoehe, SW / 10, e.comboHoehe};
  for (int i = 2; i <= 6; ++i)
    a.lblWert[i] = {spalte, a.cobBodenart.top + 2 * e.comboHoehe + 2 * (i - 2) * SH / 14,
                    e.lblWert1Breite, H / 25};
  a.lblWert[5].height = 2 * H / 25;
  // the interpretation runs up to the button column
  const double knopfLinks = e.l7 - 0.2 * e.w7;
  for (int i = 0; i <= 4; ++i)
    a.lblEinstufung[i] = {spalte, a.lblWert[i + 2].top + SH / 14,
                          std::max(0.0, knopfLinks - spalte - SW / 50), e.einstufungHoehe};
  for (int i = 3; i <= 6; ++i)
    a.txtWert[i] = {a.cobBodenart.left, a.lblWert[i].top, SW / 10, H / 25};
  for (int i = 0; i <= 3; ++i)
    a.lblEinheit[i] = {a.txtWert[3].left + a.txtWert[3].width + SW / 100, a.lblWert[i + 2].top,
                       SW / 8, a.lblWert[1].height};
  a.dtpProbenahme = {a.txtWert[3].left, a.lblWert[0].top, a.cobBodenart.width, a.txtWert[3].height};
  a.trvFlaechen = {SW / 20, w1.top, 2.25 * e.w1, 5 * SH / 6};

  const double kb = 0.9 * e.w7, kh = 1.75 * e.h1;
  a.cmbWeiter = {knopfLinks, a.trvFlaechen.top + a.trvFlaechen.height - kh, kb, kh};
  a.cmbSpeichern = {knopfLinks, a.cmbWeiter.top - 1.15 * kh, kb, kh};
  a.cmbSenden = {knopfLinks, a.cmbWeiter.top - (e.datenAufServer ? 1.15 : 2.3) * kh, kb, kh};
  a.cmbSpeichernVerbergen = e.datenAufServer;
  return a;
}
