/*
 * Prints a stored mixed-culture plan in two stages: MischkulturDruckLesen collects the plot name,
 * the planning time and the bars, and the drawing turns them into one page. Bed size, version,
 * print date and logo path are not read here, so the caller has to fill them in between. While
 * drawing, a running top edge y moves down the page, and the field takes the height left above the
 * bottom margin. Bar positions are fractions of that field, so they fit whatever size results.
 */
#include "plan/MischkulturDruck.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "data/Einstellungen.h"
#include "data/Kalender.h"
#include "data/Programmordner.h"
#include "data/Zahlen.h"
#include "pdf/Druckhilfen.h"
#include "pdf/Schriftbreite.h"
#include "pdf/clsPDF.h"
#include "plan/Dokument.h"
#include "plan/Druckbild.h"
#include "plan/MischkulturSpeicher.h"

const QString kMischkulturDruckKopf = QStringLiteral("Hochschule Weidenau");

namespace {
float mm(float wert) { return MillimeterInPunkte(wert); }

// The running top edge is a whole number of points, rounded each time it is set.
qint16 zeile(double y) { return static_cast<qint16>(GanzzahlGerade(y)); }

// Keeps the 19 characters of date and time to the second and drops fractions; a space between date
// and time becomes the "T" of the ISO form. Text that does not parse gives an invalid QDateTime.
QDateTime zeitLesen(const QVariant& v) {
  QString t = v.toString().left(19);
  t.replace(' ', 'T');
  return QDateTime::fromString(t, Qt::ISODate);
}
}  // namespace

std::optional<MischkulturDruckDaten> MischkulturDruckLesen(QSqlDatabase daten, QSqlDatabase kep,
                                                           const QString& mkid,
                                                           const QString& flaechenNr) {
  MischkulturDruckDaten d;
  {
    QSqlQuery q(daten);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT Bezeichnung FROM FlaechenID WHERE FlaechenNr = ?"));
    q.addBindValue(flaechenNr);
    // A plot that is not found leaves the name empty and the print goes on; the plan row below is
    // what decides whether there is anything to print.
    if (q.exec() && q.next()) d.flaeche = q.value(0).toString();
  }
  {
    QSqlQuery q(daten);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT DatumPlanung FROM MischkulturID WHERE MKID = ?"));
    q.addBindValue(mkid);
    // The empty key is tested first, so no query runs for a plan without one.
    if (mkid.isEmpty() || !q.exec() || !q.next()) return std::nullopt;
    d.datumPlanung = zeitLesen(q.value(0));
  }
  d.balken = MischkulturBalkenLesen(daten, kep, mkid, BalkenFolge::NachLinksUndOben);
  return d;
}

BalkenName BalkenNameSetzen(const QString& name, float wunschX, float X0, float laenge,
                            float groesse) {
  // a point of room at either end, so that the name does not touch the bar's edges
  const float rand = 1;
  BalkenName n{name, wunschX};
  const float platz = laenge - 2 * rand;
  if (TextBreite(name, groesse) > platz) {
    n.text = TextKuerzen(name, groesse, platz);
    n.X = X0 + rand;
    return n;
  }
  // Names too wide for the bar have returned above, since std::clamp needs a lower bound that does
  // not exceed the upper. For a bar from 100 to 150 and a name 20 wide the start may lie from 101
  // to 129: a wish of 95 becomes 101, one of 140 becomes 129.
  n.X = std::clamp(wunschX, X0 + rand, X0 + laenge - rand - TextBreite(name, groesse));
  return n;
}

QString MischkulturFlaechenZeile(const MischkulturDruckDaten& d) {
  const float flaeche = d.laenge * d.breite;
  return QStringLiteral("Fläche: ") + d.flaeche + QStringLiteral(" auf ") +
         ZahlText(RundenGerade(flaeche, 1)) + QStringLiteral(" m²   Planung am: ") +
         DatumText(d.datumPlanung.date());
}

