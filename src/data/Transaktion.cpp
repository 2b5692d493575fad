#include "data/Transaktion.h"

#include <QHash>
#include <QSqlQuery>

namespace {
// Open guards per connection: a second one must not begin a transaction (MySQL's START
// TRANSACTION would silently commit the first one).
QHash<QString, int>& tiefe() {
  static QHash<QString, int> t;
  return t;
}

bool ausfuehren(QSqlDatabase db, const QString& sql) { return QSqlQuery(db).exec(sql); }
}  // namespace

Transaktion::Transaktion(QSqlDatabase db) : db_(db) {
  if (!db_.isOpen()) return;
  if (tiefe().value(db_.connectionName()) == 0 && db_.transaction()) {
    offen_ = true;
  } else {
    // the caller holds a transaction (ours or one begun by hand)
    static quint64 zaehler = 0;
    const QString name = QStringLiteral("kep_sp%1").arg(++zaehler);
    if (ausfuehren(db_, "SAVEPOINT " + name)) {
      sicherungspunkt_ = name;
      offen_ = true;
    }
  }
  if (offen_) ++tiefe()[db_.connectionName()];
}

Transaktion::~Transaktion() {
  if (offen_) zuruecknehmen();
}

bool Transaktion::festschreiben() {
  if (!offen_) return false;
  const bool ok = sicherungspunkt_.isEmpty() ? db_.commit()
                                             : ausfuehren(db_, "RELEASE " + sicherungspunkt_);
  // a refused commit (busy, disk full) may leave the transaction open: end it here
  if (!ok) zuruecknehmen();
  else schliessen();
  return ok;
}

void Transaktion::zuruecknehmen() {
  if (sicherungspunkt_.isEmpty()) {
    db_.rollback();
  } else {
    ausfuehren(db_, "ROLLBACK TO " + sicherungspunkt_);
    ausfuehren(db_, "RELEASE " + sicherungspunkt_);
  }
  schliessen();
}

void Transaktion::schliessen() {
  offen_ = false;
  auto it = tiefe().find(db_.connectionName());
  if (it != tiefe().end() && --it.value() <= 0) tiefe().erase(it);
}
