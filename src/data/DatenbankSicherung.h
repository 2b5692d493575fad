// The shutdown's backup of both databases (Sicherungsdateien/Kep.IGB and Daten.IGB).
#pragma once
#include <QString>

// Backup of both files when due (intDS days after datLetzteDS, or at once while a backup file
// is missing): both backup files are replaced, or neither. False when a copy failed, or when
// nothing could be copied (a database closed, a restore waiting for the next start): the old
// backups and datLetzteDS then stay as they were.
bool DatenbankenSichern();
// A backup cut off by a kill or a power cut did not happen: both old backup files go back (the
// next shutdown that finds it due makes it again); only where an old file that was replaced is
// lost is the new pair completed. Where neither pair can be whole, or the journal cannot be used
// (unreadable, cut short, a line the backup does not write), nothing is decided on its word:
// the journal and every backup file go aside, unchanged, into a folder the user sees, a message
// says so once, and the next shutdown makes a new pair. True when no backup is left under way;
// else `fehler` says why, and until then the backup files may be of two different backups.
bool UnterbrocheneSicherungZuruecknehmen(QString* fehler);
