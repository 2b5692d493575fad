// Small fixtures of the plots tests: rows written straight into the user database.
#pragma once
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <ostream>

#include "QtAusgabe.h"

#include "data/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/Uhr.h"


// Counts and inserts rows with plain SQL, so a test can set up plots and analyses and then check
// what the program stored. The insert helpers bind their values through Ausfuehren, while the
// count pastes its condition in as raw SQL, so text in it needs its own quotes; with no condition
// it counts the whole table.
inline int ZeilenZahl(const QString& tabelle, const QString& bedingung = QString()) {
  QSqlQuery q(cnDaten());
  q.exec("SELECT COUNT(*) FROM " + tabelle + (bedingung.isEmpty() ? QString() : " WHERE " + bedingung));
  q.next();
  return q.value(0).toInt();
}

// Values bind by position, so their order must match the question marks; a failing statement ends
// the whole test program.
inline void Ausfuehren(QSqlDatabase db, const QString& sql, const QVariantList& werte = {}) {
  QSqlQuery q(db);
  q.prepare(sql);
  for (const QVariant& w : werte) q.addBindValue(w);
  if (!q.exec()) qFatal("%s", qPrintable(sql));
}

// A plot or group row with the fields the tree and the deletion read.
inline void FlaecheEinfuegen(const QString& nr, const QString& name, bool gruppe, int gruppierung,
                             bool aktuell = true) {
  // The parent is given as a bare number: 1001 puts Fl1002 under group Fl1001, 0 puts a row
  // directly under the root.
  Ausfuehren(cnDaten(),
             "INSERT INTO FlaechenID (ID, FlaechenNr, Gliederungspunkt, GruppierungNr, "
             "Bezeichnung, Laenge, Breite, Flaeche, AktuellerDatensatz) VALUES (?,?,?,?,?,0,0,0,?)",
             {"ID" + nr, nr, gruppe ? 1 : 0, gruppierung, name, aktuell ? 1 : 0});
}

inline void AnalyseEinfuegen(const QString& nr, const QString& flaeche, const QString& datum) {
  Ausfuehren(cnDaten(),
             "INSERT INTO AnalysenID (AnalysenNr, Datum, Bodenart, BodenartKuerzel, Humus, P2O5, "
             "K2O, Mg, pH, ID) VALUES (?,?,1,4,2,20.5,21,12,5.7,?)",
             {nr, datum, "IA" + nr});
  // An empty plot number stores the analysis without linking it to a plot.
  if (!flaeche.isEmpty())
    Ausfuehren(cnDaten(),
               "INSERT INTO ZOFlaechenAnalysen (FlaechenNr, AnalysenNr, Datum, AktuellerDatensatz, "
               "ID) VALUES (?,?,?,1,?)",
               {flaeche, nr, datum, "IZ" + nr});
}
