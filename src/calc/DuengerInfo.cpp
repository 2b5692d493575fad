/*
 * Puts together the info box for one fertiliser: caption, picture name, title and explanatory
 * text. The class, the product type and the amounts already supplied form a text number, which
 * then selects the text from the table DuengerInfo. Without a matching row the title or the text
 * is simply not set.
 */
#include "calc/DuengerInfo.h"

#include <QSqlQuery>
#include <QVariant>

#include "data/Datenbank.h"
#include "data/Zahlen.h"

DuengerInfoInhalt DuengerInfoAnzeigen(const Berechnungszustand& z, const QString& klasse,
                                      const QString& duengerNr, QSqlDatabase kep) {
  DuengerInfoInhalt i;
  // Other classes keep the caption that DuengerInfoInhalt starts with.
  if (klasse == QLatin1String("Gelb")) i.Caption = QStringLiteral("Verwendbarer Dünger");
  else if (klasse == QLatin1String("Rot")) i.Caption = QStringLiteral("Ungeeigneter Dünger");
  i.Bild = klasse;

  QString a, b;
  QSqlQuery q(kep);
  q.prepare(QStringLiteral(
      "SELECT N, P2O5, K2O, DuengerNr, Typ, Bezeichnung FROM DuengerID WHERE DuengerNr = ?"));
  q.addBindValue(duengerNr);
  if (q.exec() && q.next()) {
    if (klasse == QLatin1String("Rot")) {
      const QString typ = q.value(4).toString();
      // For a red single-nutrient product the digit tells whether chosen fertilisers already
      // supply that nutrient. Type "P" with sngP2O5Duenger at 0 leads to "5-0", with 3 g/m² to
      // "1-0".
      if (typ == QLatin1String("N")) a = z.sngNDuenger <= 0 ? "4" : "1";
      else if (typ == QLatin1String("P")) a = z.sngP2O5Duenger <= 0 ? "5" : "1";
      else if (typ == QLatin1String("K")) a = z.sngK2ODuenger <= 0 ? "6" : "1";
      else a = "3";
    }
    b = QStringLiteral("0");
    i.lblTitel = q.value(5).toString() + QStringLiteral(" (") + ZahlTextDoppelt(q.value(0).toDouble()) +
                 "-" + ZahlTextDoppelt(q.value(1).toDouble()) + "-" +
                 ZahlTextDoppelt(q.value(2).toDouble()) + ")";
  }
  q.finish();
  // For classes other than red the first part is empty, giving "-0"; without a product row it is
  // just "-".
  i.TextNr = a + "-" + b;
  QSqlQuery t(kep);
  t.prepare(QStringLiteral("SELECT Text FROM DuengerInfo WHERE TextNr = ?"));
  t.addBindValue(i.TextNr);
  if (t.exec() && t.next()) i.lblText = t.value(0).toString();
  return i;
}

DuengerInfoInhalt DuengerInfoAnzeigen(const QString& klasse, const QString& duengerNr) {
  return DuengerInfoAnzeigen(Ber(), klasse, duengerNr, cnKep());
}
