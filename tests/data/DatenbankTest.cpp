#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <QSqlQuery>

#include "TestUmgebung.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Programmordner.h"
#include "data/Schluessel.h"
#include "platform/Dialoge.h"
#include "platform/Uhr.h"

class DatenbankTest : public TestUmgebung {
 protected:
  void flaecheEinfuegen(const QString& nr) {
    QSqlQuery q(cnDaten());
    q.prepare("INSERT INTO FlaechenID (ID, FlaechenNr, Bezeichnung) VALUES (?, ?, ?)");
    q.addBindValue(ZeilenIdErzeugen());
    q.addBindValue(nr);
    q.addBindValue("Beet " + nr);
    ASSERT_TRUE(q.exec());
  }
  int flaechen() {
    QSqlQuery q(cnDaten());
    q.exec("SELECT COUNT(*) FROM FlaechenID");
    q.next();
    return q.value(0).toInt();
  }
  QStringList beiseite() {
    QStringList l = QDir(pfad("Daten")).entryList({"Daten.VEK.defekt-*"}, QDir::Files);
    l.removeIf([](const QString& n) { return n.endsWith("-wal") || n.endsWith("-shm"); });
    return l;
  }
  // A program run that ends with a backup.
  void sichern() {
    Einst().intDS = 0;
    ASSERT_TRUE(DatenbankenSichern());
    DatenbankenSchliessen();
  }
};

TEST_F(DatenbankTest, ErsterStartLegtBeideDatenbankenStill) {
  DatenbankenAnlegen();
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
  EXPECT_TRUE(QFile::exists(pfad("Daten/Kep.VEK")));
  EXPECT_TRUE(QFile::exists(pfad("Daten/Daten.VEK")));
  for (const char* ordner : {"Sicherungsdateien", "Lexikon/Bilder/Vorschau",
                             "Lexikon/Bilder/Vollbild", "Hilfe", "Bilder"})
    EXPECT_TRUE(QDir(pfad(ordner)).exists()) << ordner;
  EXPECT_TRUE(DatenbankPruefen(pfad("Daten/Daten.VEK"), SchemaDB::Daten).isEmpty());
  EXPECT_TRUE(DatenbankPruefen(pfad("Daten/Kep.VEK"), SchemaDB::Kep).isEmpty());
}

TEST_F(DatenbankTest, NaechsterSchluesselAusDerTabelle) {
  DatenbankenAnlegen();
  EXPECT_EQ(NaechsterSchluessel(cnDaten(), "FlaechenID", "FlaechenNr", "Fl"), "Fl1000");
  for (const char* nr : {"Fl1000", "Fl1001", "Fl1002"}) flaecheEinfuegen(nr);
  EXPECT_EQ(NaechsterSchluessel(cnDaten(), "FlaechenID", "FlaechenNr", "Fl"), "Fl1003");
  flaecheEinfuegen("Fl9999");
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
  EXPECT_EQ(e.datLetzteDS, Heute());
  EXPECT_TRUE(QFile::exists(pfad("Sicherungsdateien/Daten.IGB")));
  EXPECT_TRUE(QFile::exists(pfad("Sicherungsdateien/Kep.IGB")));
  const QDateTime alt = QFileInfo(pfad("Sicherungsdateien/Daten.IGB")).lastModified();
  // 10 days: not due
  flaecheEinfuegen("Fl1001");
  e.datLetzteDS = Heute().addDays(-10);
  ASSERT_TRUE(DatenbankenSichern());
  EXPECT_EQ(e.datLetzteDS, Heute().addDays(-10));
  // 14 days: due, both replaced
  e.datLetzteDS = Heute().addDays(-14);
  ASSERT_TRUE(DatenbankenSichern());
  EXPECT_EQ(e.datLetzteDS, Heute());
  EXPECT_TRUE(DatenbankPruefen(pfad("Sicherungsdateien/Daten.IGB"), SchemaDB::Daten).isEmpty());
  EXPECT_TRUE(QDir(pfad("Sicherungsdateien")).entryList({"*.neu", "*.tmp"}).isEmpty());
  Q_UNUSED(alt);
}

