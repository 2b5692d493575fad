// The two local databases: opened once, checked, restored from their backups, backed up.
#pragma once
#include <QSqlDatabase>
#include <QString>

#include "data/Schema.h"

QSqlDatabase cnKep();    // reference database Daten/Kep.VEK
QSqlDatabase cnDaten();  // user database Daten/Daten.VEK

// Sets strPfadKep and strPfadDaten to the files under the program folder.
void DatenbankPfadeSetzen();

// Open the connection; a missing, damaged or foreign file is kept aside and restored from
// its backup (else from the shipped standard file), with a message that says which.
void ProgrammDBOeffnen();
void DatenDBOeffnen();
// Replace the file by its backup and open it; the connection must be closed.
void ProgrammDBWiederherstellen();
void DatenDBWiederherstellen();
void DatenbankenSchliessen();

// Backup of both files when due (intDS days after datLetzteDS). False when a copy failed:
// the old backups and datLetzteDS then stay as they were.
bool DatenbankenSichern();

// Checks a database file: exists, is SQLite, passes quick_check, carries the expected
// application id, a known schema version and every table. Empty text = good.
QString DatenbankPruefen(const QString& pfad, SchemaDB db);
// Creates a new file at `pfad` (must not exist): schema, and for the reference database the
// shipped reference rows.
bool DatenbankNeuAnlegen(const QString& pfad, SchemaDB db, QString* fehler = nullptr);
// Loads the shipped reference rows (resources/sql/*.sql) on an open connection.
bool ReferenzdatenLaden(QSqlDatabase db, QString* fehler = nullptr);
// Consistent copy of an open database into `ziel` through a temporary file.
bool DatenbankKopieren(QSqlDatabase db, const QString& ziel, QString* fehler = nullptr);

QString SicherungsDatei(SchemaDB db);  // Sicherungsdateien/Kep.IGB or Daten.IGB
