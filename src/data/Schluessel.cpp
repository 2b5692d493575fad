#include "data/Schluessel.h"

#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include "platform/Uhr.h"

namespace {
// Four random digits give 10,000 ids a second; a bulk writer that needs more moves on to
// the next second instead of looping, so ids stay unique and never go back in time.
QDateTime basis;
QSet<int> vergeben;
}  // namespace

void ZeilenIdGedaechtnisLoeschen() {
  basis = QDateTime();
  vergeben.clear();
}

QString ZeilenIdErzeugen(const QDateTime& zeit) {
  // The seconds are counted on the wall-clock fields as they stand, so no time zone is
  // consulted.
  const QTime t = zeit.time();
  const QDateTime jetzt(zeit.date(), QTime(t.hour(), t.minute(), t.second()), Qt::UTC);
  if (!basis.isValid() || jetzt > basis) {
    basis = jetzt;
    vergeben.clear();
  }
  if (vergeben.size() >= 9000) {
    basis = basis.addSecs(1);
    vergeben.clear();
  }
  int zufall;
  do {
    zufall = QRandomGenerator::global()->bounded(10000);
  } while (vergeben.contains(zufall));
  vergeben.insert(zufall);
  return basis.toString("ddMMyyyyHHmmss") + QString("%1").arg(zufall, 4, 10, QChar('0'));
}

QString ZeilenIdErzeugen() { return ZeilenIdErzeugen(Jetzt()); }

QString PlanIdErzeugen() { return "ID" + ZeilenIdErzeugen(); }

QString NaechsterSchluessel(const QStringList& schluessel, const QString& praefix) {
  qint64 hoechste = 999;
  for (const QString& s : schluessel) {
    if (!s.startsWith(praefix, Qt::CaseInsensitive)) continue;
    bool ok = false;
    const qint64 n = s.mid(praefix.size()).trimmed().toLongLong(&ok);
    if (ok && n > hoechste) hoechste = n;
  }
  return praefix + QString::number(hoechste + 1);
}

QString NaechsterSchluessel(QSqlDatabase db, const QString& tabelle, const QString& feld,
                            const QString& praefix, QSqlError* fehler) {
  // table and field are identifiers from the code, the prefix is bound
  QSqlQuery q(db);
  const bool vorbereitet =
      q.prepare(QString("SELECT %1 FROM %2 WHERE substr(%1, 1, length(?)) = ?").arg(feld, tabelle));
  q.addBindValue(praefix);
  q.addBindValue(praefix);
  // a failed prepare leaves exec without the reason
  if (!vorbereitet || !q.exec()) {
    if (fehler) *fehler = q.lastError();
    return QString();
  }
  QStringList schluessel;
  while (q.next()) schluessel << q.value(0).toString();
  return NaechsterSchluessel(schluessel, praefix);
}
