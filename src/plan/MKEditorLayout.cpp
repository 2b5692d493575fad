/*
 * Derives the page's rectangles from one another in a single pass, so the order of assignments
 * matters: the page height H sets the name row, that row sets the tree, and the tree sets the top
 * and height of the field. The month labels and grid lines divide the field's outer size, while
 * the bar height comes from the finished feld.
 */
#include "plan/MKEditorLayout.h"

#include <algorithm>

MKEditorLayout MKEditorSeiteBerechnen(const MKEditorLayoutEingabe& e) {
  MKEditorLayout a;
  const double T = e.menueHoehe;
  a.seite = {0, 1.5 * T, e.seitenBreite, std::max(0.0, e.seitenHoehe - T - 1.5 * e.statusHoehe)};
  const double H = a.seite.height;

  a.lblName = {0.1 * e.w1, H / 20, 1.25 * e.w1, H / 10};
  a.cmdLoeschen = {a.lblName.left + a.lblName.width, a.lblName.top, 0.25 * a.lblName.width,
                   a.lblName.height};
  // With H = 6000 the tree starts at 300 + 600 = 900 and is 5000 high, so it ends at 5900.
  a.trvKulturen = {a.lblName.left, H / 20 + a.lblName.height,
                   a.lblName.width + a.cmdLoeschen.width, 5 * H / 6};
  a.pcbFeld = {e.l3 - 0.25 * e.w3, a.trvKulturen.top, 4 * e.w1, a.trvKulturen.height};
  const double WF = a.pcbFeld.width, HF = a.pcbFeld.height;
  a.feld = {WF, HF, std::max(0.0, WF - 2 * e.feldRand), std::max(0.0, HF - 2 * e.feldRand)};

  for (int i = 0; i < 12; ++i)
    a.lblMonat[i] = {a.pcbFeld.left + i * WF / 12, a.lblName.top, WF / 12, a.lblName.height / 2};
  for (int i = 0; i < 24; ++i)
    a.lblTeil[i] = {a.pcbFeld.left + i * WF / 24, a.lblName.top + a.lblName.height / 2, WF / 24,
                    a.lblName.height / 2};
  // 23 lines separate 24 half months; they start from 0 inside the field, whereas the labels above
  // add pcbFeld.left.
  for (int i = 0; i < 23; ++i) {
    const double x = (i + 1) * WF / 24;
    a.linRasterVertikal[i] = {x, 0, x, HF};
  }
  for (int i = 0; i < 3; ++i) {
    const double y = (i + 1) * HF / 4;
    a.linRastQuer[i] = {0, y, WF, y};
  }

  // each row sets its height first: the buttons below read their own new height and width
  a.cmdAbbruch = {e.l7, 0.6 * H, 0.75 * e.w7, H / 6};
  a.cmdSpeichern.height = a.cmdAbbruch.height;
  // Neighbouring buttons keep a gap of a quarter of their height: with H = 6000 this one spans
  // 2350 to 3350 and cmdAbbruch starts at 3600.
  a.cmdSpeichern = {a.cmdAbbruch.left, a.cmdAbbruch.top - 1.25 * a.cmdSpeichern.height,
                    a.cmdAbbruch.width, a.cmdSpeichern.height};
  a.cmdBack = {a.cmdAbbruch.left, a.cmdAbbruch.top + 1.25 * a.cmdAbbruch.height,
               a.cmdAbbruch.width / 2, a.cmdAbbruch.height};
  a.cmdNext.width = a.cmdBack.width;
  a.cmdNext = {a.cmdBack.left + a.cmdNext.width, a.cmdBack.top, a.cmdNext.width, a.cmdBack.height};

  a.balkenHoehe = BalkenHoehe(a.feld);
  return a;
}
