// The real program's first start, cut off by a real kill at its steps, and what the start after
// it says: a first start that never made the user's database is finished quietly as a first
// start; a user database that was there and is gone, or damaged, gets the warning, and only a
// damaged one the sentence about the damaged file.
#include <signal.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <functional>

#include "EchtesProgramm.h"
#include "ShellFixture.h"
#include "Systemfehler.h"
#include "data/Datenbank.h"
#include "data/Programmordner.h"

namespace {
const QString kWahlOffen = QStringLiteral("Gartenmarktwahl offen");
const QString kMeldungZeile = QStringLiteral("kep.meldung: ");

// The real program offscreen in a process of its own, its start and its messages in its log;
// under strace when asked.
class ErsterStartProzess {
 public:
  ~ErsterStartProzess() {
    if (p_.state() != QProcess::NotRunning) {
      ::kill(static_cast<pid_t>(programmPid()), SIGKILL);
      p_.kill();
      p_.waitForFinished(MitZeitfaktor(10000));
    }
  }
  bool Starten(const QStringList& strace = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_LOGGING_RULES", "kep.start.info=true\nkep.meldung.info=true");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p_.setProcessEnvironment(env);
    p_.setProcessChannelMode(QProcess::MergedChannels);
    strace_ = !strace.isEmpty();
    if (strace_)
      p_.start(QStandardPaths::findExecutable("strace"), strace + QStringList{"--", KEP_PROGRAMM});
    else
      p_.start(KEP_PROGRAMM, {});
    return p_.waitForStarted(MitZeitfaktor(10000));
  }
  // Waits until the log holds one of `texte` or the program has ended; whether it does. Only
  // a failing test waits out the time.
  bool Abwarten(const QStringList& texte, int ms = 60000) {
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
      log_ += QString::fromUtf8(p_.readAll());
      for (const QString& t : texte)
        if (log_.contains(t)) return true;
      if (p_.state() == QProcess::NotRunning || uhr.elapsed() > MitZeitfaktor(ms)) return false;
      p_.waitForReadyRead(100);
    }
  }
  // Whether it ended by a signal (a kill) within `ms`.
  bool Getoetet(int ms = 60000) {
    if (p_.state() != QProcess::NotRunning && !p_.waitForFinished(MitZeitfaktor(ms))) return false;
    log_ += QString::fromUtf8(p_.readAll());
    return p_.exitStatus() == QProcess::CrashExit;
  }
  // The orderly end, as on logging out: its exit code, or -1 when it did not end in time.
  int Beenden() {
    ::kill(static_cast<pid_t>(programmPid()), SIGTERM);
    const bool beendet = p_.waitForFinished(MitZeitfaktor(60000));
    log_ += QString::fromUtf8(p_.readAll());
    if (!beendet) return -1;
    return p_.exitStatus() == QProcess::NormalExit ? p_.exitCode() : -2;
  }
  QString Log() const { return log_; }
  QStringList Meldungen() const {
    QStringList l;
    for (const QString& zeile : log_.split('\n'))
      if (zeile.startsWith(kMeldungZeile)) l << zeile.mid(kMeldungZeile.size());
    return l;
  }

 private:
  // the program itself: under strace, strace's child
  qint64 programmPid() const {
    return strace_ ? ProgrammUnterStrace(p_.processId()) : p_.processId();
  }

  QProcess p_;
  bool strace_ = false;
  QString log_;
};

// A first start under strace that is killed at its `aufruf` of `pfad`, the `nummer`th of that
// system call on that name (strace counts per name and call); whether it was killed.
bool ErstenStartToeten(const QString& pfad, const QString& aufruf, int nummer, QString* log) {
  ErsterStartProzess p;
  if (!p.Starten({"-f", "-qq", "-o", "/dev/null", "-P", pfad, "-e",
                  QString("inject=%1:signal=KILL:when=%2").arg(aufruf).arg(nummer)}))
    return false;
  // a start that got past the call waits in the garden-centre choice
  const bool getoetet = !p.Abwarten({kWahlOffen}) && p.Getoetet();
  *log = p.Log();
  return getoetet;
}

