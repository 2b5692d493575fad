// The real program asked to end while a handler of its own still waits: an upload held by the
// data-collection server (another client holds the table), a message box of the upload, a
// restore. The end comes as a user or the desktop sends it: SIGTERM (a logout), the close box
// of the main window, Alt+F4 on the window that has the keyboard. Every run ends by itself,
// in the orderly way, with exit code 0; both databases are whole. The program is driven with
// real keys only, as a keyboard user drives it, on a real display with a window manager.
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>

#include "EchteEingabe.h"
#include "EchtesProgramm.h"
#include "ServerTestUmgebung.h"
#include "Systemfehler.h"
#include "data/Datenbank.h"
#include "data/DatenbankSicherung.h"
#include "data/Einstellungen.h"
#include "data/Programmordner.h"
#include "data/ServerZugang.h"
#include "platform/Registry.h"

namespace {
const QString kSendenSchluessel = QStringLiteral("Software\\VEK-Software\\Kep-Korlam\\");

// The keys as one xdotool run: they queue at the X server in this order whatever the
// program is busy with.
bool sendenTasten(const QStringList& tasten) {
  return EchteEingabe::Xdotool(QStringList{"key", "--clearmodifiers", "--delay", "60"} + tasten, 250);
}
QStringList sendenMal(int n, const QString& taste) {
  QStringList t;
  for (int i = 0; i < n; ++i) t << taste;
  return t;
}

enum class EndeWeg { Sigterm, Schliessknopf, AltF4 };
const char* endeWegName(EndeWeg w) {
  switch (w) {
    case EndeWeg::Sigterm: return "SIGTERM";
    case EndeWeg::Schliessknopf: return "Schließknopf";
    case EndeWeg::AltF4: return "Alt+F4";
  }
  return "";
}
}  // namespace

class BeendenWaehrendDesSendensTest : public ServerTestUmgebung {
 protected:
  void SetUp() override {
    ServerTestUmgebung::SetUp();
    if (IsSkipped()) return;
    if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
    programmordnerAnlegen(true);
  }
  void TearDown() override {
    sperreLoesen();
    p_.reset();
    ServerTestUmgebung::TearDown();
  }

  // A plot "Beet" with one analysis; the page shown at start is the soil-analysis page.
  void programmordnerAnlegen(bool datenAufServer) {
    datenAufServer_ = datenAufServer;
    DatenbankenAnlegen();
    Lokal(cnDaten(), "INSERT INTO FlaechenID (ID, FlaechenNr, Gliederungspunkt, GruppierungNr, "
                     "Bezeichnung, Laenge, Breite, Flaeche, kompost, Nutzung, AktuellerDatensatz) "
                     "VALUES ('1', 'Fl1000', 0, 0, 'Beet', 2, 5, 10, 1, 2, 1)");
    Lokal(cnDaten(), "INSERT INTO AnalysenID VALUES ('An1000', '2026-11-10', 1, 3, 3, 12.5, 18, NULL, "
                     "6.4, '2026-11-10T09:00:00', 'a1')");
    Lokal(cnDaten(), "INSERT INTO ZOFlaechenAnalysen VALUES ('Fl1000', 'An1000', '2026-11-10', 1, 'z1')");
    // a backup to restore
    Einst().intDS = 0;
    ASSERT_TRUE(DatenbankenSichern());
    DatenbankenSchliessen();
    registrySetzen("Markt", "MarktID", "1001");
    registrySetzen("Datenbank", "UpdatebeiStart", "Falsch");
    registrySetzen("Datenbank", "DatenAufServer", datenAufServer ? "Wahr" : "Falsch");
    registrySetzen("Fenster", "strFensterZeigen", "Analysenwerte");
  }
  static void registrySetzen(const QString& abschnitt, const QString& name, const QString& wert) {
    RegistryWertSchreiben(RegistryWurzel::HKEY_CURRENT_USER, kSendenSchluessel + abschnitt, name, wert);
  }
  static QString registryLesen(const QString& abschnitt, const QString& name) {
    return RegistryWertLesen(RegistryWurzel::HKEY_CURRENT_USER, kSendenSchluessel + abschnitt, name)
        .value_or(QString());
  }

