// Row ids and record keys, made the same way by every writer.
#pragma once
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// "ddmmyyyyhhmmss" of the save time and four random digits; never twice in one run.
// A writer passes the time it stores as LetzteAenderung, so both come from one reading.
QString ZeilenIdErzeugen(const QDateTime& zeit);
QString ZeilenIdErzeugen();  // the current time
// Forgets the ids given out (tests that set the clock back).
void ZeilenIdGedaechtnisLoeschen();
// "ID" followed by a row id: keys of mixed-culture plans and their bars.
QString PlanIdErzeugen();

// Prefix and the numeric maximum of the existing keys + 1, from 1000 ("Fl1003", "Fl10000").
// Empty text when the query fails; `fehler` then says why.
QString NaechsterSchluessel(QSqlDatabase db, const QString& tabelle, const QString& feld,
                            const QString& praefix, QSqlError* fehler = nullptr);
// The same over a list of keys already read.
QString NaechsterSchluessel(const QStringList& schluessel, const QString& praefix);
