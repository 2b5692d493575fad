/*
 * Computes the places and sizes for the glossary page, the full-size picture window and the
 * licence window, plus the choice of entries in the term list. All of it is plain arithmetic on
 * the arguments, with no window or stored state involved. On the glossary page each rectangle
 * builds on earlier ones, from the window through heading, term field and text to the picture
 * strip, so the order of the steps matters.
 */
#include "shell/lexikon/LexikonGeometrie.h"

#include <algorithm>

#include <Qt>

// Picks the first count k for which the frame is lower than k pictures plus k + 1 gaps of 1/k
// picture height. The limits are 3, 3.5 and 4.33 picture heights for k = 1, 2 and 3, so a frame of
// 4 heights holds 3. If no k up to plaetze qualifies, the result is 10, which the caller caps.
int BilderAnzahlBerechnen(double rahmenHoehe, double bildHoehe, int plaetze) {
  for (int k = 1; k <= plaetze; ++k)
    if (rahmenHoehe < bildHoehe * (k + double(k + 1) / k)) return k;
  return 10;
}

LexikonLayout LexikonLayoutBerechnen(const LexikonLayoutEingabe& e) {
  LexikonLayout l;
  const double F = e.schriftGroesse;
  l.fenster = QRectF(0, e.menueHoehe, e.seitenBreite, e.seitenHoehe - e.menueHoehe);
  const double W = l.fenster.width();
  const double H = l.fenster.height();

  l.ueberschrift = QRectF(W / 20, H / 80, W * 8 / 10, (F + 6) * 25);
  l.ueberschriftSchrift = int(F) + 6;
  // The body starts one and a half heading heights below the heading's top: with H = 8000 and F =
  // 10 the heading is at 100 and 400 high, so this is 700.
  const double oben = l.ueberschrift.top() + l.ueberschrift.height() * 1.5;

  l.begriff = QRectF(W / 40, oben, e.knopf2Breite * 1.5, F * 40);
  // Term field and list together take 9/10 of the height; the text gets the same sum, so both
  // columns end level.
  const double listeHoehe = H * 9 / 10 - l.begriff.height();
  l.liste = QRectF(l.begriff.left(), l.begriff.top() + l.begriff.height(), l.begriff.width(),
                   listeHoehe);
  l.text = QRectF(W / 20 + e.knopf2Left * 1.5, oben, W * 0.58, listeHoehe + l.begriff.height());
  l.rahmen = QRectF(l.text.left() + l.text.width(), oben, W / 10, l.text.height());
  l.zurueck = QRectF(l.text.left() + l.text.width(),
                     l.ueberschrift.top() - l.ueberschrift.height() * 0.25,
                     e.scrollBreite + W / 10, l.ueberschrift.height() * 1.5);
  l.scroll = QRectF(l.rahmen.left() + l.rahmen.width(), l.rahmen.top(), e.scrollBreite,
                    l.rahmen.height());

  // Five sixths of the frame's width leaves a twelfth free on either side.
  const double bildBreite = l.rahmen.width() * 5 / 6;
  const double bildLeft = l.rahmen.left() + l.rahmen.width() / 12;
  // Every slot gets a square at the top of the frame; only the first l.anzahl are moved down
  // below, so the rest must not be shown at this position.
  for (int i = 0; i < e.plaetze; ++i)
    l.bilder.append(QRectF(bildLeft, l.rahmen.top(), bildBreite, bildBreite));

  const double hF = l.rahmen.height();
  const double hP = bildBreite;
  l.anzahl = BilderAnzahlBerechnen(hF, hP, e.plaetze);
  if (l.anzahl > e.plaetze) l.anzahl = e.plaetze;
  // Spreads the leftover height evenly above, between and below the pictures. A frame of 1000 with
  // 3 pictures of 250 gives gaps of 62.5 and tops at 62.5, 375 and 687.5.
  l.abstand = (hF - l.anzahl * hP) / (l.anzahl + 1);
  for (int k = 1; k <= l.anzahl; ++k)
    l.bilder[k - 1].moveTop(l.rahmen.top() + (k - 1) * hP + k * l.abstand);
  l.schrift = int(F);
  return l;
}

// Converts pixels to hundredths of a millimetre: 96 pixels at 3780 dots per metre give about 2540,
// one inch.
QSizeF BildEigeneGroesse(const QImage& bild) {
  // pictures without a resolution count as 96 dpi
  const double dpmX = bild.dotsPerMeterX() > 0 ? bild.dotsPerMeterX() : 3780.0;
  const double dpmY = bild.dotsPerMeterY() > 0 ? bild.dotsPerMeterY() : 3780.0;
  return QSizeF(bild.width() * 100000.0 / dpmX, bild.height() * 100000.0 / dpmY);
}

