// Start-up and shutdown of the main window: order, first run with the garden-centre
// choice, window size rules, the one-shot re-layout and the installation id.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "ShellFixture.h"
#include "calc/Berechnungszustand.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Programmordner.h"
#include "data/ui/DatenFenster.h"
#include "data/ui/frmMaerkte.h"
#include "layout/Layoutzustand.h"
#include "layout/Twips.h"
#include "platform/Dialoge.h"
#include "platform/Registry.h"
#include "platform/Uhr.h"
#include "shell/Menuetexte.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/frmIntro.h"
#include "shell/ui/mdiZentral.h"

namespace {
// The three ways to leave the garden-centre choice; the last two must both count as no choice.
enum class Schluss { OK, Abbruch, Schliessfeld };

// Null while the intro is not loaded, so callers check the pointer before reading the timer.
QTimer* introTimer() {
  auto* intro = qobject_cast<frmIntro*>(GeladenesFormular("frmIntro"));
  return intro ? intro->timIntro : nullptr;
}
}  // namespace

// Runs the first start once for each way of leaving the dialog. The intro is already loaded behind
// it, but its timer must stand still until the dialog is gone; otherwise the intro could move on
// before a garden centre is chosen.
TEST_F(ShellTest, ErsterStartWartetMitDemIntroAufDieMarktwahl) {
  ProgrammordnerAnlegen();
  for (Schluss schluss : {Schluss::OK, Schluss::Abbruch, Schluss::Schliessfeld}) {
    SCOPED_TRACE(static_cast<int>(schluss));
    QStringList eintraege;
    bool modal = false, introGeladen = false, timerAus = false;
    Starten([&](frmMaerkte* m) {
      // The dialog exists only while Starten blocks, so its state is copied out here and compared
      // afterwards.
      for (int i = 0; i < m->cobMaerkte->count(); ++i) eintraege << m->cobMaerkte->itemText(i);
      modal = m->isModal() && m->parentWidget() == fenster_;
      introGeladen = FormularGeladen("frmIntro");
      timerAus = introTimer() && !introTimer()->isActive();
      if (schluss == Schluss::OK) {
        // Entries carry the garden centre's number as data, so 17 finds "Bedorf - Süd" wherever
        // sorting has put it.
        m->cobMaerkte->setCurrentIndex(m->cobMaerkte->findData(17));
        m->cmdOK->click();
      } else if (schluss == Schluss::Abbruch) {
        m->cmdAbbruch->click();
      } else {
        m->close();
      }
    });
    // Sorted by place, then by addition. The addition appears only where a place occurs twice, so
    // Adorf comes without its "x".
    EXPECT_EQ(eintraege, (QStringList{"Adorf", "Bedorf - Nord", QString::fromUtf8("Bedorf - Süd")}));
    EXPECT_TRUE(modal);
    EXPECT_TRUE(introGeladen);
    EXPECT_TRUE(timerAus);
    ASSERT_TRUE(introTimer());
    EXPECT_TRUE(introTimer()->isActive());
    EXPECT_EQ(introTimer()->interval(), 10000);
    EXPECT_TRUE(fenster_->isMaximized());
    EXPECT_EQ(fenster_->windowTitle(), "Kep - Beetrat");
    EXPECT_EQ(StatusText(), kWebHinweis);

    // A confirmed choice is also written machine-wide, under a different key from the per-user
    // settings that RegistryLesen reads.
    const auto maschine = RegistryWertLesen(RegistryWurzel::HKEY_LOCAL_MACHINE,
                                            "Software\\VEK-Software\\Kep\\Markt", "MarktID");
    if (schluss == Schluss::OK) {
      EXPECT_EQ(Einst().strMarktID, "17");
      EXPECT_EQ(maschine.value_or(""), "17");
    } else {
      // "0000" means that no garden centre is chosen.
      EXPECT_EQ(Einst().strMarktID, "0000");
    }
    Schliessen();
    EXPECT_EQ(RegistryLesen("Markt", "MarktID"), schluss == Schluss::OK ? "17" : "0000");
    // After the OK pass the settings hold 17, which would suppress the dialog in the next pass.
    RegistrySetzen("Markt", "MarktID", "0000");
    // The window goes first, then the form registry, then the deferred deletes, so the next pass
    // builds everything anew.
    delete fenster_.data();
    FormulareZuruecksetzen();
    Aufraeumen();
  }
  EXPECT_EQ(dialogGezeigt_, 3);  // a cancelled choice comes again at the next start
}