// What the start after it must be: a first start, nothing said, the choice of the garden
// centre open, both databases whole and nothing set aside.
void WieErsterStart(const QString& programm) {
  ErsterStartProzess danach;
  ASSERT_TRUE(danach.Starten());
  EXPECT_TRUE(danach.Abwarten({kWahlOffen, kMeldungZeile})) << danach.Log().toStdString();
  EXPECT_EQ(danach.Beenden(), 0) << danach.Log().toStdString();
  EXPECT_EQ(danach.Meldungen(), QStringList());
  EXPECT_TRUE(danach.Log().contains(kWahlOffen)) << danach.Log().toStdString();
  const QDir daten(QDir(programm).filePath("Daten"));
  EXPECT_EQ(DatenbankPruefen(daten.filePath("Kep.VEK"), SchemaDB::Kep), "");
  EXPECT_EQ(DatenbankPruefen(daten.filePath("Daten.VEK"), SchemaDB::Daten), "");
  EXPECT_EQ(daten.entryList({"*.defekt-*"}, QDir::Files | QDir::Hidden), QStringList());
  EXPECT_FALSE(QFileInfo::exists(QDir(programm).filePath(kErsterStartOffen)));
  // every shipped file whole
  QDirIterator it(":/programmordner", QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString quelle = it.next();
    const QString ziel = QDir(programm).filePath(quelle.mid(QString(":/programmordner/").size()));
    EXPECT_EQ(Dateiinhalt(ziel), Dateiinhalt(quelle)) << ziel.toStdString();
  }
}

// A normal first run: the first start, ended at the garden-centre choice the orderly way,
// which backs both databases up.
void NormalerLauf(QString* log) {
  ErsterStartProzess p;
  ASSERT_TRUE(p.Starten());
  ASSERT_TRUE(p.Abwarten({kWahlOffen})) << p.Log().toStdString();
  ASSERT_EQ(p.Beenden(), 0) << p.Log().toStdString();
  *log = p.Log();
}
}  // namespace

// Which start says what about a user database it does not find whole, with no backup.
TEST_F(ShellTest, StartMeldetNurWasGeschah) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  const QString fehlt =
      "Die Benutzerdatenbank \"Daten.VEK\" war nicht vorhanden und es gibt keine gültige "
      "Sicherungsdatei. Eine neue, leere Datenbank wurde angelegt; Ihre bisherigen Flächen und "
      "Analysen sind darin nicht enthalten.";
  const QString beschaedigt =
      "Die Benutzerdatenbank \"Daten.VEK\" war beschädigt und es gibt keine gültige "
      "Sicherungsdatei. Eine neue, leere Datenbank wurde angelegt; Ihre bisherigen Flächen und "
      "Analysen sind darin nicht enthalten. Eine beschädigte Datei liegt unverändert im Ordner "
      "\"Daten\".";
  const struct Fall {
    const char* name;
    std::function<void()> vorher;
    QStringList meldungen;  // what the next start says
    int beiseite;           // damaged files it set aside
  } faelle[] = {
      {"erster Start beim Umbenennen der neuen Benutzerdatenbank getötet",
       [&] {
         QString log;
         ASSERT_TRUE(ErstenStartToeten(pfad("Daten/Daten.VEK" + kZwischenKopie),
                                       "rename,renameat,renameat2", 1, &log))
             << log.toStdString();
         ASSERT_FALSE(QFile::exists(pfad("Daten/Daten.VEK")));
       },
       {},
       0},
      {"Benutzerdatenbank und ihre Sicherung von Hand entfernt",
       [&] {
         QString log;
         NormalerLauf(&log);
         ASSERT_TRUE(QFile::remove(pfad("Daten/Daten.VEK"))) << log.toStdString();
         ASSERT_TRUE(QFile::remove(pfad("Sicherungsdateien/Daten.IGB")));
       },
       {fehlt},
       0},
      {"Benutzerdatenbank beschädigt, ohne Sicherung",
       [&] {
         QString log;
         NormalerLauf(&log);
         DateiAnlegen(pfad("Daten/Daten.VEK"), QByteArray(4096, 'x'));
         ASSERT_TRUE(QFile::remove(pfad("Sicherungsdateien/Daten.IGB"))) << log.toStdString();
       },
       {beschaedigt},
       1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    AllesEntfernen();
    f.vorher();
    if (HasFatalFailure()) return;

    ErsterStartProzess p;
    ASSERT_TRUE(p.Starten());
    EXPECT_TRUE(p.Abwarten({kWahlOffen, kMeldungZeile})) << p.Log().toStdString();
    EXPECT_EQ(p.Beenden(), 0) << p.Log().toStdString();
    EXPECT_EQ(p.Meldungen(), f.meldungen);
    // without a message, straight on to the first start's choice
    if (f.meldungen.isEmpty()) {
      EXPECT_TRUE(p.Log().contains(kWahlOffen)) << p.Log().toStdString();
    }
    EXPECT_EQ(DatenbankPruefen(pfad("Daten/Daten.VEK"), SchemaDB::Daten), "");
    EXPECT_EQ(QDir(pfad("Daten")).entryList({"Daten.VEK.defekt-*"}, QDir::Files).size(),
              f.beiseite);
  }
}

