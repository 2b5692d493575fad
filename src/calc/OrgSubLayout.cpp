/*
 * Computes the page from top to bottom, each rectangle taking its position from ones already
 * placed: heading, answers, line, instruction, substances, message. The order of the steps
 * therefore matters, and moving an upper element shifts those below it. The buttons are the
 * exception, as they hang on the page frame.
 */
#include "calc/OrgSubLayout.h"

namespace {
// Rounds to single precision and widens again, so stored coordinates carry float accuracy although
// the sums run in double.
double sng(double x) { return static_cast<float>(x); }
}  // namespace

OrgSubLayout OrgSubSeiteBerechnen(const OrgSubLayoutEingabe& e) {
  const Seitenrahmen& r = e.rahmen;
  OrgSubLayout g;
  g.seite = AssistentSeitenRechteck(r);
  const double SW = g.seite.width, SH = g.seite.height;

  g.lblUeberschrift = {sng(r.LT1), 50, sng(4 * SW / 5), sng(2 * r.HT1)};
  g.schriftUeberschrift = e.F + 1;
  g.ueberschrift = kOrgSubFrage;
  const TwipsRechteck& u = g.lblUeberschrift;

  for (int i = 0; i <= 1; ++i) {
    g.imgJaNein[i] = {sng(u.left + i * 2.5 * r.w1), sng(u.top + u.height * 1.1), e.bildBreite,
                      e.bildHoehe};
    const TwipsRechteck& b = g.imgJaNein[i];
    g.lblJaNein[i] = {sng(b.left + b.width), b.top, sng(2 * r.w1), e.textHoehe};
  }
  g.schriftText = e.F;
  const double h = g.imgJaNein[0].height;

  g.linTrennung.x1 = u.left;
  g.linTrennung.x2 = sng(g.linTrennung.x1 + u.width);
  g.linTrennung.y1 = sng(g.imgJaNein[0].top + 2 * h);
  g.linTrennung.y2 = g.linTrennung.y1;

  g.lblArtMenge = {u.left, sng(g.linTrennung.y1 + 50), u.width, sng(1.5 * r.HT1)};
  const TwipsRechteck& a = g.lblArtMenge;

  for (int i = 1; i <= 3; ++i) {
    // The row tops lie 0.5, 2.5 and 4.5 picture heights below the instruction, so the pitch is two
    // heights: with h = 200 the offsets are 100, 500 and 900.
    g.imgOS[i] = {u.left, sng(a.top + a.height + (i - 0.5) * h + (i - 1) * h), e.bildBreite,
                  e.bildHoehe};
    g.lblOS[i] = {sng(g.imgOS[i].left + g.imgOS[i].width), g.imgOS[i].top, g.lblJaNein[0].width,
                  e.textHoehe};
  }
  for (int i = 4; i <= 6; ++i) {
    // The right column starts under the second answer's picture and copies the tops of rows 1 to
    // 3, which must be set by then.
    g.imgOS[i] = {g.imgJaNein[1].left, g.imgOS[i - 3].top, e.bildBreite, e.bildHoehe};
    g.lblOS[i] = {sng(g.imgOS[i].left + g.imgOS[i].width), g.imgOS[i].top,
                  sng(3 * g.lblJaNein[0].width), e.textHoehe};
  }

  g.lblMeldung = {u.left, sng(g.imgOS[3].top + g.imgOS[3].height * 2.75), sng(3 * SW / 4),
                  u.height};
  g.schriftMeldung = e.F + 1;

  // Since SH is the room height less 1.5 * T + Tt - 10, the cancel button's height comes to a
  // sixth of the room below one and a half menu heights.
  const AssistentKnoepfe k = AssistentKnoepfeBerechnen(r, g.seite.top, (SH + r.Tt - 10) / 6);
  g.cmbAbbruch = k.cmbAbbruch;
  g.cmbBack = k.cmbBack;
  g.cmbNext = k.cmbNext;
  return g;
}
