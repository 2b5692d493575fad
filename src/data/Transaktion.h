// Writes that belong together: rolled back unless committed.
#pragma once
#include <QSqlDatabase>

class Transaktion {
 public:
  explicit Transaktion(QSqlDatabase db) : db_(db), offen_(db.transaction()) {}
  Transaktion(const Transaktion&) = delete;
  Transaktion& operator=(const Transaktion&) = delete;
  ~Transaktion() {
    if (offen_) db_.rollback();
  }
  bool gestartet() const { return offen_; }
  bool festschreiben() {
    if (!offen_) return false;
    offen_ = false;
    return db_.commit();
  }

 private:
  QSqlDatabase db_;
  bool offen_;
};
