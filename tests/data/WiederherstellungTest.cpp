// The restore of the last backup in a process of its own, killed for real at each of its
// file operations (strace), or with one of them failing; then the next start in this
// process: one pair of files of one day, both intact, the copies of the data from before
// kept and named.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

#include "Systemfehler.h"
#include "TestUmgebung.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Wiederherstellung.h"
#include "platform/Dialoge.h"

namespace {
bool zeileDa(QSqlDatabase db, const QString& sql) {
  QSqlQuery q(db);
  return q.exec(sql) && q.next() && q.value(0).toInt() == 1;
}

// The marks of the data entered after the backup: the user's lime in the reference
// database, the newest plot in the user database.
const QString kKalkDa = "SELECT COUNT(*) FROM KalkID WHERE KalkNr = 'Ka9999'";
const QString kFlaecheDa = "SELECT COUNT(*) FROM FlaechenID WHERE FlaechenNr = 'Fl1001'";

bool markenIn(const QString& datei, const QString& sql) {
  bool da = false;
  {
    auto db = QSqlDatabase::addDatabase("QSQLITE", "marken");
    db.setDatabaseName(datei);
    da = db.open() && zeileDa(db, sql);
    db.close();
  }
  QSqlDatabase::removeDatabase("marken");
  return da;
}

QStringList meldungenIn(const QString& ausgabe) {
  QStringList l;
  for (const QString& zeile : ausgabe.split('\n'))
    if (zeile.startsWith("Meldung: ")) l << zeile.mid(9).replace("\\n", "\n");
  return l;
}
}  // namespace

class AbgebrocheneWiederherstellungTest : public TestUmgebung {
 protected:
  void SetUp() override {
    TestUmgebung::SetUp();
    if (!StraceVorhanden())
      GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
    DatenbankenAnlegen();
    ausfuehren(
        cnDaten(),
        "INSERT INTO FlaechenID (ID, FlaechenNr, Bezeichnung) VALUES ('a', 'Fl1000', 'Beet')");
    Einst().intDS = 0;
    ASSERT_TRUE(DatenbankenSichern());
    // entered after the backup: gone after a restore, there before it
    ausfuehren(
        cnDaten(),
        "INSERT INTO FlaechenID (ID, FlaechenNr, Bezeichnung) VALUES ('b', 'Fl1001', 'Neu')");
    ausfuehren(cnKep(),
               "INSERT INTO KalkID (KalkNr, Eingabe, Bezeichnung, CaCO3, MgCO3) "
               "VALUES ('Ka9999', 'Nutzer', 'Eigener Kalk', 80, 10)");
    DatenbankenSchliessen();
    for (const char* datei : {"Kep.VEK", "Daten.VEK"}) {
      QFile f(pfad(QString("Daten/") + datei));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      vorlage_[datei] = f.readAll();
    }
    stand_ = QFileInfo(pfad("Sicherungsdateien/Daten.IGB")).lastModified().date();
  }

  static void ausfuehren(QSqlDatabase db, const QString& sql) {
    ASSERT_TRUE(QSqlQuery(db).exec(sql)) << sql.toStdString();
  }

  // The data folder as it was before the restore, nothing else in it.
  void zuruecksetzen() {
    DatenbankenSchliessen();
    QDir daten(pfad("Daten"));
    for (const QString& n : daten.entryList(QDir::Files | QDir::Hidden))
      QFile::remove(daten.filePath(n));
    for (auto it = vorlage_.cbegin(); it != vorlage_.cend(); ++it) {
      QFile f(daten.filePath(it.key()));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(it.value());
    }
  }

  GestoerterLauf wiederherstellen(const QStringList& strace) {
    return GestoertAusfuehren(KEP_WIEDERHERSTELLUNG_LAUF, strace);
  }

