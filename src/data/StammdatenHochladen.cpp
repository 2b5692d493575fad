#include "data/StammdatenHochladen.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/ServerZugang.h"
#include "data/Transaktion.h"
#include "platform/Dialoge.h"
#include "platform/Eingabesperre.h"

namespace {
// Local field i into remote field i; the remote table is emptied first, all in one
// transaction, so a failure leaves the server's catalogue as it was. A remote table whose
// fields are not the local ones in the same order is refused (`grund` says which field):
// the town would land in another column.
bool tabelleHochladen(const QString& lokal, const QString& entfernt, QString& fehler, QString& grund) {
  QList<QList<QVariant>> zeilen;
  QSqlRecord lokalerKopf;
  int n = 0;
  {
    QSqlQuery l(cnKep());
    l.setForwardOnly(true);
    if (!l.exec("SELECT * FROM " + lokal)) {
      fehler = l.lastError().text();
      return false;
    }
    lokalerKopf = l.record();
    n = lokalerKopf.count();
    while (l.next()) {
      QList<QVariant> z;
      for (int i = 0; i < n; ++i) z << l.value(i);
      zeilen << z;
    }
  }
  QSqlDatabase db = cnServer(kDBUpdate);
  const QSqlRecord ziel = db.record(entfernt);
  if (ziel.count() < n) {
    grund = QString("%1 Felder auf dem Server, %2 hier").arg(ziel.count()).arg(n);
    fehler = grund;
    return false;
  }
  QStringList namen, platz;
  for (int i = 0; i < n; ++i) {
    if (ziel.fieldName(i).compare(lokalerKopf.fieldName(i), Qt::CaseInsensitive) != 0) {
      grund = QString("Feld %1 heißt auf dem Server %2 statt %3")
                  .arg(i + 1).arg(ziel.fieldName(i), lokalerKopf.fieldName(i));
      fehler = grund;
      return false;
    }
    namen << ziel.fieldName(i);
    platz << "?";
  }
  Transaktion tr(db);
  if (!tr.gestartet()) {
    fehler = tr.fehler();
    return false;
  }
  QSqlQuery q(db);
  if (!q.exec("DELETE FROM " + entfernt)) {
    fehler = q.lastError().text();
    return false;
  }
  q.prepare(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(entfernt, namen.join(", "), platz.join(", ")));
  for (const auto& z : zeilen) {
    for (int i = 0; i < n; ++i) q.bindValue(i, z.at(i));
    if (!q.exec()) {
      fehler = q.lastError().text();
      return false;
    }
  }
  if (!tr.festschreiben()) {
    fehler = tr.fehler();
    return false;
  }
  return true;
}
}  // namespace

UploadErgebnis StammdatenHochladen() {
  const Eingabesperre sperre;
  switch (ServerVorbereiten(kDBUpdate)) {
    case ServerBereitschaft::NichtErreichbar:
      MeldungZeigen("Um die Daten zu aktualisieren, benötigen Sie eine aktive Internetverbindung",
                    "Beetrat - Daten aktualisieren");
      return UploadErgebnis::NichtErreichbar;
    case ServerBereitschaft::KeineVerbindung:
      FehlerMelden("SQL-DB");
      return UploadErgebnis::KeineVerbindung;
    case ServerBereitschaft::Bereit:
      break;
  }
  QStringList fehlgeschlagen;
  const QList<QPair<QString, QString>> tabellen{
      {"duengerid", "korlamduengerid"}, {"kalkid", "korlamkalkid"}, {"maerkte", "maerkte"}};
  for (const auto& [lokal, entfernt] : tabellen) {
    QString fehler, grund;
    if (!tabelleHochladen(lokal, entfernt, fehler, grund)) {
      qWarning("Stammdaten %s: %s", qPrintable(entfernt), qPrintable(fehler));
      fehlgeschlagen << (grund.isEmpty() ? entfernt : entfernt + " (" + grund + ")");
    }
  }
  if (!fehlgeschlagen.isEmpty()) {
    MeldungZeigen("Nicht übertragen werden konnten: " + fehlgeschlagen.join(", ") + ".",
                  "Beetrat - Daten aktualisieren", MeldungSymbol::Warnung);
    return UploadErgebnis::Fehlgeschlagen;
  }
  MeldungZeigen("!");
  return UploadErgebnis::Gesendet;
}