// Counterpart to the first start: 17 is in the list, so no dialog comes and the intro timer runs
// straight away.
TEST_F(ShellTest, GewaehlterMarktOhneDialog) {
  ProgrammordnerAnlegen();
  RegistrySetzen("Markt", "MarktID", "17");
  Starten();
  EXPECT_EQ(dialogGezeigt_, 0);
  ASSERT_TRUE(introTimer());
  EXPECT_TRUE(introTimer()->isActive());
}

// A garden centre that the reference data no longer list (an update dropped it while the
// program did not run on, or older data came back) counts as none: the start says so once,
// offers the choice as the first start does, with no entry chosen for the user, and the
// next start offers it again without saying it again.
TEST_F(ShellTest, NichtMehrGelisteterMarktWirdGemeldetUndNeuGewaehlt) {
  ProgrammordnerAnlegen();
  RegistrySetzen("Markt", "MarktID", "42");
  const QString meldung = MarktNichtGelistetText(QString());
  // Start 1 finds 42, reports it and is cancelled; start 2 finds "0000" and only asks; start 3
  // chooses 9, which is then saved.
  for (const int start : {1, 2, 3}) {
    SCOPED_TRACE(start);
    GezeigteMeldungen().clear();
    // The initial values are the opposite of what is expected, so the checks also fail if the
    // callback never runs. -1 would be a valid answer here, hence -2.
    int index = -2;
    bool okAn = true, meldungVorher = false, gespeichert = false, introWartet = false;
    Starten([&](frmMaerkte* m) {
      index = m->cobMaerkte->currentIndex();
      okAn = m->cmdOK->isEnabled();
      // The message has to be there before the dialog asks for a new choice.
      meldungVorher = !GezeigteMeldungen().isEmpty();
      // said once: a kill now must not bring the old number back
      gespeichert = RegistryLesen("Markt", "MarktID") == "0000";
      introWartet = introTimer() && !introTimer()->isActive();
      if (start < 3) {
        m->cmdAbbruch->click();
      } else {
        m->cobMaerkte->setCurrentIndex(m->cobMaerkte->findData(9));
        m->cmdOK->click();
      }
    });
    // The counter runs on over all three starts of this test, so it equals the start number.
    EXPECT_EQ(dialogGezeigt_, start);
    EXPECT_EQ(index, -1);
    // With no entry selected there is nothing to confirm, so OK stays disabled.
    EXPECT_FALSE(okAn);
    EXPECT_TRUE(gespeichert);
    EXPECT_TRUE(introWartet);
    ASSERT_EQ(GezeigteMeldungen().size(), start == 1 ? 1 : 0);
    if (start == 1) {
      EXPECT_TRUE(meldungVorher);
      EXPECT_EQ(GezeigteMeldungen()[0].text, meldung);
      EXPECT_EQ(GezeigteMeldungen()[0].titel, "Korlam - Ziraderivuzi Beetrat");
    }
    EXPECT_EQ(Einst().strMarktID, start < 3 ? "0000" : "9");
    Schliessen();
    EXPECT_EQ(RegistryLesen("Markt", "MarktID"), start < 3 ? "0000" : "9");
    delete fenster_.data();
    FormulareZuruecksetzen();
    Aufraeumen();
  }
}