  QStringList dateien() const {
    return QDir(pfad("Daten")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
  QStringList kopien() const {
    return QDir(pfad("Daten")).entryList({"*.vor-Wiederherstellung-*"}, QDir::Files, QDir::Name);
  }

  enum class Stand { Bisher, Sicherung, Gemischt };

  // The next start as the program makes it, with what it shows. The pair it opens must be
  // of one day; both files intact; in the folder only the databases and finished copies.
  Stand naechsterStart() {
    DialogeZuruecksetzen();
    Einst().datLetztesUpdate = QDateTime(QDate(2099, 1, 1), QTime(0, 0));
    const bool offen =
        UnterbrocheneWiederherstellungAbschliessen() && ProgrammDBOeffnen() && DatenDBOeffnen();
    EXPECT_TRUE(offen)
        << GezeigteMeldungen().value(GezeigteMeldungen().size() - 1).text.toStdString();
    if (!offen) return Stand::Gemischt;
    const bool kalk = zeileDa(cnKep(), kKalkDa);
    const bool flaeche = zeileDa(cnDaten(), kFlaecheDa);
    DatenbankenSchliessen();
    for (const char* datei : {"Daten/Kep.VEK", "Daten/Daten.VEK"})
      EXPECT_EQ(Integritaet(pfad(datei)), "ok") << datei;
    for (const QString& n : dateien()) {
      const bool erlaubt =
          n == "Kep.VEK" || n == "Daten.VEK" ||
          QRegularExpression("^(Kep|Daten)\\.VEK\\.vor-Wiederherstellung-\\d{8}-\\d{6}(-\\d+)?$")
              .match(n)
              .hasMatch();
      EXPECT_TRUE(erlaubt) << "übrig: " << n.toStdString();
    }
    // a finished copy holds the data as they were before the restore
    for (const QString& n : kopien()) {
      const QString kopie = pfad("Daten/" + n);
      const bool kep = n.startsWith("Kep");
      EXPECT_TRUE(DatenbankPruefen(kopie, kep ? SchemaDB::Kep : SchemaDB::Daten).isEmpty())
          << n.toStdString();
      EXPECT_TRUE(markenIn(kopie, kep ? kKalkDa : kFlaecheDa)) << n.toStdString();
    }
    if (kalk != flaeche) return Stand::Gemischt;
    return kalk ? Stand::Bisher : Stand::Sicherung;
  }

  // Killed between the two files: the reference database is replaced already, the backup
  // copy for the user database waits beside it.
  void zwischenDenDateienAbbrechen() {
    zuruecksetzen();
    const GestoerterLauf l =
        wiederherstellen({"-P", pfad("Daten/Daten.VEK"), "-e", "inject=rename:signal=KILL:when=1"});
    ASSERT_TRUE(l.getoetet);
    ASSERT_TRUE(QFile::exists(pfad("Daten/Kep.VEK.alt")));
    ASSERT_TRUE(QFile::exists(pfad("Daten/Daten.VEK.neu")));
  }

  // The message of a start that completed the restore: it names every copy.
  void abschlussGemeldet(const Meldung& m) {
    EXPECT_TRUE(m.text.contains("wurde unterbrochen. Sie wurde jetzt abgeschlossen"))
        << m.text.toStdString();
    const QStringList k = kopien();
    EXPECT_EQ(k.size(), 2);
    for (const QString& n : k)
      EXPECT_TRUE(m.text.contains(QDir::toNativeSeparators(pfad("Daten/" + n))))
          << m.text.toStdString();
    // the next update fetches what changed since the backup
    EXPECT_EQ(Einst().datLetztesUpdate.date(), stand_);
  }

  QMap<QString, QByteArray> vorlage_;
  QDate stand_;
};

TEST_F(AbgebrocheneWiederherstellungTest, JederAbbruchHinterlaesstEinStimmigesPaar) {
  int abbrueche = 0;
  for (const char* aufruf :
       {"rename", "renameat", "renameat2", "unlink", "unlinkat", "fsync", "fdatasync"}) {
    for (int n = 1;; ++n) {
      zuruecksetzen();
      const GestoerterLauf l =
          wiederherstellen({"-e", QString("inject=%1:signal=KILL:when=%2").arg(aufruf).arg(n)});
      ASSERT_TRUE(l.gestartet);
      SCOPED_TRACE(QString("%1 Nr. %2").arg(aufruf).arg(n).toStdString());
      const bool erfolgGesehen = meldungenIn(l.ausgabe).contains(kWiederhergestellt);
      const Stand s = naechsterStart();
      const QList<Meldung> m = GezeigteMeldungen();
      if (!l.getoetet) {
        // past its last call of this kind: the restore ran through
        EXPECT_EQ(l.code, 0) << l.ausgabe.toStdString();
        EXPECT_TRUE(erfolgGesehen);
        EXPECT_EQ(s, Stand::Sicherung);
        EXPECT_TRUE(m.isEmpty());
        break;
      }
      ++abbrueche;
      ASSERT_NE(s, Stand::Gemischt);
      if (s == Stand::Bisher) {
        // killed before the first file was replaced: nothing to finish, nothing to say
        EXPECT_TRUE(m.isEmpty()) << m.value(0).text.toStdString();
        EXPECT_FALSE(erfolgGesehen);
      } else if (!erfolgGesehen || !m.isEmpty()) {
        ASSERT_EQ(m.size(), 1);
        abschlussGemeldet(m.first());
      }
      ASSERT_LT(n, 500);
    }
  }
  EXPECT_GT(abbrueche, 0);
}

// The user database is the second file; each of its two renames (strace matches the first
// path of a call) fails once with a real error while the program lives on: the reference database,
// replaced already, goes back, and the message says that the data are as before.
TEST_F(AbgebrocheneWiederherstellungTest, ScheiterndeZweiteErsetzungLegtDieErsteZurueck) {
  for (const char* ziel : {"Daten/Daten.VEK", "Daten/Daten.VEK.neu"}) {
    SCOPED_TRACE(ziel);
    zuruecksetzen();
    const GestoerterLauf l =
        wiederherstellen({"-P", pfad(ziel), "-e", "inject=rename:error=EIO:when=1"});
    ASSERT_TRUE(l.gestartet);
    ASSERT_FALSE(l.getoetet);
    EXPECT_EQ(l.code, 1);
    const QStringList m = meldungenIn(l.ausgabe);
    ASSERT_EQ(m.size(), 2) << l.ausgabe.toStdString();  // the question, then the outcome
    EXPECT_TRUE(m[1].contains("Die Datei " + QDir::toNativeSeparators(pfad("Daten/Daten.VEK")) +
                              " kann nicht ersetzt werden: Lese- oder Schreibfehler"))
        << m[1].toStdString();
    EXPECT_TRUE(
        m[1].endsWith("Die bereits ersetzte Datei wurde zurückgelegt: Ihre Daten sind wie "
                      "vor der Wiederherstellung."))
        << m[1].toStdString();
    EXPECT_EQ(naechsterStart(), Stand::Bisher);
    EXPECT_TRUE(GezeigteMeldungen().isEmpty());
    // nothing changed: no copies either
    EXPECT_TRUE(kopien().isEmpty());
  }
}

// Killed between the two files, and the backup copy that waits for the user database is
// damaged meanwhile: the start cannot complete the restore and undoes it.
TEST_F(AbgebrocheneWiederherstellungTest,
       BeschaedigteWartendeKopieMachtDieWiederherstellungRueckgaengig) {
  zwischenDenDateienAbbrechen();
  ASSERT_TRUE(SeiteBeschaedigen(pfad("Daten/Daten.VEK.neu"), "FlaechenID"));
  EXPECT_EQ(naechsterStart(), Stand::Bisher);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  const Meldung& m = GezeigteMeldungen().first();
  EXPECT_TRUE(
      m.text.contains("wurde unterbrochen. Sie wurde jetzt rückgängig gemacht: Ihre Daten "
                      "sind wie vor der Wiederherstellung."))
      << m.text.toStdString();
  EXPECT_TRUE(m.text.contains("Die Kopie der Sicherungsdatei Daten.IGB ist beschädigt"))
      << m.text.toStdString();
  EXPECT_EQ(m.symbol, MeldungSymbol::Warnung);
  ASSERT_EQ(kopien().size(), 2);
  for (const QString& n : kopien())
    EXPECT_TRUE(m.text.contains(QDir::toNativeSeparators(pfad("Daten/" + n))))
        << m.text.toStdString();
  // the reference data are today's again: the last update stays as it was
  EXPECT_EQ(Einst().datLetztesUpdate.date(), QDate(2099, 1, 1));
}

// A start that can neither complete nor undo (the data folder is write-protected) changes
// nothing and ends; once the folder is writable again, the next start completes.
TEST_F(AbgebrocheneWiederherstellungTest, SchreibgeschuetzterOrdnerHaeltDenStartAn) {
  zwischenDenDateienAbbrechen();
  const QStringList vorher = dateien();
  const auto rechte = QFile::permissions(pfad("Daten"));
  QFile::setPermissions(pfad("Daten"),
                        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
  DialogeZuruecksetzen();
  bool offen = true;
  {
    DateirechteWirksam wirksam;
    offen = UnterbrocheneWiederherstellungAbschliessen() && ProgrammDBOeffnen() && DatenDBOeffnen();
  }
  DatenbankenSchliessen();
  QFile::setPermissions(pfad("Daten"), rechte);
  EXPECT_FALSE(offen);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  const Meldung& m = GezeigteMeldungen().first();
  EXPECT_TRUE(
      m.text.startsWith("Eine unterbrochene Wiederherstellung der Datensicherung kann "
                        "nicht abgeschlossen werden."))
      << m.text.toStdString();
  EXPECT_TRUE(m.text.contains("Das Programm wird beendet.")) << m.text.toStdString();
  EXPECT_EQ(m.symbol, MeldungSymbol::Kritisch);
  EXPECT_EQ(dateien(), vorher);
  EXPECT_EQ(naechsterStart(), Stand::Sicherung);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  abschlussGemeldet(GezeigteMeldungen().first());
}
