// The program asked to end while the update at start fetches a glossary text from a
// trickling FTP server: by a real SIGTERM to the real program, or by closing its window. It
// ends within moments; the update is refused as on a time-out: the local glossary and the
// last-update date as they were, no staging folder left.
#include <signal.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include "EchteEingabe.h"
#include "ServerTestUmgebung.h"
#include "data/DatenaktualisierungBilder.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Programmordner.h"
#include "data/ServerZugang.h"
#include "data/ui/frmUpdate.h"
#include "platform/Registry.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/ShellFenster.h"
#include "shell/ui/mdiZentral.h"

namespace {
const QString kSchluessel = QStringLiteral("Software\\VEK-Software\\Kep-Korlam\\");
const QString kVorher = QStringLiteral("01.04.2026");  // the last update, before the test's day

void registrySetzen(const QString& abschnitt, const QString& name, const QString& wert) {
  RegistryWertSchreiben(RegistryWurzel::HKEY_CURRENT_USER, kSchluessel + abschnitt, name, wert);
}
QString registryLesen(const QString& abschnitt, const QString& name) {
  return RegistryWertLesen(RegistryWurzel::HKEY_CURRENT_USER, kSchluessel + abschnitt, name)
      .value_or(QString());
}
}  // namespace

class BeendenWaehrendDerAktualisierungTest : public ServerTestUmgebung {
 protected:
  void SetUp() override {
    ServerTestUmgebung::SetUp();
    if (IsSkipped()) return;
    DatenbankenAnlegen();
    Lokal(cnKep(), "DELETE FROM Lexikon");
    Lokal(cnKep(),
          "INSERT INTO Lexikon (KapitelNr, Kapitel, LetzteAenderung) "
          "VALUES (3, 'Bisher', '2020-01-01T00:00:00')");
    DatenbankenSchliessen();
    registrySetzen("Markt", "MarktID", "1001");  // a shipped garden centre: no choice at start
    registrySetzen("Datenbank", "UpdatebeiStart", "Wahr");
    registrySetzen("Datenbank", "datLetztesUpdate", kVorher);
    // only the glossary is due; its one text trickles in for minutes
    const QDateTime alt(QDate(2026, 3, 1), QTime(8, 0)), neu(QDate(2026, 4, 20), QTime(8, 0));
    Entfernt(kDBUpdate, "INSERT INTO updatemanager VALUES (?, ?, ?, ?, ?, ?, 1, 0, 0)",
             {neu, alt, alt, alt, alt, neu});
    Entfernt(kDBUpdate, "INSERT INTO lexikon VALUES (7, '2026-03-02 09:15:00')");
    Entfernt(kDBUpdate, "INSERT INTO lexikonkapitel VALUES (7, 'Kalk', 'Kalkung')");
    Entfernt(kDBUpdate, "INSERT INTO lexikonsuchbegriff VALUES ('Kalk', 1, 7, 0)");
    Entfernt(kDBUpdate, "INSERT INTO lexikonbilder VALUES (1, 'a.jpg', 'Quelle A', 7, 1)");
    FtpDateiLegen("Kep/Lexikon/7.txt", QByteArray(256 * 1024, 'x'));
    FtpDateiLegen("Kep/Vollbild/a.jpg", "VOLL-A");
    FtpDateiLegen("Kep/Vorschau/a.jpg", "KLEIN-A");
    // the same folder, served at 1 KiB a second
    port_ = FreierPort();
    ftp_.start("/usr/bin/python3",
               {qEnvironmentVariable("KEP_SOURCE_DIR") + "/tests/servers/ftpserver.py",
                QString::number(port_), qEnvironmentVariable("KEP_FTP_ROOT"), "1024"});
    ASSERT_TRUE(ftp_.waitForStarted(5000));
    QElapsedTimer bereit;
    bereit.start();
    while (ServerErreichbarkeitPruefen("127.0.0.1", port_, 100) < 0 && bereit.elapsed() < 10000)
      ftp_.waitForFinished(50);
  }
  void TearDown() override {
    ftp_.terminate();
    ftp_.waitForFinished(5000);
    ServerTestUmgebung::TearDown();
  }

