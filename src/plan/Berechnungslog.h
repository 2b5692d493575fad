// The calculation log "Log.txt" in the program folder: the nitrogen figures of a single
// crop under their own names, or the week tables of a mixed culture, appended per call.
#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "calc/Berechnungszustand.h"

// A number as an item of a printed list: a blank (or the minus sign) before it, one after.
QString LogListenZahl(double wert);

// The lines one call appends, without line ends.
QStringList LogZeilen(const Berechnungszustand& z, QSqlDatabase kep);

// Appends the lines to `datei` with CR LF line ends (UTF-8). False with a reason when the
// file cannot be written.
bool LogSchreiben(const Berechnungszustand& z, QSqlDatabase kep, const QString& datei,
                  QString* fehler = nullptr);
// Ber() and cnKep() into the program folder's Log.txt.
bool LogSchreiben(QString* fehler = nullptr);
