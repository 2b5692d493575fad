// The two local databases: opened once, checked, restored from their backups, backed up.
#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include "data/Schema.h"
#include "platform/Dateien.h"

QSqlDatabase cnKep();    // reference database Daten/Kep.VEK
QSqlDatabase cnDaten();  // user database Daten/Daten.VEK

// Sets strPfadKep and strPfadDaten to the files under the program folder.
void DatenbankPfadeSetzen();

// Open the connection. A missing file is restored from its backup (else from the shipped
// standard file); a damaged or foreign one is kept aside first. A file that is busy,
// unreadable, read-only or on a full disk is left exactly as it is. Every case but the
// good one gets a message. False when the database is not open: the start-up must end.
bool ProgrammDBOeffnen();
bool DatenDBOeffnen();
// Replace the file by its backup and open it; the connection must be closed. False when
// the database is not open afterwards.
bool ProgrammDBWiederherstellen();
bool DatenDBWiederherstellen();
void DatenbankenSchliessen();

// How long a local connection waits for another program's lock before it gives up.
inline constexpr int kSperrWartezeitMs = 3000;
void SperrWartezeitSetzen(int ms);  // tests: no waiting
// Below this much free room a failed read or write counts as a full disk.
inline constexpr qint64 kMindestFreierPlatz = 1024 * 1024;

// While it lies in the backup folder, a backup is under way and the marked copies beside the
// backup files belong to it.
inline const QString kSicherungsJournal = QStringLiteral("Datensicherung.journal");
bool SicherungsJournalVorhanden();

// What a database file was found to be. Only Beschaedigt (not a database, malformed, a
// failed quick_check, another program's file, tables missing) allows setting it aside.
enum class DateiZustand {
  Gut,
  Fehlt,
  Beschaedigt,
  Gesperrt,           // another program holds a lock
  KeinZugriff,        // no permission to read
  Schreibgeschuetzt,  // the file or its folder
  DatentraegerVoll,
  Lesefehler,         // input/output error of the disk
  NeuereVersion,      // written by a newer program
  Unbekannt,          // an error that says nothing about damage
};
struct DatenbankBefund {
  DateiZustand zustand = DateiZustand::Gut;
  QString text;  // German: what is wrong (empty when good)
  bool gut() const { return zustand == DateiZustand::Gut; }
  // Only a missing or damaged file may be replaced by its backup.
  bool ersetzbar() const {
    return zustand == DateiZustand::Fehlt || zustand == DateiZustand::Beschaedigt;
  }
};
// Checks a database file: exists, is readable (and writable, when asked), is SQLite, passes
// quick_check, carries the expected application id, a known schema version and every table.
DatenbankBefund DatenbankUntersuchen(const QString& pfad, SchemaDB db, bool schreiben = true);
// The same check for a file of the user's that must stay exactly as it lies (a copy of the data
// from before a restore): only looked at, so that no lock, journal, "-wal" or "-shm" is made
// beside it. What another program writes into it meanwhile may read as damage.
DatenbankBefund DatenbankAnsehen(const QString& pfad, SchemaDB db);
// Whether a file is a good database of this program, as a text: empty = good. A backup
// may be read-only: this check does not ask for write access.
QString DatenbankPruefen(const QString& pfad, SchemaDB db);
// The message for a file that is left as it is, naming the file and what is wrong.
QString ZugriffsfehlerText(const QString& pfad, const DatenbankBefund& befund);
// What a failed write on a connection means for the user: a full disk, a lock, write
// protection, damage or a closed connection of a local file in German, naming the file; any
// other local error with the database's own message quoted; an error of the remote server
// in its own words. Never empty.
QString SchreibfehlerText(QSqlDatabase db, const QSqlError& fehler);
// The same for a failed read.
QString LesefehlerText(QSqlDatabase db, const QSqlError& fehler);
// Why a consistent copy of `db` into `ziel` failed (DatenbankKopieren): a full disk, a
// write-protected folder or another program's lock in German, naming the file and the folder
// the copy was to go to.
QString KopierfehlerText(QSqlDatabase db, const QSqlError& fehler, const QString& ziel);
// "Die Datei <full path> kann nicht angelegt werden: <grund>." A missing `grund` is found
// from the folder (full, write-protected); `worte`, the database's own, go to the log.
QString AnlegefehlerText(const QString& datei, QString grund, const QString& worte = {});
// "<was> <full path> kann nicht ersetzt werden: <grund>."
QString ErsetzfehlerText(const QString& was, const QString& datei, const QString& grund);
// Creates a new file at `pfad` (must not exist): schema, and for the reference database the
// shipped reference rows.
bool DatenbankNeuAnlegen(const QString& pfad, SchemaDB db, QString* fehler = nullptr);
// Loads the shipped reference rows (resources/sql/*.sql) on an open connection.
bool ReferenzdatenLaden(QSqlDatabase db, QString* fehler = nullptr);
// Consistent copy of an open database into `ziel`, written first as `zwischen` (in the same
// folder) and synced there.
bool DatenbankKopieren(QSqlDatabase db, const QString& ziel, const QString& zwischen,
                       QString* fehler = nullptr);
// A damaged database file (or whatever lies in its place) moves aside as
// "<name>.defekt-<time>", with its "-wal" and "-shm": it is never deleted. Its new path, or
// empty with `grund` when it cannot be moved.
QString DefektBeiseitelegen(const QString& datei, QString* grund);
// Opens the connection on the file as it lies, with the checks of the opening, but restores,
// sets aside and says nothing: the caller words the message.
DatenbankBefund VerbindungHerstellen(SchemaDB db);

QString SicherungsDatei(SchemaDB db);  // Sicherungsdateien/Kep.IGB or Daten.IGB

// The program's own temporary files beside a database or backup file are named after it with
// a mark that no person chooses. The start removes exactly these names (with SQLite's side
// files) and never a file of the user's whose name merely begins like one ("Daten.VEK.alt").
inline const QString kZwischenKopie = kKopieAnhang;                 // still being written
inline const QString kZwischenNeu = QStringLiteral(".~kep-neu");      // complete, to take the place
inline const QString kZwischenAlt = QStringLiteral(".~kep-alt");      // the file, while replaced

// The journal of a restore of both files (data/Wiederherstellung.h) in the data folder; its
// name says the step. While one lies there, the copies beside the databases belong to it and
// are no leftovers of a killed run.
inline const QString kJournalErsetzen = QStringLiteral("Wiederherstellung-ersetzen.journal");
inline const QString kJournalZuruecknehmen =
    QStringLiteral("Wiederherstellung-zuruecknehmen.journal");
inline const QString kJournalEntwurf = kJournalErsetzen + kZwischenNeu;  // not yet in force
// Lies beside the journal from before the first file is replaced until the restore is done:
// hidden, so that a journal removed by hand does not take the knowledge with it that the pair
// may be of two days.
inline const QString kWiederherstellungOffen = QStringLiteral(".~kep-wiederherstellung");
// A journal, or the mark that one was in force.
bool WiederherstellungsJournalVorhanden();
