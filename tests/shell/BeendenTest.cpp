// The end on request (a logout, Ctrl+C or Ctrl+\ in the terminal, the terminal closed) from
// the start's first moment, while the start-up waits in a modal dialog or a message box, while
// the main window is open, and while a refused start shows why: the loops end, the shutdown
// runs the orderly way and the program folder is free again. And the start that meets a lock no
// program holds.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>
#include <cstring>

#include "EchteEingabe.h"
#include "EchtesProgramm.h"
#include "ShellFixture.h"
#include "Systemfehler.h"
#include "data/Datenbank.h"
#include "data/DatenbankSicherung.h"
#include "data/Einstellungen.h"
#include "data/Kalender.h"
#include "data/Marktwahl.h"
#include "data/Programmordner.h"
#include "data/ui/frmMaerkte.h"
#include "platform/Dialoge.h"
#include "platform/Registry.h"
#include "shell/ui/mdiZentral.h"

namespace {
// Starts the program with a fresh environment of this test, waits for `zeile` in its log,
// runs `waehrenddessen`, then sends it a real `signal`. Returns its exit code, or -1 when it did
// not end in time.
int programmBeenden(const QString& zeile, QString* log,
                    const std::function<void()>& waehrenddessen = {}, int signal = SIGTERM) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_LOGGING_RULES", "kep.start.info=true\nkep.meldung.info=true");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  EndsignaleVorgeben(p);
  p.start(KEP_PROGRAMM, {});
  if (!p.waitForStarted(MitZeitfaktor(10000))) return -2;
  // a start that reads a journal line of 100 MB is silent for a while, seconds more in the
  // sanitizer build; a start that waits for good still fails
  while (!log->contains(zeile) && p.state() == QProcess::Running &&
         p.waitForReadyRead(MitZeitfaktor(60000)))
    *log += QString::fromUtf8(p.readAll());
  if (!log->contains(zeile)) {
    p.kill();
    p.waitForFinished(MitZeitfaktor(5000));
    return -3;
  }
  if (waehrenddessen) waehrenddessen();
  ::kill(static_cast<pid_t>(p.processId()), signal);
  const bool beendet = p.waitForFinished(MitZeitfaktor(60000));
  *log += QString::fromUtf8(p.readAll());
  if (!beendet) {
    p.kill();
    p.waitForFinished(MitZeitfaktor(5000));
    return -1;
  }
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -4;
}

// Whether the process is held by its tracer as it enters the opening of `datei` (what
// strace's delay_enter does): the call's number, and the name at the address of its second
// argument.
bool beimOeffnenAngehalten(qint64 pid, const QString& datei) {
  QFile aufruf(QString("/proc/%1/syscall").arg(pid));
  if (!aufruf.open(QIODevice::ReadOnly)) return false;
  const QList<QByteArray> teile = aufruf.readAll().trimmed().split(' ');
  bool zahl = false;
  if (teile.size() < 3 || teile[0].toLongLong() != SYS_openat) return false;
  const qint64 adresse = teile[2].toLongLong(&zahl, 16);
  QFile speicher(QString("/proc/%1/mem").arg(pid));
  if (!zahl || !speicher.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ||
      !speicher.seek(adresse))
    return false;
  const QByteArray name = speicher.read(4096);
  return name.left(name.indexOf('\0')) == QFile::encodeName(datei);
}
}  // namespace

TEST_F(ShellTest, SignalBeendetDenStartImMarktdialog) {
  // in this process: the request comes while the garden-centre choice is open
  ProgrammordnerAnlegen();
  bool beendetGemeldet = false;
  Starten([&](frmMaerkte*) {
    QTimer::singleShot(0, [&] { fenster_->BeendenAnfordern(); });
    beendetGemeldet = true;
  });
  EXPECT_TRUE(beendetGemeldet);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(Einst().strMarktID, "0000");
  EXPECT_TRUE(DialogeBeendet());
  EXPECT_EQ(MeldungZeigen("Wirklich löschen?", kProgrammTitel, MeldungSymbol::Frage,
                          MeldungKnoepfe::JaNein),
            MeldungAntwort::Nein);
  Schliessen();
  // the shutdown ran: settings written, databases closed
  EXPECT_EQ(RegistryLesen("Markt", "MarktID"), "0000");
  EXPECT_FALSE(RegistryLesen("Version", "Version").isEmpty());
  EXPECT_FALSE(cnDaten().isOpen());
}

