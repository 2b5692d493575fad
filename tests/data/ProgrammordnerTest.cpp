// The program folder at the start: shipped files copied under a name of the program's own
// first, and what killed runs left under such names removed, never a file of the user's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <atomic>
#include <functional>
#include <thread>

#include "EchtesProgramm.h"
#include "Systemfehler.h"
#include "TestUmgebung.h"
#include "data/Datenbank.h"
#include "data/Programmordner.h"
#include "platform/Dateien.h"
#include "platform/Sperrdatei.h"

namespace {
const QString kLaeuftBereits =
    QStringLiteral("Das Programm läuft bereits. Bitte verwenden Sie das geöffnete Fenster.");

// A lock's contents as a program writes them (Qt's form: its number, its program, its computer,
// the computer's machine id and the id of its last system start); a lock of an older version
// may end after the computer.
QByteArray sperrInhaltVon(qint64 pid, const QString& rechner, const QByteArray& maschine = {},
                          const QByteArray& systemstart = {}) {
  QByteArray b = QByteArray::number(pid) + "\nkep_programmordner_lauf\n" + rechner.toUtf8() + "\n";
  if (!maschine.isEmpty()) b += maschine + "\n" + systemstart + "\n";
  return b;
}
// A number no process has.
constexpr qint64 kKeinProzess = 2147483000;
// Another computer's machine id, and an id of an earlier start of this one.
const QByteArray kFremdeMaschine = "0123456789abcdef0123456789abcdef";
const QByteArray kFruehererStart = "00000000-1111-2222-3333-444444444444";

// A user other than root, as whom a start runs: setpriv drops root and takes the user's ids,
// with `umask`, before the program runs. Empty for root itself.
struct Benutzer {
  uid_t uid = 0;
  gid_t gid = 0;
  const char* umask = "022";
  const char* name = nullptr;  // for strace's -u, which takes a name only
};
constexpr Benutzer kNobody{65534, 65534, "022", "nobody"};
// The program and arguments that run the lock helper with `argumente` as `b`.
std::pair<QString, QStringList> alsBenutzer(const Benutzer& b, const QStringList& argumente) {
  if (b.uid == 0 && QByteArray(b.umask) == "022") return {KEP_PROGRAMMORDNER_LAUF, argumente};
  if (b.uid == 0)
    return {"/bin/sh", QStringList{"-c", QString("umask %1 && exec \"$0\" \"$@\"").arg(b.umask),
                                   KEP_PROGRAMMORDNER_LAUF} +
                           argumente};
  return {"/bin/sh",
          QStringList{"-c",
                      QString("umask %1 && exec setpriv --reuid=%2 --regid=%3 --clear-groups -- "
                              "\"$0\" \"$@\"")
                          .arg(b.umask)
                          .arg(b.uid)
                          .arg(b.gid),
                      KEP_PROGRAMMORDNER_LAUF} +
              argumente};
}

// The lock helper in "sperre halten" (ProgrammordnerLauf.cpp), under strace when asked to, as
// user `b` when that is not root.
void sperreHaltenStarten(QProcess& p, const QStringList& strace = {}, const Benutzer& b = {}) {
  p.setProcessChannelMode(QProcess::SeparateChannels);
  const auto [programm, argumente] = alsBenutzer(b, {"sperre", "halten"});
  if (strace.isEmpty())
    p.start(programm, argumente);
  else
    p.start(QStandardPaths::findExecutable("strace"), QStringList{"-f", "-qq", "-o", "/dev/null"} +
                                                          strace + QStringList{"--", programm} +
                                                          argumente);
}
// 1 once it holds the lock, 0 once it was refused, -1 while it still decides.
int sperreEntschieden(QProcess& p, QByteArray& ausgabe) {
  ausgabe += p.readAllStandardOutput();
  if (ausgabe.contains("erhalten\n")) return 1;
  return p.state() == QProcess::NotRunning ? 0 : -1;
}
bool sperreAbwarten(QProcess& p, QByteArray& ausgabe, int ms) {
  QElapsedTimer uhr;
  uhr.start();
  while (sperreEntschieden(p, ausgabe) < 0 && uhr.elapsed() < ms) p.waitForReadyRead(50);
  return sperreEntschieden(p, ausgabe) >= 0;
}
// Its standard input closed, as at the program's end: its exit code, -1 when it did not end.
int sperreLoslassen(QProcess& p) {
  p.closeWriteChannel();
  if (!ProzessEndeAbwarten(p, 10000)) {
    p.kill();
    p.waitForFinished(MitZeitfaktor(5000));
    return -1;
  }
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The refusal of a start whose lock another user's program holds on this computer.
QString andererBenutzerHier() {
  return "Das Programm läuft bereits unter einem anderen Benutzerkonto auf diesem Computer mit "
         "dem Programmordner " +
         ProgrammOrdner() + ". Es kann hier erst starten, wenn es dort beendet wurde.";
}
// The refusal of a start whose lock a program holds on this computer that cannot be told
// this user's.
QString vielleichtAndererBenutzerHier() {
  return "Das Programm läuft bereits mit dem Programmordner " + ProgrammOrdner() +
         ", vielleicht unter einem anderen Benutzerkonto auf diesem Computer. Wenn hier kein "
         "Fenster des Programms geöffnet ist, kann es erst starten, wenn es dort beendet wurde.";
}
// The refusal of a start whose lock it may not read.
QString unlesbar(const QString& sperre) {
  return "Die Sperrdatei " + sperre +
         " darf das Programm nicht lesen. Ob das Programm mit diesem Programmordner schon läuft, "
         "vielleicht unter einem anderen Benutzerkonto, kann es daher nicht feststellen. Wenn das "
         "Programm unter keinem Benutzerkonto mehr läuft, löschen Sie die Datei " +
         sperre +
         ", wenn nötig als ihr Besitzer oder als Administrator, und starten Sie das Programm "
         "erneut.";
}
// The message of a start on a folder without locks whose lock names a live process of this
// computer (its number `pid`).
QString vielleichtHier(const QString& sperre, qint64 pid) {
  return "Das Programm läuft vielleicht bereits: Die Sperrdatei " + sperre + " nennt den Prozess " +
         QString::number(pid) +
         " auf diesem Computer, und der läuft noch. Ob er das Programm mit diesem Programmordner "
         "ist, kann der Datenträger des Ordners nicht zeigen. Wenn kein Fenster des Programms "
         "geöffnet ist, löschen Sie die Datei " +
         sperre + " und starten Sie das Programm erneut.";
}
QString vielleichtAndererBenutzer(const QString& sperre, qint64 pid) {
  return "Das Programm läuft vielleicht bereits unter einem anderen Benutzerkonto auf diesem "
         "Computer: Die Sperrdatei " +
         sperre + " nennt den Prozess " + QString::number(pid) +
         ", und der läuft noch. Ob er das Programm mit diesem Programmordner ist, kann der "
         "Datenträger des Ordners nicht zeigen. Wenn das Programm unter keinem Benutzerkonto mehr "
         "läuft, löschen Sie die Datei " +
         sperre +
         ", wenn nötig als ihr Besitzer oder als Administrator, und starten Sie das Programm "
         "erneut.";
}
QString vonAnderemRechner(const QString& sperre, const QString& rechner) {
  return "Die Sperrdatei " + sperre + " stammt vom Computer „" + rechner +
         "“: Dort läuft das Programm vielleicht mit diesem Programmordner. Ob es noch läuft, kann "
         "der Datenträger des Ordners nicht zeigen. Wenn das Programm auf keinem Computer mehr "
         "läuft, löschen Sie die Datei " +
         sperre + " und starten Sie das Programm erneut.";
}

// The refusal of a start whose lock is another file too, which it cannot replace.
QString mitWeiteremNamen(const QString& sperre) {
  return "Die Sperrdatei " + sperre +
         " hat weitere Namen: Sie ist zugleich eine andere Datei, die das Programm nicht "
         "überschreiben darf, und es kann den Namen nicht durch eine eigene Sperrdatei ersetzen "
         "(keine Berechtigung). Bitte löschen Sie den Eintrag " +
         sperre + " (die andere Datei bleibt dabei erhalten) und starten Sie das Programm erneut.";
}
// A copy of the lock helper in the test's folder, for a start that drops root's rights before
// it runs the program (strace -u): the build folder may lie where no other user passes.
QString erreichbareKopie(const QTemporaryDir& tmp) {
  const QString kopie = tmp.filePath("Kopie/kep_programmordner_lauf");
  if (!QFileInfo::exists(kopie))
    EXPECT_TRUE(QDir().mkpath(tmp.filePath("Kopie")) &&
                QFile::copy(KEP_PROGRAMMORDNER_LAUF, kopie));
  return kopie;
}

// Every file below the program folder whose name carries the program's mark.
QStringList markiert(const QString& ordner) {
  QStringList l;
  QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString p = it.next();
    if (p.contains(".~kep-")) l << QDir(ordner).relativeFilePath(p);
  }
  l.sort();
  return l;
}
}  // namespace

class ProgrammordnerTest : public TestUmgebung {};