  // The real program, through strace when given, on the analysis page past its intro, the
  // plot's analysis chosen in the plots tree with the keyboard.
  void starten(const QString& server = {}, const QStringList& strace = {}) {
    p_ = std::make_unique<EchtesProgramm>(KEP_PROGRAMM);
    ASSERT_TRUE(p_->Starten(strace, server));
    fenster_ = p_->SeiteAbwarten(QRegularExpression("Ergebnis der Bodenuntersuchung eintragen$"));
    ASSERT_FALSE(fenster_.isEmpty()) << ausgabe();
    ASSERT_TRUE(sendenTasten({"Tab", "B", "e", "e", "t", "Right", "Down"}));
  }

  // From the analysis page to the crop page with Blumenkohl chosen and a Nmin value typed.
  void zurKulturseite() {
    // "Weiter": without sending on, "Speichern" stands before it
    ASSERT_TRUE(sendenTasten(sendenMal(datenAufServer_ ? 14 : 15, "Tab") << "space"));
    ASSERT_TRUE(warten([&] { return p_->Titel(fenster_).endsWith("Kulturauswahl"); }))
        << p_->Titel(fenster_).toStdString();
    ASSERT_TRUE(sendenTasten({"Tab", "Right", "Home", "Down", "Right", "Down", "Return"}));
    ASSERT_TRUE(sendenTasten(sendenMal(6, "Tab") << "1" << "2"));
  }
  // The settings window from the analysis page, on its tab "Datenbank".
  QString einstellungen() {
    sendenTasten(sendenMal(19, "Tab") << "space");  // the main menu's "Einstellungen"
    const QString e = p_->AktivesFenster(QRegularExpression("^Einstellungen$"), true, {}, 10000);
    if (!e.isEmpty()) sendenTasten({"ctrl+Tab"});
    return e;
  }

  // Another client of the server holds the tables: what the program sends waits.
  void tabellenHalten() {
    sperre_ = std::make_unique<ServerSperre>();
    ASSERT_TRUE(sperre_->Halten(kDBDatenerfassung, "analysen WRITE, nmin WRITE"));
  }
  // A statement of the program waits for the held tables.
  static bool sendenWartet() { return AnweisungWartetAufSperre(kDBDatenerfassung); }
  void sperreLoesen() { sperre_.reset(); }

  // The end as the case sends it: to the process, or through the window manager.
  void beenden(EndeWeg weg) {
    switch (weg) {
      case EndeWeg::Sigterm:
        ASSERT_EQ(::kill(static_cast<pid_t>(p_->Pid()), SIGTERM), 0);
        break;
      case EndeWeg::AltF4:
        // to the window that has the keyboard; the program itself is busy meanwhile
        ASSERT_TRUE(EchteEingabe::Xdotool({"key", "--clearmodifiers", "alt+F4"}, 0));
        break;
      case EndeWeg::Schliessknopf:
        ASSERT_TRUE(p_->SchliessknopfKlicken(fenster_));
        break;
    }
  }

  // Ends by itself within `ms`, as a program that ends in order: exit code 0, the settings
  // written, the folder free for the next start, both databases whole.
  void endetGeordnet(int ms) {
    EXPECT_EQ(p_->EndeAbwarten(ms), 0) << "abgestürzt oder nicht beendet\n" << ausgabe();
    EXPECT_FALSE(registryLesen("Version", "Version").isEmpty());
    ProgrammSperre naechste;
    EXPECT_TRUE(naechste.erhalten());
    for (const char* db : {"Daten/Kep.VEK", "Daten/Daten.VEK"}) EXPECT_EQ(Integritaet(pfad(db)), "ok") << db;
  }
  // Still running after `ms`: the end waits for the step at work.
  bool laeuftNoch(int ms) {
    QTest::qWait(ms);
    return p_->Laeuft();
  }

  bool warten(const std::function<bool()>& bedingung, int ms = 30000) {
    return EchteEingabe::WartenBis([&] { return bedingung() || !p_->Laeuft(); }, ms) && bedingung();
  }
  bool geloggt(const QString& text) { return p_->LogAbwarten(text, 30000); }
  std::string ausgabe() { return p_ ? p_->Log().toStdString() : std::string(); }