// Checks the order of the start from inside the two services it calls. The test clock stands at 4
// May 2026: a last update on 3 May is due, one on 4 May is not, and with UpdatebeiStart off none
// runs.
TEST_F(ShellTest, StartReihenfolge) {
  struct Fall {
    QString update;
    QDate letztes;
    bool aktualisiert;
  };
  const Fall faelle[] = {
      {"Wahr", QDate(2026, 5, 3), true},
      {"Wahr", QDate(2026, 5, 4), false},  // at most once a day
      {"Falsch", QDate(2026, 5, 3), false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.update.toStdString() + " " + f.letztes.toString().toStdString());
    ProgrammordnerAnlegen();
    RegistrySetzen("Markt", "MarktID", "5");
    RegistrySetzen("Datenbank", "DatenAufServer", "Wahr");
    RegistrySetzen("Datenbank", "UpdatebeiStart", f.update);
    RegistrySetzen("Datenbank", "datLetztesUpdate", f.letztes.toString("dd.MM.yyyy"));
    QStringList protokoll;
    StartDienste d;
    // The lambdas log their calls and check what must already be done at that moment. They are set
    // before Starten, as SetUp has emptied the services.
    d.ServerDBVerbinden = [&](const QString& db) {
      protokoll << "Server " + db;
      EXPECT_TRUE(cnKep().isOpen() && cnDaten().isOpen());  // after both databases
      EXPECT_FALSE(fenster_->isVisible());                   // before the window is placed
      EXPECT_EQ(Einst().strProgrammID.size(), 18);
    };
    d.DatenAktualisieren = [&] {
      protokoll << "Update";
      EXPECT_TRUE(FormularGeladen("frmIntro"));
      EXPECT_EQ(fenster_->windowTitle(), "Kep - Beetrat");
      EXPECT_EQ(StatusText(), kWebHinweis);
      // Written during the update: if the calculation state were reset earlier, "Fl1000" would
      // survive and the check for an empty number below would fail.
      Ber().strFlaechenNr = "Fl1000";  // the reset comes after the update
    };
    StartDiensteSetzen(d);
    // Left over from before the start, so the reset is also tested in the rows without an update.
    Ber().strKulturNr = "Ku1001";
    Starten();
    QStringList erwartet{"Server kep_datenerfassung"};
    if (f.aktualisiert) erwartet << "Update";
    // Comparing the whole list proves both the order and that nothing ran twice.
    EXPECT_EQ(protokoll, erwartet);
    EXPECT_EQ(Ber().strFlaechenNr, "");
    EXPECT_EQ(Ber().strKulturNr, "");
    EXPECT_EQ(Einst().strLexikonAnzeige, "Einleitung");
    EXPECT_GT(LayoutZustand().sngArbeitsBreite, 0);
    delete fenster_.data();
    FormulareZuruecksetzen();
    Aufraeumen();
    DatenbankenSchliessen();
  }
}

TEST_F(ShellTest, InstallationsIdWirdEinmalGemacht) {
  ProgrammordnerAnlegen();
  RegistrySetzen("Markt", "MarktID", "5");
  Starten();
  const QString id = Einst().strProgrammID;
  EXPECT_EQ(id.size(), 18);
  // The id begins with the clock's day, month, year and time, here 4 May 2026, 10:30:00; four more
  // characters make 18.
  EXPECT_TRUE(id.startsWith("04052026103000"));
  Schliessen();
  EXPECT_EQ(RegistryLesen("Version", "ProgrammID"), id);
  delete fenster_.data();
  FormulareZuruecksetzen();
  // An id made now would begin with 01062026080000, so an equal id proves that the saved one was
  // read back.
  UhrFestsetzen(QDateTime(QDate(2026, 6, 1), QTime(8, 0)));
  Starten();
  EXPECT_EQ(Einst().strProgrammID, id);
}

TEST_F(ShellTest, NormalesFensterSpringtAufMindestgroesse) {
  ProgrammordnerAnlegen();
  RegistrySetzen("Markt", "MarktID", "5");
  // "0" starts the window in its normal state; a maximized one would not follow the size rules
  // tested here.
  RegistrySetzen("Einstellungen", "Kep-Ansicht", "0");
  RegistrySetzen("Einstellungen", "Kep-Hoehe", "9000");
  RegistrySetzen("Einstellungen", "Kep-Breite", "12000");
  Starten();
  ASSERT_FALSE(fenster_->isMaximized());
  // resize takes pixels, the limits are twips. At 96 dpi a pixel is 15 twips, so this asks for
  // 4500 x 3000, below the minimum of 11400 x 8550.
  fenster_->resize(300, 200);
  QCoreApplication::processEvents();
  EXPECT_FLOAT_EQ(fenster_->HoeheTwips(), 8550);
  EXPECT_FLOAT_EQ(fenster_->BreiteTwips(), 11400);
  // The settings must hold the corrected size too, not the one asked for.
  EXPECT_FLOAT_EQ(Einst().sngFensterHoehe, 8550);
  EXPECT_FLOAT_EQ(Einst().sngFensterBreite, 11400);
  // larger than the work area: back to the work area
  fenster_->resize(PixelAusTwips(LayoutZustand().sngArbeitsBreite) + 200,
                   PixelAusTwips(LayoutZustand().sngArbeitsHoehe) + 200);
  QCoreApplication::processEvents();
  EXPECT_FLOAT_EQ(fenster_->HoeheTwips(), LayoutZustand().sngArbeitsHoehe);
  EXPECT_FLOAT_EQ(fenster_->BreiteTwips(), LayoutZustand().sngArbeitsBreite);
}