// A start killed while it copied a shipped file: the half copy lies under the file's name
// with the program's mark, never under the file's own. The next start removes it and copies
// the file whole. It was the first start: the next one is a first start too, and the mark
// that says so stays until the user database is made.
TEST_F(ProgrammordnerTest, AbgebrochenesAnlegenVollendetDerNaechsteStart) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  const QString hilfe = pfad("Hilfe/index.htm");
  const GestoerterLauf l =
      GestoertAusfuehren(KEP_PROGRAMMORDNER_LAUF,
                         {"-P", hilfe + kKopieAnhang, "-e", "inject=fsync:signal=KILL:when=1"});
  ASSERT_TRUE(l.getoetet);
  EXPECT_FALSE(QFile::exists(hilfe));
  ASSERT_EQ(markiert(ProgrammOrdner()),
            QStringList({kErsterStartOffen, "Hilfe/index.htm" + kKopieAnhang}));

  ASSERT_TRUE(ProgrammOrdnerAnlegen());
  EXPECT_TRUE(ErsterStart());
  EXPECT_EQ(markiert(ProgrammOrdner()), QStringList({kErsterStartOffen}));
  EXPECT_EQ(Dateiinhalt(hilfe), Dateiinhalt(":/programmordner/Hilfe/index.htm"));
}

// Only a file of its own counts as the mark that a first start is under way: with a folder
// or a link at its name, a start on a data folder is no first start, and the thing stays.
TEST_F(ProgrammordnerTest, NurEineDateiZeigtEinenUnvollendetenErstenStart) {
  ASSERT_TRUE(ProgrammOrdnerAnlegen());
  DatenbankPfadeSetzen();
  ASSERT_TRUE(ProgrammDBOeffnen() && DatenDBOeffnen());
  DatenbankenSchliessen();
  const QString marke = pfad(kErsterStartOffen);
  ASSERT_FALSE(QFileInfo::exists(marke));
  const QString eigene = pfad("eigene.txt");
  DateiAnlegen(eigene, "meins");
  const struct Fall {
    const char* name;
    std::function<bool()> legen;
    bool erster;
  } faelle[] = {
      {"Datei", [&] { return QFile(marke).open(QIODevice::WriteOnly); }, true},
      {"Ordner", [&] { return QDir().mkdir(marke); }, false},
      {"Verknüpfung auf eine Datei", [&] { return QFile::link(eigene, marke); }, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(f.legen());
    ASSERT_TRUE(ProgrammOrdnerAnlegen());
    EXPECT_EQ(ErsterStart(), f.erster);
    ASSERT_TRUE(ProgrammDBOeffnen() && DatenDBOeffnen());
    DatenbankenSchliessen();
    // the mark goes with the user database made; anything else stays as it was
    EXPECT_EQ(QFileInfo(marke).isSymLink() || QFileInfo::exists(marke), !f.erster);
    if (QFileInfo(marke).isDir())
      QDir().rmdir(marke);
    else
      QFile::remove(marke);
  }
  EXPECT_EQ(Dateiinhalt(eigene), "meins");
}

// What a killed run left under the program's own temporary names goes at the start: a
// shipped file half copied, one an older version copied through Qt's temporary name, a plan
// document half written. Files of the user's that merely look alike stay, byte for byte, and
// so does a finished document, which the shutdown removes.
TEST_F(ProgrammordnerTest, StartEntferntNurEigeneZwischennamen) {
  ASSERT_TRUE(ProgrammOrdnerAnlegen());
  const struct {
    const char* datei;
    bool bleibt;
  } faelle[] = {
      {"Hilfe/index.htm.~kep-kopie", false},
      {"Hilfe/Notizen.htm.~kep-kopie", true},
      {"Hilfe/index.htm.~kep-kopie-alt", true},
      {"Hilfe/qt_temp.AbCd12", false},
      {"Daten/qt_temp.XyZabc", false},
      {"Hilfe/qt_temp.Notizen", true},
      {"Hilfe/qt_temp.AbCd12.txt", true},
      {"Hilfe/mein qt_temp.AbCd12", true},
      {"Daten/tmpDokument_04052026103000.pdf.~kep-kopie", false},
      {"Daten/tmpDokument_04052026103000.pdf", true},
      {"Daten/tmpDokument_Mein Plan.pdf.~kep-kopie", true},
      {"Daten/Mein Plan.pdf.~kep-kopie", true},
  };
  for (const auto& f : faelle) DateiAnlegen(pfad(f.datei), QByteArray("Inhalt von ") + f.datei);

  ASSERT_TRUE(ProgrammOrdnerAnlegen());
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.datei);
    EXPECT_EQ(QFile::exists(pfad(f.datei)), f.bleibt);
    if (f.bleibt) {
      EXPECT_EQ(Dateiinhalt(pfad(f.datei)), QByteArray("Inhalt von ") + f.datei);
    }
  }
  // the shutdown removes the program's documents, finished or not, and nothing else
  DateiAnlegen(pfad("Daten/tmpDokument_04052026103000.pdf.~kep-kopie"), "halb");
  DokumenteEntfernen();
  EXPECT_FALSE(QFile::exists(pfad("Daten/tmpDokument_04052026103000.pdf")));
  EXPECT_FALSE(QFile::exists(pfad("Daten/tmpDokument_04052026103000.pdf.~kep-kopie")));
  EXPECT_TRUE(QFile::exists(pfad("Daten/tmpDokument_Mein Plan.pdf.~kep-kopie")));
}

// A start killed after it made its lock, before it wrote its number into it, leaves the lock
// empty: no program runs, and the next start runs (it said "Das Programm läuft bereits" for
// good). An empty lock that a start is making this moment is held, and stays its.
TEST_F(ProgrammordnerTest, LeereSperreEinesGetoetetenStarts) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  ASSERT_TRUE(QDir().mkpath(ProgrammOrdner()));
  const QString sperre = pfad("kep.lock");
  const GestoerterLauf abbruch = GestoertAusfuehren(
      KEP_PROGRAMMORDNER_LAUF, {"-P", sperre, "-e", "inject=write:signal=KILL:when=1"}, {"sperre"});
  ASSERT_TRUE(abbruch.getoetet);
  ASSERT_EQ(QFileInfo(sperre).size(), 0);

  const struct Fall {
    const char* name;
    bool gehalten;  // a start holds it, between making it and writing into it
    int alter;      // seconds since it was made, by the clock now
  } faelle[] = {{"gehalten", true, 10},
                {"getötet", false, 10},
                {"getötet, die Uhr seitdem zurückgestellt", false, -3600}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    {
      QFile alt(sperre);
      ASSERT_TRUE(alt.open(QIODevice::ReadWrite));
      ASSERT_EQ(alt.size(), 0);
      ASSERT_TRUE(alt.setFileTime(QDateTime::currentDateTime().addSecs(-f.alter),
                                  QFileDevice::FileModificationTime));
    }
    const int fd = f.gehalten ? ::open(QFile::encodeName(sperre).constData(), O_RDONLY) : -1;
    if (f.gehalten) {
      ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    }
    const GestoerterLauf naechster =
        GestoertAusfuehren(KEP_PROGRAMMORDNER_LAUF, {}, {"sperre"}, 20000);
    if (fd >= 0) ::close(fd);
    ASSERT_TRUE(naechster.gestartet);
    EXPECT_EQ(naechster.code, f.gehalten ? 3 : 0);
    // the program's own lock goes with it; the one held stays as it was
    EXPECT_EQ(QFileInfo::exists(sperre), f.gehalten);
  }
}

