// Small helpers of the planner tests: bar records and rows read straight from a database.
#pragma once
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <ostream>

#include "QtAusgabe.h"

#include "data/Datenbank.h"
#include "plan/BalkenGeometrie.h"


inline BalkenSatz Satz(const QString& kulturId, const QString& kultur, float left, float top,
                       int dauer, int start, qint32 farbe) {
  BalkenSatz s;
  s.KulturID = kulturId;
  s.Kultur = kultur;
  s.Left = left;
  s.Top = top;
  s.Dauer = static_cast<qint16>(dauer);
  s.Start = static_cast<qint16>(start);
  s.Farbe = farbe;
  return s;
}

inline void Ausfuehren(QSqlDatabase db, const QString& sql, const QVariantList& werte = {}) {
  QSqlQuery q(db);
  q.prepare(sql);
  for (const QVariant& w : werte) q.addBindValue(w);
  if (!q.exec()) qFatal("%s", qPrintable(sql));
}

// First column of the first row as text ("" without a row), on the user database.
inline QString Wert(const QString& sql, const QVariantList& werte = {}, QSqlDatabase db = cnDaten()) {
  QSqlQuery q(db);
  q.prepare(sql);
  for (const QVariant& w : werte) q.addBindValue(w);
  if (!q.exec() || !q.next()) return {};
  return q.value(0).toString();
}

inline int Zeilen(const QString& tabelle, const QString& bedingung = QString()) {
  return Wert("SELECT COUNT(*) FROM " + tabelle +
              (bedingung.isEmpty() ? QString() : " WHERE " + bedingung))
      .toInt();
}
