/*
 * Runs the program's own functions for opening, backing up, restoring and locking against real
 * SQLite files in a folder made for the test, then checks files, settings and the messages shown.
 * The usual path is to create both databases, add plots, back up and close, spoil a file or its
 * surroundings, and open again. The recorded messages are shared state, so a test clears them just
 * before the call whose messages it counts. DatenbankTest supplies the helpers for this;
 * ZugriffsfehlerTest builds on it for files that are sound but out of reach, where opening has to
 * fail without changing a byte and a normal start has to succeed once the fault is gone.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QSqlQuery>
#include <functional>
#include <memory>

#include "Systemfehler.h"
#include "TestUmgebung.h"
#include "data/Datenbank.h"
#include "data/DatenbankSicherung.h"
#include "data/Einstellungen.h"
#include "data/Programmordner.h"
#include "data/Schluessel.h"
#include "data/Wiederherstellung.h"
#include "platform/Dialoge.h"
#include "platform/Uhr.h"

class DatenbankTest : public TestUmgebung {
 protected:
  // Needs the user database open. The ASSERT leaves this helper but not the calling test, so after
  // a failed insert the test goes on, already marked as failed.
  void flaecheEinfuegen(const QString& nr) {
    QSqlQuery q(cnDaten());
    q.prepare("INSERT INTO FlaechenID (ID, FlaechenNr, Bezeichnung) VALUES (?, ?, ?)");
    q.addBindValue(ZeilenIdErzeugen());
    q.addBindValue(nr);
    q.addBindValue("Beet " + nr);
    ASSERT_TRUE(q.exec());
  }
  // The query's result is not checked: if it fails, the invalid value converts to 0, so a database
  // without the table counts like one without plots.
  int flaechen() {
    QSqlQuery q(cnDaten());
    q.exec("SELECT COUNT(*) FROM FlaechenID");
    q.next();
    return q.value(0).toInt();
  }
  // Covers Daten.VEK alone; a test about Kep.VEK builds its own pattern. SQLite's companion files
  // can carry the same prefix and would make one set-aside database count as several, so they are
  // taken out.
  QStringList beiseite() {
    QStringList l = QDir(pfad("Daten")).entryList({"Daten.VEK.defekt-*"}, QDir::Files);
    l.removeIf([](const QString& n) { return n.endsWith("-wal") || n.endsWith("-shm"); });
    return l;
  }
  // A program run that ends with a backup.
  void sichern() {
    Einst().intDS = 0;
    // True does not prove that files were written: SicherungNachIntervall gets true on a day
    // without a due backup as well. Callers therefore set datLetzteDS to 30.12.1899 first, which
    // makes the backup due.
    ASSERT_TRUE(DatenbankenSichern());
    // The tests go on to delete, cut or overwrite the files directly, so no connection may still
    // hold them.
    DatenbankenSchliessen();
  }
};

TEST_F(DatenbankTest, ErsterStartLegtBeideDatenbankenStill) {
  DatenbankenAnlegen();
  // Missing files without a backup are a first start and no loss, so nothing is reported. With a
  // backup at hand the same absence does bring a message, see
  // GeloeschteBenutzerdatenbankAusSicherung.
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
  EXPECT_TRUE(QFile::exists(pfad("Daten/Kep.VEK")));
  EXPECT_TRUE(QFile::exists(pfad("Daten/Daten.VEK")));
  for (const char* ordner : {"Sicherungsdateien", "Lexikon/Bilder/Vorschau",
                             "Lexikon/Bilder/Vollbild", "Hilfe", "Bilder"})
    EXPECT_TRUE(QDir(pfad(ordner)).exists()) << ordner;
  // An empty result means that the check found nothing wrong with the file for that schema.
  EXPECT_TRUE(DatenbankPruefen(pfad("Daten/Daten.VEK"), SchemaDB::Daten).isEmpty());
  EXPECT_TRUE(DatenbankPruefen(pfad("Daten/Kep.VEK"), SchemaDB::Kep).isEmpty());
}

TEST_F(DatenbankTest, NaechsterSchluesselAusDerTabelle) {
  DatenbankenAnlegen();
  // With no row to count from, the numbering begins at 1000.
  EXPECT_EQ(NaechsterSchluessel(cnDaten(), "FlaechenID", "FlaechenNr", "Fl"), "Fl1000");
  for (const char* nr : {"Fl1000", "Fl1001", "Fl1002"}) flaecheEinfuegen(nr);
  EXPECT_EQ(NaechsterSchluessel(cnDaten(), "FlaechenID", "FlaechenNr", "Fl"), "Fl1003");
  flaecheEinfuegen("Fl9999");
  // The next key follows the highest number, not the first gap: 1003 to 9998 are free and stay
  // unused. Past 9999 the number simply grows to five digits.
  EXPECT_EQ(NaechsterSchluessel(cnDaten(), "FlaechenID", "FlaechenNr", "Fl"), "Fl10000");
}

TEST_F(DatenbankTest, SicherungNachIntervall) {
  DatenbankenAnlegen();
  flaecheEinfuegen("Fl1000");
  auto& e = Einst();
  e.intDS = 14;
  // never backed up: at once
  e.datLetzteDS = QDate(1899, 12, 30);
  ASSERT_TRUE(DatenbankenSichern());
  // A successful backup moves the date to the test's fixed day, 4 May 2026; the cases below count
  // back from there.
  EXPECT_EQ(e.datLetzteDS, Heute());
  EXPECT_TRUE(QFile::exists(pfad("Sicherungsdateien/Daten.IGB")));
  EXPECT_TRUE(QFile::exists(pfad("Sicherungsdateien/Kep.IGB")));
  const QDateTime alt = QFileInfo(pfad("Sicherungsdateien/Daten.IGB")).lastModified();
  // 10 days: not due
  flaecheEinfuegen("Fl1001");
  e.datLetzteDS = Heute().addDays(-10);
  // 24 April to 4 May is 10 days, less than the interval of 14. The call still succeeds, and the
  // unchanged date is what shows that no backup was made.
  ASSERT_TRUE(DatenbankenSichern());
  EXPECT_EQ(e.datLetzteDS, Heute().addDays(-10));
  // 10 days, but a backup file is missing: there is no pair to restore, so it is due at once
  for (const char* datei : {"Sicherungsdateien/Kep.IGB", "Sicherungsdateien/Daten.IGB"}) {
    SCOPED_TRACE(datei);
    ASSERT_TRUE(QFile::remove(pfad(datei)));
    // Set again in each round, because the round before moved it to today. Since 10 days alone are
    // not due, a new date here can come only from the missing file.
    e.datLetzteDS = Heute().addDays(-10);
    ASSERT_TRUE(DatenbankenSichern());
    EXPECT_EQ(e.datLetzteDS, Heute());
    EXPECT_TRUE(DatenbankPruefen(pfad(datei),
                                 QString(datei).contains("Kep") ? SchemaDB::Kep : SchemaDB::Daten)
                    .isEmpty());
  }
  // 14 days: due, both replaced
  e.datLetzteDS = Heute().addDays(-14);
  // 20 April to 4 May is exactly 14 days: reaching the interval is enough, it need not be
  // exceeded.
  ASSERT_TRUE(DatenbankenSichern());
  EXPECT_EQ(e.datLetzteDS, Heute());
  EXPECT_TRUE(DatenbankPruefen(pfad("Sicherungsdateien/Daten.IGB"), SchemaDB::Daten).isEmpty());
  // Hidden files are listed too, so a temporary copy left behind by one of the runs would show up
  // here.
  EXPECT_EQ(QDir(pfad("Sicherungsdateien")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList{"Daten.IGB", "Kep.IGB"}));
  Q_UNUSED(alt);
}

TEST_F(DatenbankTest, FehlgeschlageneSicherungBehaeltAlteUndDatum) {
  DatenbankenAnlegen();
  Einst().intDS = 0;
  ASSERT_TRUE(DatenbankenSichern());
  // The bytes are read before the failure is set up, to compare with what is left afterwards.
  const QByteArray vorher = [&] {
    QFile f(pfad("Sicherungsdateien/Daten.IGB"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  // a directory where the temporary copy must go makes the copy fail
  QDir().mkpath(pfad("Sicherungsdateien/Daten.IGB") + kZwischenKopie + "/x");
  // The child x keeps the folder from being empty, so neither a plain file removal nor removing an
  // empty folder clears the name for the copy.
  QDir().mkpath(pfad("Sicherungsdateien/Kep.IGB") + kZwischenKopie + "/x");
  // Neither today nor the date that stands for no backup, so a change in either direction would be
  // noticed.
  Einst().datLetzteDS = QDate(2026, 1, 1);
  DialogeZuruecksetzen();
  EXPECT_FALSE(DatenbankenSichern());
  EXPECT_EQ(Einst().datLetzteDS, QDate(2026, 1, 1));
  QFile f(pfad("Sicherungsdateien/Daten.IGB"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), vorher);
  // Both copies are blocked, yet the user sees one message, not one per file.
  EXPECT_EQ(GezeigteMeldungen().size(), 1);
}

TEST_F(DatenbankTest, GeloeschteBenutzerdatenbankAusSicherung) {
  DatenbankenAnlegen();
  flaecheEinfuegen("Fl1000");
  Einst().datLetzteDS = QDate(1899, 12, 30);
  sichern();
  ASSERT_TRUE(QFile::remove(pfad("Daten/Daten.VEK")));
  DialogeZuruecksetzen();
  DatenDBOeffnen();
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  // a missing file is called missing
  EXPECT_EQ(GezeigteMeldungen()[0].text,
            "Daten-DB fehlte, ersetzt mit der Sicherungsdatei vom 04.05.2026");
  EXPECT_EQ(flaechen(), 1);
}

TEST_F(DatenbankTest, AbgeschnitteneDateiWirdBeiseitegelegtUndErsetzt) {
  DatenbankenAnlegen();
  flaecheEinfuegen("Fl1000");
  Einst().datLetzteDS = QDate(1899, 12, 30);
  sichern();
  {
    QFile f(pfad("Daten/Daten.VEK"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // 3000 bytes keep SQLite's 100-byte header but not the pages it refers to, so the file still
    // passes for a database by its first bytes.
    f.resize(3000);
  }
  DialogeZuruecksetzen();
  DatenDBOeffnen();
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(GezeigteMeldungen()[0].text.startsWith("Daten-DB war beschädigt, ersetzt mit der "
                                                     "Sicherungsdatei vom 04.05.2026"));
  EXPECT_EQ(flaechen(), 1);
  // The cut file is kept under another name instead of being overwritten by the backup; something
  // may still be recovered from it.
  EXPECT_EQ(beiseite().size(), 1);
}

TEST_F(DatenbankTest, OhneSicherungKlareMeldungUndNichtsVerloren) {
  DatenbankenAnlegen();
  flaecheEinfuegen("Fl1000");
  // Closed without sichern(), so there is no backup file to fall back on.
  DatenbankenSchliessen();
  {
    QFile f(pfad("Daten/Daten.VEK"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Not even the SQLite header is left, unlike in the shortened file of the test before.
    f.write(QByteArray(4096, 'x'));
  }
  DialogeZuruecksetzen();
  DatenDBOeffnen();
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(GezeigteMeldungen()[0].text.contains("keine gültige Sicherungsdatei"));
  // This date merely stands for "no backup so far" in the settings and must not reach the user as
  // if it were a real one.
  EXPECT_FALSE(GezeigteMeldungen()[0].text.contains("30.12.1899"));
  ASSERT_EQ(beiseite().size(), 1);
  QFile alt(pfad("Daten/" + beiseite().first()));
  ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
  // Setting aside must not alter the content: the very bytes written above are found under the new
  // name.
  EXPECT_EQ(alt.readAll(), QByteArray(4096, 'x'));
  // With no backup to restore, the program still ends up with an open database.
  // SicherungOhnePlatzGibtKeineLeereDatenbank has the opposite case: a good backup exists, so
  // opening has to fail instead.
  EXPECT_TRUE(cnDaten().isOpen());
}

TEST_F(DatenbankTest, FremdeDateiWirdNichtUeberschrieben) {
  DatenbankenAnlegen();
  DatenbankenSchliessen();
  // a SQLite file of another program
  QFile::remove(pfad("Daten/Daten.VEK"));
  {
    // A connection name of its own keeps this apart from the program's connections.
    auto db = QSqlDatabase::addDatabase("QSQLITE", "fremd");
    db.setDatabaseName(pfad("Daten/Daten.VEK"));
    ASSERT_TRUE(db.open());
    QSqlQuery(db).exec("CREATE TABLE fremd (x)");
    QSqlQuery(db).exec("INSERT INTO fremd VALUES (1)");
    db.close();
  }
  // Stands outside the block because Qt wants no QSqlDatabase or query of that name alive when the
  // connection is removed.
  QSqlDatabase::removeDatabase("fremd");
  DatenDBOeffnen();
  // The file is sound SQLite but has the wrong tables. It is treated like a damaged one: moved
  // aside, with a fitting database put in its place.
  EXPECT_EQ(beiseite().size(), 1);
  EXPECT_TRUE(DatenbankPruefen(pfad("Daten/Daten.VEK"), SchemaDB::Daten).isEmpty());
}

// Header, application id and every table in order, one page of a table's b-tree damaged:
// only quick_check finds it. The file is set aside and its backup takes its place.
TEST_F(DatenbankTest, BeschaedigteSeiteImInnernWirdErkanntUndErsetzt) {
  // One case per database, since each has its own opening function, application id and wording of
  // the message.
  const struct {
    const char* datei;
    const char* tabelle;
    SchemaDB db;
    QString meldung;
  } faelle[] = {
      {"Daten.VEK", "FlaechenID", SchemaDB::Daten,
       "Daten-DB war beschädigt, ersetzt mit der Sicherungsdatei vom 04.05.2026"},
      {"Kep.VEK", "DuengerID", SchemaDB::Kep,
       "Kep-DB war beschädigt, ersetzt mit der Sicherungsdatei vom 04.05.2026"},
  };
  DatenbankenAnlegen();
  flaecheEinfuegen("Fl1000");
  Einst().datLetzteDS = QDate(1899, 12, 30);
  // One run backs up both databases while they are still sound; the two rounds below draw on that
  // pair.
  sichern();
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.datei);
    const QString datei = pfad(QString("Daten/") + f.datei);
    ASSERT_TRUE(SeiteBeschaedigen(datei, f.tabelle));
    {
      // Looks at the file past the program's opening functions, to show that the cheaper checks
      // pass on it and the case really depends on quick_check.
      auto db = QSqlDatabase::addDatabase("QSQLITE", "roh");
      db.setDatabaseName(datei);
      ASSERT_TRUE(db.open());
      QSqlQuery q(db);
      ASSERT_TRUE(q.exec("PRAGMA application_id") && q.next());
      EXPECT_EQ(q.value(0).toInt(), f.db == SchemaDB::Kep ? kAnwendungsIdKep : kAnwendungsIdDaten);
      for (const auto& t : SchemaTabellen(f.db))
        EXPECT_TRUE(db.tables().contains(t.name, Qt::CaseInsensitive)) << t.name.toStdString();
      // The whole chain is negated: it counts as damage both when quick_check cannot run and when
      // its first row is something other than "ok".
      EXPECT_FALSE(q.exec("PRAGMA quick_check") && q.next() && q.value(0).toString() == "ok");
      db.close();
    }
    QSqlDatabase::removeDatabase("roh");
    DialogeZuruecksetzen();
    // Both databases are opened in each round, but one message is expected: in the second round
    // Daten.VEK has already been replaced and is sound again.
    EXPECT_TRUE(ProgrammDBOeffnen() && DatenDBOeffnen());
    ASSERT_EQ(GezeigteMeldungen().size(), 1);
    EXPECT_EQ(GezeigteMeldungen()[0].text, f.meldung);
    // For Daten.VEK this shows that the plot came back from the backup, for Kep.VEK that replacing
    // one database leaves the other's data alone.
    EXPECT_EQ(flaechen(), 1);
    EXPECT_TRUE(DatenbankPruefen(datei, f.db).isEmpty());
    QStringList defekt =
        QDir(pfad("Daten")).entryList({QString(f.datei) + ".defekt-*"}, QDir::Files);
    defekt.removeIf([](const QString& n) { return n.endsWith("-wal") || n.endsWith("-shm"); });
    EXPECT_EQ(defekt.size(), 1);
    // The next round writes damage straight into the other file, which must not be open then.
    DatenbankenSchliessen();
  }
}

TEST_F(DatenbankTest, FehlendeProgrammdatenbankMitSicherung) {
  DatenbankenAnlegen();
  Einst().datLetzteDS = QDate(1899, 12, 30);
  sichern();
  QFile::remove(pfad("Daten/Kep.VEK"));
  DialogeZuruecksetzen();
  // Changed after the backup was written on 4 May: the message has to quote the date from the
  // settings, 20.04.2026, not the day the file was made.
  Einst().datLetzteDS = QDate(2026, 4, 20);
  ProgrammDBOeffnen();
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(GezeigteMeldungen()[0].text,
            "Kep-DB fehlte, ersetzt mit der Sicherungsdatei vom 20.04.2026");
  EXPECT_TRUE(cnKep().isOpen());
}

TEST_F(DatenbankTest, ZweiteInstanzWirdAbgewiesen) {
  ProgrammSperre erste;
  EXPECT_TRUE(erste.erhalten());
  // The constructor itself tries for the lock, and erste holds it until the test ends. Sharing a
  // process with the holder does not help the second one.
  ProgrammSperre zweite;
  EXPECT_FALSE(zweite.erhalten());
}

// A folder that takes no lock is not a second program: the start names the folder and why,
// instead of sending the user to a window that is not there.
TEST_F(DatenbankTest, SperreOhneSchreibbarenOrdnerNenntDenGrund) {
  const QString ordner = ProgrammOrdner();
  ASSERT_TRUE(QDir().mkpath(ordner));
  const QFileDevice::Permissions rechte = QFile::permissions(ordner);
  // One case points KEP_HOME at another folder, and its repair needs the old value.
  const QByteArray home = qgetenv("KEP_HOME");
  const QString datei = QFileInfo(ordner).dir().filePath("eine Datei");
  {
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // Lives outside the table, so that the lock taken in stoeren() lasts until beheben() releases
  // it.
  std::unique_ptr<ProgrammSperre> erste;
  const struct Fall {
    const char* name;
    std::function<void()> stoeren, beheben;
    QString text;  // empty: a second program holds the folder
  } faelle[] = {
      {"zweites Programm", [&] { erste = std::make_unique<ProgrammSperre>(); }, [&] { erste.reset(); }, ""},
      {"Ordner schreibgeschützt",
       [&] { QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner); },
       [&] { QFile::setPermissions(ordner, rechte); },
       "Im Ordner " + ordner + " kann das Programm nicht schreiben: der Ordner ist schreibgeschützt."},
      {"Ordner unter einer Datei",
       [&] { qputenv("KEP_HOME", QFile::encodeName(datei + "/Programm")); },
       [&] { qputenv("KEP_HOME", home); },
       "Der Ordner " + datei + "/Programm kann nicht angelegt werden."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    f.stoeren();
    {
      DateirechteWirksam wirksam;
      ProgrammSperre sperre;
      EXPECT_FALSE(sperre.erhalten());
      // The empty text is how a caller tells a second program from a folder that cannot be used;
      // with a reason present, the reason is what the user should read.
      EXPECT_EQ(sperre.fehler(), f.text);
    }
    f.beheben();
    // A fresh attempt after the repair succeeds, so the refused one above left nothing behind that
    // blocks the folder.
    ProgrammSperre danach;
    EXPECT_TRUE(danach.erhalten());
    EXPECT_TRUE(danach.fehler().isEmpty());
  }
}

TEST_F(DatenbankTest, NutzerdateiWirdNichtUeberschrieben) {
  ASSERT_TRUE(ProgrammOrdnerAnlegen());
  QDir().mkpath(pfad("Hilfe"));
  QFile f(pfad("Hilfe/index.htm"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("eigene");
  f.close();
  // The second call meets an index.htm that is already there and must still succeed, without
  // replacing it.
  ASSERT_TRUE(ProgrammOrdnerAnlegen());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "eigene");
}

// --- files that are out of reach, not damaged ------------------------------------------

namespace {
// Every file of the data and backup folders with its bytes; the journal files of SQLite
// come and go with the connections and do not count.
QMap<QString, QByteArray> dateibestand(const QString& programm) {
  QMap<QString, QByteArray> b;
  for (const char* ordner : {"Daten", "Sicherungsdateien"}) {
    const QDir d(QDir(programm).filePath(ordner));
    for (const QString& n : d.entryList(QDir::Files | QDir::Hidden)) {
      if (n.endsWith("-wal") || n.endsWith("-shm")) continue;
      // A file that cannot be opened is entered with empty bytes, so its name still counts. What
      // is inside it is checked by normalerStart() once it can be read again.
      b.insert(QString(ordner) + "/" + n, Dateiinhalt(d.filePath(n)));
    }
  }
  return b;
}

}  // namespace

class ZugriffsfehlerTest : public DatenbankTest {
 protected:
  void SetUp() override {
    DatenbankTest::SetUp();
    // With no waiting time, a locked file is reported at once and the cases do not sit out the
    // normal delay.
    SperrWartezeitSetzen(0);
  }
  void TearDown() override {
    // The waiting time is not part of the fixture and would otherwise carry over into later tests
    // of the same process.
    SperrWartezeitSetzen(kSperrWartezeitMs);
    DatenbankTest::TearDown();
  }

  // A backup that lacks the newest plot: a wrong restore would lose it.
  void datenMitSicherung() {
    DatenbankenAnlegen();
    flaecheEinfuegen("Fl1000");
    Einst().datLetzteDS = QDate(1899, 12, 30);
    sichern();
    ASSERT_TRUE(ProgrammDBOeffnen() && DatenDBOeffnen());
    // Added after the backup: the live file now holds Fl1000 and Fl1001, the backup Fl1000 alone.
    // A needless restore would thus be visible as one missing plot.
    flaecheEinfuegen("Fl1001");
    DatenbankenSchliessen();
  }

  // After the fault is gone: a normal start, every file intact, the newest plot there.
  void normalerStart() {
    DialogeZuruecksetzen();
    // An interrupted restore is completed before either database is opened, because it may still
    // have to put their files in place.
    EXPECT_TRUE(UnterbrocheneWiederherstellungAbschliessen());
    EXPECT_TRUE(ProgrammDBOeffnen());
    EXPECT_TRUE(DatenDBOeffnen());
    // A restore or a replaced file would be announced, so silence belongs to the proof that the
    // files were merely out of reach.
    EXPECT_TRUE(GezeigteMeldungen().isEmpty());
    QSqlQuery q(cnDaten());
    EXPECT_TRUE(q.exec("SELECT COUNT(*) FROM FlaechenID WHERE FlaechenNr = 'Fl1001'") && q.next() &&
                q.value(0).toInt() == 1);
    DatenbankenSchliessen();
    // Checked after closing, as Integritaet() expects a closed file.
    for (const char* datei : {"Daten/Daten.VEK", "Daten/Kep.VEK", "Sicherungsdateien/Daten.IGB"})
      EXPECT_EQ(Integritaet(pfad(datei)), "ok") << datei;
    EXPECT_TRUE(beiseite().isEmpty());
  }
};

TEST_F(ZugriffsfehlerTest, StartEndetOhneEtwasZuVeraendern) {
  datenMitSicherung();
  const QString daten = pfad("Daten/Daten.VEK");
  const QString kep = pfad("Daten/Kep.VEK");
  auto setzen = [](const QString& datei, QFileDevice::Permissions r) { QFile::setPermissions(datei, r); };
  const QFileDevice::Permissions normal = QFile::permissions(daten);
  const QFileDevice::Permissions ordner = QFile::permissions(pfad("Daten"));
  auto version = [&](int v) {
    auto db = QSqlDatabase::addDatabase("QSQLITE", "version");
    db.setDatabaseName(daten);
    db.open();
    QSqlQuery(db).exec(QString("PRAGMA user_version = %1").arg(v));
    db.close();
    // Drops the last handle to the connection, which has to be gone before removeDatabase().
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("version");
  };
  std::unique_ptr<FremdeSperre> sperre;
  const struct Fall {
    const char* name;
    // Names the file the message must mention. For the write-protected folder, which affects both,
    // it is Kep.VEK, because that one is opened first and its failure ends the start.
    bool kepDatei;
    std::function<void()> stoeren, beheben;
    QString text;
  } faelle[] = {
      {"gesperrt", false, [&] { sperre = std::make_unique<FremdeSperre>(daten); }, [&] { sperre.reset(); },
       "ist gesperrt"},
      {"Programmdatenbank gesperrt", true, [&] { sperre = std::make_unique<FremdeSperre>(kep); },
       [&] { sperre.reset(); }, "ist gesperrt"},
      {"nicht lesbar", false, [&] { setzen(daten, {}); }, [&] { setzen(daten, normal); }, "ist nicht lesbar"},
      {"schreibgeschützt", false, [&] { setzen(daten, QFile::ReadOwner | QFile::ReadGroup); },
       [&] { setzen(daten, normal); }, "ist schreibgeschützt"},
      {"Ordner schreibgeschützt", true,
       [&] { setzen(pfad("Daten"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup); },
       [&] { setzen(pfad("Daten"), ordner); }, "schreibgeschützten Ordner"},
      {"neuere Version", false, [&] { version(kSchemaVersion + 1); }, [&] { version(kSchemaVersion); },
       "neueren Programmversion"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    f.stoeren();
    if (sperre) {
      // If the foreign lock did not take hold, the case would test nothing. In the cases without a
      // lock the pointer is null.
      ASSERT_TRUE(sperre->haelt());
    }
    // Taken after the fault is set up, since a fault may itself change bytes: the newer version is
    // written into Daten.VEK.
    const auto vorher = dateibestand(pfad(""));
    DialogeZuruecksetzen();
    bool offen = true;
    {
      DateirechteWirksam rechte;
      // The && stops at the first failure, so Daten.VEK is not tried after Kep.VEK has failed and
      // one message is expected.
      offen = ProgrammDBOeffnen() && DatenDBOeffnen();
    }
    EXPECT_FALSE(offen);
    // Kep.VEK may be open although Daten.VEK failed. Closing comes before the comparison so that
    // changes made on closing are caught too.
    DatenbankenSchliessen();
    EXPECT_EQ(dateibestand(pfad("")), vorher);
    // Repaired before the next ASSERT, which could leave the test and would then leave the
    // permissions changed for the clean-up of the folder.
    f.beheben();
    ASSERT_EQ(GezeigteMeldungen().size(), 1);
    const Meldung& m = GezeigteMeldungen().first();
    EXPECT_TRUE(m.text.contains(QDir::toNativeSeparators(f.kepDatei ? kep : daten))) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains(f.text)) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains("an den Dateien wurde nichts verändert")) << m.text.toStdString();
    EXPECT_EQ(m.symbol, MeldungSymbol::Kritisch);
    normalerStart();
  }
}

// The program folder on a small disk that runs full: start, free room, start again.
TEST_F(ZugriffsfehlerTest, VollerDatentraeger) {
  // Set up before the databases are created, so that they lie on the small disk.
  const KleinerDatentraeger platte(pfad(""), 16 * 1024);
  if (!platte.eingehaengt()) GTEST_SKIP() << "kein tmpfs einhängbar (nur als root)";
  datenMitSicherung();
  // The disk is filled after the databases and their backup are complete; the lack of room hits
  // the start, not the preparation.
  const QString fuellung = DatentraegerFuellen(pfad(""));
  const auto vorher = dateibestand(pfad(""));
  DialogeZuruecksetzen();
  const bool offen = ProgrammDBOeffnen() && DatenDBOeffnen();
  DatenbankenSchliessen();
  EXPECT_EQ(dateibestand(pfad("")), vorher);
  // Makes room again before the ASSERT below can end the test, and for the normal start at the
  // end.
  QFile::remove(fuellung);
  EXPECT_FALSE(offen);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(GezeigteMeldungen().first().text.contains("der Datenträger ist voll"))
      << GezeigteMeldungen().first().text.toStdString();
  normalerStart();
}

// Only the names the program gives its temporary files go; a file of the user's whose name
// merely begins like one of them stays, byte for byte.
TEST_F(ZugriffsfehlerTest, ResteEinerAbgebrochenenSicherungVerschwinden) {
  datenMitSicherung();
  const QString neu = kZwischenNeu, alt = kZwischenAlt, kopie = kZwischenKopie;
  const QStringList reste{
      "Sicherungsdateien/Daten.IGB" + neu, "Sicherungsdateien/Daten.IGB" + kopie,
      "Sicherungsdateien/Kep.IGB" + kopie + "-journal", "Sicherungsdateien/Kep.IGB" + neu,
      "Daten/Daten.VEK" + neu, "Daten/Kep.VEK" + neu + "-journal",
      // the unfinished copies of a restore, with their journals
      "Daten/Kep.VEK" + kopie, "Daten/Kep.VEK" + kopie + "-journal", "Daten/Daten.VEK" + alt,
      "Daten/Daten.VEK" + alt + "-wal", "Daten/Daten.VEK" + alt + "-shm",
      "Daten/" + kJournalEntwurf};
  // The content does not matter, the name decides. The list pairs the temporary endings with both
  // databases and adds names with SQLite's companion endings.
  for (const QString& r : reste) {
    QFile f(pfad(r));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("halb");
  }
  // the user's own files, and the finished copy of the data before a restore
  const QStringList bleiben{"Sicherungsdateien/Daten vom Mai.IGB",
                            "Daten/Daten.VEK.vor-Wiederherstellung-20260504-103000",
                            "Daten/Daten.VEK.alt",
                            "Daten/Daten.VEK.alte Version",
                            "Daten/Daten.VEK.neu-Kopie vom Montag",
                            "Sicherungsdateien/Daten.IGB.neu-meine",
                            "Daten/Kep.VEK" + neu + " Kopie",
                            "Sicherungsdateien/Kep.IGB" + kopie + "2",
                            "Daten/Daten.VEK" + alt + "-journal.txt"};
  // Several of these differ from a temporary name just by what follows it, such as " Kopie", "2"
  // or ".txt". A clean-up that compared beginnings would delete them; the name has to match to its
  // end.
  for (const QString& b : bleiben) {
    QFile f(pfad(b));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("eigene Daten");
  }
  // The clean-up happens during this start, which must also not take the leftovers for an
  // interrupted restore: it expects no message and the newest plot in place.
  normalerStart();
  for (const QString& r : reste) EXPECT_FALSE(QFile::exists(pfad(r))) << r.toStdString();
  for (const QString& b : bleiben) EXPECT_EQ(Dateiinhalt(pfad(b)), "eigene Daten") << b.toStdString();
  EXPECT_TRUE(QFile::exists(pfad("Sicherungsdateien/Daten.IGB")));
}

// A damaged file whose good backup cannot be copied for lack of room: no empty database
// takes its place, the file stays where it was, and the next start restores the backup.
TEST_F(ZugriffsfehlerTest, SicherungOhnePlatzGibtKeineLeereDatenbank) {
  const KleinerDatentraeger platte(pfad(""), 16 * 1024);
  if (!platte.eingehaengt()) GTEST_SKIP() << "kein tmpfs einhängbar (nur als root)";
  datenMitSicherung();
  {
    QFile f(pfad("Daten/Daten.VEK"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(4096, 'x'));
  }
  const QString fuellung = DatentraegerFuellen(pfad(""));
  DialogeZuruecksetzen();
  // The backup is good but cannot be copied, so opening fails. Going on with an empty database
  // would hide from the user that the data can still be restored.
  EXPECT_FALSE(DatenDBOeffnen());
  DatenbankenSchliessen();
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(GezeigteMeldungen().first().text.contains("der Datenträger ist voll"))
      << GezeigteMeldungen().first().text.toStdString();
  EXPECT_EQ(Dateiinhalt(pfad("Daten/Daten.VEK")), QByteArray(4096, 'x'));
  // The damaged file may leave its place only when a replacement is ready, so nothing has been set
  // aside yet.
  EXPECT_TRUE(beiseite().isEmpty());

  QFile::remove(fuellung);
  DialogeZuruecksetzen();
  EXPECT_TRUE(DatenDBOeffnen());
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(GezeigteMeldungen().first().text.startsWith("Daten-DB war beschädigt, ersetzt mit der Sicherungsdatei"));
  // One plot, not two: Fl1001 was in the overwritten file alone and the backup is older. That is
  // why this test does not end with normalerStart(), which expects Fl1001 and no message.
  EXPECT_EQ(flaechen(), 1);
  EXPECT_EQ(beiseite().size(), 1);
}