// A lock made a moment ago may be a live start's that has not yet written its number (nor
// locked it): it is waited for, and once written it stays that start's.
TEST_F(ProgrammordnerTest, JungeLeereSperreBleibtDesAnlegenden) {
  ASSERT_TRUE(QDir().mkpath(ProgrammOrdner()));
  const QString sperre = pfad("kep.lock");
  const int fd = ::open(QFile::encodeName(sperre).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  ASSERT_GE(fd, 0);
  std::thread anlegender([fd] {
    QThread::msleep(100);
    EXPECT_EQ(::write(fd, "4711\n", 5), 5);
  });
  EXPECT_FALSE(LeereSperreEntfernen(sperre));
  anlegender.join();
  ::close(fd);
  EXPECT_EQ(Dateiinhalt(sperre), "4711\n");
}

// Only an empty file of its own name, a second old, is removed: a link (even to such a file),
// a named pipe (never waited at) and a lock with its holder's number stay.
TEST_F(ProgrammordnerTest, NurEineLeereAlteSperreWirdEntfernt) {
  ASSERT_TRUE(QDir().mkpath(ProgrammOrdner()));
  const QString sperre = pfad("kep.lock");
  const QString ziel = pfad("leer");
  const auto alt = [](const QString& datei, const QByteArray& inhalt) {
    DateiAnlegen(datei, inhalt);
    QFile f(datei);
    return f.open(QIODevice::ReadWrite) &&
           f.setFileTime(QDateTime::currentDateTime().addSecs(-10), QFileDevice::FileModificationTime);
  };
  const struct Fall {
    const char* name;
    std::function<bool()> anlegen;
    bool entfernt;
  } faelle[] = {
      {"leer und alt", [&] { return alt(sperre, {}); }, true},
      {"mit der Nummer", [&] { return alt(sperre, "4711\n"); }, false},
      {"Verknüpfung", [&] { return alt(ziel, {}) && QFile::link(ziel, sperre); }, false},
      {"Pipe",
       [&] {
         const QByteArray n = QFile::encodeName(sperre);
         const timespec zeiten[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 10, 0}};
         return ::mkfifo(n.constData(), 0600) == 0 &&
                ::utimensat(AT_FDCWD, n.constData(), zeiten, 0) == 0;
       },
       false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(f.anlegen());
    EXPECT_EQ(LeereSperreEntfernen(sperre), f.entfernt);
    EXPECT_EQ(QFileInfo(sperre).isSymLink() || QFileInfo::exists(sperre), !f.entfernt);
    QFile::remove(sperre);
  }
  EXPECT_TRUE(QFileInfo::exists(ziel));
}

// A lock removed by hand while its program runs lets a second program start; the first one's end
// then removes only its own lock, so the second keeps a third start out.
TEST_F(ProgrammordnerTest, EndeEntferntNurDieEigeneSperre) {
  ASSERT_TRUE(QDir().mkpath(ProgrammOrdner()));
  const QString sperre = pfad("kep.lock");
  auto erste = std::make_unique<Sperrdatei>(sperre, "1\n");
  ASSERT_EQ(erste->stand(), Sperrdatei::Stand::Erhalten);
  ASSERT_TRUE(QFile::remove(sperre));
  const Sperrdatei zweite(sperre, "2\n");
  ASSERT_EQ(zweite.stand(), Sperrdatei::Stand::Erhalten);
  erste.reset();
  EXPECT_EQ(Dateiinhalt(sperre), "2\n");
  EXPECT_EQ(Sperrdatei(sperre, "3\n").stand(), Sperrdatei::Stand::Gehalten);
}

// The lock helper `programm` of this test's program folder that is held by its tracer at the
// system call `nummer` on `datei` (strace's delay; its first argument a descriptor of that file,
// since the loader reads with the same calls): its number, or 0 while there is none.
qint64 angehaltenerStart(long nummer, const QString& programm, const QString& datei) {
  const QByteArray eigenerOrdner = "KEP_HOME=" + QFile::encodeName(ProgrammOrdner());
  for (const QString& n : QDir("/proc").entryList(QDir::Dirs)) {
    bool zahl = false;
    const qint64 pid = n.toLongLong(&zahl);
    if (!zahl) continue;
    QFile umgebung(QString("/proc/%1/environ").arg(pid)),
        aufruf(QString("/proc/%1/syscall").arg(pid));
    if (QFileInfo(QString("/proc/%1/exe").arg(pid)).symLinkTarget() !=
            QFileInfo(programm).canonicalFilePath() ||
        !umgebung.open(QIODevice::ReadOnly) ||
        !umgebung.readAll().split('\0').contains(eigenerOrdner) ||
        !aufruf.open(QIODevice::ReadOnly))
      continue;
    const QList<QByteArray> teile = aufruf.readAll().split(' ');
    if (teile.value(0).toLong() != nummer) continue;
    bool gelesen = false;
    const qint64 fd = teile.value(1).toLongLong(&gelesen, 16);
    if (gelesen && QFile::symLinkTarget(QString("/proc/%1/fd/%2").arg(pid).arg(fd)) ==
                       QFileInfo(datei).absoluteFilePath())
      return pid;
  }
  return 0;
}
// Waits, with a deadline, until such a start is held there: false when none was.
bool angehaltenenStartAbwarten(long nummer, const QString& programm, const QString& datei) {
  QElapsedTimer uhr;
  uhr.start();
  while (!angehaltenerStart(nummer, programm, datei)) {
    if (uhr.elapsed() > MitZeitfaktor(20000)) return false;
    QThread::msleep(20);
  }
  return true;
}

// The lock this start opened may be removed while this one waits to lock it (its holder ended
// in order, or a start cleared it): the start then opens the name anew and runs, or, where
// another start made a new lock meanwhile, that lock is that start's and stays. strace holds
// this start at the lock until the other has done its part.
TEST_F(ProgrammordnerTest, NeueSperreEinesAnderenStartsBleibt) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  ASSERT_TRUE(QDir().mkpath(ProgrammOrdner()));
  const QString sperre = pfad("kep.lock");
  const QByteArray name = QFile::encodeName(sperre);
  for (const bool neueSperre : {true, false}) {
    SCOPED_TRACE(neueSperre ? "eine neue Sperre gemacht" : "nur entfernt");
    DateiAnlegen(sperre, {});
    int neu = -1;
    std::atomic<bool> angehalten{false};
    std::thread zweiter([&] {
      angehalten = angehaltenenStartAbwarten(SYS_flock, KEP_PROGRAMMORDNER_LAUF, sperre);
      ::unlink(name.constData());
      if (!neueSperre) return;
      neu = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      if (neu >= 0 && ::flock(neu, LOCK_EX | LOCK_NB) == 0) (void)!::write(neu, "4711\n", 5);
    });
    // held until the other has done its part; a start that stays longer is held for good
    const GestoerterLauf l = GestoertAusfuehren(
        KEP_PROGRAMMORDNER_LAUF,
        {"-P", sperre, "-e",
         "inject=flock:delay_enter=" + QString::number(MitZeitfaktor(3000000)) + ":when=1"},
        {"sperre"});
    zweiter.join();
    ASSERT_TRUE(angehalten);
    ASSERT_TRUE(l.gestartet);
    if (neueSperre) {
      ASSERT_GE(neu, 0);
      EXPECT_EQ(l.code, 3);
      EXPECT_EQ(MeldungenDesLaufs(l), QStringList{kLaeuftBereits});
      EXPECT_EQ(Dateiinhalt(sperre), "4711\n");
      ::close(neu);
      QFile::remove(sperre);
    } else {
      EXPECT_EQ(l.code, 0);
      EXPECT_EQ(MeldungenDesLaufs(l), QStringList{});
      EXPECT_FALSE(QFileInfo::exists(sperre));
    }
  }
}