// A logout, the terminal closed (SIGHUP) or Ctrl+\ in it (SIGQUIT) while the start waits in the
// garden-centre choice or a message box: the box closes with the answer that changes nothing,
// and the program ends the orderly way.
TEST_F(ShellTest, SignalBeiOffenemDialogBeendetDasProgramm) {
  const auto datenbankFehlt = [this] {
    // a missing user database restored from its backup: its message box waits
    ProgrammordnerAnlegen();
    RegistrySetzen("Markt", "MarktID", "5");
    ASSERT_TRUE(ProgrammDBOeffnen() && DatenDBOeffnen());
    Einst().intDS = 0;
    ASSERT_TRUE(DatenbankenSichern());
    DatenbankenSchliessen();
    ASSERT_TRUE(QFile::remove(pfad("Daten/Daten.VEK")));
  };
  const struct Fall {
    const char* name;
    std::function<void()> vorbereiten;
    QString zeile;  // what the log says once the dialog is open
    int signal;
    QString markt = "0000";
  } faelle[] = {
      {"erster Start mit Marktwahl, SIGTERM", [] {}, "Gartenmarktwahl offen", SIGTERM},
      {"erster Start mit Marktwahl, SIGHUP", [] {}, "Gartenmarktwahl offen", SIGHUP},
      {"Meldung beim Start, SIGTERM", datenbankFehlt, "Daten-DB fehlte", SIGTERM, "5"},
      {"Meldung beim Start, SIGQUIT", datenbankFehlt, "Daten-DB fehlte", SIGQUIT, "5"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    AllesEntfernen();
    f.vorbereiten();
    QString log;
    EXPECT_EQ(programmBeenden(f.zeile, &log, {}, f.signal), 0) << log.toStdString();
    // the folder is free for the next start, and the shutdown saved the settings
    EXPECT_FALSE(QFile::exists(pfad("kep.lock")));
    ProgrammSperre naechste;
    EXPECT_TRUE(naechste.erhalten());
    EXPECT_EQ(RegistryLesen("Markt", "MarktID"), f.markt);
    EXPECT_FALSE(RegistryLesen("Version", "Version").isEmpty());
    EXPECT_TRUE(DatenbankPruefen(pfad("Daten/Daten.VEK"), SchemaDB::Daten).isEmpty());
  }
}

// Whatever lies in a lock that no program holds is no running program: what a kill or a crash
// leaves of it (nothing, NUL bytes), any other text, a lock written on another computer (a
// program folder copied or restored from a backup), a lock whose program is gone with the
// empty helper an older version's start left beside it when it was killed, a hard link to a file
// of the user's, which must stay as it is. The start runs, keeps a second start out while it
// runs, and ends in order.
TEST_F(ShellTest, SperreOhneHalterHaeltDenStartNichtAuf) {
  const QString sperre = pfad("kep.lock");
  const struct Fall {
    const char* name;
    QByteArray inhalt;
    bool hilfssperre = false;  // an empty kep.lock.rmlock, just made
    bool verknuepft = false;   // a hard link to the user's notes, which hold `inhalt`
  } faelle[] = {
      {"leer", {}},
      {"90 Nullbytes", QByteArray(90, '\0')},
      {"anderer Text", "Hallo\nWelt\n"},
      {"anderer Rechner", "4711\nkep-beetrat\ngewaechshaus\n"},
      {"Programm fort, leere Hilfssperre",
       "2147483000\nkep-beetrat\n" + QSysInfo::machineHostName().toUtf8() + "\n", true},
      {"harter Link auf Notizen", "Meine Notizen\n", false, true},
  };
  const QString notiz = tmp_->filePath("notiz.txt");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    AllesEntfernen();
    if (f.verknuepft) {
      DateiAnlegen(notiz, f.inhalt);
      ASSERT_TRUE(QDir().mkpath(pfad("")));
      ASSERT_EQ(::link(QFile::encodeName(notiz).constData(), QFile::encodeName(sperre).constData()),
                0);
    } else {
      DateiAnlegen(sperre, f.inhalt);
    }
    {
      QFile alt(sperre);
      ASSERT_TRUE(alt.open(QIODevice::ReadWrite));
      ASSERT_TRUE(alt.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                  QFileDevice::FileModificationTime));
    }
    if (f.hilfssperre) DateiAnlegen(sperre + ".rmlock", {});
    const auto zweiterStart = [] {
      ProgrammSperre zweite;
      EXPECT_FALSE(zweite.erhalten());
      EXPECT_EQ(zweite.belegt(),
                "Das Programm läuft bereits. Bitte verwenden Sie das geöffnete Fenster.");
    };
    QString log;
    EXPECT_EQ(programmBeenden("Gartenmarktwahl offen", &log, zweiterStart), 0) << log.toStdString();
    EXPECT_FALSE(QFileInfo::exists(sperre));
    EXPECT_FALSE(QFileInfo::exists(sperre + ".rmlock"));
    EXPECT_EQ(RegistryLesen("Markt", "MarktID"), "0000");
    // the lock's text never went into the user's file
    if (f.verknuepft) {
      EXPECT_EQ(Dateiinhalt(notiz), f.inhalt);
    }
  }
}

