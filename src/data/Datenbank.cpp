#include "data/Datenbank.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStorageInfo>
#include <QUrl>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "data/Einstellungen.h"
#include "data/Kalender.h"
#include "data/Programmordner.h"
#include "platform/Dateien.h"
#include "platform/Dialoge.h"
#include "platform/Uhr.h"

namespace {
const QString kKep = QStringLiteral("cnKep");
const QString kDaten = QStringLiteral("cnDaten");

QString verbindungsName(SchemaDB db) { return db == SchemaDB::Kep ? kKep : kDaten; }
QString& pfad(SchemaDB db) { return db == SchemaDB::Kep ? Einst().strPfadKep : Einst().strPfadDaten; }
QString standardPfad(SchemaDB db) {
  return ProgrammPfad(db == SchemaDB::Kep ? "Daten/Kep.VEK" : "Daten/Daten.VEK");
}

int& sperrWartezeit() {
  static int ms = kSperrWartezeitMs;
  return ms;
}

QString verbindungsOptionen(bool nurLesen) {
  QString o = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(sperrWartezeit());
  if (nurLesen) o += QStringLiteral(";QSQLITE_OPEN_READONLY");
  return o;
}

// How a check reaches a file: the program's own databases as SQLite reads them, with their
// locks and side files; a file of the user's that must stay exactly as it lies only looked at.
enum class Zugriff { Lesen, Schreiben, Ansehen };

// Connection used only for a check or a copy, removed afterwards.
class PruefVerbindung {
 public:
  explicit PruefVerbindung(const QString& datei, Zugriff zugriff = Zugriff::Lesen) {
    static int zaehler = 0;
    name_ = QString("kep_pruefung_%1").arg(++zaehler);
    auto db = QSqlDatabase::addDatabase("QSQLITE", name_);
    if (zugriff == Zugriff::Ansehen) {
      // unchangeable to SQLite: it takes no lock and makes no journal, "-wal" or "-shm" beside
      // the file, also when the file is in WAL mode
      db.setDatabaseName("file:" + QString::fromLatin1(QUrl::toPercentEncoding(datei, "/")) +
                         "?immutable=1");
      db.setConnectOptions(verbindungsOptionen(true) + ";QSQLITE_OPEN_URI");
    } else {
      db.setDatabaseName(datei);
      db.setConnectOptions(verbindungsOptionen(zugriff == Zugriff::Lesen));
    }
    db.open();
  }
  ~PruefVerbindung() { QSqlDatabase::removeDatabase(name_); }
  QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

