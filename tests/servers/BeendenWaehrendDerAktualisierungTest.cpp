// The program asked to end while the update at start fetches a glossary text from a
// trickling FTP server: by a real SIGTERM to the real program, or by closing its window. It
// ends within moments; the update is refused as on a time-out: the local glossary and the
// last-update date as they were, no staging folder left.
// The update started from the settings window with the mouse, as a user starts it: a close
// request on any of the program's windows ends the program in the same way, also while the
// pictures are renamed into place, and until the update has ended nothing the user clicks
// or types changes a page or a window.
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "EchteEingabe.h"
#include "EchtesProgramm.h"
#include "Systemfehler.h"
#include "ServerTestUmgebung.h"
#include "data/DatenaktualisierungBilder.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Programmordner.h"
#include "data/ServerZugang.h"
#include "data/ui/frmEinstellungen.h"
#include "data/ui/frmUpdate.h"
#include "platform/Registry.h"
#include "platform/Signale.h"
#include "shell/Menuetexte.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/ShellFenster.h"
#include "shell/ui/frmIntro.h"
#include "shell/ui/frmToolbar.h"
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

// Notes a window hidden while the update still runs.
class VorzeitigWeg : public QObject {
 public:
  bool gesehen = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide && AktualisierungLaeuft()) gesehen = true;
    return false;
  }
};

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
    ASSERT_TRUE(ftp_.waitForStarted(MitZeitfaktor(5000)));
    QElapsedTimer bereit;
    bereit.start();
    while (ServerErreichbarkeitPruefen("127.0.0.1", port_, 100) < 0 &&
           bereit.elapsed() < MitZeitfaktor(10000))
      ftp_.waitForFinished(50);
  }
  void TearDown() override {
    if (fenster_) programmAufraeumen();
    ftp_.terminate();
    ftp_.waitForFinished(MitZeitfaktor(5000));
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
    ASSERT_TRUE(p.waitForStarted(MitZeitfaktor(10000)));
    const QString zeile = "FTP: /Kep/Lexikon/7.txt wird geholt";
    while (!log_.contains(zeile) && p.state() == QProcess::Running &&
           p.waitForReadyRead(MitZeitfaktor(20000)))
      log_ += QString::fromUtf8(p.readAll());
    ASSERT_TRUE(log_.contains(zeile)) << log_.toStdString();
    p.waitForFinished(1000);  // a second of trickling
    ASSERT_EQ(p.state(), QProcess::Running) << log_.toStdString();
  }

  // Asked to end: it ends within moments, in the orderly way, and the update left nothing.
  void endeWieAufEinSignal(QProcess& p) {
    ordentlichBeendet(p);
    wieVorher();
  }
  void ordentlichBeendet(QProcess& p) {
    QElapsedTimer uhr;
    uhr.start();
    const bool beendet = ProzessEndeAbwarten(p, 30000);
    const qint64 dauer = uhr.elapsed();
    log_ += QString::fromUtf8(p.readAll());
    if (!beendet) {
      p.kill();
      p.waitForFinished(MitZeitfaktor(5000));
    }
    ASSERT_TRUE(beendet) << log_.toStdString();
    EXPECT_LT(dauer, 60000);  // not behind the text, which trickles for minutes
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << log_.toStdString();
    // the orderly end: the settings written, the folder free for the next start
    EXPECT_FALSE(registryLesen("Version", "Version").isEmpty());
    ProgrammSperre naechste;
    EXPECT_TRUE(naechste.erhalten());
  }

  // The new glossary whole: its chapter, both pictures, nothing of the staging folder left.
  // (The server's lime table is empty and refused, so the last-update date stays.)
  void lexikonNeu() {
    EXPECT_FALSE(QFileInfo::exists(AktualisierungsBuehne()));
    for (const auto& [datei, inhalt] : {std::pair{"Lexikon/Bilder/Vollbild/a.jpg", "VOLL-A"},
                                        std::pair{"Lexikon/Bilder/Vorschau/a.jpg", "KLEIN-A"}}) {
      QFile f(pfad(datei));
      EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei;
      EXPECT_EQ(f.readAll(), QByteArray(inhalt)) << datei;
    }
    DatenbankPfadeSetzen();
    ASSERT_TRUE(ProgrammDBOeffnen());
    EXPECT_EQ(LokalWert(cnKep(), "SELECT group_concat(KapitelNr || ':' || length(Kapitel)) FROM Lexikon")
                  .toString(),
              "7:262144");
  }

  // The program in this process with its main menu, and the settings window opened on its
  // tab "Datenbank" by real clicks, as a user opens it. No update at start.
  void einstellungenOeffnen() {
    QApplication::setQuitOnLastWindowClosed(false);
    ShellFensterRegistrieren();
    StartDiensteSetzen({});
    HilfeAnzeigeSetzen([this](const QString&, const QString&) { ++hilfe_; });
    fenster_ = new mdiZentral;
    // a close request ends the program as a signal does, as in main.cpp
    BeendenSignaleAbfangen([this] {
      if (fenster_) fenster_->BeendenAnfordern();
    });
    ASSERT_TRUE(fenster_->Starten());
    ProgrammStarten();
    menue_ = Formular<frmToolbar>("frmToolbar");
    ASSERT_TRUE(menue_);
    ASSERT_TRUE(EchteEingabe::WartenBis([&] { return menue_->isVisible(); }));
    ASSERT_TRUE(EchteEingabe::Aktivieren(fenster_));
    ASSERT_TRUE(EchteEingabe::Klick(menue_->cmbMenu[5]));
    ASSERT_TRUE(EchteEingabe::WartenBis([&] {
      einstellungen_ = qobject_cast<frmEinstellungen*>(GeladenesFormular("frmEinstellungen"));
      return einstellungen_ && einstellungen_->isActiveWindow();
    }));
    ASSERT_TRUE(EchteEingabe::Klick(einstellungen_->txtStrip2));
    ASSERT_TRUE(EchteEingabe::WartenBis([&] { return einstellungen_->cmbUpdate->isVisible(); }));
  }
  // The orderly shutdown has run: the settings written, the databases closed.
  bool programmBeendet() const {
    return !cnKep().isOpen() && !registryLesen("Version", "Version").isEmpty();
  }
  // The handler that ran the update has returned; as in main.cpp, the main loop follows. It
  // returns at once once the end was asked for, and the orderly shutdown runs.
  bool hauptschleifeEndet() {
    if (!EchteEingabe::WartenBis([] { return EndeAngefordert(); }, 10000)) return false;
    fenster_->Ausfuehren();
    return programmBeendet();
  }
  void programmAufraeumen() {
    delete fenster_;
    FormulareZuruecksetzen();
    StartDiensteSetzen({});
    HilfeAnzeigeSetzen({});
    BeendenSignaleAbfangen([] {});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  int port_ = 0;
  QProcess ftp_;
  QString log_;
  QPointer<mdiZentral> fenster_;
  frmToolbar* menue_ = nullptr;
  QPointer<frmEinstellungen> einstellungen_;
  int hilfe_ = 0;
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
    ASSERT_TRUE(suche.waitForFinished(MitZeitfaktor(10000)));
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

// While the update transfers, and in its pauses, the user's clicks and keys do nothing in
// any window: the main menu keeps the page, Esc leaves the settings window open, F1 opens no
// help, Ctrl+Tab and Ctrl+PageDown keep its tab, Space on a menu button presses nothing, and
// the status line says why. A close request
// still passes: the program ends as on a signal, the update refused.
TEST_F(BeendenWaehrendDerAktualisierungTest, EingabenWirkenErstNachDerAktualisierung) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  Server().intFTPPort = port_;
  Server().intFTPGesamtSekunden = 30;  // bounds a run that does not stop
  einstellungenOeffnen();
  ASSERT_FALSE(HasFatalFailure());
  const QString seite = Einst().strFensterZeigen;
  auto nichtsGeschehen = [&](const char* wann) {
    SCOPED_TRACE(wann);
    EXPECT_TRUE(AktualisierungLaeuft());
    EXPECT_EQ(Einst().strFensterZeigen, seite);
    EXPECT_EQ(GeladenesFormular("frmEinstellungen"), einstellungen_.data());
    EXPECT_TRUE(einstellungen_ && einstellungen_->isVisible());
    EXPECT_EQ(hilfe_, 0);
    EXPECT_EQ(fenster_->stbPanel1->text(), kAktualisierungHinweis);
  };
  int schritt = 0;
  QTimer regie;
  regie.setInterval(20);
  QObject::connect(&regie, &QTimer::timeout, [&] {
    if (schritt == 0 && UpdateFenster() && UpdateFenster()->Text() == "Update-Server wird kontaktiert....") {
      schritt = 1;  // the update's first pause
      EchteEingabe::Klick(menue_->cmbMenu[2]);
      nichtsGeschehen("Menü in der Pause");
    } else if (schritt == 1 && QFileInfo::exists(AktualisierungsBuehne())) {
      schritt = 2;  // the glossary text trickles in
      EchteEingabe::Klick(menue_->cmbMenu[2]);
      EchteEingabe::Aktivieren(einstellungen_);
      EchteEingabe::Taste("F1");
      EchteEingabe::Taste("Escape");
      // the window's own shortcuts for its tabs wait too
      for (const char* taste : {"ctrl+Tab", "ctrl+Next", "ctrl+Prior"}) {
        EchteEingabe::Taste(taste);
        EXPECT_TRUE(einstellungen_ && einstellungen_->pcbStrip2->isVisible()) << taste;
      }
      EchteEingabe::Aktivieren(fenster_);
      menue_->cmbMenu[2]->setFocus(Qt::TabFocusReason);
      EchteEingabe::Taste("space");
      nichtsGeschehen("während der Übertragung");
      schritt = 3;
      EchteEingabe::SchliessenAnfordern(fenster_, 0);
    }
  });
  regie.start();
  ASSERT_TRUE(EchteEingabe::Klick(einstellungen_->cmbUpdate));  // back once the update ended
  regie.stop();
  EXPECT_EQ(schritt, 3);
  EXPECT_TRUE(hauptschleifeEndet());
  programmAufraeumen();
  wieVorher();
}