// A logout, Ctrl+C or Ctrl+\ in the terminal or the terminal closed in the first moments of a
// start, before the main loop runs (strace holds the start at a file it opens): while Qt opens
// its platform plugin, before any window can exist; as the start takes the program folder's
// lock; as it opens the first database; with both databases open, as the intro reads its
// picture. The start ends in the orderly way, not by the signal, and the log names the signal
// once.
TEST_F(ShellTest, SignalGleichNachDemStartBeendetGeordnet) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  const QString plugin =
      QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqoffscreen.so";
  ASSERT_TRUE(QFileInfo::exists(plugin));
  const struct Fall {
    const char* name;
    QString datei;  // held as it is opened
    int signal;
  } faelle[] = {
      {"Plattform", plugin, SIGTERM},
      {"Plattform", plugin, SIGINT},
      {"Plattform", plugin, SIGQUIT},
      {"Plattform", plugin, SIGHUP},
      {"Sperre", pfad("kep.lock"), SIGHUP},
      {"erste Datenbank", pfad("Daten/Kep.VEK"), SIGTERM},
      {"Datenbanken offen", pfad("Bilder/Logo_Korlam.gif"), SIGQUIT},
  };
  for (const Fall& f : faelle) {
    const QString signal = QString("SIG") + sigabbrev_np(f.signal);
    SCOPED_TRACE((f.name + (", " + signal)).toStdString());
    AllesEntfernen();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_LOGGING_RULES", "kep.start.info=true");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    EndsignaleVorgeben(p);
    // stopped only at the openings of the file held (--seccomp-bpf), not at every call
    p.start(QStandardPaths::findExecutable("strace"),
            {"-qq", "-o", "/dev/null", "-e", "trace=openat", "--seccomp-bpf", "-P", f.datei, "-e",
             "inject=openat:delay_enter=" + QString::number(MitZeitfaktor(3000000)) + ":when=1",
             "--", KEP_PROGRAMM});
    ASSERT_TRUE(p.waitForStarted(MitZeitfaktor(10000)));
    // the program is strace's only child
    qint64 programm = 0;
    ASSERT_TRUE(EchteEingabe::WartenBis(
        [&] {
          QFile kinder(QString("/proc/%1/task/%1/children").arg(p.processId()));
          programm = kinder.open(QIODevice::ReadOnly) ? kinder.readAll().trimmed().toLongLong() : 0;
          return programm > 0 && beimOeffnenAngehalten(programm, f.datei);
        },
        20000));
    ::kill(static_cast<pid_t>(programm), f.signal);
    const bool beendet = p.waitForFinished(MitZeitfaktor(60000));
    const QString log = QString::fromUtf8(p.readAll());
    ASSERT_TRUE(beendet) << log.toStdString();
    // strace ends itself with the signal that ended the program
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << log.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << log.toStdString();
    EXPECT_EQ(log.count("Ende auf Signal " + signal + "\n"), 1) << log.toStdString();
    EXPECT_EQ(log.count("Ende auf Signal"), 1) << log.toStdString();
    EXPECT_FALSE(QFile::exists(pfad("kep.lock")));
  }
}

