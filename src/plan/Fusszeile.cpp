/*
 * Composes the two footer texts and draws them at the bottom of a page. The market line starts as
 * the presenting sentence and is replaced once a row is found in Maerkte, so an unreadable number,
 * a failed query and a missing row end in the same fallback. The drawing step takes finished texts
 * and reads no database.
 */
#include "plan/Fusszeile.h"

#include <QSqlQuery>
#include <QVariant>

#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "pdf/Druckhilfen.h"
#include "pdf/clsPDF.h"
#include "shell/Menuetexte.h"
#include "shell/Seitentabelle.h"

namespace {
const QString kFirma = QStringLiteral("Korlam Vorado-Vudozu");

QString OhneMarkt() {
  return kFirma + QStringLiteral(" präsentiert ") + kProduktTitel +
         QStringLiteral(". Mehr Informationen unter ") + kWebAdresse;
}
}  // namespace

FusszeilenTexte FusszeilenTexteErmitteln(const QString& strMarktID, QSqlDatabase kep) {
  FusszeilenTexte t;
  t.Zusammenarbeit = QStringLiteral(
      "In Zusammenarbeit mit der Gartenakademie Lindenhof und dem Landesverband für Obstbau, "
      "Garten und Landschaft");
  t.Markt = OhneMarkt();
  bool zahl = false;
  const int nr = strMarktID.trimmed().toInt(&zahl);
  // Text that is no whole number, an empty one included, stops here; "0012" passes and looks up
  // 12.
  if (!zahl || strMarktID == QLatin1String("0000")) return t;

  QSqlQuery q(kep);
  q.setForwardOnly(true);
  q.prepare(
      QStringLiteral("SELECT Ort, Zusatz, Strasse, PLZ, Telefon FROM Maerkte WHERE MarktNr = ?"));
  q.addBindValue(nr);
  if (!q.exec() || !q.next()) return t;
  const QString ort = q.value(0).toString(), zusatz = q.value(1).toString();
  QString zeile = kFirma + QLatin1Char(' ') + ort;
  // An "x" in Zusatz means no addition: the comma and the street then follow the town directly.
  if (zusatz != QLatin1String("x")) zeile += QStringLiteral(" - ") + zusatz;
  zeile += QStringLiteral(", ") + q.value(2).toString() + QLatin1Char(' ') + q.value(3).toString() +
           QLatin1Char(' ') + ort + QStringLiteral(" Tel.: ") + q.value(4).toString();
  t.Markt = zeile;
  return t;
}

FusszeilenTexte FusszeilenTexteErmitteln() {
  return FusszeilenTexteErmitteln(Einst().strMarktID, cnKep());
}

void FusszeileZeichnen(clsPDF& pdf, const FusszeilenTexte& texte) {
  pdf.FillColor(0);
  pdf.FontSize(10);
  const float x = MillimeterInPunkte(15);
  const float unten = pdf.Height() - MillimeterInPunkte(10);
  pdf.DrawText(x, unten - 18, texte.Markt);
  pdf.DrawText(x, unten, texte.Zusammenarbeit);
  pdf.PrintLine(QString());
}