// Saved values are limited before the window is placed: height 99000 shrinks to the work area and
// top -99000 becomes 0.
TEST_F(ShellTest, GespeicherteGroesseWirdAufDenArbeitsbereichBegrenzt) {
  ProgrammordnerAnlegen();
  RegistrySetzen("Markt", "MarktID", "5");
  RegistrySetzen("Einstellungen", "Kep-Ansicht", "0");
  RegistrySetzen("Einstellungen", "Kep-Hoehe", "99000");
  RegistrySetzen("Einstellungen", "Kep-Breite", "11400");
  RegistrySetzen("Einstellungen", "Kep-Top", "-99000");
  Starten();
  EXPECT_FLOAT_EQ(Einst().sngFensterHoehe, LayoutZustand().sngArbeitsHoehe);
  EXPECT_FLOAT_EQ(Einst().sngFensterTop, 0);
  EXPECT_FLOAT_EQ(fenster_->HoeheTwips(), LayoutZustand().sngArbeitsHoehe);
}

// The first resize starts a countdown of 750 ms and later ones leave it running, so a series of
// resizes ends in a single re-layout.
TEST_F(ShellTest, ResizeSerieGibtEineNeugestaltungNach750ms) {
  ProgrammordnerAnlegen();
  RegistrySetzen("Einstellungen", "Kep-Ansicht", "0");
  RegistrySetzen("Einstellungen", "Kep-Hoehe", "8550");
  RegistrySetzen("Einstellungen", "Kep-Breite", "11400");
  StartenMitSeite("Analysenwerte");
  QTest::qWait(20);
  // The delay depends on the current page key, so changing the key is enough; the page itself is
  // not opened.
  Einst().strFensterZeigen = "Lexikon";
  fenster_->setWindowTitle("Korlam - Ziraderivuzi Beetrat - Lexikon");
  QSignalSpy ticks(fenster_->timResize, &QTimer::timeout);
  QElapsedTimer uhr;
  uhr.start();
  fenster_->resize(780, 580);
  EXPECT_TRUE(fenster_->timResize->isActive());
  EXPECT_EQ(fenster_->timResize->interval(), 750);
  QTest::qWait(200);
  fenster_->resize(790, 590);
  fenster_->resize(770, 585);
  // After 200 ms about 550 of 750 remain, with a little slack; a restarted countdown would show
  // nearly 750.
  EXPECT_LE(fenster_->timResize->remainingTime(), 560);  // the countdown was not restarted
  EXPECT_TRUE(ticks.wait(1500));
  // Below 750 because a coarse Qt timer may fire up to 5 percent early.
  EXPECT_GE(uhr.elapsed(), 700);
  // Leaves time for a second tick, which would show that the timer is not one-shot.
  QTest::qWait(100);
  EXPECT_EQ(ticks.count(), 1);
  EXPECT_FALSE(fenster_->timResize->isActive());
  // page room of the normal state: 0.9 of the height, the width
  EXPECT_FLOAT_EQ(Einst().sngSeitenHoehe, fenster_->HoeheTwips() * 0.9f);
  EXPECT_FLOAT_EQ(Einst().sngSeitenBreite, fenster_->BreiteTwips());

  // on other pages the re-layout follows at once
  Einst().strFensterZeigen = "NPK";
  fenster_->setWindowTitle("Korlam - Ziraderivuzi Beetrat - Düngerbedarfsberechnung - Flächenauswahl");
  fenster_->resize(775, 575);
  EXPECT_EQ(fenster_->timResize->interval(), 1);
}

// A restore that put the backup in place but cannot open it has the program end: the window
// closes through the usual shutdown, which saves the settings and copies no backup of the
// half-finished pair; the next start finishes the restore.
TEST_F(ShellTest, NichtZuOeffnendeWiederherstellungBeendetDasProgramm) {
  ProgrammordnerAnlegen();
  // The same two values make the shutdown test below write a backup, so the missing Kep.IGB at the
  // end means it was held back, not that none was due.
  RegistrySetzen("Datenbank", "datLetzteDS", "01.01.2020");
  RegistrySetzen("Datenbank", "intDS", "14");
  StartenMitSeite("Analysenwerte");
  // as the restore leaves it: the databases closed, its journal in place
  DatenbankenSchliessen();
  // An empty file is enough here; its presence marks the restore as unfinished.
  QFile journal(ProgrammPfad("Daten/" + kJournalErsetzen));
  ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
  journal.close();
  GezeigteMeldungen().clear();
  ASSERT_TRUE(DatenDienste().programmBeenden);
  DatenDienste().programmBeenden();
  // The window may close only after the call returns, so the test keeps the event loop running
  // until it is hidden.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !fenster_->isVisible(); }, MitZeitfaktor(3000)));
  EXPECT_EQ(GeladeneFormulare(), QStringList{"mdiZentral"});
  EXPECT_TRUE(GezeigteMeldungen().isEmpty()) << GezeigteMeldungen().value(0).text.toStdString();
  EXPECT_FALSE(QFile::exists(ProgrammPfad("Sicherungsdateien/Kep.IGB")));
  // No backup was made, so its old date must stay; a new one would put off the next backup.
  EXPECT_EQ(RegistryLesen("Datenbank", "datLetzteDS"), "01.01.2020");
  EXPECT_EQ(RegistryLesen("Fenster", "strFensterZeigen"), "Analysenwerte");
  // The next start needs the journal to finish the restore, so the shutdown must leave it in
  // place.
  EXPECT_TRUE(journal.exists());
  delete fenster_.data();
  FormulareZuruecksetzen();
  Aufraeumen();
}