// The terminal the program was started from closed or its SSH session gone (SIGHUP), Ctrl+\ in
// it (SIGQUIT), Ctrl+C (SIGINT) and a logout (SIGTERM) while the main window is open end it the
// orderly way: the backup that is due is made, and the next start has what the run changed
// (the window shrunk by the user, which the program took back to its smallest size). Started
// with nohup, the program outlasts its terminal: SIGHUP does nothing, a logout still ends it.
TEST_F(ShellTest, SignalBeiOffenemHauptfensterBeendetGeordnet) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  const struct Fall {
    const char* name;
    int signal;
    bool nohup = false;  // started with SIGHUP ignored, sent SIGHUP and then `signal`
  } faelle[] = {
      {"SIGHUP", SIGHUP},
      {"SIGQUIT", SIGQUIT},
      {"SIGINT", SIGINT},
      {"SIGTERM", SIGTERM},
      {"nohup, SIGHUP und dann SIGTERM", SIGTERM, true},
  };
  // the smallest size of the window (11400 x 8550 twips), with its frame
  const QSize kleinste(760, 570);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    AllesEntfernen();
    ProgrammordnerAnlegen();
    RegistrySetzen("Markt", "MarktID", "5");
    RegistrySetzen("Einstellungen", "Kep-Ansicht", "0");
    RegistrySetzen("Einstellungen", "Kep-Hoehe", "9000");
    RegistrySetzen("Einstellungen", "Kep-Breite", "12000");
    ASSERT_FALSE(QFileInfo::exists(pfad("Sicherungsdateien/Daten.IGB")));

    EchtesProgramm p(KEP_PROGRAMM);
    p.MitNohup(f.nohup);
    ASSERT_TRUE(p.Starten());
    const QString haupt = p.SeiteAbwarten(QRegularExpression("Bodenuntersuchung eintragen$"));
    ASSERT_FALSE(haupt.isEmpty()) << p.Log().toStdString();
    ASSERT_TRUE(EchteEingabe::WartenBis([&] { return p.Aussengroesse(haupt) == QSize(800, 600); }));
    // the window shrunk below its smallest size: once it is back there, the program has seen it
    ASSERT_TRUE(EchteEingabe::Xdotool({"windowsize", haupt, "300", "200"}));
    ASSERT_TRUE(EchteEingabe::WartenBis([&] { return p.Aussengroesse(haupt) == kleinste; }))
        << p.Aussengroesse(haupt).width() << "x" << p.Aussengroesse(haupt).height();
    if (f.nohup) ::kill(static_cast<pid_t>(p.Pid()), SIGHUP);
    ::kill(static_cast<pid_t>(p.Pid()), f.signal);
    EXPECT_EQ(p.EndeAbwarten(60000), 0) << p.Log().toStdString();
    // the signal that ended it, not one the user had it ignore
    EXPECT_TRUE(p.Log().contains(QString("Ende auf Signal SIG") + sigabbrev_np(f.signal)))
        << p.Log().toStdString();
    EXPECT_FALSE(f.nohup && p.Log().contains("Ende auf Signal SIGHUP")) << p.Log().toStdString();

    // the shutdown made the backup and saved the settings
    EXPECT_FALSE(QFileInfo::exists(pfad("kep.lock")));
    EXPECT_TRUE(QFileInfo::exists(pfad("Sicherungsdateien/Kep.IGB")));
    EXPECT_TRUE(QFileInfo::exists(pfad("Sicherungsdateien/Daten.IGB")));
    EXPECT_EQ(RegistryLesen("Datenbank", "datLetzteDS"), DatumText(QDate::currentDate()));
    EXPECT_FALSE(RegistryLesen("Version", "Version").isEmpty());
    EXPECT_EQ(RegistryLesen("Einstellungen", "Kep-Breite"), "11400");
    EXPECT_EQ(RegistryLesen("Einstellungen", "Kep-Hoehe"), "8550");
    EXPECT_EQ(RegistryLesen("Markt", "MarktID"), "5");

    // the next start: the window as it was left, no garden-centre choice
    EchtesProgramm danach(KEP_PROGRAMM);
    ASSERT_TRUE(danach.Starten());
    const QString wieder = danach.AktivesFenster(QRegularExpression("Beetrat"), false);
    ASSERT_FALSE(wieder.isEmpty()) << danach.Log().toStdString();
    EXPECT_TRUE(EchteEingabe::WartenBis([&] { return danach.Aussengroesse(wieder) == kleinste; }))
        << danach.Aussengroesse(wieder).width() << "x" << danach.Aussengroesse(wieder).height();
    EXPECT_EQ(danach.Beenden(), 0) << danach.Log().toStdString();
    EXPECT_FALSE(danach.Log().contains("Gartenmarktwahl offen")) << danach.Log().toStdString();
  }
}