// The update started from the settings window with the mouse; meanwhile the user closes the
// settings window or the update window, with Alt+F4 or the close box of its title bar, while a
// glossary text trickles in or while the window thread renames the pictures into place. Each
// time the program ends as on a signal, in the orderly way: the window stays in view until
// the update has stopped, the settings window the update was started from is never unloaded
// under it, the program does not die, and the data are whole: as before when the transfer
// was cut, the new glossary when the update had come to its renames.
TEST_F(BeendenWaehrendDerAktualisierungTest, SchliessenEinesFenstersBeendetDasProgramm) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  if (!StraceVorhanden()) GTEST_SKIP() << "strace fehlt oder darf nicht verfolgen";
  enum class Phase { Uebertragung, Umbenennen };
  enum class Ziel { Einstellungen, Update };
  enum class Weg { AltF4, Schliessknopf };
  const struct Fall {
    const char* name;
    Phase phase;
    Ziel ziel;
    Weg weg;
  } faelle[] = {
      {"Einstellungen, Alt+F4, Übertragung", Phase::Uebertragung, Ziel::Einstellungen, Weg::AltF4},
      {"Einstellungen, Schließknopf, Übertragung", Phase::Uebertragung, Ziel::Einstellungen, Weg::Schliessknopf},
      {"Updatefenster, Alt+F4, Übertragung", Phase::Uebertragung, Ziel::Update, Weg::AltF4},
      {"Einstellungen, Alt+F4, Umbenennen", Phase::Umbenennen, Ziel::Einstellungen, Weg::AltF4},
      {"Einstellungen, Schließknopf, Umbenennen", Phase::Umbenennen, Ziel::Einstellungen, Weg::Schliessknopf},
      {"Updatefenster, Schließknopf, Umbenennen", Phase::Umbenennen, Ziel::Update, Weg::Schliessknopf},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    if (&f != &faelle[0]) {  // a fresh folder, servers and program
      TearDown();
      SetUp();
    }
    const bool umbenennen = f.phase == Phase::Umbenennen;
    if (!umbenennen) {
      Server().intFTPPort = port_;  // the text trickles
      Server().intFTPGesamtSekunden = 30;
    }
    einstellungenOeffnen();
    ASSERT_FALSE(HasFatalFailure());
    std::optional<UmbenennenAufgehalten> halt;
    if (umbenennen) {
      halt.emplace(AktualisierungsBuehne() + "/neu/Vollbild/a.jpg", 4000);
      ASSERT_TRUE(halt->angehaengt());
    }
    const QString journal = AktualisierungsBuehne() + "/journal";
    auto zielFenster = [&]() -> QWidget* {
      return f.ziel == Ziel::Update ? static_cast<QWidget*>(UpdateFenster()) : einstellungen_.data();
    };
    bool angefordert = false;
    VorzeitigWeg weg;
    std::atomic<bool> gesendet{false};
    std::thread waechter;
    QTimer regie;
    regie.setInterval(20);
    QObject::connect(&regie, &QTimer::timeout, [&] {
      if (angefordert) return;
      // the update window up, with its frame from the window manager
      QWidget* ziel = zielFenster();
      if (!UpdateFenster() || !UpdateFenster()->isVisible() || !ziel ||
          ziel->frameGeometry().top() >= ziel->geometry().top())
        return;
      // until the update has stopped, the window stays, and so does the settings window
      ziel->installEventFilter(&weg);
      einstellungen_->installEventFilter(&weg);
      if (!umbenennen) {
        if (!QFileInfo::exists(AktualisierungsBuehne())) return;  // the transfer has begun
        angefordert = true;
        gesendet = f.weg == Weg::AltF4 ? EchteEingabe::SchliessenAnfordern(ziel, 0)
                                       : EchteEingabe::SchliessknopfKlicken(ziel, 0);
        return;
      }
      // the renames hold the window thread: the request comes from beside it, once the
      // journal that the renames follow is written
      angefordert = true;
      QStringList xdotool;
      if (f.weg == Weg::AltF4) {
        EchteEingabe::Aktivieren(ziel);
        xdotool = {"key", "--clearmodifiers", "alt+F4"};
      } else {
        const QPoint p = EchteEingabe::Schliessknopf(ziel);
        xdotool = {"mousemove", "--sync", QString::number(p.x()), QString::number(p.y()), "click", "1"};
      }
      // the request is under way once the window manager is through with the input
      waechter = std::thread([journal, xdotool, &gesendet] {
        for (int i = 0; i < MitZeitfaktor(4000) && !QFileInfo::exists(journal); ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        gesendet = QFileInfo::exists(journal) && QProcess::execute("xdotool", xdotool) == 0 &&
                   EchteEingabe::FenstermanagerAbgleichen();
      });
    });
    regie.start();
    ASSERT_TRUE(EchteEingabe::Klick(einstellungen_->cmbUpdate));  // back once the update ended
    regie.stop();
    if (waechter.joinable()) waechter.join();
    halt.reset();
    EXPECT_TRUE(gesendet);
    EXPECT_FALSE(weg.gesehen) << "ein Fenster ging, bevor die Aktualisierung endete";
    EXPECT_TRUE(hauptschleifeEndet()) << "das Programm läuft weiter";
    programmAufraeumen();
    if (umbenennen)
      lexikonNeu();
    else
      wieVorher();
  }
}