 private:
  QString name_;
};

DatenbankBefund befund(DateiZustand z, const QString& text) { return {z, text}; }
DatenbankBefund gesperrt() {
  return befund(DateiZustand::Gesperrt, "ist gesperrt: ein anderes Programm verwendet sie gerade");
}
DatenbankBefund voll() {
  return befund(DateiZustand::DatentraegerVoll, "kann nicht geschrieben werden: der Datenträger ist voll");
}

bool platzKnapp(const QString& datei) {
  const QStorageInfo s(QFileInfo(datei).absolutePath());
  return s.isValid() && s.bytesAvailable() >= 0 && s.bytesAvailable() < kMindestFreierPlatz;
}

// What errno an open() of the file meets; 0 when it opens. A real open, since a test
// with access() can grant what open() then refuses.
int oeffnenFehler(const QString& datei, int modus) {
  const int fd = ::open(QFile::encodeName(datei).constData(), modus | O_CLOEXEC);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

DatenbankBefund systemBefund(int fehler, const QString& datei, bool schreiben) {
  switch (fehler) {
    case 0: return {};
    case ENOENT: return befund(DateiZustand::Fehlt, "fehlt");
    case EACCES:
    case EPERM:
      return schreiben ? befund(DateiZustand::Schreibgeschuetzt, "ist schreibgeschützt")
                       : befund(DateiZustand::KeinZugriff, "ist nicht lesbar (keine Berechtigung)");
    case EROFS: return befund(DateiZustand::Schreibgeschuetzt, "liegt auf einem schreibgeschützten Datenträger");
    case ENOSPC: return voll();
    case EBUSY:
    case ETXTBSY: return gesperrt();
    default:
      if (platzKnapp(datei)) return voll();
      if (fehler == EIO)
        return befund(DateiZustand::Lesefehler, "kann wegen eines Lesefehlers des Datenträgers nicht gelesen werden");
      return befund(DateiZustand::Unbekannt,
                    "kann nicht geöffnet werden (" + SystemfehlerText(fehler) + ")");
  }
}

// Why SQLite could not reach a file that looked fine: a closer look at the file and the
// folder that takes its journal.
DatenbankBefund zugriffErmitteln(const QString& datei) {
  if (platzKnapp(datei)) return voll();
  if (const auto b = systemBefund(oeffnenFehler(datei, O_RDONLY), datei, false); !b.gut()) return b;
  if (const auto b = systemBefund(oeffnenFehler(datei, O_RDWR), datei, true); !b.gut()) return b;
  // the folder's own probe leaves no file behind, also when the program is killed meanwhile
  if (!OrdnerSchreibfehler(QFileInfo(datei).absolutePath()).isEmpty())
    return befund(DateiZustand::Schreibgeschuetzt, "liegt in einem schreibgeschützten Ordner");
  return {};
}

// SQLite's own words, English, for the log; the user reads what they mean.
QString datenbankWorte(const QSqlError& e) {
  return (e.databaseText().isEmpty() ? e.text() : e.databaseText()).trimmed();
}

// What the database said, for a fault without a German name of its own: its own message
// (a trigger's, a constraint's), else its error number; the driver's additions are left out.
QString datenbankMeldung(const QSqlError& e) {
  qWarning("Datenbank: %s", qPrintable(e.text()));
  const QString worte = e.databaseText().trimmed();
  if (!worte.isEmpty()) return "Meldung der Datenbank: " + worte;
  if (!e.nativeErrorCode().isEmpty()) return "Datenbankfehler " + e.nativeErrorCode();
  return {};
}
QString inKlammern(const QString& text) { return text.isEmpty() ? text : " (" + text + ")"; }

DatenbankBefund beschaedigt(const QString& datei, const QString& befund) {
  qWarning("%s ist beschädigt: %s", qPrintable(datei), qPrintable(befund));
  return {DateiZustand::Beschaedigt, QStringLiteral("ist beschädigt")};
}

DatenbankBefund sqliteBefund(const QSqlError& e, const QString& datei) {
  const QString text = datenbankWorte(e);
  // Qt passes SQLite's result code, extended or not: the low byte is the primary one
  const int code = e.nativeErrorCode().toInt() & 0xff;
  switch (code) {
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
      return gesperrt();
    case 13:  // SQLITE_FULL
      return voll();
    case 11:  // SQLITE_CORRUPT
    case 26:  // SQLITE_NOTADB
      return beschaedigt(datei, text);
    case 3:   // SQLITE_PERM
    case 23:  // SQLITE_AUTH
      return befund(DateiZustand::KeinZugriff, "ist nicht zugänglich (keine Berechtigung)");
    case 7:   // SQLITE_NOMEM
    case 8:   // SQLITE_READONLY
    case 10:  // SQLITE_IOERR
    case 14:  // SQLITE_CANTOPEN
    case 15:  // SQLITE_PROTOCOL
      if (const auto b = zugriffErmitteln(datei); !b.gut()) return b;
      if (code == 8) return befund(DateiZustand::Schreibgeschuetzt, "ist schreibgeschützt");
      if (code == 10)
        return befund(DateiZustand::Lesefehler,
                      "kann wegen eines Lese- oder Schreibfehlers nicht verwendet werden");
      break;
    default:
      if (text.contains("malformed", Qt::CaseInsensitive)) return beschaedigt(datei, text);
      break;
  }
  return befund(DateiZustand::Unbekannt,
                "kann nicht geöffnet werden" + inKlammern(datenbankMeldung(e)));
}

// A missing file only when the system says so: a folder without permission is no reason
// to restore anything.
DatenbankBefund vorhanden(const QString& datei) {
  struct stat st {};
  if (::stat(QFile::encodeName(datei).constData(), &st) == 0) return {};
  if (errno == ENOENT || errno == ENOTDIR) return befund(DateiZustand::Fehlt, "fehlt");
  return systemBefund(errno, datei, false);
}

DatenbankBefund untersuchen(const QString& datei, SchemaDB db, Zugriff zugriff) {
  if (const auto b = vorhanden(datei); !b.gut()) return b;
  // a pipe or a device is no database, and reading it would wait for good; a folder in the
  // file's place reads as too short below
  if (const QFileInfo f(datei); f.exists() && !f.isDir() && !FuehrtZuDatei(datei))
    return befund(DateiZustand::Beschaedigt, "ist keine gewöhnliche Datei");
  {
    QByteArray kopf;
    const int fehler = oeffnenFehler(datei, O_RDONLY);
    if (fehler) return systemBefund(fehler, datei, false);
    QFile f(datei);
    if (f.open(QIODevice::ReadOnly)) kopf = f.read(16);
    if (f.size() < 512) return befund(DateiZustand::Beschaedigt, "ist leer oder abgeschnitten");
    if (!kopf.startsWith("SQLite format 3")) return befund(DateiZustand::Beschaedigt, "ist keine Datenbank");
  }
  if (zugriff == Zugriff::Schreiben) {
    if (const auto b = systemBefund(oeffnenFehler(datei, O_RDWR), datei, true); !b.gut()) return b;
    // A transaction cut off in rollback-journal mode (a kill while a file became WAL) leaves
    // a hot journal that only a writer may roll back: the read-only check below would take
    // the file for write-protected. A first read through a writer lets SQLite roll it back.
    if (QFileInfo(datei + "-journal").size() > 0) {
      PruefVerbindung schreiber(datei, Zugriff::Schreiben);
      QSqlQuery(schreiber.db()).exec("SELECT COUNT(*) FROM sqlite_master");
    }
  }
  PruefVerbindung pv(datei, zugriff == Zugriff::Ansehen ? Zugriff::Ansehen : Zugriff::Lesen);
  QSqlDatabase c = pv.db();
  if (!c.isOpen()) return sqliteBefund(c.lastError(), datei);
  QSqlQuery q(c);
  if (!q.exec("PRAGMA quick_check") || !q.next()) return sqliteBefund(q.lastError(), datei);
  if (q.value(0).toString() != "ok") return beschaedigt(datei, q.value(0).toString());
  auto zahl = [&](const char* pragma, int* wert) {
    if (!q.exec(QLatin1String(pragma)) || !q.next()) return false;
    *wert = q.value(0).toInt();
    return true;
  };
  int appId = 0, version = 0;
  if (!zahl("PRAGMA application_id", &appId) || !zahl("PRAGMA user_version", &version))
    return sqliteBefund(q.lastError(), datei);
  const int erwartet = db == SchemaDB::Kep ? kAnwendungsIdKep : kAnwendungsIdDaten;
  if (appId != erwartet) return befund(DateiZustand::Beschaedigt, "gehört nicht zu diesem Programm");
  if (version > kSchemaVersion)
    return befund(DateiZustand::NeuereVersion, "stammt von einer neueren Programmversion");
  if (version < 1) return befund(DateiZustand::Beschaedigt, "hat eine unbekannte Version");
  const QStringList vorhandeneTabellen = c.tables();
  for (const auto& t : SchemaTabellen(db)) {
    bool gefunden = false;
    for (const QString& v : vorhandeneTabellen) gefunden |= v.compare(t.name, Qt::CaseInsensitive) == 0;
    if (!gefunden) return befund(DateiZustand::Beschaedigt, "ist unvollständig: die Tabelle " + t.name + " fehlt");
  }
  return {};
}

DatenbankBefund verbindungOeffnen(SchemaDB db, const QString& datei) {
  const QString name = verbindungsName(db);
  auto c = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                        : QSqlDatabase::addDatabase("QSQLITE", name);
  c.close();
  c.setDatabaseName(datei);
  c.setConnectOptions(verbindungsOptionen(false));
  if (!c.open()) return sqliteBefund(c.lastError(), datei);
  DatenbankBefund b;
  {
    QSqlQuery q(c);
    q.exec("PRAGMA foreign_keys = OFF");
    // WAL keeps readers and the one writer apart; read back what the file agreed to.
    if (!q.exec("PRAGMA journal_mode = WAL")) {
      b = sqliteBefund(q.lastError(), datei);
    } else if (q.next() && q.value(0).toString().compare("wal", Qt::CaseInsensitive) != 0) {
      q.exec("PRAGMA journal_mode = DELETE");
    }
    // A file the program cannot write must say so now, not at the user's first save.
    if (b.gut() && !q.exec("BEGIN IMMEDIATE")) b = sqliteBefund(q.lastError(), datei);
    else if (b.gut()) q.exec("ROLLBACK");
  }
  if (!b.gut()) c.close();
  return b;
}

}  // namespace

QString DefektBeiseitelegen(const QString& datei, QString* grund) {
  if (!QFile::exists(datei)) return QString();
  const QString ziel = datei + ".defekt-" + Jetzt().toString("yyyyMMdd-HHmmss");
  QString frei = ziel;
  for (int i = 2; QFile::exists(frei); ++i) frei = ziel + "-" + QString::number(i);
  if (!Umbenennen(datei, frei, grund)) return QString();
  for (const char* anhang : {"-wal", "-shm"}) QFile::rename(datei + anhang, frei + anhang);
  return frei;
}

namespace {

// Temporary copies of a backup or a restore that a killed run left behind: only the exact
// names the program gives them. The finished copies of a restore
// (".vor-Wiederherstellung-<time>") and every other file are the user's and stay.
void resteEntfernen(SchemaDB db) {
  QStringList dateien{standardPfad(db)};
  // the old backup waits there for a backup under way to be taken back
  if (!SicherungsJournalVorhanden()) dateien << SicherungsDatei(db);
  for (const QString& datei : dateien)
    for (const QString& anhang : {kZwischenKopie, kZwischenNeu, kZwischenAlt})
      for (const char* seite : {"", "-journal", "-wal", "-shm"})
        QFile::remove(datei + anhang + seite);
}

QString sicherungsDatum(SchemaDB db) {
  if (!IstNullDatum(Einst().datLetzteDS)) return DatumText(Einst().datLetzteDS);
  return DatumText(QFileInfo(SicherungsDatei(db)).lastModified().date());
}

struct Wiederherstellung {
  bool ausSicherung = false;
  bool ausStandard = false;
  QString fehler;
};

QString kopierFehler(const QString& von, const QString& nach, const QString& grund) {
  QString t = "Die Sicherungsdatei " + QDir::toNativeSeparators(von) + " kann nicht nach " +
              QDir::toNativeSeparators(nach) + " kopiert werden";
  if (platzKnapp(nach)) t += ": der Datenträger ist voll";
  else if (!grund.isEmpty()) t += ": " + grund;
  return t + ".";
}

// Restore steps shared by the opening and the settings window's restore button.
Wiederherstellung wiederherstellen(SchemaDB db) {
  Wiederherstellung w;
  const QString ziel = standardPfad(db);
  pfad(db) = ziel;
  const QString sicherung = SicherungsDatei(db);
  // a backup that is only out of reach for now must not give way to an empty database
  const DatenbankBefund s = untersuchen(sicherung, db, Zugriff::Lesen);
  if (!s.gut() && !s.ersetzbar()) {
    w.fehler = "Die Sicherungsdatei " + QDir::toNativeSeparators(sicherung) + " " + s.text + ".";
    return w;
  }
  QString grund;
  const QString beiseite = DefektBeiseitelegen(ziel, &grund);
  if (QFile::exists(ziel)) {
    w.fehler = "Die Datei " + QDir::toNativeSeparators(ziel) +
               " kann nicht beiseitegelegt werden: " + grund + ".";
    return w;
  }
  // when nothing can take its place, the file goes back: the next start tries again
  auto zuruecklegen = [&] {
    if (beiseite.isEmpty()) return;
    for (const char* anhang : {"-wal", "-shm"}) QFile::rename(beiseite + anhang, ziel + anhang);
    QFile::rename(beiseite, ziel);
  };
  if (s.gut()) {
    const QString tmp = ziel + kZwischenKopie;
    if (!DateiKopieren(sicherung, tmp, &grund) || !Umbenennen(tmp, ziel, &grund)) {
      QFile::remove(tmp);
      zuruecklegen();
      w.fehler = kopierFehler(sicherung, ziel, grund);
      return w;
    }
    OrdnerSichern(QFileInfo(ziel).absolutePath());
    const DatenbankBefund b = verbindungOeffnen(db, ziel);
    if (b.gut()) w.ausSicherung = true;
    else w.fehler = "Die Datei " + QDir::toNativeSeparators(ziel) + " " + b.text + ".";
    return w;
  }
  QString fehler;
  if (!DatenbankNeuAnlegen(ziel, db, &fehler)) {
    zuruecklegen();
    if (platzKnapp(ziel))
      fehler = "Die Datei " + QDir::toNativeSeparators(ziel) + " kann nicht angelegt werden: der Datenträger ist voll.";
    w.fehler = fehler;
    return w;
  }
  const DatenbankBefund b = verbindungOeffnen(db, ziel);
  if (b.gut()) w.ausStandard = true;
  else w.fehler = "Die Datei " + QDir::toNativeSeparators(ziel) + " " + b.text + ".";
  return w;
}

void wiederherstellungMelden(SchemaDB db, const Wiederherstellung& w, bool beschaedigt) {
  const bool kep = db == SchemaDB::Kep;
  if (w.ausSicherung) {
    MeldungZeigen(QString(kep ? "Kep-DB" : "Daten-DB") +
                  (beschaedigt ? " war beschädigt, ersetzt mit der Sicherungsdatei vom "
                               : " fehlte, ersetzt mit der Sicherungsdatei vom ") +
                  sicherungsDatum(db));
  } else if (w.ausStandard && kep) {
    MeldungZeigen(beschaedigt ? "Programm-DB war beschädigt, ersetzt mit der Standarddatei"
                              : "Programm-DB fehlte, ersetzt mit der Standarddatei");
  } else if (w.ausStandard) {
    MeldungZeigen("Die Benutzerdatenbank \"Daten.VEK\" war " +
                      QString(beschaedigt ? "beschädigt" : "nicht vorhanden") +
                      " und es gibt keine gültige Sicherungsdatei. Eine neue, leere Datenbank "
                      "wurde angelegt; Ihre bisherigen Flächen und Analysen sind darin nicht "
                      "enthalten." +
                      // only a damaged file was set aside; a missing one left nothing behind
                      QString(beschaedigt ? " Eine beschädigte Datei liegt unverändert im "
                                            "Ordner \"Daten\"."
                                          : ""),
                  kProgrammTitel, MeldungSymbol::Warnung);
  } else {
    MeldungZeigen(QString(kep ? "Die Programmdatenbank" : "Die Benutzerdatenbank") +
                      " kann nicht geöffnet werden: " + w.fehler,
                  kProgrammTitel, MeldungSymbol::Kritisch);
  }
}

bool oeffnen(SchemaDB db) {
  if (pfad(db).isEmpty()) pfad(db) = standardPfad(db);
  const QString datei = pfad(db);
  if (!WiederherstellungsJournalVorhanden()) resteEntfernen(db);
  DatenbankBefund b = vorhanden(datei);
  // A first start (also one a kill cut off before it made this file), or a shipped reference
  // file never made: create it quietly.
  if (b.zustand == DateiZustand::Fehlt && !QFile::exists(SicherungsDatei(db)) &&
      (ErsterStart() || db == SchemaDB::Kep)) {
    QString fehler;
    if (DatenbankNeuAnlegen(datei, db, &fehler) && verbindungOeffnen(db, datei).gut()) {
      if (!ErsterStart()) wiederherstellungMelden(db, {false, true, {}}, false);
      return true;
    }
  }
  if (b.gut()) b = untersuchen(datei, db, Zugriff::Schreiben);
  if (b.gut()) b = verbindungOeffnen(db, datei);
  if (b.gut()) return true;
  if (!b.ersetzbar()) {
    // busy, locked, unreadable, read-only, full: every file stays exactly as it is
    MeldungZeigen(ZugriffsfehlerText(datei, b) +
                      "\n\nDas Programm wird beendet; an den Dateien wurde nichts verändert.",
                  kProgrammTitel, MeldungSymbol::Kritisch);
    return false;
  }
  const Wiederherstellung w = wiederherstellen(db);
  wiederherstellungMelden(db, w, b.zustand == DateiZustand::Beschaedigt);
  return w.ausSicherung || w.ausStandard;
}
}  // namespace

QSqlDatabase cnKep() { return QSqlDatabase::database(kKep, false); }
QSqlDatabase cnDaten() { return QSqlDatabase::database(kDaten, false); }

void DatenbankPfadeSetzen() {
  Einst().strPfadKep = standardPfad(SchemaDB::Kep);
  Einst().strPfadDaten = standardPfad(SchemaDB::Daten);
}

QString SicherungsDatei(SchemaDB db) {
  return ProgrammPfad(db == SchemaDB::Kep ? "Sicherungsdateien/Kep.IGB"
                                          : "Sicherungsdateien/Daten.IGB");
}

bool SicherungsJournalVorhanden() {
  return QFileInfo::exists(ProgrammPfad("Sicherungsdateien/" + kSicherungsJournal));
}

void SperrWartezeitSetzen(int ms) { sperrWartezeit() = qMax(0, ms); }

bool WiederherstellungsJournalVorhanden() {
  for (const QString& name : {kJournalErsetzen, kJournalZuruecknehmen, kWiederherstellungOffen}) {
    const QFileInfo f(ProgrammPfad("Daten/" + name));
    if (f.exists() || f.isSymLink()) return true;
  }
  return false;
}

DatenbankBefund VerbindungHerstellen(SchemaDB db) {
  if (pfad(db).isEmpty()) pfad(db) = standardPfad(db);
  DatenbankBefund b = vorhanden(pfad(db));
  if (b.gut()) b = untersuchen(pfad(db), db, Zugriff::Schreiben);
  if (b.gut()) b = verbindungOeffnen(db, pfad(db));
  return b;
}

bool ProgrammDBOeffnen() { return oeffnen(SchemaDB::Kep); }
bool DatenDBOeffnen() {
  if (!oeffnen(SchemaDB::Daten)) return false;
  ErsterStartAbschliessen();
  return true;
}

namespace {
bool wiederherstellenUndMelden(SchemaDB db) {
  const Wiederherstellung w = wiederherstellen(db);
  wiederherstellungMelden(db, w, true);
  return w.ausSicherung || w.ausStandard;
}
}  // namespace

bool ProgrammDBWiederherstellen() { return wiederherstellenUndMelden(SchemaDB::Kep); }
bool DatenDBWiederherstellen() { return wiederherstellenUndMelden(SchemaDB::Daten); }

void DatenbankenSchliessen() {
  for (const QString& n : {kKep, kDaten}) {
    if (!QSqlDatabase::contains(n)) continue;
    {
      auto c = QSqlDatabase::database(n, false);
      c.close();
    }
    QSqlDatabase::removeDatabase(n);
  }
}

DatenbankBefund DatenbankUntersuchen(const QString& datei, SchemaDB db, bool schreiben) {
  return untersuchen(datei, db, schreiben ? Zugriff::Schreiben : Zugriff::Lesen);
}

DatenbankBefund DatenbankAnsehen(const QString& datei, SchemaDB db) {
  return untersuchen(datei, db, Zugriff::Ansehen);
}

QString DatenbankPruefen(const QString& datei, SchemaDB db) {
  const DatenbankBefund b = untersuchen(datei, db, Zugriff::Lesen);
  return b.gut() ? QString() : "Die Datei " + b.text + ".";
}

namespace {
// The message for a file out of reach; `spaeter` says when to try again ("starten Sie danach
// erneut" at start, "versuchen Sie es danach erneut" while the program runs).
QString fehlerMitRat(const QString& datei, const DatenbankBefund& b, const QString& spaeter) {
  QString rat;
  switch (b.zustand) {
    case DateiZustand::Gesperrt:
      rat = "Bitte beenden Sie das Programm, das die Datei geöffnet hat, und " + spaeter + ".";
      break;
    case DateiZustand::KeinZugriff: rat = "Bitte prüfen Sie die Zugriffsrechte der Datei."; break;
    case DateiZustand::Schreibgeschuetzt: rat = "Bitte heben Sie den Schreibschutz auf."; break;
    case DateiZustand::DatentraegerVoll:
      rat = "Bitte schaffen Sie Platz auf dem Datenträger und " + spaeter + ".";
      break;
    case DateiZustand::Lesefehler: rat = "Bitte prüfen Sie den Datenträger."; break;
    case DateiZustand::NeuereVersion: rat = "Bitte verwenden Sie die neuere Programmversion."; break;
    default: break;
  }
  QString t = "Die Datenbank \"" + QDir::toNativeSeparators(datei) + "\" " + b.text + ".";
  if (!rat.isEmpty()) t += "\n\n" + rat;
  return t;
}
}  // namespace

QString ZugriffsfehlerText(const QString& datei, const DatenbankBefund& b) {
  return fehlerMitRat(datei, b, "starten Sie danach erneut");
}

namespace {
// `verb` says what failed with a fault that has no German name of its own ("geschrieben").
QString zugriffsfehler(QSqlDatabase db, const QSqlError& fehler, const QString& verb) {
  const QString neuStarten = "Bitte beenden Sie das Programm und starten Sie es erneut.";
  // a connection that a failed restore left closed, or took away
  if (!db.isValid()) return "Die Datenbank ist nicht geöffnet.\n\n" + neuStarten;
  // a remote server words its own errors; only a local file is examined here
  if (db.driverName() != QLatin1String("QSQLITE")) {
    const QString worte = fehler.text().trimmed();
    return worte.isEmpty() ? QStringLiteral("Der Server hat keinen Grund genannt.") : worte;
  }
  const QString datei = QDir::toNativeSeparators(db.databaseName());
  if (!db.isOpen()) return "Die Datenbank \"" + datei + "\" ist nicht geöffnet.\n\n" + neuStarten;
  const DatenbankBefund b = sqliteBefund(fehler, db.databaseName());
  if (b.zustand == DateiZustand::Unbekannt)
    return "Die Datenbank \"" + datei + "\" kann nicht " + verb + " werden" +
           inKlammern(datenbankMeldung(fehler)) + ".";
  return fehlerMitRat(db.databaseName(), b, "versuchen Sie es danach erneut");
}
}  // namespace

QString SchreibfehlerText(QSqlDatabase db, const QSqlError& fehler) {
  return zugriffsfehler(db, fehler, "geschrieben");
}

QString LesefehlerText(QSqlDatabase db, const QSqlError& fehler) {
  return zugriffsfehler(db, fehler, "gelesen");
}

QString KopierfehlerText(QSqlDatabase db, const QSqlError& fehler, const QString& ziel) {
  const QString ordner = QFileInfo(ziel).absolutePath();
  const int code = fehler.nativeErrorCode().toInt() & 0xff;
  QString grund;
  if (code == 13 || platzKnapp(ziel))
    grund = "der Datenträger ist voll";  // SQLITE_FULL
  else if (code == 5 || code == 6)       // SQLITE_BUSY, SQLITE_LOCKED: the file to be copied
    grund = SystemfehlerText(EBUSY);
  else
    grund = OrdnerSchreibfehler(ordner);
  if (grund.isEmpty()) grund = datenbankMeldung(fehler);
  if (grund.isEmpty()) grund = "Grund unbekannt";
  return "Die Datei " + QDir::toNativeSeparators(db.databaseName()) + " kann nicht in den Ordner " +
         QDir::toNativeSeparators(ordner) + " kopiert werden: " + grund + ".";
}

QString AnlegefehlerText(const QString& datei, QString grund, const QString& worte) {
  if (!worte.isEmpty()) qWarning("%s: %s", qPrintable(datei), qPrintable(worte));
  const QString ordner = QFileInfo(datei).absolutePath();
  if (platzKnapp(datei)) grund = "der Datenträger ist voll";
  if (grund.isEmpty()) grund = OrdnerSchreibfehler(ordner);
  if (grund.isEmpty()) grund = "Grund unbekannt";
  return "Die Datei " + QDir::toNativeSeparators(datei) + " kann nicht angelegt werden: " + grund +
         ".";
}

QString ErsetzfehlerText(const QString& was, const QString& datei, const QString& grund) {
  return was + " " + QDir::toNativeSeparators(QFileInfo(datei).absoluteFilePath()) +
         " kann nicht ersetzt werden: " +
         (grund.isEmpty() ? QStringLiteral("Grund unbekannt") : grund) + ".";
}

bool ReferenzdatenLaden(QSqlDatabase db, QString* fehler) {
  QStringList dateien;
  QDirIterator it(":/sql", {"*.sql"}, QDir::Files);
  while (it.hasNext()) dateien << it.next();
  dateien.sort();
  for (const QString& d : dateien) {
    QFile f(d);
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(f.readAll());
    // statements end with ";" at a line end; quoted text may hold semicolons elsewhere
    QString befehl;
    bool inText = false;
    for (int i = 0; i < text.size(); ++i) {
      const QChar c = text[i];
      if (!inText && c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
        while (i < text.size() && text[i] != '\n') ++i;
        befehl += '\n';
        continue;
      }
      if (c == '\'') inText = !inText;
      if (!inText && c == ';') {
        if (!befehl.trimmed().isEmpty()) {
          QSqlQuery q(db);
          if (!q.exec(befehl)) {
            if (fehler) *fehler = QFileInfo(d).fileName() + ": " + q.lastError().text();
            return false;
          }
        }
        befehl.clear();
        continue;
      }
      befehl += c;
    }
  }
  return true;
}

bool DatenbankNeuAnlegen(const QString& datei, SchemaDB db, QString* fehler) {
  if (QFile::exists(datei)) {
    if (fehler) *fehler = "Die Datei " + datei + " besteht schon.";
    return false;
  }
  QDir().mkpath(QFileInfo(datei).absolutePath());
  const QString tmp = datei + kZwischenKopie;
  QFile::remove(tmp);
  bool ok = false;
  {
    const QString name = "kep_neu";
    {
      auto c = QSqlDatabase::addDatabase("QSQLITE", name);
      c.setDatabaseName(tmp);
      ok = c.open() && SchemaAnlegen(c, db, fehler);
      if (ok && db == SchemaDB::Kep) {
        c.transaction();
        ok = ReferenzdatenLaden(c, fehler);
        ok = ok ? c.commit() : (c.rollback(), false);
      }
      c.close();
    }
    QSqlDatabase::removeDatabase(name);
  }
  QString grund;
  if (ok) ok = Umbenennen(tmp, datei, &grund);
  if (!ok) {
    QFile::remove(tmp);
    if (fehler) *fehler = AnlegefehlerText(datei, grund, fehler->trimmed());
  }
  return ok;
}

bool DatenbankKopieren(QSqlDatabase db, const QString& ziel, const QString& tmp, QString* fehler) {
  QFile::remove(tmp);
  QSqlQuery q(db);
  q.prepare("VACUUM INTO ?");
  q.addBindValue(tmp);
  if (!q.exec()) {
    if (fehler) *fehler = KopierfehlerText(db, q.lastError(), ziel);
    QFile::remove(tmp);
    return false;
  }
  // the copy must be on the disk before its name says it is complete
  QString grund;
  if (!DateiSichern(tmp, &grund) || !Umbenennen(tmp, ziel, &grund)) {
    if (fehler) *fehler = AnlegefehlerText(ziel, grund);
    QFile::remove(tmp);
    return false;
  }
  return true;
}