// The same ends while the shutdown cannot save: the settings file may not be written (its
// folder refuses the save's lock, as a folder of root's does after a run as root; strace makes
// the refusal, root itself is never refused), or the backup cannot be made. What the close box
// would show instead is written to standard error, after the line that names the signal, and
// the exit status is not 0. A settings file that could not take the garden-centre choice of
// a first start was said then, in its box that the user answered, and is said again at such an
// end: the whole run's settings are lost now.
TEST_F(ShellTest, SignalOhneSpeichernEndetMitFehlermeldung) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  const QString ini = RegistryDatei(RegistryWurzel::HKEY_CURRENT_USER);
  const auto verweigert = [](const QString& datei, const char* fehler) {
    return QStringList{"-f", "-qq", "-o", "/dev/null", "-e", "trace=openat", "--seccomp-bpf",
                       "-P", datei, "-e", QString("inject=openat:error=%1").arg(fehler)};
  };
  const QString einstellungen =
      "Nicht bestätigte Warnung: Die Einstellungen konnten nicht gespeichert werden: die Datei \"" +
      QDir::toNativeSeparators(ini) + "\" ist nicht beschreibbar.";
  const QString sicherung =
      "Nicht bestätigte Warnung: Die Datensicherung konnte nicht angelegt werden.";
  const struct Fall {
    const char* name;
    int signal;
    QStringList strace;
    QString meldung;         // the line on standard error
    bool marktwahl = false;  // a first start, whose choice is refused too
  } faelle[] = {
      {"Einstellungen, SIGTERM", SIGTERM, verweigert(ini + ".lock", "EACCES"), einstellungen},
      {"Einstellungen, SIGHUP", SIGHUP, verweigert(ini + ".lock", "EACCES"), einstellungen},
      {"Einstellungen schon bei der Marktwahl, SIGTERM", SIGTERM,
       verweigert(ini + ".lock", "EACCES"), einstellungen, true},
      {"Datensicherung, SIGHUP", SIGHUP,
       verweigert(pfad("Sicherungsdateien/Kep.IGB") + kZwischenKopie, "EROFS"), sicherung},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    AllesEntfernen();
    ProgrammordnerAnlegen();
    if (!f.marktwahl) RegistrySetzen("Markt", "MarktID", "5");
    const QByteArray vorher = Dateiinhalt(ini);

    EchtesProgramm p(KEP_PROGRAMM);
    ASSERT_TRUE(p.Starten(f.strace));
    if (f.marktwahl) {
      const QString wahl = p.AktivesFenster(
          QRegularExpression("^" + QRegularExpression::escape(kMarktwahlTitel) + "$"), true);
      ASSERT_FALSE(wahl.isEmpty()) << p.Log().toStdString();
      EchteEingabe::Taste("Down");
      EchteEingabe::Taste("Tab");  // past cancel to OK
      EchteEingabe::Taste("Tab");
      EchteEingabe::Taste("space");
      // the box that says so, answered
      const QString meldung = p.AktivesFenster(QRegularExpression("^Kep - Beetrat$"), true, {wahl});
      ASSERT_FALSE(meldung.isEmpty()) << p.Log().toStdString();
      ASSERT_TRUE(p.LogAbwarten("nicht beschreibbar")) << p.Log().toStdString();
      EchteEingabe::Taste("Return");
      ASSERT_TRUE(p.Verschwunden(meldung));
    }
    ASSERT_FALSE(p.SeiteAbwarten(QRegularExpression("Bodenuntersuchung eintragen$")).isEmpty())
        << p.Log().toStdString();
    ::kill(static_cast<pid_t>(p.Pid()), f.signal);
    EXPECT_EQ(p.EndeAbwarten(60000), 1) << p.Log().toStdString();
    const QString log = p.Log();
    const auto signalZeile = log.indexOf(QString("Ende auf Signal SIG") + sigabbrev_np(f.signal));
    EXPECT_GE(signalZeile, 0) << log.toStdString();
    EXPECT_GT(log.indexOf(f.meldung), signalZeile) << log.toStdString();
    EXPECT_EQ(log.count(f.meldung), 1) << log.toStdString();
    EXPECT_EQ(log.count("Ende auf Signal"), 1) << log.toStdString();

    // the rest of the shutdown ran
    EXPECT_FALSE(QFileInfo::exists(pfad("kep.lock")));
    if (f.meldung == einstellungen) {
      EXPECT_EQ(Dateiinhalt(ini), vorher);
      EXPECT_TRUE(QFileInfo::exists(pfad("Sicherungsdateien/Daten.IGB")));
    } else {
      EXPECT_FALSE(RegistryLesen("Version", "Version").isEmpty());
      EXPECT_FALSE(QFileInfo::exists(pfad("Sicherungsdateien/Kep.IGB")));
    }
  }
}