// The real program: its update at start has come to the renames of the pictures (held there
// by strace, as by a slow disk) when the user closes the update window with Alt+F4. The
// window stays in view until the update has stopped, then the program ends as on SIGTERM, in
// the orderly way, with the new glossary whole.
TEST_F(BeendenWaehrendDerAktualisierungTest, UpdatefensterBleibtBisZumEndeDerAktualisierung) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  if (!StraceVorhanden()) GTEST_SKIP() << "strace fehlt oder darf nicht verfolgen";
  const QString journal = AktualisierungsBuehne() + "/journal";
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStandardPaths::findExecutable("strace"),
          {"-f", "-qq", "-o", "/dev/null", "--seccomp-bpf", "-e", "trace=rename,renameat,renameat2", "-P",
           AktualisierungsBuehne() + "/neu/Vollbild/a.jpg", "-e",
           "inject=rename,renameat,renameat2:delay_enter=6000000", "--", KEP_PROGRAMM});
  ASSERT_TRUE(p.waitForStarted(MitZeitfaktor(10000)));
  const auto updatefenster = [](bool sichtbar) {
    QProcess suche;
    suche.start("xdotool", QStringList{"search"} + (sichtbar ? QStringList{"--onlyvisible"} : QStringList{}) +
                               QStringList{"--name", "^ Datenbank Update$"});
    suche.waitForFinished(MitZeitfaktor(5000));
    return QString::fromLatin1(suche.readAllStandardOutput()).trimmed();
  };
  // the window up, activated while the program still answers
  QString fenster;
  for (int i = 0;
       i < MitZeitfaktor(1200) && fenster.isEmpty() && p.state() == QProcess::Running; ++i) {
    p.waitForFinished(50);
    fenster = updatefenster(true);
  }
  ASSERT_FALSE(fenster.isEmpty()) << QString::fromUtf8(p.readAll()).toStdString();
  ASSERT_TRUE(EchteEingabe::Xdotool({"windowactivate", "--sync", fenster}, 50));
  // the journal that the renames follow
  for (int i = 0;
       i < MitZeitfaktor(2400) && !QFileInfo::exists(journal) && p.state() == QProcess::Running;
       ++i)
    p.waitForFinished(25);
  ASSERT_TRUE(QFileInfo::exists(journal)) << QString::fromUtf8(p.readAll()).toStdString();
  ASSERT_TRUE(EchteEingabe::Taste("alt+F4", 0));
  p.waitForFinished(500);
  ASSERT_EQ(p.state(), QProcess::Running) << "beendet, bevor die Aktualisierung endete";
  EXPECT_EQ(updatefenster(true), fenster) << "das Fenster ging vor dem Ende der Aktualisierung";
  ordentlichBeendet(p);
  lexikonNeu();
}

// The status line says while the update at start runs that input waits, and afterwards shows
// again what it showed before.
TEST_F(BeendenWaehrendDerAktualisierungTest, StatuszeileWaehrendDerAktualisierung) {
  QApplication::setQuitOnLastWindowClosed(false);
  ShellFensterRegistrieren();
  QStringList gesehen;
  StartDiensteSetzen({{}, [&] {
                        AktualisierungsOptionen opt;
                        opt.pausenFaktor = 0.2;
                        QTimer blick;
                        blick.setInterval(20);
                        QObject::connect(&blick, &QTimer::timeout, [&] {
                          if (fenster_ && !gesehen.contains(fenster_->stbPanel1->text()))
                            gesehen << fenster_->stbPanel1->text();
                        });
                        blick.start();
                        DatenAktualisieren(opt);
                      }});
  fenster_ = new mdiZentral;
  ASSERT_TRUE(fenster_->Starten());
  EXPECT_EQ(gesehen, QStringList{kAktualisierungHinweis});
  EXPECT_EQ(fenster_->stbPanel1->text(), kWebHinweis);
}