  bool datenAufServer_ = true;
  std::unique_ptr<EchtesProgramm> p_;
  std::unique_ptr<ServerSperre> sperre_;
  QString fenster_;
};

// Each upload waits for the held tables when the end comes. SIGTERM cuts it at once; a close
// request is handled once it has returned, and it leaves its row on the server. No message
// box follows the end.
TEST_F(BeendenWaehrendDesSendensTest, WaehrendDesSendens) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  const struct Senden {
    const char* name;
    bool datenAufServer;
    const char* tabelle;
    std::function<void()> ausloesen;
  } sendungen[] = {
      {"Senden auf der Analysenseite", true, "analysen",
       [] { ASSERT_TRUE(sendenTasten(sendenMal(13, "Tab") << "space")); }},
      {"Nmin senden auf der Kulturseite", false, "nmin",
       [this] {
         zurKulturseite();
         ASSERT_TRUE(sendenTasten(sendenMal(2, "Tab") << "space"));
       }},
      {"Weiter auf der Kulturseite, Daten senden an", true, "nmin",
       [this] {
         zurKulturseite();
         ASSERT_TRUE(sendenTasten(sendenMal(4, "Tab") << "space"));
       }},
      {"jetzt Analysenwerte senden", true, "analysen",
       [this] {
         ASSERT_FALSE(einstellungen().isEmpty()) << ausgabe();
         ASSERT_TRUE(sendenTasten(sendenMal(5, "Tab") << "space"));
       }},
  };
  bool erster = true;
  int lauf = 0;
  for (const Senden& s : sendungen) {
    for (const EndeWeg weg : {EndeWeg::Sigterm, EndeWeg::Schliessknopf, EndeWeg::AltF4}) {
      if (!ImTeilstueck(lauf++)) continue;
      SCOPED_TRACE(std::string(s.name) + ", " + endeWegName(weg));
      if (!erster) {  // a fresh folder and servers for the next program
        TearDown();
        ServerTestUmgebung::SetUp();
        programmordnerAnlegen(s.datenAufServer);
      } else if (!s.datenAufServer) {
        registrySetzen("Datenbank", "DatenAufServer", "Falsch");
        datenAufServer_ = false;
      }
      erster = false;
      starten();
      ASSERT_FALSE(HasFatalFailure());
      tabellenHalten();
      ASSERT_FALSE(HasFatalFailure());
      s.ausloesen();
      ASSERT_FALSE(HasFatalFailure());
      ASSERT_TRUE(sendenWartet()) << "das Senden wartet nicht auf den Server\n" << ausgabe();
      beenden(weg);
      if (weg != EndeWeg::Sigterm) {
        // the close request waits behind the upload, which waits for the server
        EXPECT_TRUE(laeuftNoch(1000)) << "beendet, bevor das Senden zurückkam";
        sperreLoesen();
      }
      endetGeordnet(30000);
      sperreLoesen();
      EXPECT_FALSE(p_->Log().contains("kep.meldung")) << ausgabe();
      const int zeilen = EntferntWert(kDBDatenerfassung, QString("SELECT COUNT(*) FROM %1").arg(s.tabelle)).toInt();
      if (weg == EndeWeg::Sigterm)
        EXPECT_LE(zeilen, 1);
      else
        EXPECT_EQ(zeilen, 1) << "das Senden lief nicht zu Ende";
      if (HasFatalFailure()) return;
    }
  }
}