void MischkulturSeiteZeichnen(clsPDF& pdf, const MischkulturDruckDaten& d) {
  // The page is turned before its width and height are read, because all positions below derive
  // from them.
  pdf.Orientation(1);
  const float breite = pdf.Width(), hoehe = pdf.Height();
  const float schritt = 18;

  pdf.DrawPicture(mm(15), mm(15), 40, 37, Druckbild(d.logoPfad, 40, 37));
  pdf.DrawText(mm(40), mm(20), kMischkulturDruckKopf);
  pdf.DrawText(mm(40), mm(20) + schritt, QStringLiteral("Kep - Beetrat"));
  pdf.DrawLine(mm(15), mm(15) + 45, breite - mm(15), mm(15) + 45);

  const float W = breite - mm(30);
  qint16 y = zeile(mm(15) + 45);
  pdf.DrawText(mm(15), y + schritt, MischkulturFlaechenZeile(d));
  y = zeile(y + 3 * schritt);

  for (int i = 0; i < 12; ++i)
    pdf.DrawText(mm(15) + i * W / 12, y, QStringLiteral("      ") + MonatKurzText(i + 1));
  y = zeile(y + 1.5 * schritt);

  const float unten = hoehe - mm(20);
  // One pass draws a whole month, its two marks and the line after each half. The last pass, i =
  // 22, puts its second line at 24/24, the right edge of the field.
  for (int i = 0; i <= 22; i += 2) {
    pdf.DrawText(mm(15) + i * W / 24, y, QStringLiteral("     I"));
    pdf.DrawLine(mm(15) + (i + 1) * W / 24, y + schritt, mm(15) + (i + 1) * W / 24, unten);
    pdf.DrawText(mm(15) + (i + 1) * W / 24, y, QStringLiteral("    II"));
    pdf.DrawLine(mm(15) + (i + 2) * W / 24, y + schritt, mm(15) + (i + 2) * W / 24, unten);
  }
  // H is taken before y moves down to the field's top, so schritt is subtracted here. With y = 200
  // and unten = 538, H is 320 and the box runs from 218 to 538; after the move, the 18 points
  // would be taken off twice.
  const float H = hoehe - mm(20) - y - schritt;
  y = zeile(y + schritt);

  pdf.DrawBox(mm(15), y, W, H);
  pdf.DrawColor(FarbWert(224, 224, 224));
  for (float f : {0.25f, 0.5f, 0.75f}) pdf.DrawLine(mm(15), y + f * H, breite - mm(15), y + f * H);
  pdf.DrawColor(0);

  for (const BalkenSatz& b : d.balken) {
    const float xb = mm(15) + b.Left * W, yb = y + b.Top * H;
    // The field's width stands for 365 days, so a crop of 73 days gets a bar a fifth as wide.
    const float wb = b.Dauer / 365.0f * W, hb = H / 30;
    pdf.FillColor(b.Farbe);
    pdf.DrawBox(xb, yb, wb, hb, -1);
    pdf.FillColor(BalkenSchriftfarbe(b.Farbe));
    // The wished start centres the name by an estimated width of breite / 131 per character;
    // BalkenNameSetzen then corrects it with the measured width at the current font size.
    const BalkenName name = BalkenNameSetzen(
        b.Kultur, xb + (wb - b.Kultur.size() * breite / 131) / 2, xb, wb, pdf.FontSize());
    if (!name.text.isEmpty()) pdf.DrawText(name.X, yb + H / 35, name.text);
  }

  // The last bar leaves its text colour set, so black is restored for the footer. The smaller font
  // also waits until here, because the bar names are measured and drawn at the size before it.
  pdf.FillColor(0);
  pdf.FontSize(8);
  pdf.DrawText(mm(15), hoehe - mm(10),
               QStringLiteral("Kep - Beetrat Version ") + d.version +
                   QStringLiteral("; Mischkultur gedruckt am") + DatumText(d.druckDatum));
  pdf.PrintLine(QString());
}

QString MischkulturDokumentPfad(const QDateTime& zeit) { return DokumentDateiName(zeit); }

// `fehler` may be null; it is written only when saving fails, so a text already in it survives a
// success.
bool MischkulturDokumentSchreiben(const MischkulturDruckDaten& d, const QString& pfad,
                                  QString* fehler) {
  clsPDF pdf;
  MischkulturSeiteZeichnen(pdf, d);
  if (pdf.SavePDF(pfad)) return true;
  if (fehler) *fehler = pdf.LetzterFehler();
  return false;
}