// Something other than a file at the lock's name is no sign of a running program, and reading
// it to learn whose it is would hold the start for good at a named pipe: the start names it as
// what to move away, and ends.
TEST_F(ProgrammordnerTest, SperreOhneDatei) {
  ASSERT_TRUE(QDir().mkpath(ProgrammOrdner()));
  const QString sperre = pfad("kep.lock");
  const struct Fall {
    const char* name;
    std::function<bool()> anlegen;
  } faelle[] = {
      {"Pipe", [&] { return ::mkfifo(QFile::encodeName(sperre).constData(), 0600) == 0; }},
      {"Ordner", [&] { return QDir().mkdir(sperre); }},
      {"Verknüpfung ins Leere", [&] { return QFile::link(pfad("fehlt"), sperre); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(f.anlegen());
    const GestoerterLauf l = GestoertAusfuehren(KEP_PROGRAMMORDNER_LAUF, {}, {"sperre"}, 20000);
    ASSERT_TRUE(l.gestartet) << "der Start wartet";
    EXPECT_EQ(l.code, 3);
    EXPECT_EQ(MeldungenDesLaufs(l),
              QStringList{"An der Stelle der Sperrdatei " + sperre +
                          " liegt keine Datei. Bitte verschieben Sie, was dort liegt, an einen "
                          "anderen Ort: Solange es dort liegt, kann das Programm nicht starten."});
    const QFileInfo danach(sperre);
    EXPECT_TRUE(danach.isSymLink() || danach.exists());
    if (danach.isDir() && !danach.isSymLink())
      QDir().rmdir(sperre);
    else
      QFile::remove(sperre);
  }
}

// A pipe put at the name after the start looked there and before it opened it (strace lets the
// look find nothing) is found out at the opened file, and the start neither waits nor takes it.
TEST_F(ProgrammordnerTest, PipeNachDemBlickAufDieSperre) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  ASSERT_TRUE(QDir().mkpath(ProgrammOrdner()));
  const QString sperre = pfad("kep.lock");
  ASSERT_EQ(::mkfifo(QFile::encodeName(sperre).constData(), 0600), 0);
  const GestoerterLauf l = GestoertAusfuehren(
      KEP_PROGRAMMORDNER_LAUF, {"-P", sperre, "-e", "inject=newfstatat:error=ENOENT:when=1"},
      {"sperre"}, 20000);
  ASSERT_TRUE(l.gestartet) << "der Start wartet";
  EXPECT_EQ(l.code, 3);
  EXPECT_EQ(MeldungenDesLaufs(l),
            QStringList{"An der Stelle der Sperrdatei " + sperre +
                        " liegt keine Datei. Bitte verschieben Sie, was dort liegt, an einen "
                        "anderen Ort: Solange es dort liegt, kann das Programm nicht starten."});
  EXPECT_TRUE(QFileInfo(sperre).exists());
  QFile::remove(sperre);
}

// A lock that a process holds is a running program, whatever lies in it: the start is refused
// and leaves it as it is. One whose contents name another computer is that computer's program
// (a folder shared over the network), and the refusal names it, whoever's file it is. The
// machine id tells the computer, whatever it is called: this one renamed since (or a session
// with another host name) is this one, and another one of the same name is another. Where the
// lock names no process, its file's owner tells whose program it is, but not in a folder with
// the sticky bit, where a program takes another user's lock as it is.
TEST_F(ProgrammordnerTest, GehalteneSperreIstEinLaufendesProgramm) {
  ASSERT_TRUE(QDir().mkpath(ProgrammOrdner()));
  const QString sperre = pfad("kep.lock");
  const struct Fall {
    const char* name;
    QByteArray inhalt;
    QString meldung;
    uid_t besitzer = 0;
    mode_t ordner = 0755;
  } faelle[] = {
      {"leer", {}, kLaeuftBereits},
      {"90 Nullbytes", QByteArray(90, '\0'), kLaeuftBereits},
      {"anderer Text", "Hallo\n", kLaeuftBereits},
      {"dieser Rechner", sperrInhaltVon(4711, QSysInfo::machineHostName()), kLaeuftBereits},
      {"anderer Rechner", sperrInhaltVon(4711, "gewaechshaus"),
       "Das Programm läuft bereits auf dem Computer „gewaechshaus“ mit dem Programmordner " +
           ProgrammOrdner() + ". Bitte beenden Sie es dort, bevor Sie es hier starten."},
      {"dieser Rechner unter neuem Namen",
       sperrInhaltVon(4711, "alter-name", QSysInfo::machineUniqueId(), QSysInfo::bootUniqueId()),
       kLaeuftBereits},
      {"anderer Rechner gleichen Namens",
       sperrInhaltVon(4711, QSysInfo::machineHostName(), kFremdeMaschine, kFruehererStart),
       "Das Programm läuft bereits auf dem Computer „" + QSysInfo::machineHostName() +
           "“ mit dem Programmordner " + ProgrammOrdner() +
           ". Bitte beenden Sie es dort, bevor Sie es hier starten."},
      // a virtual machine made from the same image: the same machine id, its own start
      {"aus demselben Abbild geklonter Rechner",
       sperrInhaltVon(4711, "klon", QSysInfo::machineUniqueId(), kFruehererStart),
       "Das Programm läuft bereits auf dem Computer „klon“ mit dem Programmordner " +
           ProgrammOrdner() + ". Bitte beenden Sie es dort, bevor Sie es hier starten."},
      // a folder shared over the network by two accounts
      {"anderer Rechner, die Datei eines anderen Benutzers", sperrInhaltVon(4711, "gewaechshaus"),
       "Das Programm läuft bereits auf dem Computer „gewaechshaus“ mit dem Programmordner " +
           ProgrammOrdner() + ". Bitte beenden Sie es dort, bevor Sie es hier starten.",
       4001},
      {"leer, die Datei eines anderen Benutzers", {}, andererBenutzerHier(), 4001},
      {"leer, im Ordner mit Sticky-Bit", {}, vielleichtAndererBenutzerHier(), 0, 01777},
  };
  ASSERT_FALSE(QSysInfo::machineUniqueId().isEmpty()) << "dieser Rechner hat keine machine-id";
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    ASSERT_EQ(::chmod(QFile::encodeName(ProgrammOrdner()).constData(), f.ordner), 0);
    DateiAnlegen(sperre, f.inhalt);
    ASSERT_EQ(::chown(QFile::encodeName(sperre).constData(), f.besitzer, f.besitzer), 0);
    // a process that does nothing but hold it
    const int fd = ::open(QFile::encodeName(sperre).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const GestoerterLauf l = GestoertAusfuehren(KEP_PROGRAMMORDNER_LAUF, {}, {"sperre"}, 20000);
    ::close(fd);
    ASSERT_TRUE(l.gestartet);
    EXPECT_EQ(l.code, 3);
    EXPECT_EQ(MeldungenDesLaufs(l), QStringList{f.meldung});
    EXPECT_EQ(Dateiinhalt(sperre), f.inhalt);
  }
}

// On a folder without locks, a lock that the start replaces (here one with further names) may
// be made anew by another start between the removal of the old name and the making of the new
// file: that start made it first and has it, and this one is refused as by a running program.
TEST_F(ProgrammordnerTest, OhneSperrenHatDerSchnellereStartDieNeueSperre) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  ASSERT_TRUE(QDir().mkpath(ProgrammOrdner()));
  const QString sperre = pfad("kep.lock");
  const QString notiz = tmp_->filePath("notiz.txt");
  const QByteArray name = QFile::encodeName(sperre);
  DateiAnlegen(notiz, "Meine Notizen\n");
  ASSERT_EQ(::link(QFile::encodeName(notiz).constData(), name.constData()), 0);
  std::atomic<bool> entfernt{false};
  std::thread anderer([&] {
    QElapsedTimer uhr;
    uhr.start();
    while (!(entfernt = !QFileInfo(sperre).exists()) && uhr.elapsed() < MitZeitfaktor(20000))
      QThread::msleep(10);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) (void)!::write(fd, "4711\n", 5);
    ::close(fd);
  });
  const GestoerterLauf l =
      GestoertAusfuehren(KEP_PROGRAMMORDNER_LAUF,
                         {"-P", sperre, "-e", "inject=flock:error=ENOLCK", "-e",
                          "inject=unlink:delay_exit=" + QString::number(MitZeitfaktor(2000000))},
                         {"sperre"});
  anderer.join();
  ASSERT_TRUE(entfernt);
  ASSERT_TRUE(l.gestartet);
  EXPECT_EQ(l.code, 3);
  EXPECT_EQ(MeldungenDesLaufs(l), QStringList{kLaeuftBereits});
  EXPECT_EQ(Dateiinhalt(sperre), "4711\n");
  EXPECT_EQ(Dateiinhalt(notiz), "Meine Notizen\n");
}

// On a folder without locks, two starts over another user's lock that nobody runs with: one
// takes it and puts a fresh lock of its own in its place while the other has read the old one
// and judged it (strace holds that start meanwhile). The other then finds that the name leads to
// a new lock, which is the first start's and stays: it is refused as by a running program.
TEST_F(ProgrammordnerTest, OhneSperrenBleibtDieNeueSperreDesErstenStarts) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  FuerAlleErreichbar();
  ASSERT_TRUE(QDir().mkpath(ProgrammOrdner()));
  ASSERT_EQ(::chmod(QFile::encodeName(ProgrammOrdner()).constData(), 0777), 0);
  const QString sperre = pfad("kep.lock");
  const QByteArray name = QFile::encodeName(sperre);
  const QString kopie = erreichbareKopie(*tmp_);
  const struct Fall {
    const char* name;
    uid_t besitzer;
    mode_t modus;
    const char* benutzer;  // the start's, for strace's -u; null: root
  } faelle[] = {
      {"schreibgeschützt", 0, 0644, "nobody"},
      {"eines anderen Benutzers, beschreibbar", 4001, 0666, nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    DateiAnlegen(sperre, sperrInhaltVon(kKeinProzess, QSysInfo::machineHostName()));
    ASSERT_EQ(::chown(name.constData(), f.besitzer, f.besitzer), 0);
    ASSERT_EQ(::chmod(name.constData(), f.modus), 0);
    std::atomic<bool> angehalten{false};
    std::thread erster([&] {
      angehalten = angehaltenenStartAbwarten(SYS_pread64, kopie, sperre);
      // what the first start (of the same user) does once it has judged the old lock the same
      // way
      ::unlink(name.constData());
      const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      const uid_t start = f.benutzer ? kNobody.uid : 0;
      if (fd >= 0 && ::fchown(fd, start, start) == 0) (void)!::write(fd, "4711\n", 5);
      ::close(fd);
    });
    QStringList strace{"-P", sperre, "-e", "inject=flock:error=ENOLCK", "-e",
                       "inject=pread64:delay_enter=" + QString::number(MitZeitfaktor(3000000)) +
                           ":when=1"};
    if (f.benutzer) strace = QStringList{"-u", f.benutzer} + strace;
    const GestoerterLauf l = GestoertAusfuehren(kopie, strace, {"sperre"});
    erster.join();
    ASSERT_TRUE(angehalten);
    ASSERT_TRUE(l.gestartet);
    EXPECT_EQ(l.code, 3);
    EXPECT_EQ(MeldungenDesLaufs(l), QStringList{kLaeuftBereits});
    EXPECT_EQ(Dateiinhalt(sperre), "4711\n");
    QFile::remove(sperre);
  }
}

// A lock the user may not write that goes between the look at it and its opening for reading
// (its holder ended; strace lets the open find nothing) is looked at anew: the start runs.
TEST_F(ProgrammordnerTest, VerschwundeneSperreWirdNeuGeoeffnet) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  FuerAlleErreichbar();
  ASSERT_TRUE(QDir().mkpath(ProgrammOrdner()));
  ASSERT_EQ(::chmod(QFile::encodeName(ProgrammOrdner()).constData(), 0777), 0);
  const QString sperre = pfad("kep.lock");
  DateiAnlegen(sperre, sperrInhaltVon(kKeinProzess, QSysInfo::machineHostName()));
  ASSERT_EQ(::chmod(QFile::encodeName(sperre).constData(), 0644), 0);
  // the first open (for writing) is refused, the second (for reading) finds nothing
  const GestoerterLauf l =
      GestoertAusfuehren(erreichbareKopie(*tmp_),
                         {"-u", "nobody", "-P", sperre, "-e", "inject=openat:error=ENOENT:when=2"},
                         {"sperre"}, 20000);
  ASSERT_TRUE(l.gestartet);
  EXPECT_EQ(l.code, 0) << l.ausgabe.toStdString();
  EXPECT_EQ(MeldungenDesLaufs(l), QStringList{});
  EXPECT_FALSE(QFileInfo::exists(sperre));
}