namespace {
// One step of a first start on the program folder, as strace saw it: the system call, the
// name it acts on, and which of that call's invocations on that name it is.
struct StartSchritt {
  QString aufruf;
  QString pfad;
  int nummer = 0;
  QString zeile;
};

// The steps of a whole first start up to the garden-centre choice: every folder and file it
// makes, syncs, renames and removes in the program folder, but the lock (the lock's own tests
// kill it there).
QList<StartSchritt> SchritteDesErstenStarts(const QString& programm, QString* log) {
  const QString spur = QDir(programm).filePath("../spur.txt");
  {
    ErsterStartProzess p;
    if (!p.Starten({"-f", "-qq", "-y", "-o", spur, "-e",
                    "trace=?mkdir,mkdirat,openat,?open,?rename,renameat,renameat2,?unlink,"
                    "unlinkat,fsync,fdatasync,ftruncate,write"}))
      return {};
    const bool offen = p.Abwarten({kWahlOffen});
    *log = p.Log();
    if (!offen) return {};
  }  // killed: only the start counts
  QFile f(spur);
  if (!f.open(QIODevice::ReadOnly)) return {};
  static const QRegularExpression zeilenMuster(R"(^(\d+)\s+([a-z0-9_]+)\((.*)$)");
  static const QRegularExpression pfadMuster(R"re("([^"]*)"|<([^>]*)>)re");
  static const QSet<QString> schritte{"mkdir",    "mkdirat",  "openat",    "open",
                                      "rename",   "renameat", "renameat2", "unlink",
                                      "unlinkat", "fsync",    "fdatasync", "ftruncate"};
  const QString wurzel = QDir(programm).absolutePath();
  QList<StartSchritt> liste;
  QHash<QString, int> gezaehlt;  // per process, call and name, as strace counts for -P
  for (const QString& zeile : QString::fromUtf8(f.readAll()).split('\n')) {
    const auto m = zeilenMuster.match(zeile);
    if (!m.hasMatch()) continue;
    const QString aufruf = m.captured(2);
    if (aufruf == "write") {
      if (zeile.contains(kWahlOffen)) break;
      continue;
    }
    QStringList pfade;
    for (auto it = pfadMuster.globalMatch(m.captured(3)); it.hasNext();) {
      const auto p = it.next();
      const QString pfad = p.captured(1).isEmpty() ? p.captured(2) : p.captured(1);
      if (pfad.startsWith(wurzel) && !pfade.contains(pfad)) pfade << pfad;
    }
    for (const QString& p : pfade) ++gezaehlt[m.captured(1) + ' ' + aufruf + ' ' + p];
    // a folder or a file only opened to be read leaves things as the step before did
    if (pfade.isEmpty() || !schritte.contains(aufruf) || zeile.contains("= -1 ") ||
        (aufruf.startsWith("open") && !zeile.contains("O_CREAT")) ||
        pfade.first() == QDir(wurzel).filePath("kep.lock"))
      continue;
    liste << StartSchritt{aufruf, pfade.first(),
                          gezaehlt[m.captured(1) + ' ' + aufruf + ' ' + pfade.first()], zeile};
  }
  return liste;
}
}  // namespace

// A first start killed at any of its steps: the databases, the folders, the mark that the
// first start is under way and (every so often) the copies of the shipped files. The start
// after it is a first start as any: nothing said, the garden-centre choice, both databases
// whole, every shipped file there.
TEST_F(ShellTest, GetoeteterErsterStartWirdStillVollendet) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  QString log;
  const QList<StartSchritt> schritte = SchritteDesErstenStarts(pfad(""), &log);
  ASSERT_GT(schritte.size(), 20) << log.toStdString();
  int kopien = 0, fall = 0;
  for (const StartSchritt& s : schritte) {
    QString relativ = QDir(pfad("")).relativeFilePath(s.pfad);
    if (relativ.endsWith(kKopieAnhang)) relativ.chop(kKopieAnhang.size());
    // the shipped files are copied alike: every twenty-fifth step of theirs
    if (QFileInfo(":/programmordner/" + relativ).isFile() && kopien++ % 25 != 0) continue;
    if (!ImTeilstueck(fall++)) continue;
    SCOPED_TRACE(s.zeile.toStdString());
    // the folder as the whole start found it
    AllesEntfernen();
    ASSERT_TRUE(QDir().mkpath(pfad("")));
    ASSERT_TRUE(ErstenStartToeten(s.pfad, s.aufruf, s.nummer, &log)) << log.toStdString();
    WieErsterStart(pfad(""));
  }
}

// A first start that cannot make its databases on a full disk says so and stays a first
// start: whether the disk was full from the start (it stops at the reference database) or ran
// full after a first start cut off before it made the user database, the start after the
// room is freed is a first start as any, with no word of plots and analyses the user never had.
TEST_F(ShellTest, ErsterStartAufVollemDatentraegerBleibtErsterStart) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  const struct Fall {
    const char* name;
    bool abgebrochen;  // a first start killed before the user database came first
    const char* datei;  // the database the start on the full disk cannot make
  } faelle[] = {
      {"Datenträger schon beim ersten Start voll", false, "Kep.VEK"},
      {"erster Start vor der Benutzerdatenbank getötet, dann der Datenträger voll", true,
       "Daten.VEK"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    QDir(tmp_->filePath("Konfiguration")).removeRecursively();
    const KleinerDatentraeger platte(pfad(""), 16 * 1024);
    if (!platte.eingehaengt()) GTEST_SKIP() << "kein tmpfs einhängbar (nur als root)";
    if (f.abgebrochen) {
      QString log;
      ASSERT_TRUE(ErstenStartToeten(pfad("Daten/Daten.VEK" + kZwischenKopie),
                                    "rename,renameat,renameat2", 1, &log))
          << log.toStdString();
      ASSERT_TRUE(QFile::exists(pfad("Daten/Kep.VEK")));
      ASSERT_FALSE(QFile::exists(pfad("Daten/Daten.VEK")));
    }
    const QString fuellung = DatentraegerFuellen(pfad(""));
    {
      ErsterStartProzess voll;
      ASSERT_TRUE(voll.Starten());
      EXPECT_TRUE(voll.Abwarten({kMeldungZeile, kWahlOffen})) << voll.Log().toStdString();
      EXPECT_NE(voll.Beenden(), -1) << voll.Log().toStdString();
      ASSERT_EQ(voll.Meldungen().size(), 1) << voll.Log().toStdString();
      const QString meldung = voll.Meldungen().first();
      EXPECT_TRUE(meldung.contains(QDir::toNativeSeparators(pfad(QString("Daten/") + f.datei)) +
                                   " kann nicht angelegt werden: der Datenträger ist voll."))
          << meldung.toStdString();
      EXPECT_FALSE(voll.Log().contains(kWahlOffen));
    }
    // the user database was never made: what is missing now was never the user's
    EXPECT_TRUE(QFileInfo::exists(pfad(kErsterStartOffen)));
    ASSERT_TRUE(QFile::remove(fuellung));
    WieErsterStart(pfad(""));
  }
}

namespace {
// One system call of a start as strace saw it (-y names a descriptor by its path): the call,
// the names it acts on, and whether it succeeded.
struct SpurAufruf {
  QString aufruf;
  QStringList pfade;
  bool gelungen = false;
  QString zeile;
};

// The calls a start made in its log `spur` up to the garden-centre choice. A call that a
// thread's call cut in two ("<unfinished ...>" and "<... resumed>") counts as one.
QList<SpurAufruf> SpurLesen(const QString& spur) {
  QFile f(spur);
  if (!f.open(QIODevice::ReadOnly)) return {};
  static const QRegularExpression anfang(R"(^(\d+)\s+([a-z0-9_]+)\((.*)$)");
  static const QRegularExpression fortsetzung(R"(^(\d+)\s+<\.\.\. [a-z0-9_]+ resumed>(.*)$)");
  static const QRegularExpression name(R"re("((?:[^"\\]|\\.)*)"|<([^<>]*)>)re");
  const QString unterbrochen = QStringLiteral(" <unfinished ...>");
  QHash<QString, QString> halb;  // per process: the first half of a call cut in two
  QList<SpurAufruf> liste;
  for (QString zeile : QString::fromUtf8(f.readAll()).split('\n')) {
    const auto rest = fortsetzung.match(zeile);
    if (rest.hasMatch()) zeile = halb.take(rest.captured(1)) + rest.captured(2);
    const auto m = anfang.match(zeile);
    if (!m.hasMatch()) continue;
    if (zeile.endsWith(unterbrochen)) {
      halb[m.captured(1)] = zeile.chopped(unterbrochen.size());
      continue;
    }
    SpurAufruf a{m.captured(2), {}, false, zeile};
    const QString alles = m.captured(3);
    const qsizetype gleich = alles.lastIndexOf(QStringLiteral(") = "));
    if (gleich < 0) continue;
    a.gelungen = !alles.mid(gleich + 4).startsWith(QStringLiteral("-1"));
    if (a.aufruf == "write") {
      if (alles.contains(kWahlOffen)) break;
      continue;
    }
    // a name relative to a folder's descriptor (…at calls) is joined to that folder's path
    QString ordner;
    for (auto it = name.globalMatch(alles.left(gleich)); it.hasNext();) {
      const auto n = it.next();
      if (n.captured(1).isEmpty() && !n.captured(2).isEmpty()) {
        ordner = n.captured(2);
        continue;
      }
      const QString p = n.captured(1);
      a.pfade << (QDir::isAbsolutePath(p) || ordner.isEmpty() ? p : QDir(ordner).filePath(p));
      ordner.clear();
    }
    if (a.aufruf.startsWith("fsync") || a.aufruf.startsWith("fdatasync")) a.pfade << ordner;
    liste << a;
  }
  return liste;
}
}  // namespace

// The mark of a first start goes only once the data folder is on the disk as the start left
// it (the user database's name in it), and the program folder is synced after it goes: a
// power cut meanwhile leaves either the mark or the user database, never a folder whose
// missing database the next start would warn of. A kill cannot show this; strace shows the
// order of the calls. Also the start that finishes a first start cut off before or after it
// made the user database.
TEST_F(ShellTest, MarkeGehtErstNachDemGesichertenDatenordner) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  const struct Fall {
    const char* name;
    QString pfad, aufruf;  // where the first start before it was killed; empty: none before
  } faelle[] = {
      {"erster Start", {}, {}},
      {"nach einem vor der Benutzerdatenbank getöteten ersten Start",
       "Daten/Daten.VEK" + kZwischenKopie, "rename,renameat,renameat2"},
      {"nach einem vor dem Entfernen der Marke getöteten ersten Start", kErsterStartOffen,
       "unlink,unlinkat"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    AllesEntfernen();
    ASSERT_TRUE(QDir().mkpath(pfad("")));
    QString log;
    if (!f.pfad.isEmpty()) {
      ASSERT_TRUE(ErstenStartToeten(pfad(f.pfad), f.aufruf, 1, &log)) << log.toStdString();
      ASSERT_TRUE(QFileInfo::exists(pfad(kErsterStartOffen)));
    }
    const QString spur = tmp_->filePath("spur.txt");
    {
      ErsterStartProzess p;
      ASSERT_TRUE(p.Starten({"-f", "-qq", "-y", "-o", spur, "-e",
                             "trace=?open,openat,?rename,renameat,renameat2,?unlink,unlinkat,"
                             "?mkdir,mkdirat,fsync,fdatasync,write"}));
      ASSERT_TRUE(p.Abwarten({kWahlOffen})) << p.Log().toStdString();
    }  // killed: only the start counts
    const QList<SpurAufruf> spurAufrufe = SpurLesen(spur);
    const QString programm = QDir(pfad("")).canonicalPath();
    const QString daten = QDir(programm).filePath("Daten");
    const QString marke = QDir(programm).filePath(kErsterStartOffen);
    const auto gesichert = [](const SpurAufruf& a, const QString& ordner) {
      return (a.aufruf == "fsync" || a.aufruf == "fdatasync") && a.gelungen &&
             a.pfade == QStringList{ordner};
    };
    // every call that may have put a name into the data folder or taken one from it
    const auto aendert = [&daten](const SpurAufruf& a) {
      static const QSet<QString> namensAufrufe{"rename", "renameat", "renameat2", "unlink",
                                               "unlinkat", "mkdir", "mkdirat"};
      const bool anlegen = a.aufruf.startsWith("open") && a.zeile.contains("O_CREAT");
      if (!a.gelungen || !(anlegen || namensAufrufe.contains(a.aufruf))) return false;
      for (const QString& p : a.pfade)
        if (QFileInfo(p).path() == daten) return true;
      return false;
    };
    qsizetype weg = -1, letzteAenderung = -1, datenGesichert = -1, programmGesichert = -1;
    for (qsizetype i = 0; i < spurAufrufe.size(); ++i) {
      const SpurAufruf& a = spurAufrufe[i];
      if (weg < 0) {
        if (a.aufruf.startsWith("unlink") && a.gelungen && a.pfade == QStringList{marke}) weg = i;
        else if (aendert(a)) letzteAenderung = i;
        else if (gesichert(a, daten)) datenGesichert = i;
      } else if (programmGesichert < 0 && gesichert(a, programm)) {
        programmGesichert = i;
      }
    }
    const auto zeile = [&spurAufrufe](qsizetype i) {
      return i < 0 ? std::string("(keine)") : spurAufrufe[i].zeile.toStdString();
    };
    ASSERT_GE(weg, 0) << "die Marke geht nicht: " << spurAufrufe.size() << " Aufrufe in "
                      << spur.toStdString();
    EXPECT_GT(datenGesichert, letzteAenderung)
        << "zuletzt geändert: " << zeile(letzteAenderung)
        << "\nzuletzt gesichert: " << zeile(datenGesichert);
    EXPECT_GE(programmGesichert, 0) << "der Programmordner ist nach " << zeile(weg)
                                    << " nicht gesichert";
  }
}
