#include "data/Schluessel.h"

#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>

#include "platform/Uhr.h"

QString ZeilenIdErzeugen() {
  static QSet<QString> vergeben;
  const QString zeit = Jetzt().toString("ddMMyyyyHHmmss");
  for (;;) {
    const QString id =
        zeit + QString("%1").arg(QRandomGenerator::global()->bounded(10000), 4, 10, QChar('0'));
    if (!vergeben.contains(id)) {
      vergeben.insert(id);
      return id;
    }
  }
}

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
                            const QString& praefix) {
  // table and field are identifiers from the code, the prefix is bound
  QSqlQuery q(db);
  q.prepare(QString("SELECT %1 FROM %2 WHERE substr(%1, 1, length(?)) = ?").arg(feld, tabelle));
  q.addBindValue(praefix);
  q.addBindValue(praefix);
  if (!q.exec()) return QString();
  QStringList schluessel;
  while (q.next()) schluessel << q.value(0).toString();
  return NaechsterSchluessel(schluessel, praefix);
}