// A message box that a waiting handler shows when the end comes: the box goes without an
// answer that changes anything, the handler returns, and the program ends in order. The
// upload's box when the server is out of reach, and the restore's question.
TEST_F(BeendenWaehrendDesSendensTest, MeldungOffenBeimSignal) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  const QByteArray daten = Dateiinhalt(pfad("Daten/Daten.VEK"));
  const struct Fall {
    const char* name;
    const char* meldung;  // the start of the box's text
    std::function<void()> oeffnen;
  } faelle[] = {
      {"Senden ohne Server", "Um die Daten zu übertragen",
       [] { ASSERT_TRUE(sendenTasten(sendenMal(13, "Tab") << "space")); }},
      {"Frage der Wiederherstellung", "Die letzte Datensicherung vom",
       [this] {
         ASSERT_FALSE(einstellungen().isEmpty()) << ausgabe();
         ASSERT_TRUE(sendenTasten({"Tab", "space"}));  // "Letzte Datensicherung wieder herstellen"
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    if (&f != &faelle[0]) {
      TearDown();
      ServerTestUmgebung::SetUp();
      programmordnerAnlegen(true);
    }
    // a server address where nothing answers
    const int frei = FreierPort();
    starten(QString("127.0.0.1:%1:%1").arg(frei));
    ASSERT_FALSE(HasFatalFailure());
    f.oeffnen();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(geloggt(QString("kep.meldung: ") + f.meldung)) << ausgabe();
    beenden(EndeWeg::Sigterm);
    endetGeordnet(30000);
    // the question answered with nothing changed: no restore
    EXPECT_FALSE(QDir(pfad("Daten")).entryList({"*vor-Wiederherstellung*"}).size() > 0);
  }
}

// The restore replaces the files while the user closes a window (the settings window with
// Alt+F4, the main window with its close box): the request is not lost behind the restore's
// closing message; the program ends in order once the restore is through, with both files
// from the backup.
TEST_F(BeendenWaehrendDesSendensTest, SchliessenWaehrendDerWiederherstellung) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  if (!StraceVorhanden()) GTEST_SKIP() << "strace fehlt oder darf nicht verfolgen";
  for (const EndeWeg weg : {EndeWeg::AltF4, EndeWeg::Schliessknopf}) {
    SCOPED_TRACE(endeWegName(weg));
    if (weg != EndeWeg::AltF4) {
      TearDown();
      ServerTestUmgebung::SetUp();
      programmordnerAnlegen(true);
    }
    // after the backup: a second plot that the restore takes away
    {
      DatenbankPfadeSetzen();
      ASSERT_TRUE(DatenDBOeffnen());
      Lokal(cnDaten(), "INSERT INTO FlaechenID (ID, FlaechenNr, Gliederungspunkt, GruppierungNr, "
                       "Bezeichnung) VALUES ('2', 'Fl1001', 0, 0, 'Nachher')");
      DatenbankenSchliessen();
    }
    const QString journal = pfad("Daten/Wiederherstellung-ersetzen.journal");
    const QString neu = pfad("Daten/Daten.VEK.~kep-neu");
    starten();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(einstellungen().isEmpty()) << ausgabe();
    ASSERT_TRUE(sendenTasten({"Tab", "space"}));
    ASSERT_TRUE(geloggt("kep.meldung: Die letzte Datensicherung vom")) << ausgabe();
    // the box is logged before it shows: a key sent before it holds the keyboard goes to the
    // settings window behind it, and the question waits for good
    ASSERT_FALSE(p_->AktivesFenster(QRegularExpression("^Kep - Beetrat$"), true).isEmpty())
        << ausgabe();
    // the user database's last rename held, as by a slow disk, until the close request is
    // through: the request comes while the files are half replaced, however slow the machine
    UmbenennenFestgehalten halt(p_->Pid(), neu);
    ASSERT_TRUE(halt.angehaengt()) << "strace darf das Programm nicht verfolgen";
    ASSERT_TRUE(sendenTasten({"alt+j"}));  // "Ja"
    ASSERT_TRUE(halt.Abwarten(30000)) << ausgabe();
    ASSERT_TRUE(QFile::exists(journal));
    beenden(weg);
    // A program that acts on the request at once ends meanwhile, and the held rename ends with
    // it (its end shows here only once strace lets go); one that waits for the restore is
    // still at the rename whatever the time, since the test, not a timer, lets it go.
    QTest::qWait(500);
    EXPECT_TRUE(halt.Gehalten()) << "beendet, bevor die Dateien ersetzt waren\n" << ausgabe();
    halt.Loslassen();
    endetGeordnet(30000);
    // the rename was made before the end (the exit takes a call still held with it)
    EXPECT_FALSE(QFile::exists(neu)) << "beendet, bevor die Dateien ersetzt waren";
    // its closing message was not shown: the journal stays, so that the next start says it
    DatenbankPfadeSetzen();
    ASSERT_TRUE(DatenDBOeffnen());
    EXPECT_EQ(LokalWert(cnDaten(), "SELECT group_concat(Bezeichnung) FROM FlaechenID").toString(), "Beet");
    DatenbankenSchliessen();
  }
}