// Shrinks a picture to at most three quarters of the main window and never enlarges it. Using the
// smaller factor for both sides keeps the proportions: 4000 x 2000 in a window of 4000 x 4000
// becomes 3000 x 1500. The check for an empty picture avoids dividing by zero.
QSizeF VollbildGroesse(QSizeF bild, QSizeF hauptInnen) {
  if (bild.width() <= 0 || bild.height() <= 0) return QSizeF(0, 0);
  const double fH =
      0.75 * hauptInnen.height() >= bild.height() ? 1.0 : 0.75 * hauptInnen.height() / bild.height();
  const double fW =
      0.75 * hauptInnen.width() >= bild.width() ? 1.0 : 0.75 * hauptInnen.width() / bild.width();
  const double f = fH >= fW ? fW : fH;
  return QSizeF(bild.width() * f, bild.height() * f);
}

VollbildLayout VollbildAnordnen(const VollbildEingabe& e) {
  VollbildLayout l;
  const double W = e.bild.width();
  const double H = e.bild.height();
  // without a source line the window does not keep room for it
  const double quelleHoehe = e.quelleSichtbar ? e.quelleHoehe : 0;
  const double breite = W * 1.02;
  const double hoehe = quelleHoehe * 1.02 + H * 1.04;
  // Centred across, but with only a third of the spare height above: 9000 against a window of 6000
  // leaves 1000 above and 2000 below.
  l.fenster = QRectF(e.haupt.left() + (e.haupt.width() - breite) / 2,
                     e.haupt.top() + (e.haupt.height() - hoehe) / 3, breite, hoehe);
  l.bild = QRectF(W * 0.01, 50, W, H);
  l.quelle = QRectF(breite * 0.01, hoehe - quelleHoehe - H * 0.01, W, quelleHoehe);
  l.ende = QRectF(breite - H * 0.02 - e.endeBreite, 75, e.endeBreite, e.endeBreite);
  return l;
}

LizenzLayout LizenzFensterAnordnen(const QRectF& haupt, double breite, double textTop,
                                   const QRectF& arbeit, const QMarginsF& rahmen) {
  LizenzLayout l;
  const double aussenBreite = breite + rahmen.left() + rahmen.right();
  double hoehe = haupt.height();
  double top = haupt.top() + 500;
  double links = haupt.left() + (haupt.width() - aussenBreite) / 2;
  // Without a valid work area the place is left unclamped. The height is cut first, because
  // std::clamp needs a lower bound no greater than the upper one; the max() does the same for a
  // window wider than the work area.
  if (arbeit.isValid()) {
    hoehe = std::min(hoehe, arbeit.height());
    top = std::clamp(top, arbeit.top(), arbeit.bottom() - hoehe);
    links =
        std::clamp(links, arbeit.left(), std::max(arbeit.left(), arbeit.right() - aussenBreite));
  }
  l.fenster = QRectF(links, top, aussenBreite, hoehe);
  l.innen = l.fenster.marginsRemoved(rahmen);
  // the text keeps its margin at the bottom also where the frame is thick
  l.textHoehe = std::min(hoehe - 6 * textTop, l.innen.height() - 2 * textTop);
  return l;
}

int ErsterPassenderEintrag(const QStringList& eintraege, const QString& getippt) {
  // Every entry starts with an empty text, so without this check clearing the field would select
  // the first entry.
  if (getippt.isEmpty()) return -1;
  for (int i = 0; i < eintraege.size(); ++i)
    if (eintraege.at(i).startsWith(getippt, Qt::CaseInsensitive)) return i;
  return -1;
}

// Gives the new index for a key, or -1 when the key does not move the selection or the list is
// empty. Movement wraps at both ends: in a list of 5, Down on 4 goes to 0 and Up on 0 goes to 4.
// With nothing selected (-1), Down gives the first entry and Up the last.
int ListenTaste(int taste, int aktuell, int anzahl) {
  if (anzahl <= 0) return -1;
  switch (taste) {
    case Qt::Key_End:
      return anzahl - 1;
    case Qt::Key_Home:
      return 0;
    case Qt::Key_Left:
    case Qt::Key_Up:
      return aktuell <= 0 ? anzahl - 1 : aktuell - 1;
    case Qt::Key_Right:
    case Qt::Key_Down:
      return aktuell >= anzahl - 1 ? 0 : aktuell + 1;
    default:
      return -1;
  }
}