// A lock the user may not write (write-protected, left by a run as another user) is decided
// like any other by whether a process holds it: held, the start is refused (another user's
// program named as such) and leaves it as it is; held by nobody, it is replaced by a fresh file
// of the user's, made with the user's umask. So is another user's lock that the user may write:
// its holder owns it. Where the folder does not let the user replace it (a folder with the
// sticky bit), the start names it and says what to do, or, when the user may write it, takes it
// as it is. A lock with further names (a hard link) is another file too: it is replaced, never
// written, and that file stays byte for byte. A lock the user may not even read is never taken
// for free: nothing tells whether a process holds it.
TEST_F(ProgrammordnerTest, SperreDieManNichtBeschreibenDarf) {
  FuerAlleErreichbar();
  const QString sperre = pfad("kep.lock");
  const QString notiz = tmp_->filePath("notiz.txt");
  const QByteArray alt = sperrInhaltVon(kKeinProzess, QSysInfo::machineHostName());
  const QString nichtBeschreiben =
      "Die Sperrdatei " + sperre +
      " darf das Programm nicht beschreiben (sie ist schreibgeschützt oder gehört einem anderen "
      "Benutzer), und es kann sie nicht durch eine eigene ersetzen (keine Berechtigung). Bitte "
      "löschen Sie die Datei " +
      sperre +
      ", wenn nötig als ihr Besitzer oder als Administrator, und starten Sie das Programm erneut.";
  const QString weitereNamen = mitWeiteremNamen(sperre);
  const auto legen = [&](uid_t besitzer, mode_t modus) {
    DateiAnlegen(sperre, alt);
    const QByteArray n = QFile::encodeName(sperre);
    ASSERT_EQ(::chown(n.constData(), besitzer, besitzer), 0);
    ASSERT_EQ(::chmod(n.constData(), modus), 0);
  };
  // the user's notes, linked into the program folder by the lock's name
  const auto verknuepfen = [&](mode_t modus) {
    DateiAnlegen(notiz, "Meine Notizen\n");
    ASSERT_EQ(::chmod(QFile::encodeName(notiz).constData(), modus), 0);
    ASSERT_EQ(::link(QFile::encodeName(notiz).constData(), QFile::encodeName(sperre).constData()),
              0);
  };
  const struct Fall {
    const char* name;
    std::function<void()> anlegen;
    bool gehalten = false;  // a process of root's holds it
    mode_t ordner = 0777;
    Benutzer benutzer = kNobody;
    QString meldung = {};  // empty: the start runs
    bool bleibt = false;   // it runs on the lock as it is, which stays root's
  } faelle[] = {
      {"eigene, schreibgeschützt", [&] { legen(kNobody.uid, 0444); }},
      {"eines anderen Benutzers", [&] { legen(0, 0644); }},
      {"eines anderen Benutzers, beschreibbar", [&] { legen(0, 0666); }},
      {"eines anderen Benutzers, beschreibbar, im Ordner mit Sticky-Bit",
       [&] { legen(0, 0666); }, false, 01777, kNobody, {}, true},
      {"eines anderen Benutzers, unlesbar", [&] { legen(0, 0600); }, false, 0777, kNobody,
       unlesbar(sperre)},
      {"eines anderen Benutzers, gehalten", [&] { legen(0, 0644); }, true, 0777, kNobody,
       andererBenutzerHier()},
      {"eines anderen Benutzers, beschreibbar und gehalten", [&] { legen(0, 0666); }, true, 0777,
       kNobody, andererBenutzerHier()},
      {"unlesbar und gehalten", [&] { legen(0, 0600); }, true, 0777, kNobody, unlesbar(sperre)},
      {"im Ordner mit Sticky-Bit", [&] { legen(0, 0644); }, false, 01777, kNobody,
       nichtBeschreiben},
      {"unlesbar im Ordner mit Sticky-Bit", [&] { legen(0, 0600); }, false, 01777, kNobody,
       unlesbar(sperre)},
      {"mit weiterem Namen", [&] { verknuepfen(0644); }, false, 0777, Benutzer{}},
      {"mit weiterem Namen, beschreibbar, im Ordner mit Sticky-Bit", [&] { verknuepfen(0666); },
       false, 01777, kNobody, weitereNamen},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(QDir().mkpath(ProgrammOrdner()));
    ASSERT_EQ(::chmod(QFile::encodeName(ProgrammOrdner()).constData(), f.ordner), 0);
    f.anlegen();
    const QByteArray vorher = Dateiinhalt(sperre);
    struct stat davor {};
    ASSERT_EQ(::stat(QFile::encodeName(sperre).constData(), &davor), 0);
    const int fd =
        f.gehalten ? ::open(QFile::encodeName(sperre).constData(), O_RDONLY | O_CLOEXEC) : -1;
    if (f.gehalten) {
      ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    }
    if (f.meldung.isEmpty()) {
      // it runs, on a fresh lock of the user's that names it
      QProcess laufend;
      QByteArray ausgabe;
      sperreHaltenStarten(laufend, {}, f.benutzer);
      ASSERT_TRUE(laufend.waitForStarted(MitZeitfaktor(10000)));
      ASSERT_TRUE(sperreAbwarten(laufend, ausgabe, MitZeitfaktor(20000)));
      EXPECT_EQ(sperreEntschieden(laufend, ausgabe), 1) << ausgabe.toStdString();
      struct stat neu {};
      ASSERT_EQ(::stat(QFile::encodeName(sperre).constData(), &neu), 0);
      if (f.bleibt) {
        EXPECT_EQ(neu.st_ino, davor.st_ino);
      } else {
        EXPECT_EQ(neu.st_uid, f.benutzer.uid);
        EXPECT_EQ(neu.st_mode & 07777, 0644u);
      }
      EXPECT_EQ(neu.st_nlink, 1u);
      EXPECT_TRUE(Dateiinhalt(sperre).startsWith(QByteArray::number(laufend.processId()) + '\n'));
      EXPECT_EQ(sperreLoslassen(laufend), 0);
      EXPECT_EQ(QFileInfo::exists(sperre), f.bleibt);
    } else {
      const auto [programm, argumente] = alsBenutzer(f.benutzer, {"sperre"});
      const GestoerterLauf l = GestoertAusfuehren(programm, {}, argumente, 20000);
      ASSERT_TRUE(l.gestartet);
      EXPECT_EQ(l.code, 3);
      EXPECT_EQ(MeldungenDesLaufs(l), QStringList{f.meldung});
      struct stat danach {};
      ASSERT_EQ(::stat(QFile::encodeName(sperre).constData(), &danach), 0);
      EXPECT_EQ(danach.st_ino, davor.st_ino);
      EXPECT_EQ(danach.st_mode, davor.st_mode);
      EXPECT_EQ(Dateiinhalt(sperre), vorher);
    }
    if (fd >= 0) ::close(fd);
    QFile::remove(sperre);
    if (QFileInfo::exists(notiz)) {
      EXPECT_EQ(Dateiinhalt(notiz), "Meine Notizen\n");
      QFile::remove(notiz);
    }
  }
}

