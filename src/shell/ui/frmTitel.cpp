/*
 * Shows crop, plot and analysis date of the current calculation, found by the numbers held in
 * Ber(). The crop's name comes from cnKep(), plot and analysis from cnDaten(). The lookups stand
 * on their own, so a closed database or a failed query skips only the items that depend on it.
 */
#include "shell/ui/frmTitel.h"

#include <QLabel>
#include <QSqlQuery>
#include <QVariant>

#include "calc/Berechnungszustand.h"
#include "data/Datenbank.h"
#include "data/Kalender.h"
#include "layout/ui/Klartext.h"
#include "shell/ui/Bilder.h"
#include "shell/ui/Gestalten.h"

QString KulturgruppenBild(int gruppierungNr) {
  // Groups 1001 to 1006 have a picture of their own, so 1004 gives "Gr1004". An empty database
  // value arrives as 0 and gets "Gr1001".
  if (gruppierungNr < 1001 || gruppierungNr >= 1007) return QStringLiteral("Gr1001");
  return QStringLiteral("Gr%1").arg(gruppierungNr);
}

frmTitel::frmTitel(QWidget* parent) : QWidget(parent) {
  for (int i = 1; i <= 3; ++i) {
    imgTitel[i] = new QLabel(this);
    imgTitel[i]->setObjectName(QStringLiteral("imgTitel%1").arg(i));
    imgTitel[i]->setScaledContents(true);
    lblTitel[i] = NurText(new QLabel(this));  // names of the crop and the plot
    lblTitel[i]->setObjectName(QStringLiteral("lblTitel%1").arg(i));
    lblTitel[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
}

void frmTitel::Form_Load() {
  FormulareGestalten(objectName());
  EintraegeFuellen();
}

void frmTitel::bildSetzen(int i, const QString& schluessel) {
  bild_[i] = schluessel;
  imgTitel[i]->setPixmap(imlTitelBild(schluessel, 64));
}

void frmTitel::EintraegeFuellen() {
  const auto& b = Ber();
  QString kultur;
  // A number with neither prefix leaves kultur empty, and the crop lookup is skipped. Every "ID"
  // number is looked up under the one fixed entry.
  if (b.strKulturNr.startsWith("Ku")) kultur = b.strKulturNr;
  else if (b.strKulturNr.startsWith("ID")) kultur = QStringLiteral("Ku1089");  // saved plans
  if (!kultur.isEmpty() && cnKep().isOpen()) {
    QSqlQuery q(cnKep());
    q.prepare("SELECT Bezeichnung, GruppierungNr FROM KulturID WHERE KulturNr = ?");
    q.addBindValue(kultur);
    if (q.exec() && q.next()) {
      lblTitel[1]->setText(q.value(0).toString());
      bildSetzen(1, KulturgruppenBild(q.value(1).toInt()));
    }
  }
  if (cnDaten().isOpen()) {
    QSqlQuery q(cnDaten());
    q.prepare("SELECT Bezeichnung FROM FlaechenID WHERE FlaechenNr = ?");
    q.addBindValue(b.strFlaechenNr);
    if (q.exec() && q.next()) {
      lblTitel[2]->setText(q.value(0).toString());
      bildSetzen(2, "Flaeche");
    }
    QSqlQuery a(cnDaten());
    a.prepare("SELECT Datum FROM AnalysenID WHERE AnalysenNr = ?");
    a.addBindValue(b.strAnalysenNr);
    if (a.exec() && a.next()) {
      const QVariant wert = a.value(0);
      // Ten characters are the length of an ISO date, so a time behind it is cut off. Other
      // notations go to DatumLesen, and text that it cannot read either is shown as stored.
      QDate datum = QDate::fromString(wert.toString().left(10), Qt::ISODate);
      if (!datum.isValid()) datum = DatumLesen(wert.toString());
      lblTitel[3]->setText(QStringLiteral("vom: ") +
                           (datum.isValid() ? DatumText(datum) : wert.toString()));
      bildSetzen(3, "Datum");
    }
  }
}
