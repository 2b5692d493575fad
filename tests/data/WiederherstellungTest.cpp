// The restore of the last backup in a process of its own, killed for real at each of its
// file operations (strace), or with one of them failing; then the next start in this
// process: one pair of files of one day, both intact, the copies of the data from before
// kept and named.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QStandardPaths>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "Systemfehler.h"
#include "TestUmgebung.h"
#include "data/Datenbank.h"
#include "data/DatenbankSicherung.h"
#include "data/Einstellungen.h"
#include "data/Kalender.h"
#include "data/Wiederherstellung.h"
#include "platform/Dateien.h"
#include "platform/Dialoge.h"
#include "platform/Registry.h"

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

QMap<QString, QByteArray> ordnerInhalt(const QString& ordner) {
  QMap<QString, QByteArray> b;
  const QDir d(ordner);
  for (const QString& n : d.entryList(QDir::Files | QDir::Hidden)) {
    QFile f(d.filePath(n));
    b.insert(n, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
  }
  return b;
}

// Every file below `ordner`, in its subfolders too, with its bytes.
QMap<QString, QByteArray> baumInhalt(const QString& ordner) {
  QMap<QString, QByteArray> b;
  QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    b.insert(QDir(ordner).relativeFilePath(f.fileName()),
             f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
  }
  return b;
}
// The names in `vorher` whose bytes are nowhere in `nachher`: what was lost.
QStringList verloren(const QMap<QString, QByteArray>& vorher,
                     const QMap<QString, QByteArray>& nachher) {
  QStringList l;
  const QList<QByteArray> da = nachher.values();
  for (auto it = vorher.cbegin(); it != vorher.cend(); ++it)
    if (!da.contains(it.value())) l << it.key();
  return l;
}

void journalSchreiben(const QString& pfad, const QByteArray& text) {
  QFile f(pfad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << pfad.toStdString();
  f.write(text);
}
QByteArray dateiBytes(const QString& pfad) {
  QFile f(pfad);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A journal cut short at every line boundary and in the middle of every line, each with the
// place of its cut and how many whole lines it keeps.
struct Schnitt {
  QString ort;
  QByteArray text;
  int ganzeZeilen = 0;
};
QList<Schnitt> schnitte(const QByteArray& journal) {
  QList<Schnitt> l;
  int zeile = 0, anfang = 0;
  for (int i = 0; i <= journal.size(); ++i) {
    if (i < journal.size() && journal[i] != '\n') continue;
    l << Schnitt{QString("nach %1 Zeilen").arg(zeile), journal.left(anfang), zeile};
    if (i > anfang)
      l << Schnitt{QString("mitten in Zeile %1").arg(zeile + 1),
                   journal.left(anfang + (i - anfang + 1) / 2), zeile};
    ++zeile;
    anfang = i + 1;
  }
  return l;
}

// The number of the call of `aufruf` (among the calls of that kind in strace's record) that
// is the `vorkommen`-th one naming `datei`; 0 when there is none.
int aufrufNummer(const QString& spurDatei, const QString& aufruf, const QString& datei,
                 int vorkommen) {
  QFile f(spurDatei);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  int nummer = 0;
  for (const QString& zeile : QString::fromUtf8(f.readAll()).split('\n')) {
    if (!zeile.contains(" " + aufruf + "(")) continue;
    ++nummer;
    if (zeile.contains("\"" + datei + "\"") && --vorkommen == 0) return nummer;
  }
  return 0;
}

QStringList meldungenIn(const QString& ausgabe) {
  QStringList l;
  for (const QString& zeile : ausgabe.split('\n'))
    if (zeile.startsWith("Meldung: ")) l << zeile.mid(9).replace("\\n", "\n");
  return l;
}
}  // namespace

// A backup, then data entered after it in both files; a restore brings the backup's pair.
class WiederherstellungsDaten : public TestUmgebung {
 protected:
  void datenAnlegen() {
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
    for (const char* datei : {"Kep.IGB", "Daten.IGB"}) {
      QFile f(pfad(QString("Sicherungsdateien/") + datei));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      sicherungen_[datei] = f.readAll();
    }
    stand_ = QFileInfo(pfad("Sicherungsdateien/Daten.IGB")).lastModified().date();
  }

  static void ausfuehren(QSqlDatabase db, const QString& sql) {
    ASSERT_TRUE(QSqlQuery(db).exec(sql)) << sql.toStdString();
  }

  // The data folder as it was before the restore, nothing else in it.
  void zuruecksetzen() {
    DatenbankenSchliessen();
    ordnerSetzen("Daten", vorlage_);
  }
  // The backup folder as the backup above left it, nothing else in it.
  void sicherungenZuruecksetzen() { ordnerSetzen("Sicherungsdateien", sicherungen_); }

  // Also without the folders a start put aside there.
  void ordnerSetzen(const char* name, const QMap<QString, QByteArray>& inhalt) {
    QDir ordner(pfad(name));
    for (const QString& n :
         ordner.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
      const QFileInfo f(ordner.filePath(n));
      if (f.isDir() && !f.isSymLink())
        QDir(f.filePath()).removeRecursively();
      else
        QFile::remove(f.filePath());
    }
    for (auto it = inhalt.cbegin(); it != inhalt.cend(); ++it) {
      QFile f(ordner.filePath(it.key()));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(it.value());
    }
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

  // The message of a start that undid the restore: why, and where every copy lies; the
  // reference data are today's again, so the last update stays as it was.
  void rueckgabeGemeldet(const Meldung& m, const QString& grund) {
    EXPECT_TRUE(m.text.startsWith("Die Wiederherstellung der Datensicherung vom " +
                                  DatumText(stand_) +
                                  " wurde unterbrochen. Sie wurde jetzt rückgängig gemacht: Ihre "
                                  "Daten sind wie vor der Wiederherstellung.\n" +
                                  grund))
        << m.text.toStdString();
    EXPECT_EQ(m.symbol, MeldungSymbol::Warnung);
    const QStringList k = kopien();
    EXPECT_EQ(k.size(), 2);
    for (const QString& n : k)
      EXPECT_TRUE(m.text.contains(QDir::toNativeSeparators(pfad("Daten/" + n))))
          << m.text.toStdString();
    EXPECT_EQ(Einst().datLetztesUpdate.date(), QDate(2099, 1, 1));
  }

  QMap<QString, QByteArray> vorlage_, sicherungen_;
  QDate stand_;
};

class AbgebrocheneWiederherstellungTest : public WiederherstellungsDaten {
 protected:
  void SetUp() override {
    WiederherstellungsDaten::SetUp();
    if (!StraceVorhanden())
      GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
    datenAnlegen();
  }

  GestoerterLauf wiederherstellen(const QStringList& strace) {
    return GestoertAusfuehren(KEP_WIEDERHERSTELLUNG_LAUF, strace);
  }

  // Every state in which a kill at a rename or unlink of the restore leaves it with its
  // journal in place: where it was killed, and the folder "Daten" as it lay then.
  QList<QPair<QString, QMap<QString, QByteArray>>> abgebrocheneWiederherstellungen() {
    QList<QPair<QString, QMap<QString, QByteArray>>> abbrueche;
    for (const char* aufruf : {"rename", "unlink"}) {
      for (int n = 1;; ++n) {
        if (n == 500) {
          ADD_FAILURE() << aufruf << ": kein Ende";
          break;
        }
        zuruecksetzen();
        const GestoerterLauf l =
            wiederherstellen({"-e", QString("inject=%1:signal=KILL:when=%2").arg(aufruf).arg(n)});
        if (!l.gestartet) {
          ADD_FAILURE() << "strace ließ sich nicht starten";
          return abbrueche;
        }
        if (!l.getoetet) break;
        if (WiederherstellungsJournalVorhanden())
          abbrueche << qMakePair(QString("%1 Nr. %2").arg(aufruf).arg(n),
                                 ordnerInhalt(pfad("Daten")));
      }
    }
    return abbrueche;
  }

  // Killed at the first rename that names `datei`, with the journal in place.
  void abbrechenBei(const QString& datei) {
    zuruecksetzen();
    const GestoerterLauf l =
        wiederherstellen({"-P", datei, "-e", "inject=rename:signal=KILL:when=1"});
    ASSERT_TRUE(l.getoetet);
    ASSERT_TRUE(WiederherstellungsJournalVorhanden());
  }

  // The journal as the version before wrote it: without the notes of each file's steps.
  void journalOhneVermerke() {
    for (const QString& name : {kJournalErsetzen, kJournalZuruecknehmen}) {
      QFile journal(pfad("Daten/" + name));
      if (!journal.open(QIODevice::ReadOnly)) continue;
      QByteArray text;
      for (const QByteArray& zeile : journal.readAll().split('\n'))
        if (!zeile.isEmpty() && !zeile.startsWith("Vermerke=") &&
            !zeile.startsWith("Eingesetzt=") && !zeile.startsWith("Zurueckgelegt="))
          text += zeile + '\n';
      journal.close();
      ASSERT_TRUE(journal.open(QIODevice::WriteOnly | QIODevice::Truncate));
      journal.write(text);
    }
  }

  // The user database's rename into place fails, and the program is killed while it puts the
  // files back, after the reference database is back and before the user database is. Its
  // folder entries go just before it goes back.
  void beimZuruecklegenAbbrechen() {
    const QString daten = pfad("Daten/Daten.VEK");
    const QString spur = pfad("spur.txt");
    const QStringList stoerung{"-P", daten + kZwischenNeu,  "-P", daten + "-journal",
                               "-e", "trace=rename,unlink", "-e", "inject=rename:error=EIO:when=1"};
    zuruecksetzen();
    ASSERT_TRUE(wiederherstellen(stoerung + QStringList{"-o", spur}).gestartet);
    const int zurueck = aufrufNummer(spur, "unlink", daten + "-journal", 2);
    ASSERT_GT(zurueck, 0);
    zuruecksetzen();
    ASSERT_TRUE(
        wiederherstellen(
            stoerung + QStringList{"-e", QString("inject=unlink:signal=KILL:when=%1").arg(zurueck)})
            .getoetet);
    ASSERT_TRUE(QFile::exists(pfad("Daten/" + kJournalZuruecknehmen)));
  }

  // Killed between the two files: the reference database is replaced already, the backup
  // copy for the user database waits beside it.
  void zwischenDenDateienAbbrechen() {
    abbrechenBei(pfad("Daten/Daten.VEK"));
    ASSERT_TRUE(QFile::exists(pfad("Daten/Kep.VEK") + kZwischenAlt));
    ASSERT_TRUE(QFile::exists(pfad("Daten/Daten.VEK") + kZwischenNeu));
  }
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

// A kill at a call (GestoertAusfuehren) comes before the call and after the one before it, in
// the program's own thread and among calls that name a given file: killed at each rename of the
// restore, the file that rename would move is still at its name and the file the rename before
// it moved is at its new one, as a run to the end recorded them.
TEST_F(AbgebrocheneWiederherstellungTest, AbbruchKommtGenauVorDemGewaehltenAufruf) {
  const QString spur = pfad("spur.txt");
  // a copy's name holds the second it was made in
  const auto da = [](const QString& datei) {
    static const QRegularExpression zeit("\\d{8}-\\d{6}(-\\d+)?$");
    const QFileInfo f(datei);
    const QString name = f.fileName().replace(zeit, "*");
    return !QDir(f.path()).entryList({name}, QDir::Files | QDir::Hidden).isEmpty();
  };
  for (const QString& nur : {QString(), pfad("Daten/Daten.VEK") + kZwischenNeu}) {
    SCOPED_TRACE(nur.isEmpty() ? "jede Umbenennung" : "die Umbenennungen von " + nur.toStdString());
    const QStringList ort = nur.isEmpty() ? QStringList() : QStringList{"-P", nur};
    zuruecksetzen();
    ASSERT_EQ(
        wiederherstellen(ort + QStringList{"-s", "4096", "-e", "trace=rename", "-o", spur}).code,
        0);
    QList<QPair<QString, QString>> umbenannt;  // from, to
    static const QRegularExpression aufruf(R"re(^\d+ +rename\("([^"]*)", "([^"]*)"\) += 0)re");
    for (const QString& zeile : QString::fromUtf8(dateiBytes(spur)).split('\n'))
      if (const auto m = aufruf.match(zeile); m.hasMatch())
        umbenannt << qMakePair(m.captured(1), m.captured(2));
    ASSERT_GE(umbenannt.size(), nur.isEmpty() ? 4 : 1);
    for (int n = 1; n <= umbenannt.size(); ++n) {
      SCOPED_TRACE(QString("rename Nr. %1").arg(n).toStdString());
      zuruecksetzen();
      const GestoerterLauf l = wiederherstellen(
          ort + QStringList{"-e", QString("inject=rename:signal=KILL:when=%1").arg(n)});
      ASSERT_TRUE(l.getoetet) << l.ausgabe.toStdString();
      EXPECT_TRUE(da(umbenannt[n - 1].first)) << umbenannt[n - 1].first.toStdString();
      if (n > 1) {
        EXPECT_TRUE(da(umbenannt[n - 2].second)) << umbenannt[n - 2].second.toStdString();
      }
    }
  }
}

// The user database is the second file; each of its two renames (strace matches the first
// path of a call) fails once with a real error while the program lives on: the reference database,
// replaced already, goes back, and the message says that the data are as before.
TEST_F(AbgebrocheneWiederherstellungTest, ScheiterndeZweiteErsetzungLegtDieErsteZurueck) {
  for (const QString& ziel : {pfad("Daten/Daten.VEK"), pfad("Daten/Daten.VEK") + kZwischenNeu}) {
    SCOPED_TRACE(ziel.toStdString());
    zuruecksetzen();
    const GestoerterLauf l = wiederherstellen({"-P", ziel, "-e", "inject=rename:error=EIO:when=1"});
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
  ASSERT_TRUE(SeiteBeschaedigen(pfad("Daten/Daten.VEK") + kZwischenNeu, "FlaechenID"));
  EXPECT_EQ(naechsterStart(), Stand::Bisher);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  rueckgabeGemeldet(GezeigteMeldungen().first(),
                    "Die Kopie der Sicherungsdatei Daten.IGB ist beschädigt");
}

// A start that can neither complete nor undo (the data folder is write-protected) changes
// nothing and ends; once the folder is writable again, the next start completes, or undoes
// when a waiting copy is gone.
TEST_F(AbgebrocheneWiederherstellungTest, SchreibgeschuetzterOrdnerHaeltDenStartAn) {
  for (const bool ohneKopie : {false, true}) {
    SCOPED_TRACE(ohneKopie ? "ohne wartende Kopie" : "mit beiden Kopien");
    zwischenDenDateienAbbrechen();
    if (ohneKopie) {
      ASSERT_TRUE(QFile::remove(pfad("Daten/Daten.VEK") + kZwischenNeu));
    }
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
    EXPECT_TRUE(m.text.startsWith(
        QString("Eine unterbrochene Wiederherstellung der Datensicherung kann nicht ") +
        (ohneKopie ? "rückgängig gemacht" : "abgeschlossen") + " werden."))
        << m.text.toStdString();
    // the reason as a whole sentence, naming what cannot be changed
    const QString grund = ohneKopie
                              ? "Das Protokoll der Wiederherstellung im Ordner " +
                                    QDir::toNativeSeparators(pfad("Daten")) +
                                    " kann nicht umbenannt werden: der Ordner ist schreibgeschützt."
                              : "Die Datei " + QDir::toNativeSeparators(pfad("Daten/Daten.VEK")) +
                                    " kann nicht ersetzt werden: keine Berechtigung.";
    EXPECT_TRUE(m.text.contains(" werden.\n" + grund + "\n\nDas Programm wird beendet."))
        << m.text.toStdString();
    EXPECT_EQ(m.symbol, MeldungSymbol::Kritisch);
    EXPECT_EQ(dateien(), vorher);
    EXPECT_EQ(naechsterStart(), ohneKopie ? Stand::Bisher : Stand::Sicherung);
    ASSERT_EQ(GezeigteMeldungen().size(), 1);
    if (ohneKopie)
      rueckgabeGemeldet(GezeigteMeldungen().first(),
                        "Die Kopie der Sicherungsdatei Daten.IGB fehlt.");
    else
      abschlussGemeldet(GezeigteMeldungen().first());
  }
}

// Killed with the journal in place, then a waiting copy is lost (deleted by hand, or by the
// file system): a file without its copy and without its ".alt" was never replaced, so the
// only consistent pair lies back. Before the first file was replaced, halfway through it,
// and after it.
TEST_F(AbgebrocheneWiederherstellungTest,
       FehlendeWartendeKopieMachtDieWiederherstellungRueckgaengig) {
  const struct {
    QString abbruch;  // the first rename naming it is the last one
    QString fehlt;
    QString sicherung;
  } faelle[] = {
      {"Kep.VEK", "Kep.VEK", "Kep.IGB"},
      {"Kep.VEK", "Daten.VEK", "Daten.IGB"},
      // the file set aside, its copy not yet in its place
      {"Kep.VEK" + kZwischenNeu, "Kep.VEK", "Kep.IGB"},
      {"Daten.VEK", "Daten.VEK", "Daten.IGB"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE((f.abbruch + ", ohne Kopie von " + f.fehlt).toStdString());
    abbrechenBei(pfad("Daten/" + f.abbruch));
    ASSERT_TRUE(QFile::remove(pfad("Daten/" + f.fehlt) + kZwischenNeu));
    EXPECT_EQ(naechsterStart(), Stand::Bisher);
    ASSERT_EQ(GezeigteMeldungen().size(), 1);
    rueckgabeGemeldet(GezeigteMeldungen().first(),
                      "Die Kopie der Sicherungsdatei " + f.sicherung + " fehlt.");
  }
}

// Killed at every rename and unlink of the restore, with the journal in place; then one of
// the files beside the databases is lost: a file set aside (".alt", the data before) or a
// waiting copy. The start decides from what is in place: without a set-aside file the
// restore is completed (the file it belonged to holds the backup already, or can take it),
// without a waiting copy it is undone; one pair of one day either way, and the message says
// which.
TEST_F(AbgebrocheneWiederherstellungTest, VerloreneDateiNebenDerDatenbankFuehrtZuEinemPaar) {
  const struct {
    QString datei;
    bool beiseite;  // set aside, else the waiting copy
    QString sicherung;
  } verluste[] = {
      {"Kep.VEK" + kZwischenAlt, true, "Kep.IGB"},
      {"Daten.VEK" + kZwischenAlt, true, "Daten.IGB"},
      {"Kep.VEK" + kZwischenNeu, false, "Kep.IGB"},
      {"Daten.VEK" + kZwischenNeu, false, "Daten.IGB"},
  };
  int faelle = 0;
  for (const auto& [wo, abgebrochen] : abgebrocheneWiederherstellungen()) {
    for (const auto& v : verluste) {
      if (!abgebrochen.contains(v.datei)) continue;
      for (const bool vorigeFassung : {false, true}) {
        SCOPED_TRACE(QString("%1, ohne %2%3")
                         .arg(wo, v.datei, vorigeFassung ? ", Journal der vorigen Fassung" : "")
                         .toStdString());
        ++faelle;
        ordnerSetzen("Daten", abgebrochen);
        ASSERT_TRUE(QFile::remove(pfad("Daten/" + v.datei)));
        if (vorigeFassung) journalOhneVermerke();
        EXPECT_EQ(naechsterStart(), v.beiseite ? Stand::Sicherung : Stand::Bisher);
        ASSERT_EQ(GezeigteMeldungen().size(), 1);
        if (v.beiseite)
          abschlussGemeldet(GezeigteMeldungen().first());
        else
          rueckgabeGemeldet(GezeigteMeldungen().first(),
                            "Die Kopie der Sicherungsdatei " + v.sicherung + " fehlt.");
      }
    }
  }
  EXPECT_GT(faelle, 0);
}

// Killed between the two files, and both the reference database's data from before and the
// user database's waiting copy are lost: the one holds the backup for good, the other its
// data from before. The start says what each file holds and where the copies from before lie,
// and offers to put the reference database's data back from its copy; its default, "Nein",
// changes nothing and ends, every time. Without that copy it ends with the facts alone.
TEST_F(AbgebrocheneWiederherstellungTest, WederAbschlussNochRuecknahmeLaesstAllesStehen) {
  zwischenDenDateienAbbrechen();
  ASSERT_TRUE(QFile::remove(pfad("Daten/Kep.VEK") + kZwischenAlt));
  ASSERT_TRUE(QFile::remove(pfad("Daten/Daten.VEK") + kZwischenNeu));
  const QStringList k = kopien();  // by name: the user database's first
  ASSERT_EQ(k.size(), 2);
  const auto a = [&](const QString& datei) {
    return QDir::toNativeSeparators(pfad("Daten/" + datei));
  };
  const QString tatsachen =
      "Eine unterbrochene Wiederherstellung der Datensicherung vom " + DatumText(stand_) +
      " kann weder abgeschlossen noch rückgängig gemacht werden.\n"
      "Die Kopie der Sicherungsdatei Daten.IGB fehlt.\n"
      "Die Datei " +
      a("Kep.VEK" + kZwischenAlt) +
      " mit Ihren Daten von vor der Wiederherstellung fehlt.\n"
      "Die Datei " +
      a("Kep.VEK") +
      " enthält die Daten der Datensicherung.\n"
      "Die Datei " +
      a("Daten.VEK") + " enthält Ihre Daten von vor der Wiederherstellung.\n\n";
  for (const bool mitKopie : {true, false}) {
    if (!mitKopie) {
      ASSERT_TRUE(QFile::remove(pfad("Daten/" + k[1])));
    }
    const auto vorher = ordnerInhalt(pfad("Daten"));
    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE(QString("%1, Start %2")
                       .arg(mitKopie ? "mit Kopie" : "ohne Kopie")
                       .arg(start)
                       .toStdString());
      DialogeZuruecksetzen();
      EXPECT_FALSE(UnterbrocheneWiederherstellungAbschliessen());
      EXPECT_EQ(ordnerInhalt(pfad("Daten")), vorher);
      ASSERT_EQ(GezeigteMeldungen().size(), 1);
      const Meldung& m = GezeigteMeldungen().first();
      if (!mitKopie) {
        EXPECT_EQ(m.symbol, MeldungSymbol::Kritisch);
        EXPECT_EQ(
            m.text.toStdString(),
            (tatsachen + "Kopien Ihrer Daten von vor der Wiederherstellung liegen in:\n" + a(k[0]) +
             "\n\nDas Programm wird beendet; an den Dateien wurde nichts verändert.")
                .toStdString());
        continue;
      }
      EXPECT_EQ(m.knoepfe, MeldungKnoepfe::JaNein);
      EXPECT_EQ(m.vorgabe, MeldungAntwort::Nein);
      EXPECT_EQ(m.ohneWahl, MeldungAntwort::Nein);
      EXPECT_EQ(m.text.toStdString(),
                (tatsachen + "Kopien Ihrer Daten von vor der Wiederherstellung liegen in:\n" +
                 a(k[1]) + "\n" + a(k[0]) + "\n\nDie Datei " + a("Kep.VEK") +
                 " lässt sich aus der Kopie " + a(k[1]) +
                 " zurücklegen. Dann sind Ihre Daten wieder wie vor der Wiederherstellung.\n\n"
                 "Soll die Wiederherstellung so rückgängig gemacht werden? Bei „Nein“ wird das "
                 "Programm beendet, und an den Dateien wird nichts verändert.")
                    .toStdString());
    }
  }
}

// The way out of the state above that the start takes itself once the user says "Ja": the
// copy of the reference database's data from before takes the place of its lost file, and
// the restore is undone with it. The start killed at every rename, unlink, sync and write of
// its own on the data folder, then a start that runs through: the user's data from before, one
// pair, and every message on the way says so or asks again. So, too, when the journal was removed
// by hand in that state, after the user had answered "Nein": the start names the journal as
// missing and offers the same way. Every start runs in a process of its own, in time.
TEST_F(AbgebrocheneWiederherstellungTest, WederNochWirdMitDenKopienRueckgaengigGemacht) {
  zwischenDenDateienAbbrechen();
  ASSERT_TRUE(QFile::remove(pfad("Daten/Kep.VEK") + kZwischenAlt));
  ASSERT_TRUE(QFile::remove(pfad("Daten/Daten.VEK") + kZwischenNeu));
  const auto weder = ordnerInhalt(pfad("Daten"));
  const QString kopie = QDir::toNativeSeparators(pfad("Daten/" + kopien()[1]));
  QStringList ort;
  for (const QString& name : {kJournalErsetzen, kJournalZuruecknehmen, kWiederherstellungOffen})
    ort << "-P" << pfad("Daten/" + name);
  for (const char* datei : {"Daten/Kep.VEK", "Daten/Daten.VEK"})
    for (const QString& anhang :
         {QString(), kZwischenNeu, kZwischenAlt, kZwischenKopie, QString("-journal")})
      ort << "-P" << pfad(datei) + anhang;
  ort << "-P" << pfad("Daten");
  const QString fehlt = "Das Protokoll der Wiederherstellung " +
                        QDir::toNativeSeparators(pfad("Daten/" + kJournalErsetzen)) + " fehlt.";
  const auto frist = [](const QStringList& argumente) {
    return GestoertAusfuehren(KEP_WIEDERHERSTELLUNG_LAUF, {}, argumente);
  };
  int abbrueche = 0;
  for (const bool vonHand : {false, true}) {
    for (const char* aufruf : {"rename", "unlink", "fsync", "write"}) {
      for (int n = 1;; ++n) {
        ASSERT_LT(n, 100);
        SCOPED_TRACE(QString("%1Start bei %2 Nr. %3")
                         .arg(vonHand ? "Protokoll von Hand entfernt, " : "")
                         .arg(aufruf)
                         .arg(n)
                         .toStdString());
        ordnerSetzen("Daten", weder);
        if (vonHand) {
          // the user declines, and then takes the journal away
          const GestoerterLauf nein = frist({"starten", "nein"});
          ASSERT_TRUE(nein.gestartet) << "der Start wartet";
          EXPECT_EQ(nein.code, 2);
          EXPECT_EQ(ordnerInhalt(pfad("Daten")), weder);
          ASSERT_TRUE(QFile::remove(pfad("Daten/" + kJournalErsetzen)));
        }
        const GestoerterLauf start = GestoertAusfuehren(
            KEP_WIEDERHERSTELLUNG_LAUF,
            ort + QStringList{"-e", QString("inject=%1:signal=KILL:when=%2").arg(aufruf).arg(n)},
            {"starten"});
        ASSERT_TRUE(start.gestartet);
        QStringList gesehen = meldungenIn(start.ausgabe);
        const GestoerterLauf danach = frist({"starten"});
        ASSERT_TRUE(danach.gestartet) << "der Start wartet";
        EXPECT_EQ(danach.code, 0) << danach.ausgabe.toStdString();
        gesehen << meldungenIn(danach.ausgabe);
        EXPECT_EQ(naechsterStart(), Stand::Bisher);
        EXPECT_TRUE(GezeigteMeldungen().isEmpty())
            << GezeigteMeldungen().value(0).text.toStdString();
        EXPECT_EQ(kopien().size(), 2);
        ASSERT_FALSE(gesehen.isEmpty());
        for (const QString& text : gesehen) {
          EXPECT_TRUE(text.contains("Sie wurde jetzt rückgängig gemacht: Ihre Daten sind wie vor "
                                    "der Wiederherstellung.") ||
                      text.contains("Soll die Wiederherstellung so rückgängig gemacht werden?"))
              << text.toStdString();
          EXPECT_FALSE(text.contains("beide aus der Datensicherung")) << text.toStdString();
          if (vonHand) {
            EXPECT_TRUE(text.startsWith(fehlt)) << text.toStdString();
          }
        }
        // the last word: undone
        EXPECT_TRUE(gesehen.last().contains("Sie wurde jetzt rückgängig gemacht"))
            << gesehen.last().toStdString();
        if (!start.getoetet) {
          // run through at once: it names the copy it took
          EXPECT_TRUE(gesehen.last().contains(" wurde aus der Kopie " + kopie + " zurückgelegt."))
              << gesehen.last().toStdString();
          break;
        }
        ++abbrueche;
      }
    }
  }
  EXPECT_GT(abbrueche, 0);
}

// At every rename and unlink of the restore that leaves its journal in place, the journal is
// removed by hand (the way out that looks obvious): the next start still knows that a restore
// was under way, decides from the files what each holds, and completes or undoes it to one
// pair, saying that the journal is missing.
TEST_F(AbgebrocheneWiederherstellungTest,
       VonHandEntferntesProtokollHinterlaesstKeinGemischtesPaar) {
  const QString fehlt = "Das Protokoll der Wiederherstellung " +
                        QDir::toNativeSeparators(pfad("Daten/" + kJournalErsetzen)) + " fehlt.";
  int faelle = 0, gemeldet = 0;
  for (const auto& [wo, abgebrochen] : abgebrocheneWiederherstellungen()) {
    SCOPED_TRACE(wo.toStdString());
    ++faelle;
    ordnerSetzen("Daten", abgebrochen);
    QFile::remove(pfad("Daten/" + kJournalErsetzen));
    QFile::remove(pfad("Daten/" + kJournalZuruecknehmen));
    const GestoerterLauf start =
        GestoertAusfuehren(KEP_WIEDERHERSTELLUNG_LAUF, {}, {"starten"});
    ASSERT_TRUE(start.gestartet) << "der Start wartet";
    EXPECT_EQ(start.code, 0) << start.ausgabe.toStdString();
    const Stand s = naechsterStart();
    EXPECT_NE(s, Stand::Gemischt);
    EXPECT_TRUE(GezeigteMeldungen().isEmpty()) << GezeigteMeldungen().value(0).text.toStdString();
    const QStringList m = meldungenIn(start.ausgabe);
    gemeldet += !m.isEmpty();
    for (const QString& text : m) {
      EXPECT_TRUE(text.startsWith(fehlt)) << text.toStdString();
      EXPECT_TRUE(text.contains(s == Stand::Sicherung ? "Sie wurde jetzt abgeschlossen"
                                                      : "Sie wurde jetzt rückgängig gemacht"))
          << text.toStdString();
    }
  }
  EXPECT_GT(faelle, 0);
  EXPECT_GT(gemeldet, 0);
}

// Killed before the first file was replaced, or between the two files; then files changed by
// hand or by another program: a database emptied (a query of the SQLite shell on the missing
// file makes that), the file set aside emptied, the copy of the data from before damaged or
// opened by another program in WAL mode, a folder placed at the name a file is set aside under.
// Each start runs in a process of its own, in time. Where the undo leaves a damaged file whose
// copy from before is whole, the data are taken from that copy, the damaged file is kept beside
// and the message says what went where; where that copy is damaged too, no message says that the
// data are as before; where it cannot be put in place (a full disk), the damaged file stays at
// its name for the next start. A start that only reads a copy of the user's leaves nothing beside it,
// also when it is answered "Nein"; a folder in the way is named as what to move away, nothing
// changes meanwhile, and once it is moved, the next start ends the restore.
TEST_F(AbgebrocheneWiederherstellungTest, VonHandVeraenderteDateienBeimRuecknehmen) {
  const QString kep = pfad("Daten/Kep.VEK"), daten = pfad("Daten/Daten.VEK");
  const auto a = [&](const QString& datei) {
    return QDir::toNativeSeparators(pfad("Daten/" + datei));
  };
  // the copy of a file's data from before the restore, as the kill left it
  const auto kopie = [&](const QString& datei) {
    for (const QString& n : kopien())
      if (n.startsWith(datei + ".vor-")) return pfad("Daten/" + n);
    return QString();
  };
  const auto defekte = [&] {
    return QDir(pfad("Daten")).entryList({"*.defekt-*"}, QDir::AllEntries | QDir::System);
  };
  const auto defekt = [&] { return a(defekte().value(0)); };
  const auto leer = [](const QString& datei) {
    return QFile::remove(datei) && QFile(datei).open(QIODevice::WriteOnly);
  };
  // a second program switched the copy to WAL mode and closed it again
  const auto walModus = [](const QString& datei) {
    bool wal = false;
    {
      auto db = QSqlDatabase::addDatabase("QSQLITE", "anderes_programm");
      db.setDatabaseName(datei);
      if (db.open()) {
        QSqlQuery q(db);
        wal = q.exec("PRAGMA journal_mode = WAL") && q.next() && q.value(0).toString() == "wal";
      }
      db.close();
    }
    QSqlDatabase::removeDatabase("anderes_programm");
    return wal && dateiBytes(datei).at(18) == 2 && !QFile::exists(datei + "-wal");
  };
  const QString weg = tmp_->filePath("beiseite geschoben");
  const auto ordnerLegen = [&] {
    DateiAnlegen(kep + kZwischenAlt + "/Notiz.txt", "eigen");
    return QFileInfo(kep + kZwischenAlt).isDir();
  };
  const auto ordnerWeg = [&] {
    QDir(weg).removeRecursively();
    return QFile::rename(kep + kZwischenAlt, weg);
  };
  // the undo, why, and what the copy from before put right
  const auto ausKopie = [&](const QString& datei, const QString& sicherung) {
    return QStringList{
        "Sie wurde jetzt rückgängig gemacht: Ihre Daten sind wie vor der "
        "Wiederherstellung.\nDie Kopie der Sicherungsdatei " +
        sicherung + " fehlt.\nDie Datei " + a(datei) +
        " ist leer oder abgeschnitten: Sie wurde aus der Kopie " +
        QDir::toNativeSeparators(kopie(datei)) +
        " zurückgelegt, und die beschädigte Datei liegt unverändert in " + defekt() + "."};
  };
  const QString ordnerRat = "Bitte verschieben Sie den Ordner " + a("Kep.VEK" + kZwischenAlt) +
                            " an einen anderen Ort: Er stammt nicht von der Wiederherstellung, "
                            "und solange er dort liegt, lässt sie sich nicht zu Ende führen.";
  const struct Fall {
    const char* name;
    bool zwischen;  // killed between the two files, else before the first file was replaced
    std::function<bool()> legen;
    bool nein;                            // the first start answers its question "Nein"
    QStringList stoerung;                 // a real fault of a call in the first start (strace)
    int code;                             // how the first start ends
    bool unveraendert;                    // ... with every file as it was
    std::function<QStringList()> gesagt;  // what its messages say
    QStringList nie;                      // what none of them says
    std::function<bool()> beheben;        // before a next start, if any: the user's step, or a look
    QString danach;                       // what that start says
    bool kalk, flaeche;                   // the data from before in the end, in each file
    bool defekt;                          // a damaged file is kept beside
  } faelle[] = {
      {"vor der ersten Ersetzung: Kep.VEK leer, seine wartende Kopie fehlt",
       false,
       [&] { return QFile::remove(kep + kZwischenNeu) && leer(kep); },
       false,
       {},
       0,
       false,
       [&] { return ausKopie("Kep.VEK", "Kep.IGB"); },
       {"ersetzt mit der Sicherungsdatei"},
       {},
       {},
       true,
       true,
       true},
      {"zwischen den Dateien: Daten.VEK leer, seine wartende Kopie fehlt",
       true,
       [&] { return QFile::remove(daten + kZwischenNeu) && leer(daten); },
       false,
       {},
       0,
       false,
       [&] { return ausKopie("Daten.VEK", "Daten.IGB"); },
       {"ersetzt mit der Sicherungsdatei", "neue, leere Datenbank"},
       {},
       {},
       true,
       true,
       true},
      // the undo puts back an empty file
      {"zwischen den Dateien: Kep.VEK.~kep-alt leer, die wartende Kopie für Daten.VEK fehlt",
       true,
       [&] { return leer(kep + kZwischenAlt) && QFile::remove(daten + kZwischenNeu); },
       false,
       {},
       0,
       false,
       [&] { return ausKopie("Kep.VEK", "Daten.IGB"); },
       {"ersetzt mit der Sicherungsdatei"},
       {},
       {},
       true,
       true,
       true},
      // then the opening replaces it with the older backup, and says so
      {"vor der ersten Ersetzung: Kep.VEK leer, seine wartende Kopie fehlt, die Kopie von vorher "
       "beschädigt",
       false,
       [&] {
         return QFile::remove(kep + kZwischenNeu) && leer(kep) &&
                SeiteBeschaedigen(kopie("Kep.VEK"), "KalkID");
       },
       false,
       {},
       0,
       false,
       [&] {
         return QStringList{
             "Sie wurde jetzt rückgängig gemacht.\nDie Kopie der Sicherungsdatei Kep.IGB "
             "fehlt.\nDie Datei " +
                 a("Kep.VEK") +
                 " ist leer oder abgeschnitten, und es gibt keine unbeschädigte Kopie ihrer Daten "
                 "von vor der Wiederherstellung.",
             "Kep-DB war beschädigt, ersetzt mit der Sicherungsdatei vom "};
       },
       {"Ihre Daten sind wie vor der Wiederherstellung"},
       {},
       {},
       false,
       true,
       true},
      // the copy cannot take the damaged file's place: that file is back where it was, and the
      // next start tries again
      {"vor der ersten Ersetzung: Kep.VEK leer, seine wartende Kopie fehlt, die Kopie von vorher "
       "lässt sich nicht einsetzen",
       false,
       [&] { return QFile::remove(kep + kZwischenNeu) && leer(kep); },
       false,
       {"-P", kep + kZwischenKopie, "-e", "inject=rename:error=EIO"},
       2,
       false,
       [&] {
         return QStringList{
             "Eine unterbrochene Wiederherstellung der Datensicherung kann nicht "
             "rückgängig gemacht werden.\nDie Kopie " +
             QDir::toNativeSeparators(kopie("Kep.VEK")) + " kann nicht nach " + a("Kep.VEK") +
             " kopiert werden: Lese- oder Schreibfehler des Datenträgers.\n\nDas "
             "Programm wird beendet. Beim nächsten Start wird es erneut versucht."};
       },
       {},
       [&] { return IstDatei(kep) && dateiBytes(kep).isEmpty() && defekte().isEmpty(); },
       " ist leer oder abgeschnitten: Sie wurde aus der Kopie ",
       true,
       true,
       true},
      // a full disk: the copy is not made, and the damaged file stays at its name
      {"vor der ersten Ersetzung: Kep.VEK leer, seine wartende Kopie fehlt, die Kopie von vorher "
       "lässt sich nicht kopieren",
       false,
       [&] { return QFile::remove(kep + kZwischenNeu) && leer(kep); },
       false,
       {"-P", kep + kZwischenKopie, "-e", "inject=write:error=ENOSPC"},
       2,
       false,
       [&] {
         return QStringList{
             "Eine unterbrochene Wiederherstellung der Datensicherung kann nicht "
             "rückgängig gemacht werden.\nDie Kopie " +
             QDir::toNativeSeparators(kopie("Kep.VEK")) + " kann nicht nach " + a("Kep.VEK") +
             " kopiert werden: der Datenträger ist voll.\n\nDas Programm wird beendet. Beim "
             "nächsten Start wird es erneut versucht."};
       },
       {},
       [&] { return IstDatei(kep) && dateiBytes(kep).isEmpty() && defekte().isEmpty(); },
       " ist leer oder abgeschnitten: Sie wurde aus der Kopie ",
       true,
       true,
       true},
      // offered, declined, then taken
      {"zwischen den Dateien: Kep.VEK.~kep-alt und die wartende Kopie für Daten.VEK fehlen, die "
       "Kopie von vorher im WAL-Modus",
       true,
       [&] {
         return QFile::remove(kep + kZwischenAlt) && QFile::remove(daten + kZwischenNeu) &&
                walModus(kopie("Kep.VEK"));
       },
       true,
       {},
       2,
       true,
       [&] {
         return QStringList{"Die Datei " + a("Kep.VEK") + " lässt sich aus der Kopie " +
                                QDir::toNativeSeparators(kopie("Kep.VEK")) + " zurücklegen.",
                            "Soll die Wiederherstellung so rückgängig gemacht werden?"};
       },
       {},
       [] { return true; },
       " wurde aus der Kopie ",
       true,
       true,
       false},
      {"zwischen den Dateien: die wartende Kopie für Daten.VEK fehlt, an der Stelle von "
       "Kep.VEK.~kep-alt ein Ordner",
       true,
       [&] {
         return QFile::remove(kep + kZwischenAlt) && ordnerLegen() &&
                QFile::remove(daten + kZwischenNeu);
       },
       false,
       {},
       2,
       true,
       [&] {
         return QStringList{"An der Stelle der Datei " + a("Kep.VEK" + kZwischenAlt) +
                                " mit Ihren Daten von vor der Wiederherstellung liegt ein Ordner.",
                            ordnerRat +
                                "\n\nDas Programm wird beendet; an den Dateien wurde nichts "
                                "verändert."};
       },
       // a folder there is no missing file
       {"Soll die Wiederherstellung",
        "Die Datei " + a("Kep.VEK" + kZwischenAlt) +
            " mit Ihren Daten von vor der Wiederherstellung fehlt."},
       ordnerWeg,
       " wurde aus der Kopie ",
       true,
       true,
       false},
      // the way forward is closed by it too
      {"vor der ersten Ersetzung: an der Stelle von Kep.VEK.~kep-alt ein Ordner",
       false,
       ordnerLegen,
       false,
       {},
       2,
       true,
       [&] {
         return QStringList{
             "Eine unterbrochene Wiederherstellung der Datensicherung kann nicht "
             "abgeschlossen werden.\nDie Datei " +
             a("Kep.VEK") + " kann nicht ersetzt werden: An der Stelle von " +
             a("Kep.VEK" + kZwischenAlt) + " liegt ein Ordner. " + ordnerRat +
             "\n\nDas Programm wird beendet."};
       },
       {},
       ordnerWeg,
       "Sie wurde jetzt abgeschlossen",
       false,
       false,
       false},
  };
  const auto starten = [&](bool nein, const QStringList& stoerung = {}) {
    return GestoertAusfuehren(KEP_WIEDERHERSTELLUNG_LAUF, stoerung,
                              nein ? QStringList{"starten", "nein"} : QStringList{"starten"});
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    if (f.zwischen)
      zwischenDenDateienAbbrechen();
    else
      abbrechenBei(kep);
    ASSERT_TRUE(f.legen());
    QMap<QString, QByteArray> eigene;  // the copies of the data from before, the user's
    for (const QString& n : kopien()) eigene.insert(n, dateiBytes(pfad("Daten/" + n)));
    ASSERT_EQ(eigene.size(), 2);
    // the copies stay as they are, and nothing is left beside them
    const auto kopienUnberuehrt = [&] {
      for (auto it = eigene.cbegin(); it != eigene.cend(); ++it) {
        EXPECT_TRUE(dateiBytes(pfad("Daten/" + it.key())) == it.value()) << it.key().toStdString();
        EXPECT_EQ(QDir(pfad("Daten"))
                      .entryList({it.key() + "?*"}, QDir::AllEntries | QDir::Hidden | QDir::System),
                  QStringList{});
      }
    };
    const auto vorher = baumInhalt(pfad("Daten"));

    const GestoerterLauf start = starten(f.nein, f.stoerung);
    ASSERT_TRUE(start.gestartet) << "der Start wartet";
    EXPECT_EQ(start.code, f.code) << start.ausgabe.toStdString();
    const QString gesehen = meldungenIn(start.ausgabe).join("\n--\n");
    for (const QString& text : f.gesagt())
      EXPECT_TRUE(gesehen.contains(text)) << gesehen.toStdString() << "\nohne:\n"
                                          << text.toStdString();
    for (const QString& text : f.nie) EXPECT_FALSE(gesehen.contains(text)) << gesehen.toStdString();
    kopienUnberuehrt();
    if (f.unveraendert) {
      EXPECT_EQ(DateienLesbar(baumInhalt(pfad("Daten"))), DateienLesbar(vorher));
    }
    if (f.beheben) {
      ASSERT_TRUE(f.beheben()) << "im Ordner: " << dateien().join(", ").toStdString();
      const GestoerterLauf naechster = starten(false);
      ASSERT_TRUE(naechster.gestartet) << "der Start wartet";
      EXPECT_EQ(naechster.code, 0) << naechster.ausgabe.toStdString();
      const QStringList m = meldungenIn(naechster.ausgabe);
      EXPECT_TRUE(!m.isEmpty() && m.last().contains(f.danach)) << naechster.ausgabe.toStdString();
      kopienUnberuehrt();
    }

    EXPECT_FALSE(WiederherstellungsJournalVorhanden());
    EXPECT_EQ(markenIn(kep, kKalkDa), f.kalk);
    EXPECT_EQ(markenIn(daten, kFlaecheDa), f.flaeche);
    for (const QString& datei : {kep, daten}) EXPECT_EQ(Integritaet(datei), "ok");
    ASSERT_EQ(defekte().size(), f.defekt ? 1 : 0) << defekte().join(" | ").toStdString();
    if (f.defekt) {
      EXPECT_EQ(dateiBytes(pfad("Daten/" + defekte().first())), QByteArray());
    }
  }
}

// A waiting copy that another program holds locked, or that cannot be read, is not damaged:
// the start touches no file and ends; once the copy is within reach, the next start completes.
TEST_F(AbgebrocheneWiederherstellungTest, GesperrteOderUnlesbareKopieHaeltDenStartAn) {
  SperrWartezeitSetzen(0);
  const QString kopie = pfad("Daten/Daten.VEK") + kZwischenNeu;
  std::unique_ptr<FremdeSperre> sperre;
  QFileDevice::Permissions rechte;
  const struct Fall {
    const char* name;
    std::function<void()> stoeren, beheben;
    const char* befund;
  } faelle[] = {
      {"gesperrt", [&] { sperre = std::make_unique<FremdeSperre>(kopie); }, [&] { sperre.reset(); },
       "ist gesperrt"},
      {"nicht lesbar",
       [&] {
         rechte = QFile::permissions(kopie);
         QFile::setPermissions(kopie, {});
       },
       [&] { QFile::setPermissions(kopie, rechte); }, "ist nicht lesbar"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    zwischenDenDateienAbbrechen();
    const auto vorher = [&] {
      QMap<QString, QByteArray> b;
      for (const QString& n : dateien()) {
        QFile d(pfad("Daten/" + n));
        b.insert(n, d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray("unlesbar"));
      }
      return b;
    }();
    f.stoeren();
    if (sperre) {
      ASSERT_TRUE(sperre->haelt());
    }
    DialogeZuruecksetzen();
    bool offen = true;
    {
      DateirechteWirksam wirksam;
      offen =
          UnterbrocheneWiederherstellungAbschliessen() && ProgrammDBOeffnen() && DatenDBOeffnen();
    }
    DatenbankenSchliessen();
    f.beheben();
    EXPECT_FALSE(offen);
    ASSERT_EQ(GezeigteMeldungen().size(), 1);
    const Meldung& m = GezeigteMeldungen().first();
    EXPECT_TRUE(
        m.text.startsWith("Eine unterbrochene Wiederherstellung der Datensicherung kann "
                          "nicht abgeschlossen werden."))
        << m.text.toStdString();
    EXPECT_TRUE(m.text.contains(QDir::toNativeSeparators(kopie) + "\" " + f.befund))
        << m.text.toStdString();
    EXPECT_TRUE(m.text.contains("an den Dateien wurde nichts verändert")) << m.text.toStdString();
    EXPECT_EQ(m.symbol, MeldungSymbol::Kritisch);
    for (auto it = vorher.cbegin(); it != vorher.cend(); ++it) {
      QFile d(pfad("Daten/" + it.key()));
      EXPECT_TRUE(d.open(QIODevice::ReadOnly) && d.readAll() == it.value())
          << it.key().toStdString();
    }
    EXPECT_EQ(dateien(), vorher.keys());
    EXPECT_EQ(naechsterStart(), Stand::Sicherung);
    ASSERT_EQ(GezeigteMeldungen().size(), 1);
    abschlussGemeldet(GezeigteMeldungen().first());
  }
  SperrWartezeitSetzen(kSperrWartezeitMs);
}

// The undo meets a file that another program holds locked, or that cannot be read: that is no
// damage. It stays at its name as it is, no copy from before takes its place, and no message
// calls it damaged; once it is within reach, the next start opens the user's data from before.
TEST_F(AbgebrocheneWiederherstellungTest, GesperrteOderUnlesbareDateiBleibtBeimRuecknehmen) {
  SperrWartezeitSetzen(0);
  const QString kep = pfad("Daten/Kep.VEK");
  std::unique_ptr<FremdeSperre> sperre;
  QFileDevice::Permissions rechte;
  const struct Fall {
    const char* name;
    std::function<void()> stoeren, beheben;
  } faelle[] = {
      {"gesperrt", [&] { sperre = std::make_unique<FremdeSperre>(kep); }, [&] { sperre.reset(); }},
      {"nicht lesbar",
       [&] {
         rechte = QFile::permissions(kep);
         QFile::setPermissions(kep, {});
       },
       [&] { QFile::setPermissions(kep, rechte); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // killed before the first file was replaced, and the backup's waiting copy lost: undone
    abbrechenBei(kep);
    ASSERT_TRUE(QFile::remove(kep + kZwischenNeu));
    const QByteArray bisher = dateiBytes(kep);
    f.stoeren();
    if (sperre) {
      ASSERT_TRUE(sperre->haelt());
    }
    DialogeZuruecksetzen();
    bool offen = true;
    {
      DateirechteWirksam wirksam;
      offen =
          UnterbrocheneWiederherstellungAbschliessen() && ProgrammDBOeffnen() && DatenDBOeffnen();
    }
    DatenbankenSchliessen();
    f.beheben();
    EXPECT_FALSE(offen);  // the opening meets the same file, and stops
    ASSERT_FALSE(GezeigteMeldungen().isEmpty());
    const Meldung& m = GezeigteMeldungen().first();
    EXPECT_TRUE(m.text.contains("Sie wurde jetzt rückgängig gemacht: Ihre Daten sind wie vor der "
                                "Wiederherstellung."))
        << m.text.toStdString();
    for (const Meldung& n : GezeigteMeldungen()) {
      EXPECT_FALSE(n.text.contains("beschädigt")) << n.text.toStdString();
    }
    EXPECT_TRUE(dateiBytes(kep) == bisher) << "Kep.VEK ist nicht mehr die Datei von vorher";
    EXPECT_EQ(QDir(pfad("Daten")).entryList({"*.defekt-*"}, QDir::AllEntries | QDir::System),
              QStringList{});
    EXPECT_EQ(naechsterStart(), Stand::Bisher);
    EXPECT_TRUE(GezeigteMeldungen().isEmpty()) << GezeigteMeldungen().value(0).text.toStdString();
  }
  SperrWartezeitSetzen(kSperrWartezeitMs);
}

// A program folder whose path holds what means something in a URI ('#', '?', '%' with two
// hexadecimal digits): the copy of the data from before, which the start only looks at, is
// still found whole, and takes the place of a file that another program emptied.
TEST_F(AbgebrocheneWiederherstellungTest, KopieVonVorherImOrdnerMitUriZeichen) {
  for (const char* ordner : {"Beet #2", "Was nun?", "Garten%20Süd"}) {
    SCOPED_TRACE(ordner);
    DatenbankenSchliessen();
    qputenv("KEP_HOME", QFile::encodeName(tmp_->filePath(QString::fromUtf8(ordner))));
    datenAnlegen();
    const QString kep = pfad("Daten/Kep.VEK");
    abbrechenBei(kep);
    ASSERT_TRUE(QFile::remove(kep + kZwischenNeu));
    ASSERT_TRUE(QFile::resize(kep, 0));
    QString kopie;
    for (const QString& n : kopien())
      if (n.startsWith("Kep.VEK")) kopie = QDir::toNativeSeparators(pfad("Daten/" + n));
    ASSERT_FALSE(kopie.isEmpty());
    DialogeZuruecksetzen();
    EXPECT_TRUE(UnterbrocheneWiederherstellungAbschliessen() && ProgrammDBOeffnen() &&
                DatenDBOeffnen());
    DatenbankenSchliessen();
    QStringList gesehen;
    for (const Meldung& m : GezeigteMeldungen()) gesehen << m.text;
    EXPECT_EQ(gesehen.size(), 1) << gesehen.join("\n--\n").toStdString();
    EXPECT_TRUE(gesehen.value(0).contains(" ist leer oder abgeschnitten: Sie wurde aus der Kopie " +
                                          kopie + " zurückgelegt"))
        << gesehen.value(0).toStdString();
    EXPECT_TRUE(markenIn(kep, kKalkDa));
    EXPECT_TRUE(markenIn(pfad("Daten/Daten.VEK"), kFlaecheDa));
  }
}

// The start that completes a cut-off restore keeps the journal until its message has been
// shown: killed right after it, or with the message closed by a request to end the program,
// the next start says it again.
TEST_F(AbgebrocheneWiederherstellungTest, AbschlussmeldungKommtWiederBisSieGezeigtWurde) {
  zwischenDenDateienAbbrechen();
  const GestoerterLauf l = wiederherstellen(
      {"-P", pfad("Daten/" + kJournalErsetzen), "-e", "inject=unlink:signal=KILL:when=1"});
  ASSERT_TRUE(l.getoetet);
  ASSERT_EQ(meldungenIn(l.ausgabe).size(), 1) << l.ausgabe.toStdString();
  EXPECT_TRUE(meldungenIn(l.ausgabe).first().contains("Sie wurde jetzt abgeschlossen"));
  EXPECT_EQ(naechsterStart(), Stand::Sicherung);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  abschlussGemeldet(GezeigteMeldungen().first());

  zwischenDenDateienAbbrechen();
  DialogeZuruecksetzen();
  DialogeBeenden();
  EXPECT_TRUE(UnterbrocheneWiederherstellungAbschliessen());
  EXPECT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(naechsterStart(), Stand::Sicherung);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  abschlussGemeldet(GezeigteMeldungen().first());

  // nor while the journal cannot be removed (a real error of the call): the replaced files
  // keep their ".alt" beside them, which tells the next start that the restore is complete
  zwischenDenDateienAbbrechen();
  const GestoerterLauf start = GestoertAusfuehren(
      KEP_WIEDERHERSTELLUNG_LAUF,
      {"-P", pfad("Daten/" + kJournalErsetzen), "-e", "inject=unlink:error=EIO"}, {"starten"});
  ASSERT_TRUE(start.gestartet);
  EXPECT_EQ(start.code, 0) << start.ausgabe.toStdString();
  ASSERT_EQ(meldungenIn(start.ausgabe).size(), 1) << start.ausgabe.toStdString();
  EXPECT_TRUE(WiederherstellungsJournalVorhanden());
  EXPECT_EQ(naechsterStart(), Stand::Sicherung);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  abschlussGemeldet(GezeigteMeldungen().first());
}

// The start that undoes a cut-off restore says why. Killed right after that message, or with
// the message closed by a request to end the program, the next start says the same again,
// the reason included.
TEST_F(AbgebrocheneWiederherstellungTest, RuecknahmemeldungKommtGleichWieder) {
  const QString kopie = pfad("Daten/Daten.VEK") + kZwischenNeu;
  const struct {
    const char* name;
    std::function<bool()> stoeren;
    QString grund;
  } faelle[] = {
      {"Kopie fehlt", [&] { return QFile::remove(kopie); },
       "Die Kopie der Sicherungsdatei Daten.IGB fehlt."},
      {"Kopie beschädigt", [&] { return SeiteBeschaedigen(kopie, "FlaechenID"); },
       "Die Kopie der Sicherungsdatei Daten.IGB ist beschädigt."},
  };
  for (const auto& f : faelle) {
    for (const bool getoetet : {true, false}) {
      SCOPED_TRACE(std::string(f.name) + (getoetet ? ", getötet" : ", Ende angefordert"));
      zwischenDenDateienAbbrechen();
      ASSERT_TRUE(f.stoeren());
      QString erste;
      if (getoetet) {
        const GestoerterLauf l = GestoertAusfuehren(KEP_WIEDERHERSTELLUNG_LAUF,
                                                    {"-P", pfad("Daten/" + kJournalZuruecknehmen),
                                                     "-e", "inject=unlink:signal=KILL:when=1"},
                                                    {"starten"});
        ASSERT_TRUE(l.getoetet);
        ASSERT_EQ(meldungenIn(l.ausgabe).size(), 1) << l.ausgabe.toStdString();
        erste = meldungenIn(l.ausgabe).first();
      } else {
        DialogeZuruecksetzen();
        DialogeBeenden();
        EXPECT_TRUE(UnterbrocheneWiederherstellungAbschliessen());
        ASSERT_EQ(GezeigteMeldungen().size(), 1);
        erste = GezeigteMeldungen().first().text;
      }
      EXPECT_EQ(naechsterStart(), Stand::Bisher);
      ASSERT_EQ(GezeigteMeldungen().size(), 1);
      rueckgabeGemeldet(GezeigteMeldungen().first(), f.grund);
      EXPECT_EQ(GezeigteMeldungen().first().text.toStdString(), erste.toStdString());
    }
  }
}


// The second replacement fails while the program lives, and the program is killed while it
// puts the files back, after the reference database is back and before the user database
// is: the undo's journal was in place before the first file went back, so the next start
// finishes the undo and says exactly that, with the reason the living program had.
TEST_F(AbgebrocheneWiederherstellungTest, AbbruchBeimZuruecklegenWirdRueckgaengigGemacht) {
  const QString daten = pfad("Daten/Daten.VEK");
  beimZuruecklegenAbbrechen();
  // one file is back, the other not yet
  ASSERT_TRUE(QFile::exists(pfad("Daten/" + kJournalZuruecknehmen)));
  ASSERT_FALSE(QFile::exists(pfad("Daten/Kep.VEK") + kZwischenAlt));
  ASSERT_TRUE(QFile::exists(daten + kZwischenAlt));
  ASSERT_FALSE(QFile::exists(daten));

  EXPECT_EQ(naechsterStart(), Stand::Bisher);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  const Meldung& m = GezeigteMeldungen().first();
  EXPECT_EQ(m.text.section("\n\n", 0, 0).toStdString(),
            ("Die Wiederherstellung der Datensicherung vom " + DatumText(stand_) +
             " wurde unterbrochen. Sie wurde jetzt rückgängig gemacht: Ihre Daten sind wie vor "
             "der Wiederherstellung.\nDie Datei " +
             QDir::toNativeSeparators(daten) +
             " kann nicht ersetzt werden: Lese- oder Schreibfehler des Datenträgers.")
                .toStdString());
  EXPECT_FALSE(m.text.contains("beide aus der Datensicherung"));
}

// Every copy of the backup and of the restore is on the disk before it takes its name or the
// journal names it: when its sync fails (a real error of the system call), it never takes
// its place, the old backups and the current data stay, and the user is told.
TEST_F(AbgebrocheneWiederherstellungTest, KopieOhneSyncNimmtIhrenPlatzNicht) {
  const struct {
    bool sicherung;  // the shutdown's backup, else the restore
    QString kopie;
  } faelle[] = {
      {true, "Sicherungsdateien/Kep.IGB" + kZwischenKopie},
      {true, "Sicherungsdateien/Daten.IGB" + kZwischenKopie},
      // the copy of the data as they were, and the backup's copy waiting beside its file
      {false, "Daten/Kep.VEK" + kZwischenKopie},
      {false, "Daten/Daten.VEK" + kZwischenNeu},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.kopie.toStdString());
    zuruecksetzen();
    const auto sicherungen = ordnerInhalt(pfad("Sicherungsdateien"));
    ASSERT_EQ(sicherungen.keys(), (QStringList{"Daten.IGB", "Kep.IGB"}));
    const GestoerterLauf l = GestoertAusfuehren(
        KEP_WIEDERHERSTELLUNG_LAUF, {"-P", pfad(f.kopie), "-e", "inject=fsync:error=EIO"},
        f.sicherung ? QStringList{"sichern"} : QStringList{});
    ASSERT_TRUE(l.gestartet);
    EXPECT_EQ(l.code, 1) << l.ausgabe.toStdString();
    const QStringList m = meldungenIn(l.ausgabe);
    ASSERT_FALSE(m.isEmpty());
    if (f.sicherung) {
      EXPECT_TRUE(
          m.last().startsWith("Die Datensicherung konnte nicht angelegt werden. Die "
                              "bisherige Sicherung bleibt erhalten."))
          << m.last().toStdString();
    } else {
      EXPECT_TRUE(m.last().startsWith("Die Datensicherung konnte nicht wieder hergestellt werden."))
          << m.last().toStdString();
      EXPECT_TRUE(m.last().endsWith("Ihre aktuellen Daten sind unverändert."))
          << m.last().toStdString();
    }
    EXPECT_EQ(ordnerInhalt(pfad("Sicherungsdateien")), sicherungen);
    EXPECT_EQ(naechsterStart(), Stand::Bisher);
    EXPECT_TRUE(GezeigteMeldungen().isEmpty());
    EXPECT_TRUE(kopien().isEmpty());
  }
}

// A journal that cannot be written (the disk runs full just then: a real error of the call)
// ends the step before any file is replaced; the message says why and in which folder.
TEST_F(AbgebrocheneWiederherstellungTest, ProtokollOhnePlatzNenntDenGrund) {
  const struct {
    bool sicherung;  // the shutdown's backup, else the restore
    QString journal;
    QString text;
    QString aufruf = "write";  // the call that finds the disk full
  } faelle[] = {
      {false, pfad("Daten/" + kJournalErsetzen) + kZwischenNeu,
       "\nDas Protokoll der Wiederherstellung kann nicht im Ordner " +
           QDir::toNativeSeparators(pfad("Daten")) + " angelegt werden: der Datenträger ist voll."},
      // the mark beside it, made empty: its name already takes the room
      {false, pfad("Daten/" + kWiederherstellungOffen),
       "\nDas Protokoll der Wiederherstellung kann nicht im Ordner " +
           QDir::toNativeSeparators(pfad("Daten")) + " angelegt werden: der Datenträger ist voll.",
       "openat"},
      {true, pfad("Sicherungsdateien/" + kSicherungsJournal) + kZwischenNeu,
       "\nDas Protokoll der Datensicherung kann nicht im Ordner " +
           QDir::toNativeSeparators(pfad("Sicherungsdateien")) +
           " angelegt werden: der Datenträger ist voll."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.journal.toStdString());
    zuruecksetzen();
    sicherungenZuruecksetzen();
    const auto sicherungen = ordnerInhalt(pfad("Sicherungsdateien"));
    const GestoerterLauf l = GestoertAusfuehren(
        KEP_WIEDERHERSTELLUNG_LAUF, {"-P", f.journal, "-e", "inject=" + f.aufruf + ":error=ENOSPC"},
        f.sicherung ? QStringList{"sichern"} : QStringList{});
    ASSERT_TRUE(l.gestartet);
    EXPECT_EQ(l.code, 1) << l.ausgabe.toStdString();
    const QStringList m = meldungenIn(l.ausgabe);
    ASSERT_FALSE(m.isEmpty());
    EXPECT_TRUE(m.last().contains(f.text)) << m.last().toStdString();
    EXPECT_EQ(ordnerInhalt(pfad("Sicherungsdateien")), sicherungen);
    EXPECT_EQ(naechsterStart(), Stand::Bisher);
    EXPECT_TRUE(GezeigteMeldungen().isEmpty());
    EXPECT_TRUE(kopien().isEmpty());
  }
}

// A journal that an earlier version of the program left names no endings of its copies:
// they are its ".neu" and ".alt" files, and the start completes with them.
TEST_F(AbgebrocheneWiederherstellungTest, JournalDerVorigenVersionWirdAbgeschlossen) {
  zwischenDenDateienAbbrechen();
  ASSERT_TRUE(QFile::rename(pfad("Daten/Kep.VEK") + kZwischenAlt, pfad("Daten/Kep.VEK.alt")));
  ASSERT_TRUE(QFile::rename(pfad("Daten/Daten.VEK") + kZwischenNeu, pfad("Daten/Daten.VEK.neu")));
  QFile journal(pfad("Daten/" + kJournalErsetzen));
  ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
  QStringList zeilen = QString::fromUtf8(journal.readAll()).split('\n');
  journal.close();
  zeilen.removeIf([](const QString& z) { return z.startsWith("Anhaenge="); });
  ASSERT_TRUE(journal.open(QIODevice::WriteOnly | QIODevice::Truncate));
  journal.write(zeilen.join('\n').toUtf8());
  journal.close();
  EXPECT_EQ(naechsterStart(), Stand::Sicherung);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  abschlussGemeldet(GezeigteMeldungen().first());
}

// The journal of a restore killed at any of its renames and unlinks (or while it put the files
// back) contradicts the files beside the databases, as a journal placed by hand may: it names
// endings the program never writes, or it has the form of the previous version (no endings, no
// notes) while this version's copies lie there, or the previous version's copies lie there
// beside files of the user's named like them ("Kep.VEK.alt" holding a backup, "Daten.VEK.neu"
// holding the data as they are). A journal line the program never writes makes the journal
// damaged; the previous version's copies are its own only by their content. The user's files
// stay as they are, the pair is never mixed, and no message says that both databases come from
// the backup unless they do.
TEST_F(AbgebrocheneWiederherstellungTest, ProtokollWiderspruchZuDenDateien) {
  auto abbrueche = abgebrocheneWiederherstellungen();
  beimZuruecklegenAbbrechen();
  abbrueche << qMakePair(QString("beim Zurücklegen"), ordnerInhalt(pfad("Daten")));
  // of the user's: a backup kept as ".alt", the data as they are kept as ".neu"
  const QMap<QString, QByteArray> eigene = {{"Kep.VEK.alt", sicherungen_.value("Kep.IGB")},
                                            {"Daten.VEK.alt", sicherungen_.value("Daten.IGB")},
                                            {"Kep.VEK.neu", vorlage_.value("Kep.VEK")},
                                            {"Daten.VEK.neu", vorlage_.value("Daten.VEK")}};
  const auto ohneZeilen = [](QByteArray text, const QList<QByteArray>& anfaenge) {
    QByteArray t;
    for (const QByteArray& zeile : text.split('\n'))
      if (!zeile.isEmpty() && std::none_of(anfaenge.cbegin(), anfaenge.cend(),
                                           [&](auto& a) { return zeile.startsWith(a); }))
        t += zeile + '\n';
    return t;
  };
  const struct {
    const char* name;
    QByteArray anhaenge;  // the endings line in its place; empty: the previous version's form
    bool umbenannt;       // the copies under the previous version's endings
  } formen[] = {
      {"Anhaenge=.alt .~kep-alt", "Anhaenge=.alt .~kep-alt", false},
      {"Anhaenge=.~kep-neu .alt", "Anhaenge=.~kep-neu .alt", false},
      {"vorige Fassung neben Kopien dieser", {}, false},
      {"vorige Fassung", {}, true},
  };
  int faelle = 0;
  for (const auto& [wo, abgebrochen] : abbrueche) {
    for (const auto& form : formen) {
      SCOPED_TRACE((wo + ", " + form.name).toStdString());
      ordnerSetzen("Daten", abgebrochen);
      const QString journal =
          pfad("Daten/" + (abgebrochen.contains(kJournalZuruecknehmen) ? kJournalZuruecknehmen
                                                                       : kJournalErsetzen));
      QByteArray text = dateiBytes(journal);
      if (!form.anhaenge.isEmpty()) {
        text.replace("Anhaenge=.~kep-neu .~kep-alt", form.anhaenge);
      } else {
        text = ohneZeilen(text, {"Anhaenge=", "Vermerke=", "Eingesetzt=", "Zurueckgelegt="});
      }
      journalSchreiben(journal, text);
      if (form.umbenannt) {
        for (const char* datei : {"Kep.VEK", "Daten.VEK"}) {
          const QString p = pfad(QString("Daten/") + datei);
          for (const auto& [von, nach] : {qMakePair(kZwischenNeu, QString(".neu")),
                                          qMakePair(kZwischenAlt, QString(".alt"))}) {
            if (QFile::exists(p + von)) {
              ASSERT_TRUE(QFile::rename(p + von, p + nach));
            }
          }
        }
      }
      QMap<QString, QByteArray> gelegt;
      for (auto it = eigene.cbegin(); it != eigene.cend(); ++it) {
        if (QFile::exists(pfad("Daten/" + it.key()))) continue;
        journalSchreiben(pfad("Daten/" + it.key()), it.value());
        gelegt.insert(it.key(), it.value());
      }
      ++faelle;
      const GestoerterLauf start =
          GestoertAusfuehren(KEP_WIEDERHERSTELLUNG_LAUF, {}, {"starten"});
      ASSERT_TRUE(start.gestartet) << "der Start wartet";
      EXPECT_EQ(start.code, 0) << start.ausgabe.toStdString();
      for (auto it = gelegt.cbegin(); it != gelegt.cend(); ++it)
        EXPECT_TRUE(dateiBytes(pfad("Daten/" + it.key())) == it.value()) << it.key().toStdString();
      // the user's files are no part of what the start leaves
      for (auto it = gelegt.cbegin(); it != gelegt.cend(); ++it)
        QFile::remove(pfad("Daten/" + it.key()));
      const Stand s = naechsterStart();
      EXPECT_NE(s, Stand::Gemischt);
      EXPECT_TRUE(GezeigteMeldungen().isEmpty()) << GezeigteMeldungen().value(0).text.toStdString();
      const QStringList m = meldungenIn(start.ausgabe);
      ASSERT_EQ(m.size(), 1) << start.ausgabe.toStdString();
      EXPECT_EQ(m[0].contains("beide aus der Datensicherung"), s == Stand::Sicherung)
          << m[0].toStdString();
      if (!form.umbenannt) {
        EXPECT_TRUE(m[0].startsWith("Das Protokoll der Wiederherstellung " +
                                    QDir::toNativeSeparators(journal) + " ist beschädigt: "))
            << m[0].toStdString();
      }
    }
  }
  EXPECT_GT(faelle, 0);
}

// The shutdown's backup in a process of its own over the backup of the fixture, with the data
// entered after it: a backup that happened holds the marks in both files.
class AbgebrocheneSicherungTest : public AbgebrocheneWiederherstellungTest {
 protected:
  enum class Paar { Alt, Neu, Gemischt };

  // `ohne`: backup files that are not there before
  GestoerterLauf sichern(const QStringList& strace, const QStringList& ohne = {}) {
    zuruecksetzen();
    sicherungenZuruecksetzen();
    for (const QString& n : ohne) QFile::remove(pfad("Sicherungsdateien/" + n));
    return GestoertAusfuehren(KEP_WIEDERHERSTELLUNG_LAUF, strace, {"sichern"});
  }

  // Killed between the two backup files: the reference database's is new, its old one
  // beside it, the user database's new copy waits.
  void zwischenDenSicherungenAbbrechen() {
    ASSERT_TRUE(sichern({"-P", pfad("Sicherungsdateien/Daten.IGB"), "-e",
                         "inject=rename:signal=KILL:when=1"})
                    .getoetet);
    ASSERT_TRUE(SicherungsJournalVorhanden());
    ASSERT_TRUE(QFile::exists(pfad("Sicherungsdateien/Kep.IGB") + kZwischenAlt));
    ASSERT_TRUE(QFile::exists(pfad("Sicherungsdateien/Daten.IGB") + kZwischenNeu));
  }

  // For strace: only the calls on the backup folder and its files count.
  QStringList sicherungsOrt() const {
    QStringList ort{"-P", pfad("Sicherungsdateien"), "-P",
                    pfad("Sicherungsdateien/" + kSicherungsJournal)};
    for (const char* datei : {"Sicherungsdateien/Kep.IGB", "Sicherungsdateien/Daten.IGB"})
      for (const QString& anhang : {QString(), kZwischenNeu, kZwischenAlt})
        ort << "-P" << pfad(datei) + anhang;
    return ort;
  }

  // The backup killed at every rename and unlink of its own: the backup folder as each kill
  // with the journal in place left it, and where it was killed.
  struct Abbruch {
    QString wo;
    QMap<QString, QByteArray> ordner;
  };
  QList<Abbruch> abgebrocheneSicherungen() {
    QList<Abbruch> l;
    for (const char* aufruf : {"rename", "unlink"}) {
      for (int n = 1;; ++n) {
        if (n == 100) {
          ADD_FAILURE() << aufruf << ": kein Ende";
          break;
        }
        const GestoerterLauf lauf =
            sichern(sicherungsOrt() +
                    QStringList{"-e", QString("inject=%1:signal=KILL:when=%2").arg(aufruf).arg(n)});
        if (!lauf.gestartet) {
          ADD_FAILURE() << "strace ließ sich nicht starten";
          return l;
        }
        if (!lauf.getoetet) break;
        if (SicherungsJournalVorhanden())
          l << Abbruch{QString("Sicherung bei %1 Nr. %2").arg(aufruf).arg(n),
                       ordnerInhalt(pfad("Sicherungsdateien"))};
      }
    }
    return l;
  }

  // The folders a start put a backup aside in.
  QStringList beiseite() const {
    return QDir(pfad("Sicherungsdateien"))
        .entryList({"Unterbrochene Datensicherung *"}, QDir::Dirs, QDir::Name);
  }

  // The backup folder after a start: the two backup files and nothing else, both intact;
  // which backup they are of.
  Paar sicherungsPaar() {
    EXPECT_EQ(QDir(pfad("Sicherungsdateien")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"Daten.IGB", "Kep.IGB"}));
    for (const char* datei : {"Sicherungsdateien/Kep.IGB", "Sicherungsdateien/Daten.IGB"})
      EXPECT_EQ(Integritaet(pfad(datei)), "ok") << datei;
    const bool kalk = markenIn(pfad("Sicherungsdateien/Kep.IGB"), kKalkDa);
    const bool flaeche = markenIn(pfad("Sicherungsdateien/Daten.IGB"), kFlaecheDa);
    if (kalk != flaeche) return Paar::Gemischt;
    return kalk ? Paar::Neu : Paar::Alt;
  }
};

// Killed at each of its file operations, the backup leaves one pair of one backup: the old
// one, or the new one once both new files are in place. The next start says nothing, as the
// backup says nothing, and leaves the data alone.
TEST_F(AbgebrocheneSicherungTest, JederAbbruchHinterlaesstEinPaarEinerSicherung) {
  int abbrueche = 0;
  for (const char* aufruf :
       {"rename", "renameat", "renameat2", "unlink", "unlinkat", "fsync", "fdatasync"}) {
    for (int n = 1;; ++n) {
      const GestoerterLauf l =
          sichern({"-e", QString("inject=%1:signal=KILL:when=%2").arg(aufruf).arg(n)});
      ASSERT_TRUE(l.gestartet);
      SCOPED_TRACE(QString("%1 Nr. %2").arg(aufruf).arg(n).toStdString());
      EXPECT_EQ(naechsterStart(), Stand::Bisher);
      EXPECT_TRUE(GezeigteMeldungen().isEmpty()) << GezeigteMeldungen().value(0).text.toStdString();
      const Paar p = sicherungsPaar();
      if (!l.getoetet) {
        EXPECT_EQ(l.code, 0) << l.ausgabe.toStdString();
        EXPECT_TRUE(meldungenIn(l.ausgabe).isEmpty()) << l.ausgabe.toStdString();
        EXPECT_EQ(p, Paar::Neu);
        break;
      }
      ++abbrueche;
      ASSERT_NE(p, Paar::Gemischt);
      ASSERT_LT(n, 500);
    }
  }
  EXPECT_GT(abbrueche, 0);
}

// Killed between the two backup files, then killed again at each step of the next start
// that takes the backup back: the start after that still finds the old pair whole.
TEST_F(AbgebrocheneSicherungTest, AbbruchBeimZuruecknehmenHinterlaesstDasAltePaar) {
  const QStringList ort = sicherungsOrt();
  int abbrueche = 0;
  for (const char* aufruf : {"rename", "unlink", "fsync"}) {
    for (int n = 1;; ++n) {
      zwischenDenSicherungenAbbrechen();
      const GestoerterLauf l = GestoertAusfuehren(
          KEP_WIEDERHERSTELLUNG_LAUF,
          ort + QStringList{"-e", QString("inject=%1:signal=KILL:when=%2").arg(aufruf).arg(n)},
          {"starten"});
      ASSERT_TRUE(l.gestartet);
      SCOPED_TRACE(QString("%1 Nr. %2").arg(aufruf).arg(n).toStdString());
      EXPECT_EQ(naechsterStart(), Stand::Bisher);
      EXPECT_TRUE(GezeigteMeldungen().isEmpty()) << GezeigteMeldungen().value(0).text.toStdString();
      ASSERT_EQ(sicherungsPaar(), Paar::Alt);
      if (!l.getoetet) {
        EXPECT_EQ(l.code, 0) << l.ausgabe.toStdString();
        EXPECT_TRUE(meldungenIn(l.ausgabe).isEmpty()) << l.ausgabe.toStdString();
        break;
      }
      ++abbrueche;
      ASSERT_LT(n, 100);
    }
  }
  EXPECT_GT(abbrueche, 0);
}

// The second backup file cannot take its name (a real error of the call) while the program
// lives: the first, new already, goes back, and the message is true. When the old one cannot
// go back either, the message says so, and the next start puts it back.
TEST_F(AbgebrocheneSicherungTest, ScheiterndeZweiteSicherungLegtDieErsteZurueck) {
  const QString daten = pfad("Sicherungsdateien/Daten.IGB");
  const QString kep = pfad("Sicherungsdateien/Kep.IGB");
  const QString ersetzen = "Die Sicherungsdatei " + QDir::toNativeSeparators(daten) +
                           " kann nicht ersetzt werden: Lese- oder Schreibfehler des Datenträgers.";
  const struct {
    const char* name;
    QStringList strace;
    QString meldung;
  } faelle[] = {
      // the old file to its ".alt" name, then the new one to its name (strace matches the first
      // path of a call)
      {"alte Datei",
       {"-P", daten, "-e", "inject=rename:error=EIO:when=1"},
       "Die Datensicherung konnte nicht angelegt werden. Die bisherige Sicherung bleibt "
       "erhalten.\n" +
           ersetzen},
      {"neue Datei",
       {"-P", daten + kZwischenNeu, "-e", "inject=rename:error=EIO:when=1"},
       "Die Datensicherung konnte nicht angelegt werden. Die bisherige Sicherung bleibt "
       "erhalten.\n" +
           ersetzen},
      // the user database's old file does not go aside, and the reference database's does not
      // come back
      {"ohne Zurücklegen",
       {"-P", daten, "-P", kep + kZwischenAlt, "-e", "inject=rename:error=EIO"},
       "Die Datensicherung konnte nicht angelegt werden.\n" + ersetzen +
           "\nDie bisherige Sicherung lässt sich jetzt nicht vollständig zurücklegen. Die "
           "bisherige Sicherungsdatei " +
           QDir::toNativeSeparators(kep) +
           " kann nicht zurückgelegt werden: Lese- oder Schreibfehler des Datenträgers.\nBeim "
           "nächsten Start wird sie zurückgelegt."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const GestoerterLauf l = sichern(f.strace);
    ASSERT_TRUE(l.gestartet);
    ASSERT_FALSE(l.getoetet);
    EXPECT_EQ(l.code, 1);
    EXPECT_EQ(meldungenIn(l.ausgabe), QStringList{f.meldung}) << l.ausgabe.toStdString();
    EXPECT_EQ(naechsterStart(), Stand::Bisher);
    EXPECT_TRUE(GezeigteMeldungen().isEmpty()) << GezeigteMeldungen().value(0).text.toStdString();
    EXPECT_EQ(sicherungsPaar(), Paar::Alt);
  }
}

// Backup files that were not there before (the first backup, or one the user deleted): a
// backup that fails, or is killed, just before the second new file takes its name leaves the
// backup folder as it was, and no new file beside an old one.
TEST_F(AbgebrocheneSicherungTest, FehlendeAlteSicherungBleibtFehlend) {
  const QString daten = pfad("Sicherungsdateien/Daten.IGB");
  for (const QStringList& ohne :
       {QStringList{"Kep.IGB", "Daten.IGB"}, QStringList{"Kep.IGB"}, QStringList{"Daten.IGB"}}) {
    for (const bool getoetet : {true, false}) {
      SCOPED_TRACE((ohne.join(", ") + (getoetet ? " fehlt, getötet" : " fehlt")).toStdString());
      const GestoerterLauf l =
          sichern({"-P", daten + kZwischenNeu, "-e",
                   QString("inject=rename:%1:when=1").arg(getoetet ? "signal=KILL" : "error=EIO")},
                  ohne);
      ASSERT_TRUE(l.gestartet);
      ASSERT_EQ(l.getoetet, getoetet);
      if (!getoetet) {
        // with no backup before there is none to keep
        EXPECT_EQ(
            meldungenIn(l.ausgabe),
            QStringList{QString("Die Datensicherung konnte nicht angelegt werden.") +
                        (ohne.size() == 2 ? "" : " Die bisherige Sicherung bleibt erhalten.") +
                        "\nDie Sicherungsdatei " + QDir::toNativeSeparators(daten) +
                        " kann nicht ersetzt werden: Lese- oder Schreibfehler des "
                        "Datenträgers."})
            << l.ausgabe.toStdString();
      }
      EXPECT_EQ(naechsterStart(), Stand::Bisher);
      EXPECT_TRUE(GezeigteMeldungen().isEmpty()) << GezeigteMeldungen().value(0).text.toStdString();
      QMap<QString, QByteArray> erwartet = sicherungen_;
      for (const QString& n : ohne) erwartet.remove(n);
      EXPECT_EQ(ordnerInhalt(pfad("Sicherungsdateien")), erwartet);
    }
  }
}

// A start that cannot take a cut-off backup back (a real error of the call) says so and goes
// on with the data, which a backup never touches; it leaves the old backup beside its file
// for a later start. Meanwhile the restore refuses, since the backup files may be of two
// backups, and so does the next backup, which would otherwise put a new file where the old
// one waits.
TEST_F(AbgebrocheneSicherungTest, NichtZurueckgenommeneSicherungHaeltDieWiederherstellungAuf) {
  const QString kep = pfad("Sicherungsdateien/Kep.IGB");
  const QString grund =
      "Eine unterbrochene Datensicherung lässt sich nicht zurücknehmen. Die bisherige "
      "Sicherungsdatei " +
      QDir::toNativeSeparators(kep) +
      " kann nicht zurückgelegt werden: Lese- oder Schreibfehler des Datenträgers.";
  const struct {
    const char* name;
    QStringList argumente;
    QString meldung;  // after the start's
  } faelle[] = {
      {"Wiederherstellung",
       {},
       "Die Datensicherung kann nicht wieder hergestellt werden.\n" + grund +
           "\nIhre aktuellen Daten sind unverändert."},
      {"Sicherung",
       {"sichern"},
       "Die Datensicherung konnte nicht angelegt werden.\n" + grund +
           "\nBeim nächsten Start wird es erneut versucht."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    zwischenDenSicherungenAbbrechen();
    const GestoerterLauf l = GestoertAusfuehren(
        KEP_WIEDERHERSTELLUNG_LAUF, {"-P", kep + kZwischenAlt, "-e", "inject=rename:error=EIO"},
        f.argumente);
    ASSERT_TRUE(l.gestartet);
    EXPECT_EQ(l.code, 1) << l.ausgabe.toStdString();
    const QStringList m = meldungenIn(l.ausgabe);
    ASSERT_EQ(m.size(), 2) << l.ausgabe.toStdString();
    EXPECT_EQ(m[0].toStdString(),
              (grund + "\n\nBis dahin lässt sich die letzte Datensicherung nicht wieder "
                       "herstellen. Beim nächsten Start wird es erneut versucht.")
                  .toStdString());
    EXPECT_EQ(m[1].toStdString(), f.meldung.toStdString());
    EXPECT_TRUE(SicherungsJournalVorhanden());
    EXPECT_EQ(naechsterStart(), Stand::Bisher);
    EXPECT_TRUE(GezeigteMeldungen().isEmpty()) << GezeigteMeldungen().value(0).text.toStdString();
    EXPECT_EQ(sicherungsPaar(), Paar::Alt);
  }
}

// The restore in this process, as the settings window starts it.
class WiederherstellungImProgrammTest : public WiederherstellungsDaten {
 protected:
  void SetUp() override {
    WiederherstellungsDaten::SetUp();
    datenAnlegen();
  }
};

// Backup files of two different backups, as an earlier version could leave them: the
// question names both with their times and warns; its default, "Nein", changes nothing. The
// two files of one backup, written a moment apart, get the usual question.
TEST_F(WiederherstellungImProgrammTest, SicherungenVerschiedenerZeitenNurAufWarnung) {
  const QString kep = pfad("Sicherungsdateien/Kep.IGB");
  const QString daten = pfad("Sicherungsdateien/Daten.IGB");
  const QDateTime kepZeit = QFileInfo(kep).lastModified();
  const struct {
    qint64 abstand;  // of the user database's backup, in seconds
    bool gemischt;
  } faelle[] = {{90, false}, {-9 * 60, false}, {11 * 60, true}, {-14 * 24 * 3600, true}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.abstand);
    zuruecksetzen();
    const QDateTime datenZeit = kepZeit.addSecs(f.abstand);
    {
      QFile d(daten);
      ASSERT_TRUE(d.open(QIODevice::ReadWrite));
      ASSERT_TRUE(d.setFileTime(datenZeit, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(ProgrammDBOeffnen() && DatenDBOeffnen());
    DialogeZuruecksetzen();
    NaechsteAntwortSetzen(MeldungAntwort::Nein);
    EXPECT_EQ(LetzteSicherungWiederherstellen().ergebnis, WiederherstellungsErgebnis::Abgelehnt);
    DatenbankenSchliessen();
    ASSERT_EQ(GezeigteMeldungen().size(), 1);
    const Meldung& frage = GezeigteMeldungen().first();
    EXPECT_EQ(frage.vorgabe, MeldungAntwort::Nein);
    auto zeit = [](const QDateTime& t) {
      return DatumText(t.date()) + ", " + t.toString("HH:mm") + " Uhr";
    };
    if (f.gemischt) {
      EXPECT_TRUE(frage.text.startsWith(
          "Die beiden Sicherungsdateien stammen aus verschiedenen Datensicherungen: Kep.IGB vom " +
          zeit(kepZeit) + ", Daten.IGB vom " + zeit(datenZeit) + "."))
          << frage.text.toStdString();
      EXPECT_TRUE(frage.text.endsWith(
          "Sollen die beiden Sicherungsdateien trotzdem wieder hergestellt werden?"))
          << frage.text.toStdString();
      EXPECT_EQ(frage.symbol, MeldungSymbol::Warnung);
    } else {
      EXPECT_TRUE(frage.text.startsWith("Die letzte Datensicherung vom "))
          << frage.text.toStdString();
      EXPECT_EQ(frage.symbol, MeldungSymbol::Frage);
    }
    EXPECT_EQ(naechsterStart(), Stand::Bisher);
    EXPECT_TRUE(GezeigteMeldungen().isEmpty());
    EXPECT_TRUE(kopien().isEmpty());
  }
}

// Another program has the user database open (and reads it) while the restore runs: the file
// does not close completely, and nothing is replaced under that program.
TEST_F(WiederherstellungImProgrammTest, AnderswoGeoeffneteDateiWirdNichtErsetzt) {
  const QString sqlite3 = QStandardPaths::findExecutable("sqlite3");
  if (sqlite3.isEmpty()) GTEST_SKIP() << "sqlite3 fehlt";
  zuruecksetzen();
  ASSERT_TRUE(ProgrammDBOeffnen() && DatenDBOeffnen());
  ausfuehren(
      cnDaten(),
      "INSERT INTO FlaechenID (ID, FlaechenNr, Bezeichnung) VALUES ('c', 'Fl1002', 'Offen')");
  QProcess leser;
  leser.start(sqlite3, {pfad("Daten/Daten.VEK")});
  ASSERT_TRUE(leser.waitForStarted(MitZeitfaktor(5000)));
  leser.write("SELECT COUNT(*) FROM FlaechenID;\n");
  ASSERT_TRUE(leser.waitForReadyRead(MitZeitfaktor(5000)));
  DialogeZuruecksetzen();
  NaechsteAntwortSetzen(MeldungAntwort::Ja);
  const WiederherstellungsBericht b = LetzteSicherungWiederherstellen();
  leser.closeWriteChannel();
  leser.waitForFinished(MitZeitfaktor(5000));
  DatenbankenSchliessen();
  EXPECT_EQ(b.ergebnis, WiederherstellungsErgebnis::Fehlgeschlagen);
  EXPECT_FALSE(b.beenden);
  ASSERT_EQ(GezeigteMeldungen().size(), 2);
  EXPECT_EQ(GezeigteMeldungen()[1].text.toStdString(),
            ("Die Datensicherung konnte nicht wieder hergestellt werden.\nDie Datei " +
             QDir::toNativeSeparators(pfad("Daten/Daten.VEK")) +
             " lässt sich nicht vollständig schließen: sie ist noch in einem anderen Programm "
             "geöffnet.\nIhre aktuellen Daten sind unverändert.")
                .toStdString());
  EXPECT_EQ(naechsterStart(), Stand::Bisher);
  EXPECT_TRUE(kopien().isEmpty());
}

// The restore on a disk with little room, swept from none to 700 KiB free: at every step the
// message says what the files hold, a program that cannot open them ends, and the next start
// (with room again) opens one pair of one day and says what it finished.
class WiederherstellungOhnePlatzTest : public WiederherstellungsDaten {
 protected:
  void SetUp() override {
    WiederherstellungsDaten::SetUp();
    platte_ = std::make_unique<KleinerDatentraeger>(pfad(""), 4096);
    if (!platte_->eingehaengt()) GTEST_SKIP() << "kein tmpfs einhängbar (nur als root)";
    datenAnlegen();
  }
  void TearDown() override {
    DatenbankenSchliessen();
    platte_.reset();
    WiederherstellungsDaten::TearDown();
  }
  std::unique_ptr<KleinerDatentraeger> platte_;
};

TEST_F(WiederherstellungOhnePlatzTest, JederFreieRaumGibtEineWahreMeldungUndEinPaar) {
  enum class Ausgang { Wiederhergestellt, NichtOffen, Unveraendert };
  QSet<Ausgang> gesehen;
  // a step of one page of the disk: every room the files can meet
  for (int frei = 0; frei <= 700; frei += 4) {
    SCOPED_TRACE(QString("%1 KiB frei").arg(frei).toStdString());
    zuruecksetzen();
    ASSERT_TRUE(ProgrammDBOeffnen() && DatenDBOeffnen());
    const QString fuellung = DatentraegerFuellen(pfad(""));
    {
      QFile f(fuellung);
      ASSERT_TRUE(f.resize(std::max<qint64>(0, f.size() - frei * 1024)));
    }
    DialogeZuruecksetzen();
    NaechsteAntwortSetzen(MeldungAntwort::Ja);
    Einst().datLetztesUpdate = QDateTime(QDate(2099, 1, 1), QTime(0, 0));
    const WiederherstellungsBericht b = LetzteSicherungWiederherstellen();
    const bool offen = cnKep().isOpen() && cnDaten().isOpen();
    const QList<Meldung> m = GezeigteMeldungen();
    const QDate aktualisierung = Einst().datLetztesUpdate.date();
    DatenbankenSchliessen();
    QFile::remove(fuellung);
    ASSERT_EQ(m.size(), 2);  // the question, then the outcome
    const QString& text = m[1].text;
    // a program that cannot open its files ends, and says so
    EXPECT_EQ(b.beenden, !offen) << text.toStdString();
    EXPECT_EQ(b.beenden, text.contains("Das Programm wird beendet.")) << text.toStdString();

    Ausgang a = Ausgang::Unveraendert;
    if (text == kWiederhergestellt) {
      a = Ausgang::Wiederhergestellt;
      EXPECT_EQ(b.ergebnis, WiederherstellungsErgebnis::Wiederhergestellt);
      EXPECT_EQ(aktualisierung, stand_);
    } else if (text.startsWith("Die Datensicherung vom " + DatumText(stand_) +
                               " ist wieder hergestellt: Programm- und Benutzerdatenbank "
                               "stammen beide aus der Datensicherung. Sie lassen sich jetzt aber "
                               "nicht öffnen:\n")) {
      a = Ausgang::NichtOffen;
      EXPECT_TRUE(text.contains("der Datenträger ist voll")) << text.toStdString();
      EXPECT_TRUE(text.endsWith("Beim nächsten Start wird die Wiederherstellung abgeschlossen."))
          << text.toStdString();
      EXPECT_EQ(aktualisierung, QDate(2099, 1, 1));
    } else {
      EXPECT_TRUE(text.startsWith("Die Datensicherung konnte nicht wieder hergestellt werden.\n"))
          << text.toStdString();
      EXPECT_TRUE(text.contains("Ihre aktuellen Daten sind unverändert.")) << text.toStdString();
    }
    gesehen << a;

    const Stand s = naechsterStart();
    const QList<Meldung> start = GezeigteMeldungen();
    switch (a) {
      case Ausgang::Wiederhergestellt:
        EXPECT_EQ(s, Stand::Sicherung);
        EXPECT_TRUE(start.isEmpty()) << start.value(0).text.toStdString();
        break;
      case Ausgang::NichtOffen:
        // the next start finishes the bookkeeping, the day of the last update, and says so
        EXPECT_EQ(s, Stand::Sicherung);
        ASSERT_EQ(start.size(), 1);
        abschlussGemeldet(start.first());
        EXPECT_EQ(
            RegistryWertLesen(RegistryWurzel::HKEY_CURRENT_USER,
                              "Software\\VEK-Software\\Kep-Korlam\\Datenbank", "datLetztesUpdate"),
            DatumText(stand_));
        break;
      case Ausgang::Unveraendert:
        EXPECT_EQ(s, Stand::Bisher);
        EXPECT_TRUE(start.isEmpty()) << start.value(0).text.toStdString();
        break;
    }
  }
  // the sweep passes the room where the files are replaced but cannot be opened
  EXPECT_TRUE(gesehen.contains(Ausgang::NichtOffen));
  EXPECT_TRUE(gesehen.contains(Ausgang::Unveraendert));
}

// Killed between the two files, with nothing lost beside the databases or one file lost there,
// or killed while it put the files back after a failed second replacement; then the start that
// completes or undoes the restore killed at every rename and unlink of its own; then a start
// that runs through. One pair of one day, and every message the user saw on the way says
// which, with the reason of an undo.
TEST_F(AbgebrocheneWiederherstellungTest, AbbruchDesAbschlussesHinterlaesstEinPaar) {
  const QString daten = pfad("Daten/Daten.VEK");
  const struct {
    QString verlust;
    bool beimZuruecklegen;
    Stand stand;
    QString grund;
  } faelle[] = {
      {QString(), false, Stand::Sicherung, {}},
      {"Kep.VEK" + kZwischenAlt, false, Stand::Sicherung, {}},
      {"Daten.VEK" + kZwischenNeu, false, Stand::Bisher,
       "Die Kopie der Sicherungsdatei Daten.IGB fehlt."},
      {QString(), true, Stand::Bisher,
       "Die Datei " + QDir::toNativeSeparators(daten) +
           " kann nicht ersetzt werden: Lese- oder Schreibfehler des Datenträgers."},
  };
  // only the calls on the data folder's files count
  QStringList ort;
  for (const QString& name : {kJournalErsetzen, kJournalZuruecknehmen})
    ort << "-P" << pfad("Daten/" + name);
  for (const char* datei : {"Daten/Kep.VEK", "Daten/Daten.VEK"})
    for (const QString& anhang : {QString(), kZwischenNeu, kZwischenAlt, QString("-journal")})
      ort << "-P" << pfad(datei) + anhang;
  zwischenDenDateienAbbrechen();
  const auto zwischen = ordnerInhalt(pfad("Daten"));
  beimZuruecklegenAbbrechen();
  const auto zuruecklegend = ordnerInhalt(pfad("Daten"));
  int doppelte = 0;
  for (const auto& f : faelle) {
    const auto& abgebrochen = f.beimZuruecklegen ? zuruecklegend : zwischen;
    for (const char* aufruf : {"rename", "unlink"}) {
      for (int m = 1;; ++m) {
        ASSERT_LT(m, 100);
        SCOPED_TRACE(QString("ohne \"%1\", Start bei %2 Nr. %3")
                         .arg(f.verlust, aufruf)
                         .arg(m)
                         .toStdString());
        ordnerSetzen("Daten", abgebrochen);
        if (!f.verlust.isEmpty()) {
          ASSERT_TRUE(QFile::remove(pfad("Daten/" + f.verlust)));
        }
        const GestoerterLauf start = GestoertAusfuehren(
            KEP_WIEDERHERSTELLUNG_LAUF,
            ort + QStringList{"-e", QString("inject=%1:signal=KILL:when=%2").arg(aufruf).arg(m)},
            {"starten"});
        ASSERT_TRUE(start.gestartet);
        ASSERT_EQ(naechsterStart(), f.stand);
        QStringList gesehen = meldungenIn(start.ausgabe);
        for (const Meldung& meldung : GezeigteMeldungen()) gesehen << meldung.text;
        EXPECT_FALSE(gesehen.isEmpty());
        for (const QString& text : gesehen)
          EXPECT_TRUE(text.contains(f.stand == Stand::Sicherung
                                        ? "Sie wurde jetzt abgeschlossen"
                                        : "Sie wurde jetzt rückgängig gemacht"))
              << text.toStdString();
        ASSERT_LE(GezeigteMeldungen().size(), 1);
        if (!GezeigteMeldungen().isEmpty() && f.stand == Stand::Sicherung)
          abschlussGemeldet(GezeigteMeldungen().first());
        if (!GezeigteMeldungen().isEmpty() && f.stand == Stand::Bisher)
          rueckgabeGemeldet(GezeigteMeldungen().first(), f.grund);
        if (!start.getoetet) break;
        ++doppelte;
      }
    }
  }
  EXPECT_GT(doppelte, 0);
}

// Killed at every rename and unlink of the backup with its journal in place, with nothing lost
// beside the backup files or one file lost there: an old backup file set aside, or a new copy
// waiting; then the start that takes the backup back, or completes it where an old file that
// was replaced is lost, killed at every rename and unlink of its own. The start after that
// finds one pair of one backup, and nothing is said.
TEST_F(AbgebrocheneSicherungTest, VerloreneDateiNebenDerSicherungFuehrtZuEinemPaar) {
  const QStringList verluste = {QString(), "Kep.IGB" + kZwischenAlt, "Daten.IGB" + kZwischenAlt,
                                "Kep.IGB" + kZwischenNeu, "Daten.IGB" + kZwischenNeu};
  const QStringList ort = sicherungsOrt();
  int doppelte = 0, fall = 0;
  for (const Abbruch& abbruch : abgebrocheneSicherungen()) {
    const auto& abgebrochen = abbruch.ordner;
    for (const QString& verlust : verluste) {
      if (!verlust.isEmpty() && !abgebrochen.contains(verlust)) continue;
      if (!ImTeilstueck(fall++)) continue;
      for (const char* zweiter : {"rename", "unlink"}) {
        for (int m = 1;; ++m) {
          ASSERT_LT(m, 100);
          SCOPED_TRACE(QString("%1, ohne \"%2\", Start bei %3 Nr. %4")
                           .arg(abbruch.wo, verlust, zweiter)
                           .arg(m)
                           .toStdString());
          zuruecksetzen();
          ordnerSetzen("Sicherungsdateien", abgebrochen);
          if (!verlust.isEmpty()) {
            ASSERT_TRUE(QFile::remove(pfad("Sicherungsdateien/" + verlust)));
          }
          const GestoerterLauf start = GestoertAusfuehren(
              KEP_WIEDERHERSTELLUNG_LAUF,
              ort + QStringList{"-e", QString("inject=%1:signal=KILL:when=%2").arg(zweiter).arg(m)},
              {"starten"});
          ASSERT_TRUE(start.gestartet);
          EXPECT_TRUE(meldungenIn(start.ausgabe).isEmpty()) << start.ausgabe.toStdString();
          EXPECT_EQ(naechsterStart(), Stand::Bisher);
          EXPECT_TRUE(GezeigteMeldungen().isEmpty())
              << GezeigteMeldungen().value(0).text.toStdString();
          ASSERT_NE(sicherungsPaar(), Paar::Gemischt);
          if (!start.getoetet) break;
          ++doppelte;
        }
      }
    }
  }
  EXPECT_GT(doppelte, 0);
}

// Killed at every rename and unlink of the backup with its journal in place; then two files
// beside the backup files are lost so that neither the old pair nor the new one can be whole;
// then the start killed at every rename of its own, a start that runs through, and a shutdown
// that finds the backup due. The remnants go aside unchanged into one folder, named in the one
// message the user gets; the shutdown makes a whole new pair.
TEST_F(AbgebrocheneSicherungTest, WederNochLegtDieResteBeiseiteUndSichertNeu) {
  const QStringList ort = sicherungsOrt();
  int faelle = 0, doppelte = 0;
  for (const Abbruch& abbruch : abgebrocheneSicherungen()) {
    const auto& abgebrochen = abbruch.ordner;
    QStringList reste;
    for (const QString& name : abgebrochen.keys())
      if (name.endsWith(kZwischenAlt) || name.endsWith(kZwischenNeu)) reste << name;
    for (int a = 0; a < reste.size(); ++a) {
      for (int b = a + 1; b < reste.size(); ++b) {
        auto verlust = abgebrochen;
        verlust.remove(reste[a]);
        verlust.remove(reste[b]);
        // only the losses after which neither way leads to a pair
        zuruecksetzen();
        ordnerSetzen("Sicherungsdateien", verlust);
        naechsterStart();
        if (GezeigteMeldungen().isEmpty()) continue;
        ++faelle;
        for (int m = 1;; ++m) {
          ASSERT_LT(m, 100);
          SCOPED_TRACE(QString("%1, ohne %2 und %3, Start bei rename Nr. %4")
                           .arg(abbruch.wo, reste[a], reste[b])
                           .arg(m)
                           .toStdString());
          zuruecksetzen();
          ordnerSetzen("Sicherungsdateien", verlust);
          const GestoerterLauf start = GestoertAusfuehren(
              KEP_WIEDERHERSTELLUNG_LAUF,
              ort + QStringList{"-e", QString("inject=rename:signal=KILL:when=%1").arg(m)},
              {"starten"});
          ASSERT_TRUE(start.gestartet);
          QStringList gesehen = meldungenIn(start.ausgabe);
          EXPECT_EQ(naechsterStart(), Stand::Bisher);
          for (const Meldung& meldung : GezeigteMeldungen()) gesehen << meldung.text;
          const GestoerterLauf beenden =
              GestoertAusfuehren(KEP_WIEDERHERSTELLUNG_LAUF, {}, {"sichern"});
          EXPECT_EQ(beenden.code, 0) << beenden.ausgabe.toStdString();
          gesehen << meldungenIn(beenden.ausgabe);
          // once, and true: the folder it names holds every file of the cut-off backup
          ASSERT_EQ(gesehen.size(), 1) << gesehen.join("\n---\n").toStdString();
          ASSERT_EQ(beiseite().size(), 1);
          const QString ordner = pfad("Sicherungsdateien/" + beiseite().first());
          EXPECT_TRUE(gesehen.first().startsWith(
              "Eine unterbrochene Datensicherung lässt sich weder zurücknehmen noch "
              "abschließen: Die bisherige Sicherungsdatei "))
              << gesehen.first().toStdString();
          EXPECT_TRUE(gesehen.first().endsWith(
              "\nDie Sicherungsdateien und das Protokoll liegen unverändert im Ordner " +
              QDir::toNativeSeparators(ordner) +
              ".\nBeim nächsten Beenden des Programms wird eine neue, vollständige "
              "Datensicherung angelegt; bis dahin lässt sich keine Datensicherung wieder "
              "herstellen."))
              << gesehen.first().toStdString();
          EXPECT_EQ(verloren(verlust, baumInhalt(ordner)), QStringList{});
          EXPECT_EQ(sicherungsPaar(), Paar::Neu);
          if (!start.getoetet) break;
          ++doppelte;
        }
      }
    }
  }
  EXPECT_GT(faelle, 0);
  EXPECT_GT(doppelte, 0);
}

// The journal of a backup cut off between its two files is read back as input: cut short at
// every line boundary and in the middle of every line, lines the backup never writes (places
// outside the program folder among them), a folder in its place, a link to a file beside the
// program folder. One that still names both files is used: the old pair goes back without a
// word. Any other decides nothing: the journal and every backup file go aside unchanged into
// one folder, the message names the journal and the folder, nothing beside the program folder
// is touched, and the next shutdown makes a whole new pair.
TEST_F(AbgebrocheneSicherungTest, ProtokollIstEingabe) {
  const QString kanarie = tmp_->filePath("victim.txt");
  // read as a journal, it would have both backup files removed
  const QByteArray koeder =
      "Vermerke=Eingesetzt\nKep.IGB=neu\nDaten.IGB=neu\nEingesetzt=Kep.IGB\nEingesetzt=Daten.IGB\n";
  journalSchreiben(kanarie, koeder);
  zwischenDenSicherungenAbbrechen();
  const QString journal = pfad("Sicherungsdateien/" + kSicherungsJournal);
  const QByteArray text = dateiBytes(journal);
  ASSERT_EQ(text,
            "Vermerke=Eingesetzt\nKep.IGB=vorhanden\nDaten.IGB=vorhanden\nEingesetzt=Kep.IGB\n");
  const auto abgebrochen = ordnerInhalt(pfad("Sicherungsdateien"));
  struct Fall {
    QString name;
    std::function<void()> stoeren;
    bool brauchbar;
  };
  QList<Fall> faelle;
  for (const Schnitt& sch : schnitte(text))
    faelle << Fall{"abgeschnitten " + sch.ort, [=] { journalSchreiben(journal, sch.text); },
                   sch.ganzeZeilen >= 3};
  const QByteArray aussen = QFile::encodeName(kanarie);
  for (const QByteArray& zeile :
       {QByteArray("../../victim.txt=neu"), QByteArray("Eingesetzt=../../victim.txt"),
        QByteArray("Kep.IGB=%2E%2E/%2E%2E/victim.txt"), aussen + "=neu", "Eingesetzt=" + aussen,
        QByteArray("Richtung=../../victim.txt"), QByteArray("Kep.IGB=vorhanden"),
        QByteArray("Kep.IGB=vielleicht"), QByteArray("Kaputt"), QByteArray("\x01\xff\xfe\x00")})
    faelle << Fall{"Zeile " + QString::fromUtf8(zeile.toPercentEncoding("/=.")),
                   [=] { journalSchreiben(journal, text + zeile + "\n"); }, false};
  faelle << Fall{"ein Ordner",
                 [=] {
                   QFile::remove(journal);
                   QDir().mkpath(journal + "/x");
                 },
                 false};
  faelle << Fall{"eine Verknüpfung nach außen",
                 [=] {
                   QFile::remove(journal);
                   QFile::link(kanarie, journal);
                 },
                 false};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name.toStdString());
    zuruecksetzen();
    ordnerSetzen("Sicherungsdateien", abgebrochen);
    f.stoeren();
    const auto bestand = baumInhalt(pfad("Sicherungsdateien"));
    EXPECT_EQ(naechsterStart(), Stand::Bisher);
    EXPECT_EQ(dateiBytes(kanarie), koeder);
    EXPECT_FALSE(QFileInfo(kanarie).isSymLink());
    const QList<Meldung> m = GezeigteMeldungen();
    if (f.brauchbar) {
      EXPECT_TRUE(m.isEmpty()) << m.value(0).text.toStdString();
      EXPECT_EQ(sicherungsPaar(), Paar::Alt);
      continue;
    }
    ASSERT_EQ(m.size(), 1);
    ASSERT_EQ(beiseite().size(), 1);
    const QString ordner = pfad("Sicherungsdateien/" + beiseite().first());
    EXPECT_TRUE(m[0].text.startsWith(
        "Eine unterbrochene Datensicherung lässt sich nicht zurücknehmen: Das Protokoll der "
        "Datensicherung " +
        QDir::toNativeSeparators(journal) + " ist beschädigt: "))
        << m[0].text.toStdString();
    EXPECT_TRUE(m[0].text.contains("im Ordner " + QDir::toNativeSeparators(ordner) + ".\n"))
        << m[0].text.toStdString();
    EXPECT_EQ(verloren(bestand, baumInhalt(ordner)), QStringList{});
    const GestoerterLauf beenden = GestoertAusfuehren(KEP_WIEDERHERSTELLUNG_LAUF, {}, {"sichern"});
    EXPECT_EQ(beenden.code, 0) << beenden.ausgabe.toStdString();
    EXPECT_TRUE(meldungenIn(beenden.ausgabe).isEmpty()) << beenden.ausgabe.toStdString();
    EXPECT_EQ(sicherungsPaar(), Paar::Neu);
  }
}

// A journal that contradicts the files removes no backup file on its word: one that says a
// file had no old one while that old one lies set aside, or while a file lies in its place
// that no note says the backup put there, or that notes the new copy in its place while that
// copy still waits beside the old file. The old pair goes back, without a word; the start runs
// in a process of its own, in time.
TEST_F(AbgebrocheneSicherungTest, WiderspruchZuDenDateienLoeschtNichts) {
  const QString journal = pfad("Sicherungsdateien/" + kSicherungsJournal);
  const QString daten = pfad("Sicherungsdateien/Daten.IGB");
  const struct {
    const char* name;
    QStringList abbruch;
    QByteArray text;
  } faelle[] = {
      // both new files in place, both old ones set aside: the journal says there were none
      {"beide neu eingesetzt",
       {"-P", journal, "-e", "inject=unlink:signal=KILL:when=1"},
       "Vermerke=Eingesetzt\nKep.IGB=neu\nDaten.IGB=neu\nEingesetzt=Kep.IGB\n"
       "Eingesetzt=Daten.IGB\n"},
      // nothing replaced yet: the journal says the first had none, and notes nothing
      {"noch nichts ersetzt",
       {"-P", pfad("Sicherungsdateien/Kep.IGB"), "-e", "inject=rename:signal=KILL:when=1"},
       "Vermerke=Eingesetzt\nKep.IGB=neu\nDaten.IGB=vorhanden\n"},
      // the reference backup replaced, the user database's new copy still beside its old file
      {"beide als eingesetzt vermerkt, eine Kopie wartet",
       {"-P", daten, "-e", "inject=rename:signal=KILL:when=1"},
       "Vermerke=Eingesetzt\nKep.IGB=neu\nDaten.IGB=neu\nEingesetzt=Kep.IGB\n"
       "Eingesetzt=Daten.IGB\n"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(sichern(f.abbruch).getoetet);
    ASSERT_TRUE(SicherungsJournalVorhanden());
    journalSchreiben(journal, f.text);
    const GestoerterLauf start =
        GestoertAusfuehren(KEP_WIEDERHERSTELLUNG_LAUF, {}, {"starten"});
    ASSERT_TRUE(start.gestartet) << "der Start wartet";
    EXPECT_EQ(start.code, 0) << start.ausgabe.toStdString();
    EXPECT_TRUE(meldungenIn(start.ausgabe).isEmpty()) << start.ausgabe.toStdString();
    EXPECT_EQ(naechsterStart(), Stand::Bisher);
    EXPECT_TRUE(GezeigteMeldungen().isEmpty()) << GezeigteMeldungen().value(0).text.toStdString();
    EXPECT_EQ(sicherungsPaar(), Paar::Alt);
  }
}

// The journal of a restore cut off between its two files, and of one cut off while it put them
// back, is read back as input: cut short at every line boundary and in the middle of every
// line, lines the restore never writes, copies named outside the data folder (beside the
// program folder lie files of those names, and a link in the data folder leads there), a
// folder or a link in its place. One that still names both files is used. Any other decides
// nothing on its word: what each file holds is found from the files, so the restore is
// completed or undone as far as it had come, never to a mixed pair; the message says which
// journal is damaged and where it lies now, with the data from before the restore kept beside
// it; nothing beside the program folder is touched or named.
TEST_F(AbgebrocheneWiederherstellungTest, ProtokollIstEingabe) {
  const QString kanarie = tmp_->filePath("victim.txt");
  journalSchreiben(kanarie, "OPFER");
  ASSERT_TRUE(QDir().mkpath(tmp_->filePath("aussen")));
  journalSchreiben(tmp_->filePath("aussen/victim.txt"), "OPFER");
  const QString ersetzen = pfad("Daten/" + kJournalErsetzen);
  const QString zuruecknehmen = pfad("Daten/" + kJournalZuruecknehmen);
  zwischenDenDateienAbbrechen();
  const auto zwischen = ordnerInhalt(pfad("Daten"));
  const QByteArray text = zwischen.value(kJournalErsetzen);
  beimZuruecklegenAbbrechen();
  const auto zuruecklegend = ordnerInhalt(pfad("Daten"));
  const QByteArray textZurueck = zuruecklegend.value(kJournalZuruecknehmen);
  // the copy of the reference database's data from before the restore, as the journal names it
  const QString kopie = QString::fromUtf8(text).section("\nKep.VEK=", 1).section('\n', 0, 0);
  ASSERT_TRUE(kopie.startsWith("Kep.VEK.vor-Wiederherstellung-")) << text.toStdString();

  struct Fall {
    QString name;
    bool zurueck;  // cut off while it put the files back, else between the two files
    QByteArray text;
    bool brauchbar;
    bool ohneWartendeKopie = false;  // the user database's copy of the backup is lost
  };
  QList<Fall> faelle;
  for (const bool zurueck : {false, true})
    for (const Schnitt& sch : schnitte(zurueck ? textZurueck : text))
      faelle << Fall{"abgeschnitten " + sch.ort, zurueck, sch.text, sch.ganzeZeilen >= 5};
  const QByteArray kopieZeile = ("Kep.VEK=" + kopie).toUtf8();
  for (const QByteArray& zeile :
       {QByteArray("Kep.VEK=../../victim.txt"), QByteArray("Kep.VEK=%2E%2E/%2E%2E/victim.txt"),
        QByteArray("Kep.VEK=%2E%2E%2F%2E%2E%2Fvictim.txt"), "Kep.VEK=" + QFile::encodeName(kanarie),
        QByteArray("Kep.VEK=Verweis/victim.txt"), QByteArray("Kep.VEK=Verweis")})
    faelle << Fall{QString::fromUtf8(zeile), false, QByteArray(text).replace(kopieZeile, zeile),
                   false};
  for (const QByteArray& zeile : {QByteArray("Anhaenge=.~kep-neu ./../../victim.txt"),
                                  QByteArray("Anhaenge=.~kep-neu .%2F..%2F..%2Fvictim.txt")})
    faelle << Fall{QString::fromUtf8(zeile), false,
                   QByteArray(text).replace("Anhaenge=.~kep-neu .~kep-alt", zeile), false};
  // values the restore never writes: a copy under a name a person gives a file, other
  // endings, notes without their announcement or under the journal of the other way
  faelle << Fall{"Kep.VEK=Kep.VEK.alt", false,
                 QByteArray(text).replace(kopieZeile, "Kep.VEK=Kep.VEK.alt"), false};
  faelle << Fall{
      "Anhaenge=.alt .~kep-alt", false,
      QByteArray(text).replace("Anhaenge=.~kep-neu .~kep-alt", "Anhaenge=.alt .~kep-alt"), false};
  faelle << Fall{
      "Vermerke=Eingesetzt", false,
      QByteArray(text).replace("Vermerke=Eingesetzt Zurueckgelegt", "Vermerke=Eingesetzt"), false};
  faelle << Fall{"Eingesetzt ohne Vermerke", false,
                 QByteArray(text).replace("Vermerke=Eingesetzt Zurueckgelegt\n", ""), false};
  for (const QByteArray& zeile : {QByteArray("Zurueckgelegt=../../victim.txt"),
                                  QByteArray("Kaputt"), kopieZeile, QByteArray("Stand=gestern"),
                                  QByteArray("\x01\xff\xfe"), QByteArray("Zurueckgelegt=Kep.VEK")})
    faelle << Fall{"Zeile " + QString::fromUtf8(zeile.toPercentEncoding("/=.~")), false,
                   text + zeile + "\n", false};
  faelle << Fall{"ein Ordner", false, {}, false};
  faelle << Fall{"eine Verknüpfung nach außen", false, {}, false};
  // the way back, which notes its reason: nothing is written through the link
  faelle << Fall{"eine Verknüpfung nach außen", false, {}, false, true};

  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name.toStdString());
    ordnerSetzen("Daten", f.zurueck ? zuruecklegend : zwischen);
    const QString journal = f.zurueck ? zuruecknehmen : ersetzen;
    SCOPED_TRACE(f.ohneWartendeKopie ? "ohne wartende Kopie" : "");
    if (f.name == "ein Ordner") {
      QFile::remove(journal);
      ASSERT_TRUE(QDir().mkpath(journal + "/x"));
    } else if (f.name == "eine Verknüpfung nach außen") {
      QFile::remove(journal);
      journalSchreiben(kanarie, text);
      ASSERT_TRUE(QFile::link(kanarie, journal));
    } else {
      journalSchreiben(journal, f.text);
    }
    if (f.ohneWartendeKopie) {
      ASSERT_TRUE(QFile::remove(pfad("Daten/Daten.VEK") + kZwischenNeu));
    }
    const bool zurueck = f.zurueck || f.ohneWartendeKopie;
    const QByteArray koeder = dateiBytes(kanarie);
    ASSERT_TRUE(QFile::link(tmp_->filePath("aussen"), pfad("Daten/Verweis")));
    const QByteArray vorher = dateiBytes(pfad("Daten/Kep.VEK") + kZwischenAlt);
    const Stand s = naechsterStart();
    QFile::remove(pfad("Daten/Verweis"));
    EXPECT_EQ(s, zurueck ? Stand::Bisher : Stand::Sicherung);
    EXPECT_EQ(dateiBytes(kanarie), koeder);
    EXPECT_EQ(dateiBytes(tmp_->filePath("aussen/victim.txt")), "OPFER");
    EXPECT_FALSE(WiederherstellungsJournalVorhanden());
    ASSERT_EQ(GezeigteMeldungen().size(), 1);
    const QString m = GezeigteMeldungen().first().text;
    // the damaged line may be quoted; no file beside the program folder is named as data
    EXPECT_FALSE(m.section('\n', 1).contains("victim")) << m.toStdString();
    EXPECT_TRUE(m.contains(zurueck ? "Sie wurde jetzt rückgängig gemacht: Ihre Daten sind wie "
                                     "vor der Wiederherstellung."
                                   : "Sie wurde jetzt abgeschlossen: Programm- und "
                                     "Benutzerdatenbank stammen beide aus der Datensicherung."))
        << m.toStdString();
    const QStringList beiseite =
        QDir(pfad("Daten"))
            .entryList({"Unterbrochene Wiederherstellung *"}, QDir::Dirs, QDir::Name);
    if (f.brauchbar) {
      EXPECT_FALSE(m.contains("beschädigt")) << m.toStdString();
      EXPECT_TRUE(beiseite.isEmpty());
      continue;
    }
    ASSERT_EQ(beiseite.size(), 1);
    const QString ordner = pfad("Daten/" + beiseite.first());
    EXPECT_TRUE(m.startsWith("Das Protokoll der Wiederherstellung " +
                             QDir::toNativeSeparators(journal) + " ist beschädigt: "))
        << m.toStdString();
    EXPECT_TRUE(
        m.endsWith("\n\nDas Protokoll und die Dateien, die die Wiederherstellung "
                   "beiseitegelegt hatte, liegen unverändert im Ordner " +
                   QDir::toNativeSeparators(ordner) + "."))
        << m.toStdString();
    // the journal, under the name of the way it went
    EXPECT_EQ(QDir(ordner).entryList({"*.journal"}, QDir::AllEntries | QDir::System),
              QStringList{zurueck ? kJournalZuruecknehmen : kJournalErsetzen});
    // the data from before the restore that it had set aside stay, beside the journal
    if (!zurueck && !vorher.isEmpty()) {
      EXPECT_EQ(dateiBytes(ordner + "/Kep.VEK - vor der Wiederherstellung"), vorher);
    }
  }
}

// The start on what a program folder holds after a killed restore, backup or glossary update,
// with a file of another kind placed by hand at a name the start opens, reads, renames or
// removes: a named pipe, a link to a database beside the program folder, a journal line of
// 100 MB. Each start runs in a process of its own under a time limit.
class StartAnFremdenDateienTest : public AbgebrocheneSicherungTest {};

// The start never waits at a pipe, never follows a link out of the program folder (the
// database beside it stays as it is, and no database file in the folder is a link
// afterwards), shows what a journal says only within a sensible length, and ends in order:
// the pipe or the link is named as a damaged file, the start goes on, and one pair of one day
// is left.
TEST_F(StartAnFremdenDateienTest, WartetNieUndFolgtKeinerVerknuepfung) {
  const QString aussen = tmp_->filePath("aussen.VEK");
  const QString kanarie = tmp_->filePath("victim.txt");
  const QString daten = pfad("Daten/Daten.VEK");
  const QString grundBeginn = "Die Wiederherstellung der Datensicherung vom ";
  // the killed states, each as its folders were left
  zwischenDenDateienAbbrechen();
  const auto restoreZwischen = ordnerInhalt(pfad("Daten"));
  beimZuruecklegenAbbrechen();
  const auto restoreZurueck = ordnerInhalt(pfad("Daten"));
  zuruecksetzen();
  zwischenDenSicherungenAbbrechen();
  const auto sicherungZwischen = ordnerInhalt(pfad("Sicherungsdateien"));
  sicherungenZuruecksetzen();
  const auto pipe = [](const QString& p) {
    QFile::remove(p);
    QDir().mkpath(QFileInfo(p).path());
    return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0;
  };
  const auto verweis = [&](const QString& p) {
    QFile::remove(p);
    return QFile::link(aussen, p);
  };
  const struct Fall {
    const char* name;
    const QMap<QString, QByteArray>* daten;  // the data folder as a kill left it, else as before
    const QMap<QString, QByteArray>* sicherungen;
    std::function<bool()> legen;
    QString meldung;             // what a message of the start says
    std::optional<Stand> stand;  // the pair left, where the start decides it
  } faelle[] = {
      {"Pipe als Protokoll der Wiederherstellung", nullptr, nullptr,
       [&] { return pipe(pfad("Daten/" + kJournalErsetzen)); },
       " ist beschädigt: es lässt sich nicht lesen (es ist keine gewöhnliche Datei).",
       Stand::Bisher},
      {"Pipe als Protokoll der Rücknahme", nullptr, nullptr,
       [&] { return pipe(pfad("Daten/" + kJournalZuruecknehmen)); },
       " ist beschädigt: es lässt sich nicht lesen (es ist keine gewöhnliche Datei).",
       Stand::Bisher},
      {"Pipe als Protokoll der Datensicherung", nullptr, nullptr,
       [&] { return pipe(pfad("Sicherungsdateien/" + kSicherungsJournal)); },
       " ist beschädigt: es lässt sich nicht lesen (es ist keine gewöhnliche Datei).",
       Stand::Bisher},
      {"Pipe als Journal der Lexikonaktualisierung", nullptr, nullptr,
       [&] { return pipe(pfad("Lexikon/.~kep-aktualisierung/journal")); },
       ", ist beschädigt: es lässt sich nicht lesen (es ist keine gewöhnliche Datei).",
       Stand::Bisher},
      {"Pipe als Benutzerdatenbank", nullptr, nullptr, [&] { return pipe(daten); },
       "Daten-DB war beschädigt, ersetzt mit der Sicherungsdatei vom ", std::nullopt},
      {"Pipe als Programmdatenbank", nullptr, nullptr, [&] { return pipe(pfad("Daten/Kep.VEK")); },
       "Kep-DB war beschädigt, ersetzt mit der Sicherungsdatei vom ", std::nullopt},
      {"Pipe als wartende Kopie", &restoreZwischen, nullptr,
       [&] { return pipe(daten + kZwischenNeu); },
       "Die Kopie der Sicherungsdatei Daten.IGB ist keine gewöhnliche Datei.", Stand::Bisher},
      {"Verknüpfung als wartende Kopie", &restoreZwischen, nullptr,
       [&] { return verweis(daten + kZwischenNeu); },
       "Die Kopie der Sicherungsdatei Daten.IGB ist keine gewöhnliche Datei.", Stand::Bisher},
      // the way back takes the copy of the data from before in its place
      {"Verknüpfung als beiseitegelegte Datei", &restoreZurueck, nullptr,
       [&] { return verweis(daten + kZwischenAlt); }, " wurde aus der Kopie ", Stand::Bisher},
      // with the old reference backup lost, only the new pair could be whole
      {"Verknüpfung als neue Sicherungskopie", nullptr, &sicherungZwischen,
       [&] {
         return QFile::remove(pfad("Sicherungsdateien/Kep.IGB") + kZwischenAlt) &&
                verweis(pfad("Sicherungsdateien/Daten.IGB") + kZwischenNeu);
       },
       "Eine unterbrochene Datensicherung lässt sich weder zurücknehmen noch abschließen: ",
       Stand::Bisher},
      {"Verknüpfung als bisherige Sicherung", nullptr, &sicherungZwischen,
       [&] { return verweis(pfad("Sicherungsdateien/Kep.IGB") + kZwischenAlt); }, QString(),
       Stand::Bisher},
      // the user database's waiting copy lost: what it holds is found by comparing it with
      // its backup, which is no file; the way back is taken
      {"Pipe als Sicherungsdatei", &restoreZwischen, nullptr,
       [&] {
         return QFile::remove(daten + kZwischenNeu) && pipe(pfad("Sicherungsdateien/Daten.IGB"));
       },
       "Die Kopie der Sicherungsdatei Daten.IGB fehlt.", Stand::Bisher},
      {"Grund von 100 MB", &restoreZurueck, nullptr,
       [&] {
         QFile j(pfad("Daten/" + kJournalZuruecknehmen));
         if (!j.open(QIODevice::Append)) return false;
         const QByteArray block(1 << 20, 'x');
         j.write("Grund=");
         for (int i = 0; i < 100; ++i) j.write(block);
         return j.write("\n") == 1;
       },
       grundBeginn, Stand::Bisher},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    journalSchreiben(kanarie, "OPFER");
    // a good database of the program's beside the program folder
    journalSchreiben(aussen, sicherungen_.value("Daten.IGB"));
    const QByteArray aussenVorher = dateiBytes(aussen);
    zuruecksetzen();
    ordnerSetzen("Daten", f.daten ? *f.daten : vorlage_);
    ordnerSetzen("Sicherungsdateien", f.sicherungen ? *f.sicherungen : sicherungen_);
    QDir(pfad("Lexikon/.~kep-aktualisierung")).removeRecursively();
    for (const QString& n : QDir(pfad("Lexikon")).entryList({"Unterbrochene*"}, QDir::Dirs))
      QDir(pfad("Lexikon/" + n)).removeRecursively();
    ASSERT_TRUE(f.legen());
    const GestoerterLauf l = GestoertAusfuehren(KEP_WIEDERHERSTELLUNG_LAUF, {}, {"starten"});
    ASSERT_FALSE(l.abgelaufen) << "der Start wartet: " << l.ausgabe.left(2000).toStdString();
    ASSERT_TRUE(l.gestartet);
    EXPECT_EQ(l.code, 0) << l.ausgabe.left(2000).toStdString();
    const QStringList m = meldungenIn(l.ausgabe);
    if (f.meldung.isEmpty()) {
      EXPECT_TRUE(m.isEmpty()) << l.ausgabe.left(2000).toStdString();
    } else {
      EXPECT_TRUE(m.filter(f.meldung).size() == 1) << l.ausgabe.left(3000).toStdString();
    }
    for (const QString& text : m) EXPECT_LT(text.size(), 5000);
    // nothing beside the program folder was touched, and no database is read through a link
    EXPECT_EQ(dateiBytes(aussen), aussenVorher);
    EXPECT_EQ(dateiBytes(kanarie), "OPFER");
    for (const char* datei : {"Daten/Kep.VEK", "Daten/Daten.VEK", "Sicherungsdateien/Kep.IGB",
                              "Sicherungsdateien/Daten.IGB"})
      EXPECT_FALSE(QFileInfo(pfad(datei)).isSymLink()) << datei;
    if (f.stand) {
      EXPECT_EQ(naechsterStart(), *f.stand);
      EXPECT_TRUE(GezeigteMeldungen().isEmpty()) << GezeigteMeldungen().value(0).text.toStdString();
    } else {
      for (const char* datei : {"Daten/Kep.VEK", "Daten/Daten.VEK"}) {
        EXPECT_TRUE(IstDatei(pfad(datei))) << datei;
        EXPECT_EQ(Integritaet(pfad(datei)), "ok") << datei;
      }
    }
  }
}
