// The program folder at the start: shipped files copied under a name of the program's own
// first, and what killed runs left under such names removed, never a file of the user's.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// A lock's contents as a program writes them (Qt's form: its number, its program, its computer).
QByteArray sperrInhaltVon(qint64 pid, const QString& rechner) {
  return QByteArray::number(pid) + "\nkep_programmordner_lauf\n" + rechner.toUtf8() + "\n";
}
// A number no process has.
constexpr qint64 kKeinProzess = 2147483000;

// The lock helper in "sperre halten" (ProgrammordnerLauf.cpp), under strace when asked to.
void sperreHaltenStarten(QProcess& p, const QStringList& strace = {}) {
  p.setProcessChannelMode(QProcess::SeparateChannels);
  if (strace.isEmpty())
    p.start(KEP_PROGRAMMORDNER_LAUF, {"sperre", "halten"});
  else
    p.start(QStandardPaths::findExecutable("strace"),
            QStringList{"-f", "-qq", "-o", "/dev/null"} + strace +
                QStringList{"--", KEP_PROGRAMMORDNER_LAUF, "sperre", "halten"});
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

// The lock this start opened may be removed and a new one made by another start while this one
// waits to lock it (the old one's holder ended in order, or a start cleared it): the new lock
// is that start's and stays. strace holds this start at the lock.
TEST_F(ProgrammordnerTest, NeueSperreEinesAnderenStartsBleibt) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  ASSERT_TRUE(QDir().mkpath(ProgrammOrdner()));
  const QString sperre = pfad("kep.lock");
  const QByteArray name = QFile::encodeName(sperre);
  DateiAnlegen(sperre, {});
  {
    QFile alt(sperre);
    ASSERT_TRUE(alt.open(QIODevice::ReadWrite));
    ASSERT_TRUE(alt.setFileTime(QDateTime::currentDateTime().addSecs(-10),
                                QFileDevice::FileModificationTime));
  }
  int neu = -1;
  std::thread zweiter([&] {
    QThread::msleep(1000);
    ::unlink(name.constData());
    neu = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (neu >= 0 && ::flock(neu, LOCK_EX | LOCK_NB) == 0) (void)!::write(neu, "4711\n", 5);
  });
  const GestoerterLauf l = GestoertAusfuehren(
      KEP_PROGRAMMORDNER_LAUF, {"-P", sperre, "-e", "inject=flock:delay_enter=3000000:when=1"},
      {"sperre"});
  zweiter.join();
  ASSERT_GE(neu, 0);
  ASSERT_TRUE(l.gestartet);
  EXPECT_EQ(l.code, 3);
  EXPECT_EQ(Dateiinhalt(sperre), "4711\n");
  ::close(neu);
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
// (a folder shared over the network), and the refusal names it.
TEST_F(ProgrammordnerTest, GehalteneSperreIstEinLaufendesProgramm) {
  ASSERT_TRUE(QDir().mkpath(ProgrammOrdner()));
  const QString sperre = pfad("kep.lock");
  const struct Fall {
    const char* name;
    QByteArray inhalt;
    QString meldung;
  } faelle[] = {
      {"leer", {}, kLaeuftBereits},
      {"90 Nullbytes", QByteArray(90, '\0'), kLaeuftBereits},
      {"anderer Text", "Hallo\n", kLaeuftBereits},
      {"dieser Rechner", sperrInhaltVon(4711, QSysInfo::machineHostName()), kLaeuftBereits},
      {"anderer Rechner", sperrInhaltVon(4711, "gewaechshaus"),
       "Das Programm läuft bereits auf dem Computer „gewaechshaus“ mit dem Programmordner " +
           ProgrammOrdner() + ". Bitte beenden Sie es dort, bevor Sie es hier starten."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    DateiAnlegen(sperre, f.inhalt);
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

// Where the folder's file system takes no lock (some network file systems; strace fails the
// lock here), only what the lock says can tell: a program of this computer that still runs
// keeps the start out, one that is gone does not, nor does anything that is no lock's. A lock
// of another computer is refused with the lock's name and what to do when the program runs
// nowhere. A lock taken goes at the end.
TEST_F(ProgrammordnerTest, OrdnerOhneSperrenEntscheidetNachDemInhalt) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  ASSERT_TRUE(QDir().mkpath(ProgrammOrdner()));
  const QString sperre = pfad("kep.lock");
  const QString hier = QSysInfo::machineHostName();
  const struct Fall {
    const char* name;
    QByteArray inhalt;  // with `laeuft`: what a running program wrote
    bool laeuft;
    QString meldung;  // empty: the start runs
    // the lock names the starting process itself: a number handed out again since its writer
    // ended (another boot), which the start must not take for a second program
    bool selbst = false;
  } faelle[] = {
      {"leer", {}, false, {}},
      {"Nummer des startenden Programms", {}, false, {}, true},
      {"90 Nullbytes", QByteArray(90, '\0'), false, {}},
      {"anderer Text", "Hallo\nWelt\nfoo\n", false, {}},
      {"Programm dieses Rechners beendet", sperrInhaltVon(kKeinProzess, hier), false, {}},
      // the number handed to another program since (this test's own process)
      {"Nummer eines anderen Programms",
       sperrInhaltVon(QCoreApplication::applicationPid(), hier), false, {}},
      {"Programm dieses Rechners läuft", {}, true, kLaeuftBereits},
      {"anderer Rechner", sperrInhaltVon(4711, "gewaechshaus"), false,
       "Die Sperrdatei " + sperre +
           " stammt vom Computer „gewaechshaus“: Dort läuft das Programm vielleicht mit diesem "
           "Programmordner. Ob es noch läuft, kann der Datenträger des Ordners nicht zeigen. "
           "Wenn das Programm auf keinem Computer mehr läuft, löschen Sie die Datei " +
           sperre + " und starten Sie das Programm erneut."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    QProcess laufend;
    QByteArray ausgabe;
    if (f.laeuft) {
      sperreHaltenStarten(laufend);
      ASSERT_TRUE(laufend.waitForStarted(MitZeitfaktor(10000)));
      ASSERT_TRUE(sperreAbwarten(laufend, ausgabe, MitZeitfaktor(20000)));
      ASSERT_EQ(sperreEntschieden(laufend, ausgabe), 1);
    } else if (!f.selbst) {
      DateiAnlegen(sperre, f.inhalt);
    }
    const QByteArray vorher = Dateiinhalt(sperre);
    const QStringList strace{"-P", sperre, "-e", "inject=flock:error=ENOLCK"};
    // the shell writes its own number and becomes the start (exec keeps the number)
    const GestoerterLauf l =
        f.selbst ? GestoertAusfuehren("/bin/sh", strace,
                                      {"-c", "printf '%s\\nkep_programmordner_lauf\\n%s\\n' $$ \"$2\" "
                                             ">\"$1\" && exec \"$0\" sperre",
                                       KEP_PROGRAMMORDNER_LAUF, sperre, hier})
                 : GestoertAusfuehren(KEP_PROGRAMMORDNER_LAUF, strace, {"sperre"});
    ASSERT_TRUE(l.gestartet);
    EXPECT_EQ(l.code, f.meldung.isEmpty() ? 0 : 3);
    EXPECT_EQ(MeldungenDesLaufs(l), f.meldung.isEmpty() ? QStringList() : QStringList{f.meldung});
    if (f.meldung.isEmpty()) {
      EXPECT_FALSE(QFileInfo::exists(sperre));
    } else {
      EXPECT_EQ(Dateiinhalt(sperre), vorher);
    }
    if (f.laeuft) {
      EXPECT_EQ(sperreLoslassen(laufend), 0);
    }
    QFile::remove(sperre);
  }
}
