/*
 * Plain arithmetic that turns the measurements handed in into the rectangles of the page. The
 * values build on one another, so their order matters: the page rectangle gives the inner size,
 * the first label gives the row height HD, and the second tree gives the left edge and the width
 * that the amount, the separator and the status lines take over. The wizard buttons take their
 * left edge and width from menu button 7 instead.
 */
#include "calc/DuengerSeiteLayout.h"

#include "data/Zahlen.h"

DuengerLayout DuengerSeiteBerechnen(const DuengerLayoutEingabe& e) {
  DuengerLayout a;
  const int F = e.schrift;
  a.schrift = F;
  // under the main menu and the title strip
  a.seite.top = e.toolbarHoehe * 1.5 + e.titelHoehe - 10;
  a.seite.left = 0;
  a.seite.width = e.seitenBreite;
  a.seite.height = e.seitenHoehe - a.seite.top;
  const double H = a.seite.height;
  const double SW = a.seite.width - e.rahmenBreite, SH = a.seite.height - e.rahmenHoehe;

  a.lblDuenger = {SW / 15, H / 50, e.w1 * 5, H / 15};
  const double HD = a.lblDuenger.height;
  // The gap between the trees equals the left margin. The height falls with the square of i: about
  // 0.86 of SH for the catalogue, a quarter of that for the chosen products.
  for (int i = 1; i <= 2; ++i) {
    const double breite = a.lblDuenger.width / 2.25;
    a.trvDuenger[i] = {a.lblDuenger.left + (i - 1) * (a.lblDuenger.left + breite), H / 30 + HD,
                       breite, (5.15 / i) * SH / (6.0 * i)};
  }
  const TwipsRechteck& t2 = a.trvDuenger[2];
  const double L2 = t2.left, T2 = t2.top, W2 = t2.width, H2 = t2.height;
  const double sechstel = 1.0 / 6 + 1;  // tree and button together

  a.cmbReset = {W2 + L2, T2, W2 / 6, H2};
  a.lblMenge = {L2, H2 * 1.1 + T2, W2 + a.cmbReset.width, HD * 3 / 5};
  // the amount box lies on the sentence: its right edge on the button's
  a.txtMenge.top = a.lblMenge.top;
  a.txtMenge.width = a.lblMenge.width;
  // The width is already W2 plus a sixth, so this comes out at L2 and the box covers the sentence
  // exactly.
  a.txtMenge.left = W2 * sechstel + L2 - a.txtMenge.width;
  a.txtMenge.height = a.lblMenge.height;

  a.linY1 = a.txtMenge.top + a.txtMenge.height * 1.3 + a.txtMenge.height * 1.2;
  a.linY2 = a.linY1;
  a.linX1 = L2;
  a.linX2 = W2 * sechstel + a.linX1;
  a.linBreite = static_cast<int>(GanzzahlGerade(F / 4.0));

  a.lblBedarf = {L2, a.linY1 + HD * 0.8, W2 * sechstel, HD * 3 / 5};
  for (int i = 1; i <= 4; ++i)
    a.lblVersorgung[i] = {L2, a.lblBedarf.top + HD * 0.6 + (i - 1) * HD * 1.6, W2 * sechstel,
                          HD * 1.6};

  a.cmbAbbruch.height = (SH + e.titelHoehe) / 6;
  a.cmbAbbruch.width = e.w7 * 3 / 4;
  // The 0.6 is taken of the whole page room; subtracting the page's top turns it into a position
  // inside the page.
  a.cmbAbbruch.top = e.seitenHoehe * 0.6 - a.seite.top + e.brotkrumeHoehe + 10;
  a.cmbAbbruch.left = e.l7;
  a.cmbZurueck = {a.cmbAbbruch.left, a.cmbAbbruch.top + a.cmbAbbruch.height * 1.25,
                  a.cmbAbbruch.width / 2, a.cmbAbbruch.height};
  a.cmbWeiter = {a.cmbAbbruch.width / 2 + a.cmbAbbruch.left, a.cmbZurueck.top,
                 a.cmbAbbruch.width / 2, a.cmbAbbruch.height};
  return a;
}