// A start refused (the program runs already, here or on another computer that shares the
// folder, or something other than a file lies at the lock's name) waits in its message box for
// OK, the message the lock's own. A logout (SIGTERM), Ctrl+C or Ctrl+\ in its terminal (SIGINT,
// SIGQUIT) or the terminal closed (SIGHUP) closes the box with the answer that changes nothing,
// and the start ends as refused within seconds; the program that runs is untouched and keeps
// its folder.
TEST_F(ShellTest, AbgewiesenerStartEndetAufDasSignal) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  ProgrammordnerAnlegen();
  RegistrySetzen("Markt", "MarktID", "5");
  const QString sperre = pfad("kep.lock");
  // the lock of a program on another computer: its name, machine and boot both not this one's
  const QByteArray maschine = QSysInfo::machineUniqueId() == QByteArray(32, 'e')
                                  ? QByteArray(32, 'f')
                                  : QByteArray(32, 'e');
  const QByteArray fremd =
      "4711\nkep-beetrat\ngewaechshaus\n" + maschine + "\n0b5e0b5e-0000-4000-8000-0000000b5e0b\n";
  ASSERT_NE(QSysInfo::machineHostName(), "gewaechshaus");
  enum class Halter { Programm, AndererRechner, KeineDatei };
  const struct Fall {
    const char* name;
    Halter halter;
    int signal;
    QString meldung;
  } faelle[] = {
      {"läuft bereits, SIGTERM", Halter::Programm, SIGTERM, "Das Programm läuft bereits."},
      {"läuft bereits, SIGINT", Halter::Programm, SIGINT, "Das Programm läuft bereits."},
      {"läuft bereits, SIGQUIT", Halter::Programm, SIGQUIT, "Das Programm läuft bereits."},
      {"läuft bereits, SIGHUP", Halter::Programm, SIGHUP, "Das Programm läuft bereits."},
      {"läuft auf einem anderen Computer, SIGHUP", Halter::AndererRechner, SIGHUP,
       "Das Programm läuft bereits auf dem Computer „gewaechshaus“ mit dem Programmordner " +
           QDir::toNativeSeparators(ProgrammOrdner()) +
           ". Bitte beenden Sie es dort, bevor Sie es hier starten."},
      {"keine Datei, SIGTERM", Halter::KeineDatei, SIGTERM, "An der Stelle der Sperrdatei"},
      {"keine Datei, SIGINT", Halter::KeineDatei, SIGINT, "An der Stelle der Sperrdatei"},
      {"keine Datei, SIGQUIT", Halter::KeineDatei, SIGQUIT, "An der Stelle der Sperrdatei"},
      {"keine Datei, SIGHUP", Halter::KeineDatei, SIGHUP, "An der Stelle der Sperrdatei"},
  };
  EchtesProgramm erstes(KEP_PROGRAMM);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    if (f.halter == Halter::Programm && !erstes.Laeuft()) {
      ASSERT_TRUE(erstes.Starten());
      ASSERT_FALSE(
          erstes.SeiteAbwarten(QRegularExpression("Bodenuntersuchung eintragen$")).isEmpty())
          << erstes.Log().toStdString();
    }
    if (f.halter != Halter::Programm && erstes.Laeuft()) {
      ASSERT_EQ(erstes.Beenden(), 0) << erstes.Log().toStdString();
    }
    // this test holds it, as the program on the other computer would
    int fd = -1;
    if (f.halter == Halter::AndererRechner) {
      DateiAnlegen(sperre, fremd);
      fd = ::open(QFile::encodeName(sperre).constData(), O_RDONLY | O_CLOEXEC);
      ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    }
    if (f.halter == Halter::KeineDatei) {
      ASSERT_EQ(::mkfifo(QFile::encodeName(sperre).constData(), 0600), 0);
    }
    EchtesProgramm zweites(KEP_PROGRAMM);
    ASSERT_TRUE(zweites.Starten());
    ASSERT_FALSE(zweites.AktivesFenster(QRegularExpression("^Kep - Beetrat$"), true).isEmpty())
        << zweites.Log().toStdString();
    EXPECT_TRUE(zweites.LogAbwarten(f.meldung)) << zweites.Log().toStdString();
    ::kill(static_cast<pid_t>(zweites.Pid()), f.signal);
    EXPECT_EQ(zweites.EndeAbwarten(5000), 1) << zweites.Log().toStdString();
    switch (f.halter) {
      case Halter::Programm: {
        EXPECT_TRUE(erstes.Laeuft());
        ProgrammSperre dritte;
        EXPECT_FALSE(dritte.erhalten());
        break;
      }
      case Halter::AndererRechner:
        EXPECT_EQ(Dateiinhalt(sperre), fremd);
        ::close(fd);
        QFile::remove(sperre);
        break;
      case Halter::KeineDatei:
        QFile::remove(sperre);
        break;
    }
  }
}