// Every lock a start makes may be read by every user who may enter the folder, whatever the
// umask of its program (root's program on a user's folder, say): a start of another user judges
// it by whether a process holds it and says whose program runs, on any file system and also
// from a process namespace of its own (as sandboxes start programs), which sees no process of
// the holder. Once the holder ended, the start runs.
TEST_F(ProgrammordnerTest, SperreIstFuerJedenBenutzerLesbar) {
  FuerAlleErreichbar();
  const QString sperre = pfad("kep.lock");
  const struct Fall {
    const char* name;
    bool tmpfs;
    bool eigenerProzessraum;
  } faelle[] = {
      {"Ordner des Tests", false, false},
      {"tmpfs", true, false},
      {"eigener Prozessraum", false, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(QDir().mkpath(ProgrammOrdner()));
    std::unique_ptr<KleinerDatentraeger> datentraeger;
    if (f.tmpfs) {
      datentraeger = std::make_unique<KleinerDatentraeger>(ProgrammOrdner(), 1024);
      ASSERT_TRUE(datentraeger->eingehaengt());
    }
    ASSERT_EQ(::chmod(QFile::encodeName(ProgrammOrdner()).constData(), 0777), 0);
    QProcess laufend;
    QByteArray ausgabe;
    sperreHaltenStarten(laufend, {}, Benutzer{0, 0, "077"});
    ASSERT_TRUE(laufend.waitForStarted(MitZeitfaktor(10000)));
    ASSERT_TRUE(sperreAbwarten(laufend, ausgabe, MitZeitfaktor(20000)));
    ASSERT_EQ(sperreEntschieden(laufend, ausgabe), 1) << ausgabe.toStdString();
    struct stat s {};
    ASSERT_EQ(::stat(QFile::encodeName(sperre).constData(), &s), 0);
    EXPECT_EQ(s.st_mode & 07777, 0644u);
    const QByteArray vorher = Dateiinhalt(sperre);

    auto [programm, argumente] = alsBenutzer(kNobody, {"sperre"});
    if (f.eigenerProzessraum) {
      argumente = QStringList{"-p", "-f", "--mount-proc", "--", programm} + argumente;
      programm = "unshare";
    }
    GestoerterLauf l = GestoertAusfuehren(programm, {}, argumente, 20000);
    ASSERT_TRUE(l.gestartet);
    EXPECT_EQ(l.code, 3) << l.ausgabe.toStdString();
    EXPECT_EQ(MeldungenDesLaufs(l), QStringList{andererBenutzerHier()});
    EXPECT_EQ(Dateiinhalt(sperre), vorher);

    EXPECT_EQ(sperreLoslassen(laufend), 0);
    l = GestoertAusfuehren(programm, {}, argumente, 20000);
    ASSERT_TRUE(l.gestartet);
    EXPECT_EQ(l.code, 0) << l.ausgabe.toStdString();
    EXPECT_EQ(MeldungenDesLaufs(l), QStringList{});
    EXPECT_FALSE(QFileInfo::exists(sperre));
  }
}

// The lock helper holding the lock as user `b`, in a process namespace of its own when asked to
// (a container that shares the folder): the number its lock names is then nobody's here.
void sperreHaltenIn(QProcess& p, const Benutzer& b, bool eigenerProzessraum,
                    const QStringList& strace = {}) {
  if (!eigenerProzessraum) return sperreHaltenStarten(p, strace, b);
  p.setProcessChannelMode(QProcess::SeparateChannels);
  const auto [programm, argumente] = alsBenutzer(b, {"sperre", "halten"});
  p.start("unshare", QStringList{"-p", "-f", "--mount-proc", "--", programm} + argumente);
}

// A start refused by a program that holds the lock says whose program it is only where it
// knows: by the process the lock names, where the system shows it, else by the lock's owner,
// where that is its holder's. A user's second start beside the user's own program is sent to
// its window; beside another user's program it is told so. In a folder with the sticky bit a
// program takes another user's lock as it is, so that the file's owner tells nothing: where no
// process shows whose program it is, the start says that it may run under another account.
TEST_F(ProgrammordnerTest, WessenProgrammDieSperreHaelt) {
  FuerAlleErreichbar();
  const QString sperre = pfad("kep.lock");
  const QByteArray name = QFile::encodeName(sperre);
  const struct Fall {
    const char* name;
    Benutzer halter;  // the program that runs
    Benutzer start;
    mode_t ordner = 0777;
    bool eigenerProzessraum = false;
    bool alteSperre = false;  // a lock of root's, writable by all, lies there before
    QString meldung = {};
  } faelle[] = {
      {"ein Benutzer hält, derselbe startet", kNobody, kNobody, 0777, false, false,
       kLaeuftBereits},
      {"ein Benutzer hält, root startet", kNobody, Benutzer{}, 0777, false, false,
       andererBenutzerHier()},
      {"Sticky-Bit, die Sperre des Startenden vom Programm eines anderen übernommen", kNobody,
       Benutzer{}, 01777, false, true, andererBenutzerHier()},
      {"dasselbe, das Programm in einem eigenen Prozessraum", kNobody, Benutzer{}, 01777, true,
       true, vielleichtAndererBenutzerHier()},
      // the user's own program in a container: its number tells nothing here, its file does
      {"eigenes Programm in einem eigenen Prozessraum", Benutzer{}, Benutzer{}, 0777, true, false,
       kLaeuftBereits},
      {"ein Benutzer hält in einem eigenen Prozessraum, derselbe startet", kNobody, kNobody, 0777,
       true, false, kLaeuftBereits},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(QDir().mkpath(ProgrammOrdner()));
    ASSERT_EQ(::chmod(QFile::encodeName(ProgrammOrdner()).constData(), f.ordner), 0);
    if (f.alteSperre) {
      DateiAnlegen(sperre, sperrInhaltVon(kKeinProzess, QSysInfo::machineHostName()));
      ASSERT_EQ(::chmod(name.constData(), 0666), 0);
    }
    QProcess laufend;
    QByteArray ausgabe;
    sperreHaltenIn(laufend, f.halter, f.eigenerProzessraum);
    ASSERT_TRUE(laufend.waitForStarted(MitZeitfaktor(10000)));
    ASSERT_TRUE(sperreAbwarten(laufend, ausgabe, MitZeitfaktor(20000)));
    ASSERT_EQ(sperreEntschieden(laufend, ausgabe), 1) << ausgabe.toStdString();
    struct stat s {};
    ASSERT_EQ(::stat(name.constData(), &s), 0);
    // taken as it is: the file stays root's
    EXPECT_EQ(s.st_uid, f.alteSperre ? 0u : f.halter.uid);
    const QByteArray vorher = Dateiinhalt(sperre);

    const auto [programm, argumente] = alsBenutzer(f.start, {"sperre"});
    const GestoerterLauf l = GestoertAusfuehren(programm, {}, argumente, 20000);
    ASSERT_TRUE(l.gestartet);
    EXPECT_EQ(l.code, 3) << l.ausgabe.toStdString();
    EXPECT_EQ(MeldungenDesLaufs(l), QStringList{f.meldung});
    EXPECT_EQ(Dateiinhalt(sperre), vorher);
    EXPECT_EQ(sperreLoslassen(laufend), 0);
    QFile::remove(sperre);
  }
}

// A lock that another start made and holds between this start's look at the name (which found
// nothing; strace says so here) and its opening is looked at anew: held, it refuses the start as
// a running program (another user's named as such), and one nobody holds is replaced.
TEST_F(ProgrammordnerTest, SperreNachDemBlickWirdNeuBetrachtet) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  FuerAlleErreichbar();
  ASSERT_TRUE(QDir().mkpath(ProgrammOrdner()));
  ASSERT_EQ(::chmod(QFile::encodeName(ProgrammOrdner()).constData(), 0777), 0);
  const QString sperre = pfad("kep.lock");
  const QByteArray name = QFile::encodeName(sperre);
  const QString kopie = erreichbareKopie(*tmp_);
  const struct Fall {
    const char* name;
    bool gehalten;
    const char* benutzer;  // the start's, for strace's -u; null: root
    QString meldung;       // empty: it runs
  } faelle[] = {
      {"gehalten, eines anderen Benutzers", true, "nobody", andererBenutzerHier()},
      {"gehalten, des Benutzers", true, nullptr, kLaeuftBereits},
      {"frei, eines anderen Benutzers", false, "nobody", {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // another start of root's made it and holds it, and has not written it yet
    DateiAnlegen(sperre, {});
    ASSERT_EQ(::chmod(name.constData(), 0644), 0);
    const int fd = f.gehalten ? ::open(name.constData(), O_RDONLY | O_CLOEXEC) : -1;
    if (f.gehalten) {
      ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    }
    QStringList strace{"-P", sperre, "-e", "inject=newfstatat:error=ENOENT:when=1"};
    if (f.benutzer) strace = QStringList{"-u", f.benutzer} + strace;
    const GestoerterLauf l = GestoertAusfuehren(kopie, strace, {"sperre"}, 20000);
    if (fd >= 0) ::close(fd);
    ASSERT_TRUE(l.gestartet);
    EXPECT_EQ(l.code, f.meldung.isEmpty() ? 0 : 3) << l.ausgabe.toStdString();
    EXPECT_EQ(MeldungenDesLaufs(l), f.meldung.isEmpty() ? QStringList{} : QStringList{f.meldung});
    EXPECT_EQ(QFileInfo::exists(sperre), f.gehalten);
    QFile::remove(sperre);
  }
}

// A share that shows every file as one user's while the user may write everything: a start's
// fresh lock shows as another user's and is its own all the same, so the start runs; a second
// start of the same user beside it is refused as beside the user's own program, and once that
// ended a start runs again. A lock a killed run left is taken. With locks and on a share whose
// file system takes none. A lock held by a process nothing shows is not judged by the owner the
// share shows: that would send a start to a window that may be another user's.
TEST_F(ProgrammordnerTest, FreigabeZeigtJedeDateiAlsDieEinesBenutzers) {
  if (!BindfsVorhanden())
    GTEST_SKIP()
        << "bindfs fehlt, oder der Test läuft nicht als root (scripts/setup installiert es)";
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  FuerAlleErreichbar();
  const QString unterlage = tmp_->filePath("Unterlage");
  ASSERT_TRUE(QDir().mkpath(unterlage));
  ASSERT_EQ(::chmod(QFile::encodeName(unterlage).constData(), 0777), 0);
  const QString sperre = pfad("kep.lock");
  const QByteArray name = QFile::encodeName(sperre);
  const struct Fall {
    const char* name;
    Benutzer benutzer;
    uid_t gezeigt;  // the owner the share shows for every file
    mode_t modus;   // the mode it shows, 0: the file's own
    bool ohneSperren;
  } faelle[] = {
      {"root, jede Datei nobodys", Benutzer{}, kNobody.uid, 0, false},
      {"root, jede Datei nobodys, ohne Sperren", Benutzer{}, kNobody.uid, 0, true},
      {"nobody, jede Datei roots mit Modus 0777", kNobody, 0, 0777, false},
      {"nobody, jede Datei roots mit Modus 0777, ohne Sperren", kNobody, 0, 0777, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    FreigabeEinesBesitzers freigabe(unterlage, ProgrammOrdner(), f.gezeigt, f.modus);
    ASSERT_TRUE(freigabe.eingehaengt());
    const QStringList strace =
        f.ohneSperren ? QStringList{"-P", sperre, "-e", "inject=flock:error=ENOLCK"}
                      : QStringList{};
    const auto [programm, argumente] = alsBenutzer(f.benutzer, {"sperre"});
    for (const bool alteSperre : {false, true}) {
      SCOPED_TRACE(alteSperre ? "Sperre eines getöteten Laufs" : "ohne Sperre");
      if (alteSperre)
        DateiAnlegen(sperre, sperrInhaltVon(kKeinProzess, QSysInfo::machineHostName()));
      QProcess laufend;
      QByteArray ausgabe;
      sperreHaltenStarten(laufend, strace, f.benutzer);
      ASSERT_TRUE(laufend.waitForStarted(MitZeitfaktor(10000)));
      ASSERT_TRUE(sperreAbwarten(laufend, ausgabe, MitZeitfaktor(20000)));
      ASSERT_EQ(sperreEntschieden(laufend, ausgabe), 1) << ausgabe.toStdString();
      struct stat s {};
      ASSERT_EQ(::stat(name.constData(), &s), 0);
      EXPECT_EQ(s.st_uid, f.gezeigt);
      const QByteArray inhalt = Dateiinhalt(sperre);
      const qint64 pid = inhalt.left(inhalt.indexOf('\n')).toLongLong();

      const GestoerterLauf l = GestoertAusfuehren(programm, strace, argumente, 20000);
      ASSERT_TRUE(l.gestartet);
      EXPECT_EQ(l.code, 3) << l.ausgabe.toStdString();
      EXPECT_EQ(MeldungenDesLaufs(l),
                QStringList{f.ohneSperren ? vielleichtHier(sperre, pid) : kLaeuftBereits});
      EXPECT_EQ(Dateiinhalt(sperre), inhalt);
      EXPECT_EQ(sperreLoslassen(laufend), 0);
      EXPECT_FALSE(QFileInfo::exists(sperre));
    }
  }
  // a process of root's holds a lock that names nobody; the share shows it as the starting
  // user's, as it shows every file
  FreigabeEinesBesitzers freigabe(unterlage, ProgrammOrdner(), kNobody.uid);
  ASSERT_TRUE(freigabe.eingehaengt());
  DateiAnlegen(sperre, {});
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  const auto [programm, argumente] = alsBenutzer(kNobody, {"sperre"});
  const GestoerterLauf l = GestoertAusfuehren(programm, {}, argumente, 20000);
  ::close(fd);
  ASSERT_TRUE(l.gestartet);
  EXPECT_EQ(l.code, 3);
  EXPECT_EQ(MeldungenDesLaufs(l), QStringList{vielleichtAndererBenutzerHier()});
  QFile::remove(sperre);
}

// A program folder that two users of one group share (the folder's group passed on, umask 002):
// the lock is made for the group as the umask says, so that while one user's program runs the
// other is told so, and once it was killed the other starts.
TEST_F(ProgrammordnerTest, OrdnerZweierBenutzerEinerGruppe) {
  constexpr gid_t kGruppe = 4242;
  const Benutzer erster{4001, kGruppe, "002"}, zweiter{4002, kGruppe, "002"};
  FuerAlleErreichbar();
  const QString sperre = pfad("kep.lock");
  ASSERT_TRUE(QDir().mkpath(ProgrammOrdner()));
  const QByteArray ordner = QFile::encodeName(ProgrammOrdner());
  ASSERT_EQ(::chown(ordner.constData(), 0, kGruppe), 0);
  ASSERT_EQ(::chmod(ordner.constData(), 02775), 0);

  QProcess laufend;
  QByteArray ausgabe;
  sperreHaltenStarten(laufend, {}, erster);
  ASSERT_TRUE(laufend.waitForStarted(MitZeitfaktor(10000)));
  ASSERT_TRUE(sperreAbwarten(laufend, ausgabe, MitZeitfaktor(20000)));
  ASSERT_EQ(sperreEntschieden(laufend, ausgabe), 1) << ausgabe.toStdString();
  struct stat s {};
  ASSERT_EQ(::stat(QFile::encodeName(sperre).constData(), &s), 0);
  EXPECT_EQ(s.st_mode & 07777, 0664u);
  EXPECT_EQ(s.st_gid, kGruppe);

  const auto [programm, argumente] = alsBenutzer(zweiter, {"sperre"});
  GestoerterLauf l = GestoertAusfuehren(programm, {}, argumente, 20000);
  ASSERT_TRUE(l.gestartet);
  EXPECT_EQ(l.code, 3);
  EXPECT_EQ(MeldungenDesLaufs(l), QStringList{andererBenutzerHier()});

  laufend.kill();
  ASSERT_TRUE(ProzessEndeAbwarten(laufend, 10000));
  ASSERT_TRUE(QFileInfo::exists(sperre));
  l = GestoertAusfuehren(programm, {}, argumente, 20000);
  ASSERT_TRUE(l.gestartet);
  EXPECT_EQ(l.code, 0);
  EXPECT_EQ(MeldungenDesLaufs(l), QStringList{});
  EXPECT_FALSE(QFileInfo::exists(sperre));
}

// A start held between making its lock and holding it (a stopped process, heavy swapping;
// strace holds it here) while a second start comes: exactly one of the two runs.
TEST_F(ProgrammordnerTest, ZwischenAnlegenUndHaltenLaeuftNurEinStart) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  ASSERT_TRUE(QDir().mkpath(ProgrammOrdner()));
  const QString sperre = pfad("kep.lock");
  QProcess erster, zweiter;
  QByteArray ausgabe[2];
  sperreHaltenStarten(erster, {"-P", sperre, "-e", "inject=flock:delay_enter=3000000:when=1"});
  ASSERT_TRUE(erster.waitForStarted(MitZeitfaktor(10000)));
  // the first start has made its lock and waits to hold it
  QElapsedTimer uhr;
  uhr.start();
  while (!QFileInfo::exists(sperre) && erster.state() == QProcess::Running &&
         uhr.elapsed() < MitZeitfaktor(20000))
    QThread::msleep(10);
  ASSERT_TRUE(QFileInfo::exists(sperre));
  sperreHaltenStarten(zweiter);
  ASSERT_TRUE(zweiter.waitForStarted(MitZeitfaktor(10000)));
  ASSERT_TRUE(sperreAbwarten(zweiter, ausgabe[1], MitZeitfaktor(20000)));
  ASSERT_TRUE(sperreAbwarten(erster, ausgabe[0], MitZeitfaktor(20000)));
  EXPECT_EQ(sperreEntschieden(erster, ausgabe[0]) + sperreEntschieden(zweiter, ausgabe[1]), 1)
      << ausgabe[0].toStdString() << ausgabe[1].toStdString();
  for (QProcess* p : {&erster, &zweiter}) EXPECT_NE(sperreLoslassen(*p), -1);
  EXPECT_FALSE(QFileInfo::exists(sperre));
}

// The lock helper holding the lock of a program folder of its own, from `programm` (a copy of it
// elsewhere, say): a live process of the program whose number a lock can name.
bool anderswoHalten(QProcess& p, const QString& programm, const QString& ordner) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("KEP_HOME", ordner);
  p.setProcessEnvironment(env);
  p.start(programm, {"sperre", "halten"});
  QByteArray ausgabe;
  return p.waitForStarted(MitZeitfaktor(10000)) &&
         sperreAbwarten(p, ausgabe, MitZeitfaktor(20000)) && sperreEntschieden(p, ausgabe) == 1;
}

// Where the folder's file system takes no lock (some network file systems; strace fails the
// lock here), only what the lock says can tell. A program of this computer that still runs
// keeps the start out, with the lock's name and what to do when no window is open; so does a
// process of another user, whose program nobody can read, and a program whose file was
// replaced while it runs. One that is gone does not, nor a number from before the computer's
// last start, nor anything that is no lock's. The machine id tells the computer, whatever its
// name. A lock of another computer is refused with the lock's name and what to do when the
// program runs nowhere. A lock taken goes at the end; one the user may not write is replaced,
// and one with further names too, so that the other file stays as it is.
TEST_F(ProgrammordnerTest, OrdnerOhneSperrenEntscheidetNachDemInhalt) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  ASSERT_FALSE(QSysInfo::machineUniqueId().isEmpty()) << "dieser Rechner hat keine machine-id";
  // the starts as another user reach the folder and may write it
  FuerAlleErreichbar();
  ASSERT_TRUE(QDir().mkpath(ProgrammOrdner()));
  ASSERT_EQ(::chmod(QFile::encodeName(ProgrammOrdner()).constData(), 0777), 0);
  const QString sperre = pfad("kep.lock");
  const QString notiz = tmp_->filePath("notiz.txt");
  const QString hier = QSysInfo::machineHostName();
  const QByteArray maschine = QSysInfo::machineUniqueId(), start = QSysInfo::bootUniqueId();

  // a program that runs with another folder, and one whose program file was replaced since
  QProcess lebend, ersetzt;
  ASSERT_TRUE(anderswoHalten(lebend, KEP_PROGRAMMORDNER_LAUF, tmp_->filePath("Anderer")));
  const QString kopie = tmp_->filePath("Kopie/kep_programmordner_lauf");
  ASSERT_TRUE(QDir().mkpath(tmp_->filePath("Kopie")) &&
              QFile::copy(KEP_PROGRAMMORDNER_LAUF, kopie));
  ASSERT_TRUE(anderswoHalten(ersetzt, kopie, tmp_->filePath("Anderer 2")));
  ASSERT_TRUE(QFile::remove(kopie) && QFile::copy(KEP_PROGRAMMORDNER_LAUF, kopie));
  const qint64 L = lebend.processId(), R = ersetzt.processId();
  // a process without a program file, which is never the program
  qint64 K = kKeinProzess;
  for (const QString& n : QDir("/proc").entryList(QDir::Dirs)) {
    QFile status("/proc/" + n + "/status");
    if (n.toLongLong() > 0 && status.open(QIODevice::ReadOnly) &&
        status.readAll().contains("\nKthread:\t1\n")) {
      K = n.toLongLong();
      break;
    }
  }

  enum class Ende { Laeuft, Hier, HierAndererBenutzer, Anderer, Unlesbar, WeitereNamen };
  const struct Fall {
    const char* name;
    QByteArray inhalt = {};  // with `laeuft`: what a running program wrote
    Ende ende = Ende::Laeuft;
    qint64 genannt = 0;  // Hier: the number named; 0: the running program's
    QString rechner = {};  // Anderer: the computer named
    bool laeuft = false;
    // the lock names the starting process itself: a number handed out again since its writer
    // ended (another boot), which the start must not take for a second program
    bool selbst = false;
    Benutzer benutzer = {};
    std::function<void()> legen = {};  // else the lock is written with `inhalt`
    const char* halterUmask = "022";   // with `laeuft`: the running program's, which is root's
    // the start runs where the computer has no machine id (a container, a minimal image)
    bool ohneMaschinenId = false;
    mode_t ordner = 0777;
    uid_t besitzer = 0;  // whose file the lock written with `inhalt` is
  } faelle[] = {
      {"leer", {}},
      {"Nummer des startenden Programms", {}, Ende::Laeuft, 0, {}, false, true},
      {"90 Nullbytes", QByteArray(90, '\0')},
      {"anderer Text", "Hallo\nWelt\nfoo\n"},
      {"Programm dieses Rechners beendet", sperrInhaltVon(kKeinProzess, hier)},
      // the number handed to another program since (this test's own process)
      {"Nummer eines anderen Programms", sperrInhaltVon(QCoreApplication::applicationPid(), hier)},
      {"Nummer eines Kernel-Threads", sperrInhaltVon(K, hier, maschine, start)},
      {"Programm dieses Rechners läuft", {}, Ende::Hier, 0, {}, true},
      {"Programm dieses Rechners läuft, der Rechner umbenannt",
       sperrInhaltVon(L, "alter-name", maschine, start), Ende::Hier, L},
      {"Programm dieses Rechners läuft, seine Datei ersetzt",
       sperrInhaltVon(R, hier, maschine, start), Ende::Hier, R},
      {"Prozess eines anderen Benutzers",
       sperrInhaltVon(L, hier, maschine, start),
       Ende::HierAndererBenutzer,
       L,
       {},
       false,
       false,
       kNobody},
      {"Nummer aus der Zeit vor dem letzten Systemstart",
       sperrInhaltVon(L, hier, maschine, kFruehererStart)},
      // the user's own file, which names a live process of root's
      {"Prozess eines anderen Benutzers, die Datei des Benutzers",
       {},
       Ende::HierAndererBenutzer,
       L,
       {},
       false,
       false,
       kNobody,
       [&] {
         DateiAnlegen(sperre, sperrInhaltVon(L, hier, maschine, start));
         ASSERT_EQ(::chown(QFile::encodeName(sperre).constData(), kNobody.uid, kNobody.gid), 0);
       }},
      {"Programm eines anderen Benutzers läuft, mit Umask 077",
       {},
       Ende::HierAndererBenutzer,
       0,
       {},
       true,
       false,
       kNobody,
       {},
       "077"},
      {"Programm dieses Rechners läuft, der Start ohne machine-id",
       {},
       Ende::Hier,
       0,
       {},
       true,
       false,
       {},
       {},
       "022",
       true},
      {"unlesbare Sperre",
       {},
       Ende::Unlesbar,
       0,
       {},
       false,
       false,
       kNobody,
       [&] {
         DateiAnlegen(sperre, sperrInhaltVon(L, hier, maschine, start));
         ASSERT_EQ(::chmod(QFile::encodeName(sperre).constData(), 0600), 0);
       }},
      {"anderer Rechner", sperrInhaltVon(4711, "gewaechshaus"), Ende::Anderer, 0, "gewaechshaus"},
      // a folder shared over the network by two accounts; the number is a live one's here
      {"anderer Rechner, die Datei eines anderen Benutzers",
       sperrInhaltVon(L, "gewaechshaus"),
       Ende::Anderer,
       0,
       "gewaechshaus",
       false,
       false,
       {},
       {},
       "022",
       false,
       0777,
       4001},
      // a virtual machine made from the same image shares the machine id, not the system start
      {"geklonter Rechner", sperrInhaltVon(L, "klon", maschine, kFruehererStart), Ende::Anderer, 0,
       "klon"},
      {"anderer Rechner gleichen Namens", sperrInhaltVon(L, hier, kFremdeMaschine, start),
       Ende::Anderer, 0, hier},
      {"Sperre eines anderen Benutzers",
       {},
       Ende::Laeuft,
       0,
       {},
       false,
       false,
       kNobody,
       [&] {
         DateiAnlegen(sperre, "Hallo\n");
         ASSERT_EQ(::chmod(QFile::encodeName(sperre).constData(), 0644), 0);
       }},
      {"Sperre mit weiterem Namen",
       {},
       Ende::Laeuft,
       0,
       {},
       false,
       false,
       {},
       [&] {
         DateiAnlegen(notiz, "Meine Notizen\n");
         ASSERT_EQ(
             ::link(QFile::encodeName(notiz).constData(), QFile::encodeName(sperre).constData()),
             0);
       }},
      // another user's notes that the user may write, but not replace
      {"Sperre mit weiterem Namen, beschreibbar, im Ordner mit Sticky-Bit",
       {},
       Ende::WeitereNamen,
       0,
       {},
       false,
       false,
       kNobody,
       [&] {
         DateiAnlegen(notiz, "Meine Notizen\n");
         ASSERT_EQ(::chmod(QFile::encodeName(notiz).constData(), 0666), 0);
         ASSERT_EQ(
             ::link(QFile::encodeName(notiz).constData(), QFile::encodeName(sperre).constData()),
             0);
       },
       "022",
       false,
       01777},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    ASSERT_EQ(::chmod(QFile::encodeName(ProgrammOrdner()).constData(), f.ordner), 0);
    QProcess laufend;
    QByteArray ausgabe;
    qint64 halterNr = 0;  // the running program's, as its lock names it
    if (f.laeuft) {
      // on the same file system, which takes no lock for it either
      sperreHaltenStarten(laufend, {"-P", sperre, "-e", "inject=flock:error=ENOLCK"},
                          Benutzer{0, 0, f.halterUmask});
      ASSERT_TRUE(laufend.waitForStarted(MitZeitfaktor(10000)));
      ASSERT_TRUE(sperreAbwarten(laufend, ausgabe, MitZeitfaktor(20000)));
      ASSERT_EQ(sperreEntschieden(laufend, ausgabe), 1);
      // readable by every user, whatever the umask
      struct stat s {};
      ASSERT_EQ(::stat(QFile::encodeName(sperre).constData(), &s), 0);
      EXPECT_EQ(s.st_mode & 0444, 0444u);
      const QByteArray inhalt = Dateiinhalt(sperre);
      halterNr = inhalt.left(inhalt.indexOf('\n')).toLongLong();
    } else if (f.legen) {
      f.legen();
    } else if (!f.selbst) {
      DateiAnlegen(sperre, f.inhalt);
      ASSERT_EQ(::chown(QFile::encodeName(sperre).constData(), f.besitzer, f.besitzer), 0);
    }
    const QByteArray vorher = Dateiinhalt(sperre);
    QStringList strace{"-P", sperre, "-e", "inject=flock:error=ENOLCK"};
    if (f.benutzer.uid) strace = QStringList{"-u", f.benutzer.name} + strace;
    // the machine id's files read as empty, in a mount namespace of the start's own
    const QString ohneMaschinenId =
        "for f in /etc/machine-id /var/lib/dbus/machine-id /usr/local/var/lib/dbus/machine-id; do "
        "if [ -e \"$f\" ]; then mount --bind /dev/null \"$f\" || exit 97; fi; done; "
        "exec \"$0\" sperre";
    // the shell writes its own number and becomes the start (exec keeps the number)
    const GestoerterLauf l =
        f.selbst ? GestoertAusfuehren("/bin/sh", strace,
                                      {"-c", "printf '%s\\nkep_programmordner_lauf\\n%s\\n' $$ \"$2\" "
                                             ">\"$1\" && exec \"$0\" sperre",
                                       KEP_PROGRAMMORDNER_LAUF, sperre, hier})
                 : f.ohneMaschinenId
                 ? GestoertAusfuehren("unshare", strace,
                                      {"-m", "--", "/bin/sh", "-c", ohneMaschinenId,
                                       KEP_PROGRAMMORDNER_LAUF})
                 // another user runs the copy, which lies where every user reaches it
                 : GestoertAusfuehren(f.benutzer.uid ? kopie : QString(KEP_PROGRAMMORDNER_LAUF),
                                      strace, {"sperre"});
    ASSERT_TRUE(l.gestartet);
    ASSERT_NE(l.code, 97) << "die machine-id lässt sich hier nicht verbergen";
    QStringList meldung;
    if (f.ende == Ende::Hier)
      meldung << vielleichtHier(sperre, f.genannt ? f.genannt : halterNr);
    else if (f.ende == Ende::HierAndererBenutzer)
      meldung << vielleichtAndererBenutzer(sperre, f.genannt ? f.genannt : halterNr);
    else if (f.ende == Ende::Unlesbar)
      meldung << unlesbar(sperre);
    else if (f.ende == Ende::Anderer)
      meldung << vonAnderemRechner(sperre, f.rechner);
    else if (f.ende == Ende::WeitereNamen)
      meldung << mitWeiteremNamen(sperre);
    EXPECT_EQ(l.code, meldung.isEmpty() ? 0 : 3);
    EXPECT_EQ(MeldungenDesLaufs(l), meldung);
    if (meldung.isEmpty()) {
      EXPECT_FALSE(QFileInfo::exists(sperre));
    } else {
      EXPECT_EQ(Dateiinhalt(sperre), vorher);
    }
    if (f.laeuft) {
      EXPECT_EQ(sperreLoslassen(laufend), 0);
    }
    QFile::remove(sperre);
  }
  EXPECT_EQ(Dateiinhalt(notiz), "Meine Notizen\n");
  for (QProcess* p : {&lebend, &ersetzt}) EXPECT_EQ(sperreLoslassen(*p), 0);
}