// Runs the full shutdown with and without a stop script in the data folder: forms unloaded,
// databases closed, temporary documents deleted, backup written, settings saved.
TEST_F(ShellTest, HerunterfahrenInDerRichtigenReihenfolge) {
  for (bool mitSkript : {true, false}) {
    SCOPED_TRACE(mitSkript);
    ProgrammordnerAnlegen();
    // Set in each pass, because the first one saves 04.05.2026 over it.
    RegistrySetzen("Datenbank", "datLetzteDS", "01.01.2020");
    RegistrySetzen("Datenbank", "intDS", "14");
    StartenMitSeite("Analysenwerte");
    const QDir daten(ProgrammPfad("Daten"));
    // the documents of the run, and files of the user's named like them
    for (const char* name :
         {"tmpDokument_04052026102000.pdf", "tmpDokument_04052026102500.pdf", "Mein Plan.pdf",
          "tmpDokument_Mein Plan.pdf", "tmpDokument_04052026102000 Kopie.pdf"}) {
      QFile f(daten.filePath(name));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString marke = daten.filePath("gestoppt");
    // Marker and script of the first pass would otherwise still be there and spoil the pass
    // without a script.
    QFile::remove(marke);
    QFile::remove(daten.filePath("mysql_stop.sh"));
    if (mitSkript) {
      QFile skript(daten.filePath("mysql_stop.sh"));
      ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
      // Creates the marker beside the script itself, whatever working directory it is started in.
      skript.write("touch \"$(dirname \"$0\")/gestoppt\"\n");
    }
    // An extra open form, which the shutdown has to unload as well.
    Formular("frmTitel")->show();
    GezeigteMeldungen().clear();
    Schliessen();

    EXPECT_EQ(GeladeneFormulare(), QStringList{"mdiZentral"});
    EXPECT_FALSE(cnKep().isOpen());
    EXPECT_FALSE(cnDaten().isOpen());
    // Only names with exactly 14 digits after the underscore are deleted. The filter would match
    // four of the five files; the two of the user's remain.
    EXPECT_EQ(daten.entryList({"tmpDokument_*.pdf"}, QDir::Files, QDir::Name),
              (QStringList{"tmpDokument_04052026102000 Kopie.pdf", "tmpDokument_Mein Plan.pdf"}));
    EXPECT_TRUE(QFile::exists(daten.filePath("Mein Plan.pdf")));
    EXPECT_TRUE(QFile::exists(ProgrammPfad("Sicherungsdateien/Kep.IGB")));
    // the backup's new date reached the settings: the backup ran before the save
    EXPECT_EQ(RegistryLesen("Datenbank", "datLetzteDS"), "04.05.2026");
    // "2" is the maximized state, in which the window starts without saved settings.
    EXPECT_EQ(RegistryLesen("Einstellungen", "Kep-Ansicht"), "2");
    EXPECT_EQ(RegistryLesen("Fenster", "strFensterZeigen"), "Analysenwerte");
    EXPECT_EQ(RegistryLesen("Version", "Version"), KEP_VERSION);
    EXPECT_EQ(RegistryLesen("Pfade", "Kep-Verz"), ProgrammOrdner());
    EXPECT_TRUE(GezeigteMeldungen().isEmpty());
    if (mitSkript)
      EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marke); }, MitZeitfaktor(3000)));
    else
      EXPECT_FALSE(QFile::exists(marke));
    delete fenster_.data();
    FormulareZuruecksetzen();
    Aufraeumen();
  }
}