// A database out of reach ends the start-up before the window shows, and the end writes
// nothing: no backup, no settings.
TEST_F(ShellTest, GesperrteDatenbankBeendetDenStartOhneZuSchreiben) {
  ProgrammordnerAnlegen();
  RegistrySetzen("Markt", "MarktID", "5");
  SperrWartezeitSetzen(0);
  {
    FremdeSperre sperre(pfad("Daten/Daten.VEK"));
    ASSERT_TRUE(sperre.haelt());
    fenster_ = new mdiZentral;
    EXPECT_FALSE(fenster_->Starten());
    EXPECT_FALSE(fenster_->isVisible());
    Schliessen();
  }
  SperrWartezeitSetzen(kSperrWartezeitMs);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(GezeigteMeldungen().first().text.contains("ist gesperrt"));
  EXPECT_TRUE(RegistryLesen("Version", "Version").isEmpty());
  EXPECT_FALSE(QFile::exists(pfad("Sicherungsdateien/Daten.IGB")));
  EXPECT_TRUE(QDir(pfad("Daten")).entryList({"*.defekt-*"}).isEmpty());
}

// The same in the real program, whose box a logout closes unread: the start ends writing
// nothing, the message goes to standard error, and the exit status says the start failed.
TEST_F(ShellTest, GesperrteDatenbankUndSignalEndenMitFehler) {
  ProgrammordnerAnlegen();
  RegistrySetzen("Markt", "MarktID", "5");
  FremdeSperre sperre(pfad("Daten/Daten.VEK"));
  ASSERT_TRUE(sperre.haelt());
  QString log;
  EXPECT_EQ(programmBeenden("ist gesperrt", &log), 1) << log.toStdString();
  const auto signalZeile = log.indexOf("Ende auf Signal SIGTERM");
  EXPECT_GE(signalZeile, 0) << log.toStdString();
  EXPECT_GT(
      log.indexOf(QRegularExpression("kep.ende: Nicht bestätigter Fehler: [^\n]*ist gesperrt")),
      signalZeile)
      << log.toStdString();
  EXPECT_FALSE(QFile::exists(pfad("kep.lock")));
  EXPECT_TRUE(RegistryLesen("Version", "Version").isEmpty());
  EXPECT_FALSE(QFile::exists(pfad("Sicherungsdateien/Daten.IGB")));
}