  // Nothing of the update stayed: the old glossary, the old date, no staging folder.
  void wieVorher() {
    EXPECT_EQ(registryLesen("Datenbank", "datLetztesUpdate"), kVorher);
    EXPECT_EQ(
        QDir(pfad("Lexikon")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({"Bilder"}));
    DatenbankPfadeSetzen();
    ASSERT_TRUE(ProgrammDBOeffnen());
    EXPECT_EQ(LokalWert(cnKep(), "SELECT group_concat(KapitelNr || ':' || Kapitel) FROM Lexikon")
                  .toString(),
              "3:Bisher");
  }

  // The real program, its update at start fetching the glossary text from the trickling
  // server for a second already.
  void programmStarten(QProcess& p, const QString& plattform) {
    log_.clear();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KEP_SERVER", QString("127.0.0.1:%1:%2").arg(Server().intDBPort).arg(port_));
    env.insert("QT_LOGGING_RULES", "kep.server.info=true");
    env.insert("QT_QPA_PLATFORM", plattform);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(KEP_PROGRAMM, {});
    ASSERT_TRUE(p.waitForStarted(10000));
    const QString zeile = "FTP: /Kep/Lexikon/7.txt wird geholt";
    while (!log_.contains(zeile) && p.state() == QProcess::Running && p.waitForReadyRead(20000))
      log_ += QString::fromUtf8(p.readAll());
    ASSERT_TRUE(log_.contains(zeile)) << log_.toStdString();
    p.waitForFinished(1000);  // a second of trickling
    ASSERT_EQ(p.state(), QProcess::Running) << log_.toStdString();
  }

  // Asked to end: it ends within moments, in the orderly way, and the update left nothing.
  void endeWieAufEinSignal(QProcess& p) {
    QElapsedTimer uhr;
    uhr.start();
    const bool beendet = p.waitForFinished(10000);
    const qint64 dauer = uhr.elapsed();
    log_ += QString::fromUtf8(p.readAll());
    if (!beendet) {
      p.kill();
      p.waitForFinished(5000);
    }
    ASSERT_TRUE(beendet) << log_.toStdString();
    EXPECT_LT(dauer, 5000);
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << log_.toStdString();
    // the orderly end: the settings written, the folder free for the next start
    EXPECT_FALSE(registryLesen("Version", "Version").isEmpty());
    ProgrammSperre naechste;
    EXPECT_TRUE(naechste.erhalten());
    wieVorher();
  }

  int port_ = 0;
  QProcess ftp_;
  QString log_;
};

TEST_F(BeendenWaehrendDerAktualisierungTest, SigtermBeendetDasProgrammSofort) {
  QProcess p;
  programmStarten(p, "offscreen");
  ASSERT_FALSE(HasFatalFailure());
  ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
  endeWieAufEinSignal(p);
}

// The window manager's close request (Alt+F4), on the main window or on the update window,
// is the same request as the signal: it must not wait behind the transfer until the file has
// trickled in.
TEST_F(BeendenWaehrendDerAktualisierungTest, SchliessenDurchDenFenstermanagerWieEinSignal) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  const struct {
    const char* fenster;
    QString titel;
  } faelle[] = {
      {"Hauptfenster", "Beetrat$"},  // its title follows the page
      {"Updatefenster", "^ Datenbank Update$"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fenster);
    if (&f != &faelle[0]) {  // a fresh folder and servers for the next program
      TearDown();
      SetUp();
    }
    QProcess p;
    programmStarten(p, "xcb");
    ASSERT_FALSE(HasFatalFailure());
    const QString pid = QString::number(p.processId());
    QProcess suche;
    suche.start("xdotool", {"search", "--sync", "--all", "--limit", "1", "--pid", pid, "--name", f.titel});
    ASSERT_TRUE(suche.waitForFinished(10000));
    const QString fenster = QString::fromLatin1(suche.readAllStandardOutput()).trimmed();
    ASSERT_FALSE(fenster.isEmpty()) << suche.readAllStandardError().toStdString();
    ASSERT_TRUE(EchteEingabe::Xdotool({"windowactivate", "--sync", fenster}, 50));
    ASSERT_TRUE(EchteEingabe::Taste("alt+F4", 0));
    endeWieAufEinSignal(p);
  }
}

// Closing the main window while the update runs is the same request: the update stops, and
// the shutdown runs only after it has returned.
TEST_F(BeendenWaehrendDerAktualisierungTest, SchliessenDesFenstersWieEinSignal) {
  QApplication::setQuitOnLastWindowClosed(false);
  ShellFensterRegistrieren();
  Server().intFTPPort = port_;
  Server().intFTPGesamtSekunden = 30;  // bounds a run that does not stop
  bool updateLief = false;
  StartDiensteSetzen({{}, [&] {
                        AktualisierungsOptionen opt;
                        opt.pausenFaktor = 0;
                        DatenAktualisieren(opt);
                        updateLief = true;
                      }});
  auto* fenster = new mdiZentral;
  QElapsedTimer uhr;
  QTimer waechter;
  waechter.setInterval(20);
  // once the text trickles into its staging folder, the user closes the window
  QObject::connect(&waechter, &QTimer::timeout, [&] {
    if (!QFileInfo::exists(AktualisierungsBuehne())) return;
    waechter.stop();
    QTimer::singleShot(500, [&] {
      uhr.start();
      fenster->close();
    });
  });
  waechter.start();
  EXPECT_FALSE(fenster->Starten());
  ASSERT_TRUE(uhr.isValid()) << "das Fenster wurde nie geschlossen";
  EXPECT_LT(uhr.elapsed(), 3000);
  EXPECT_TRUE(updateLief);
  // the shutdown had not run yet: the databases are open until the end that follows
  EXPECT_TRUE(cnKep().isOpen());
  fenster->close();  // as the program does after a start that ended
  EXPECT_FALSE(cnKep().isOpen());
  delete fenster;
  FormulareZuruecksetzen();
  StartDiensteSetzen({});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  wieVorher();
}