TEST_F(DatenbankTest, FehlgeschlageneSicherungBehaeltAlteUndDatum) {
  DatenbankenAnlegen();
  Einst().intDS = 0;
  ASSERT_TRUE(DatenbankenSichern());
  const QByteArray vorher = [&] {
    QFile f(pfad("Sicherungsdateien/Daten.IGB"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  // a directory where the temporary copy must go makes the copy fail
  QDir().mkpath(pfad("Sicherungsdateien/Daten.IGB.neu.tmp/x"));
  QDir().mkpath(pfad("Sicherungsdateien/Kep.IGB.neu.tmp/x"));
  Einst().datLetzteDS = QDate(2026, 1, 1);
  DialogeZuruecksetzen();
  EXPECT_FALSE(DatenbankenSichern());
  EXPECT_EQ(Einst().datLetzteDS, QDate(2026, 1, 1));
  QFile f(pfad("Sicherungsdateien/Daten.IGB"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), vorher);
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
  EXPECT_EQ(GezeigteMeldungen()[0].text,
            "Daten-DB war beschädigt, ersetzt mit der Sicherungsdatei vom 04.05.2026");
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
    f.resize(3000);
  }
  DialogeZuruecksetzen();
  DatenDBOeffnen();
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(GezeigteMeldungen()[0].text.startsWith("Daten-DB war beschädigt, ersetzt mit der "
                                                     "Sicherungsdatei vom 04.05.2026"));
  EXPECT_EQ(flaechen(), 1);
  EXPECT_EQ(beiseite().size(), 1);
}

TEST_F(DatenbankTest, OhneSicherungKlareMeldungUndNichtsVerloren) {
  DatenbankenAnlegen();
  flaecheEinfuegen("Fl1000");
  DatenbankenSchliessen();
  {
    QFile f(pfad("Daten/Daten.VEK"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(4096, 'x'));
  }
  DialogeZuruecksetzen();
  DatenDBOeffnen();
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(GezeigteMeldungen()[0].text.contains("keine gültige Sicherungsdatei"));
  EXPECT_FALSE(GezeigteMeldungen()[0].text.contains("30.12.1899"));
  ASSERT_EQ(beiseite().size(), 1);
  QFile alt(pfad("Daten/" + beiseite().first()));
  ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
  EXPECT_EQ(alt.readAll(), QByteArray(4096, 'x'));
  EXPECT_TRUE(cnDaten().isOpen());
}

TEST_F(DatenbankTest, FremdeDateiWirdNichtUeberschrieben) {
  DatenbankenAnlegen();
  DatenbankenSchliessen();
  // a SQLite file of another program
  QFile::remove(pfad("Daten/Daten.VEK"));
  {
    auto db = QSqlDatabase::addDatabase("QSQLITE", "fremd");
    db.setDatabaseName(pfad("Daten/Daten.VEK"));
    ASSERT_TRUE(db.open());
    QSqlQuery(db).exec("CREATE TABLE fremd (x)");
    QSqlQuery(db).exec("INSERT INTO fremd VALUES (1)");
    db.close();
  }
  QSqlDatabase::removeDatabase("fremd");
  DatenDBOeffnen();
  EXPECT_EQ(beiseite().size(), 1);
  EXPECT_TRUE(DatenbankPruefen(pfad("Daten/Daten.VEK"), SchemaDB::Daten).isEmpty());
}

TEST_F(DatenbankTest, FehlendeProgrammdatenbankMitSicherung) {
  DatenbankenAnlegen();
  Einst().datLetzteDS = QDate(1899, 12, 30);
  sichern();
  QFile::remove(pfad("Daten/Kep.VEK"));
  DialogeZuruecksetzen();
  Einst().datLetzteDS = QDate(2026, 4, 20);
  ProgrammDBOeffnen();
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(GezeigteMeldungen()[0].text,
            "Kep-DB war beschädigt, ersetzt mit der Sicherungsdatei vom 20.04.2026");
  EXPECT_TRUE(cnKep().isOpen());
}

TEST_F(DatenbankTest, ZweiteInstanzWirdAbgewiesen) {
  ProgrammSperre erste;
  EXPECT_TRUE(erste.erhalten());
  ProgrammSperre zweite;
  EXPECT_FALSE(zweite.erhalten());
}

TEST_F(DatenbankTest, NutzerdateiWirdNichtUeberschrieben) {
  ASSERT_TRUE(ProgrammOrdnerAnlegen());
  QDir().mkpath(pfad("Hilfe"));
  QFile f(pfad("Hilfe/index.htm"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("eigene");
  f.close();
  ASSERT_TRUE(ProgrammOrdnerAnlegen());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "eigene");
}