// The real program on a program folder where a file of another kind lies at a name its start
// reads: a named pipe at a journal's or a database's name or at a restore's waiting copy, a
// journal line of 100 MB. The start never waits at it: the window of its message comes (the
// log shows it), and a SIGTERM then ends the program in order, as on any message at start. A
// warning that the signal closed unread is written to the log, for the user who did not see it.
TEST_F(ShellTest, FremdeDateiHaeltDenStartNichtAuf) {
  const auto pipe = [this](const QString& relativ) {
    QDir().mkpath(QFileInfo(pfad(relativ)).path());
    QFile::remove(pfad(relativ));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pfad(relativ)).constData(), 0600), 0)
        << relativ.toStdString();
  };
  const QByteArray kopf = "Stand=2026-05-01\nAnhaenge=" + kZwischenNeu.toUtf8() + " " +
                          kZwischenAlt.toUtf8() +
                          "\nVermerke=Eingesetzt Zurueckgelegt\nKep.VEK=\nDaten.VEK=\n";
  const struct Fall {
    const char* name;
    std::function<void()> legen;
    QString zeile;        // what the message says
    bool warnung = true;  // a warning, not a plain note
  } faelle[] = {
      {"Protokoll der Wiederherstellung", [&] { pipe("Daten/" + kJournalErsetzen); },
       "ist beschädigt: es lässt sich nicht lesen (es ist keine gewöhnliche Datei)"},
      {"Protokoll der Datensicherung", [&] { pipe("Sicherungsdateien/" + kSicherungsJournal); },
       "ist beschädigt: es lässt sich nicht lesen (es ist keine gewöhnliche Datei)"},
      {"Journal der Lexikonaktualisierung", [&] { pipe("Lexikon/.~kep-aktualisierung/journal"); },
       "ist beschädigt: es lässt sich nicht lesen (es ist keine gewöhnliche Datei)"},
      {"Benutzerdatenbank", [&] { pipe("Daten/Daten.VEK"); }, "Daten-DB war beschädigt", false},
      {"Programmdatenbank", [&] { pipe("Daten/Kep.VEK"); }, "Kep-DB war beschädigt", false},
      {"wartende Kopie",
       [&] {
         DateiAnlegen(pfad("Daten/" + kJournalErsetzen), kopf);
         ASSERT_TRUE(
             QFile::copy(pfad("Sicherungsdateien/Kep.IGB"), pfad("Daten/Kep.VEK") + kZwischenNeu));
         pipe("Daten/Daten.VEK" + kZwischenNeu);
       },
       "Die Kopie der Sicherungsdatei Daten.IGB ist keine gewöhnliche Datei."},
      {"Grund von 100 MB",
       [&] {
         QFile j(pfad("Daten/" + kJournalZuruecknehmen));
         ASSERT_TRUE(j.open(QIODevice::WriteOnly));
         j.write(kopf + "Grund=");
         const QByteArray block(1 << 20, 'x');
         for (int i = 0; i < 100; ++i) j.write(block);
         j.write("\n");
       },
       "Sie wurde jetzt rückgängig gemacht: Ihre Daten sind wie vor der Wiederherstellung."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    AllesEntfernen();
    ProgrammordnerAnlegen();
    RegistrySetzen("Markt", "MarktID", "5");
    ASSERT_TRUE(ProgrammDBOeffnen() && DatenDBOeffnen());
    Einst().intDS = 0;
    ASSERT_TRUE(DatenbankenSichern());
    // entered after the backup: the user database is no copy of it
    ASSERT_TRUE(QSqlQuery(cnDaten()).exec(
        "INSERT INTO FlaechenID (ID, FlaechenNr, Bezeichnung) VALUES ('b', 'Fl1001', 'Neu')"));
    DatenbankenSchliessen();
    f.legen();
    QString log;
    EXPECT_EQ(programmBeenden(f.zeile, &log), 0) << log.left(3000).toStdString();
    EXPECT_EQ(log.contains(QRegularExpression("kep.ende: Nicht bestätigte Warnung: [^\n]*" +
                                              QRegularExpression::escape(f.zeile))),
              f.warnung)
        << log.left(3000).toStdString();
    EXPECT_EQ(log.contains("kep.ende: "), f.warnung) << log.left(3000).toStdString();
    EXPECT_FALSE(QFile::exists(pfad("kep.lock")));
    // what the log shows of the message is as long as the message
    EXPECT_LT(log.size(), 100000);
  }
}
