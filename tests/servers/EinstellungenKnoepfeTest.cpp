// The settings window's two server buttons against the test servers: the full upload and
// the update on demand.
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <thread>

#include "EchteEingabe.h"
#include "ServerTestUmgebung.h"
#include "data/Datenaktualisierung.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Datenuebertragung.h"
#include "data/ServerZugang.h"
#include "data/StammdatenHochladen.h"
#include "data/ui/MeldungsFenster.h"
#include "data/ui/frmEinstellungen.h"
#include "data/ui/frmUpdate.h"
#include "platform/Dialoge.h"
#include "platform/Signale.h"

class EinstellungenKnoepfeTest : public ServerTestUmgebung {
 protected:
  void SetUp() override {
    ServerTestUmgebung::SetUp();
    if (IsSkipped()) return;
    DatenbankenAnlegen();
    Einst().strProgrammID = "040520261030001234";
    fenster_ = std::make_unique<frmEinstellungen>();
    fenster_->Form_Load();
    fenster_->show();
    QTest::mouseClick(fenster_->txtStrip2, Qt::LeftButton);
  }
  void TearDown() override {
    if (UpdateFenster()) delete UpdateFenster();
    fenster_.reset();
    ServerTestUmgebung::TearDown();
  }
  std::unique_ptr<frmEinstellungen> fenster_;

  // A plot with one analysis and one Nmin value.
  void beetMitAnalyse() {
    Lokal(cnDaten(), "INSERT INTO FlaechenID (ID, FlaechenNr, Gliederungspunkt, GruppierungNr, "
                     "Bezeichnung, kompost, Nutzung) VALUES ('1', 'Fl1000', 0, 0, 'Beet', 1, 2)");
    Lokal(cnDaten(), "INSERT INTO Nmin VALUES ('n1', 'Fl1000', '2026-03-01', 12, 0)");
    Lokal(cnDaten(), "INSERT INTO AnalysenID VALUES ('An1000', '2026-02-10', 1, 3, 3, 12.5, 18, NULL, "
                     "6.4, '2026-02-10T09:00:00', 'a1')");
    Lokal(cnDaten(), "INSERT INTO ZOFlaechenAnalysen VALUES ('Fl1000', 'An1000', '2026-02-10', 1, 'z1')");
  }
};

TEST_F(EinstellungenKnoepfeTest, JetztAnalysenwerteSenden) {
  beetMitAnalyse();
  QTest::mouseClick(fenster_->cmdDatenSenden, Qt::LeftButton);
  EXPECT_EQ(EntferntWert(kDBDatenerfassung, "SELECT COUNT(*) FROM nmin WHERE Programmid = ?",
                         {Einst().strProgrammID}).toInt(), 1);
  EXPECT_EQ(EntferntWert(kDBDatenerfassung, "SELECT Phosphat FROM analysen WHERE AnalysenID = 'An1000'")
                .toDouble(), 12.5);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(GezeigteMeldungen().first().text, "Die Daten wurden erfolgreich übertragen.");
  EXPECT_TRUE(fenster_->cmdDatenSenden->isEnabled());
}

TEST_F(EinstellungenKnoepfeTest, JetztAufAktualisierungenPruefen) {
  // nothing on the server is newer than the last update
  Einst().datLetztesUpdate = QDate(2026, 5, 1).startOfDay();
  const QDateTime alt(QDate(2026, 4, 30), QTime(12, 0));
  Entfernt(kDBUpdate, "INSERT INTO updatemanager VALUES (?, ?, ?, ?, ?, ?, 1, 0, 0)",
           {alt, alt, alt, alt, alt, QDateTime(QDate(2020, 1, 1), QTime(0, 0))});
  QTest::mouseClick(fenster_->cmbUpdate, Qt::LeftButton);
  ASSERT_TRUE(UpdateFenster());
  EXPECT_TRUE(UpdateFenster()->isVisible());
  EXPECT_EQ(UpdateFenster()->Text(), "Es müssen keine Daten aktualisiert werden.");
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
}

// The update started from the settings with the keyboard: once its window is closed, by OK
// (Return) or by Esc, the keyboard is back on the settings' button the user pressed, not on
// the settings window itself nor in the main window. Real keys on a real display.
TEST_F(EinstellungenKnoepfeTest, TastaturNachDerAktualisierungZurueckAufDemKnopf) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  const struct {
    const char* name;
    bool aktualisiert;  // else nothing to do: no OK button
    const char* taste;
  } faelle[] = {
      {"aktualisiert, Return auf OK", true, "Return"},
      {"aktualisiert, Esc", true, "Escape"},
      {"nichts zu tun, Esc", false, "Escape"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Entfernt(kDBUpdate, "DELETE FROM updatemanager");
    Entfernt(kDBUpdate, "DELETE FROM korlamkalkid");
    Einst().datLetztesUpdate = QDate(2026, 5, 1).startOfDay();
    const QDateTime wann(f.aktualisiert ? QDate(2026, 5, 2) : QDate(2026, 4, 30), QTime(12, 0));
    const QDateTime alt(QDate(2020, 1, 1), QTime(0, 0));
    Entfernt(kDBUpdate, "INSERT INTO updatemanager VALUES (?, ?, ?, ?, ?, ?, 1, 0, 0)",
             {wann, alt, alt, alt, alt, alt});
    Entfernt(kDBUpdate,
             "INSERT INTO korlamkalkid VALUES ('Ka5', 'Korlam', 'Kohlensaurer Kalk', 85, 10, "
             "'01.04.2026 08:00:00', '010420260800004321')");
    ASSERT_TRUE(EchteEingabe::Aktivieren(fenster_.get()));
    fenster_->cmbUpdate->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(EchteEingabe::WartenBis([&] { return fenster_->cmbUpdate->hasFocus(); }));
    ASSERT_TRUE(EchteEingabe::Taste("space"));
    ASSERT_TRUE(EchteEingabe::WartenBis([] {
      return UpdateFenster() && UpdateFenster()->isActiveWindow() && !AktualisierungLaeuft();
    }, 20000));
    ASSERT_EQ(UpdateFenster()->cmdOK->isHidden(), !f.aktualisiert);
    ASSERT_TRUE(EchteEingabe::Taste(f.taste));
    EXPECT_TRUE(EchteEingabe::WartenBis([] { return !UpdateFenster(); }));
    EXPECT_TRUE(EchteEingabe::WartenBis([&] { return fenster_->cmbUpdate->hasFocus(); }))
        << "Tastatur bei "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : std::string("niemandem"));
    ServerVerbindungTrennen(kDBUpdate);
  }
}

// An upload holds the window thread until the server answers. The user closes the window
// meanwhile (its close box): that is the request to end the program, handled once the upload
// has returned and before any message box (the real one here), not lost behind it, and the
// window stays until then. Each upload started by a real click, while another client of the
// server holds its tables for a moment.
TEST_F(EinstellungenKnoepfeTest, SchliessenWaehrendDesSendensBeendetDasProgramm) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  beetMitAnalyse();
  MeldungsFensterEinrichten();
  // a box that asks after all is answered after a while, so that a failure ends
  QTimer notausgang;
  notausgang.setInterval(3000);
  QObject::connect(&notausgang, &QTimer::timeout, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  notausgang.start();
  const QString id = Einst().strProgrammID;
  const int duenger = LokalWert(cnKep(), "SELECT COUNT(*) FROM DuengerID").toInt();
  const struct Fall {
    const char* name;
    std::function<void()> senden;  // none: the settings window's button
    QString db = kDBDatenerfassung;
    const char* tabelle;           // where the upload leaves its rows
    int zeilen = 1;
  } faelle[] = {
      {"jetzt Analysenwerte senden", {}, kDBDatenerfassung, "analysen"},
      {"Analyse senden", [&] { AnalyseSenden(id, "Fl1000", "An1000"); }, kDBDatenerfassung, "analysen"},
      {"Nmin senden", [&] { NminHochladen({id, "Fl1000", "12", 0, QDate(2026, 3, 1), 2, 1}); },
       kDBDatenerfassung, "nmin"},
      {"Kataloge hochladen", [] { StammdatenHochladen(); }, kDBUpdate, "korlamduengerid", duenger},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Entfernt(kDBDatenerfassung, "DELETE FROM analysen");
    Entfernt(kDBDatenerfassung, "DELETE FROM nmin");
    Entfernt(kDBUpdate, "DELETE FROM korlamduengerid");
    bool ende = false;
    BeendenSignaleAbfangen([&] { ende = true; });
    // the page or window with a send button
    std::unique_ptr<QWidget> seite;
    QWidget* fenster = fenster_.get();
    Knopf* knopf = fenster_->cmdDatenSenden;
    if (f.senden) {
      seite = std::make_unique<QWidget>();
      seite->setWindowTitle("Senden");
      seite->resize(300, 120);
      knopf = new Knopf(seite.get());
      knopf->setGeometry(20, 20, 160, 40);
      QObject::connect(knopf, &QAbstractButton::clicked, f.senden);
      seite->show();
      fenster = seite.get();
    }
    ASSERT_TRUE(EchteEingabe::Aktivieren(fenster));
    ASSERT_TRUE(EchteEingabe::WartenBis([&] { return fenster->frameGeometry().top() < fenster->geometry().top(); }));
    ServerSperre sperre;
    ASSERT_TRUE(sperre.Halten(f.db, f.db == kDBUpdate ? "korlamduengerid WRITE" : "analysen WRITE, nmin WRITE"));
    // beside the window thread, which the upload holds: the click once the upload waits for
    // the server, the server let go once the window manager has sent the close request
    const QPoint p = EchteEingabe::Schliessknopf(fenster);
    bool geklickt = false;
    std::thread waechter([&] {
      if (AnweisungWartetAufSperre(f.db))
        geklickt = QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(p.x()),
                                                 QString::number(p.y()), "click", "1"}) == 0 &&
                   EchteEingabe::FenstermanagerAbgleichen();
      sperre.Loesen();
    });
    const bool klick = EchteEingabe::Klick(knopf);
    waechter.join();
    ASSERT_TRUE(klick);
    ASSERT_TRUE(geklickt) << "das Senden wartete nicht auf den Server";
    EXPECT_TRUE(EchteEingabe::WartenBis([&] { return ende; }, 10000)) << "der Schließwunsch ging verloren";
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(EntferntWert(f.db, QString("SELECT COUNT(*) FROM %1").arg(f.tabelle)).toInt(), f.zeilen);
    BeendenSignaleAbfangen([] {});
    DialogeZuruecksetzen();
  }
  MeldungsAnzeigeSetzen({});
  SignaltonSetzen({});
}

// Keys pressed while the upload waits for the server reach the program only once it has
// returned: a window's shortcuts among them (Ctrl+Tab, Ctrl+PageDown to the other tab), Esc
// (closes the window), Space on the button. None of them acts afterwards as if it had come
// later.
TEST_F(EinstellungenKnoepfeTest, TastenWaehrendDesSendensWirkenNicht) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  beetMitAnalyse();
  MeldungsFensterEinrichten();
  QTimer notausgang;  // the success message, answered after a while
  notausgang.setInterval(3000);
  QObject::connect(&notausgang, &QTimer::timeout, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  notausgang.start();
  for (const char* taste : {"ctrl+Tab", "ctrl+Next", "Escape"}) {
    SCOPED_TRACE(taste);
    Entfernt(kDBDatenerfassung, "DELETE FROM analysen");
    ASSERT_TRUE(EchteEingabe::Aktivieren(fenster_.get()));
    ASSERT_TRUE(fenster_->pcbStrip2->isVisible());
    ServerSperre sperre;
    ASSERT_TRUE(sperre.Halten(kDBDatenerfassung, "analysen WRITE, nmin WRITE"));
    // beside the window thread, which the upload holds: the keys once the upload waits for
    // the server, the server let go once they are pressed
    const QString t = taste;
    bool gedrueckt = false;
    std::thread waechter([&] {
      if (AnweisungWartetAufSperre(kDBDatenerfassung))
        gedrueckt = QProcess::execute("xdotool", {"key", "--clearmodifiers", t, "space"}) == 0;
      sperre.Loesen();
    });
    const bool klick = EchteEingabe::Klick(fenster_->cmdDatenSenden);
    waechter.join();
    ASSERT_TRUE(klick);
    ASSERT_TRUE(gedrueckt) << "das Senden wartete nicht auf den Server";
    EchteEingabe::WartenBis([] { return QApplication::activeModalWidget() == nullptr; }, 5000);
    QTest::qWait(300);
    EXPECT_TRUE(fenster_->isVisible());
    EXPECT_TRUE(fenster_->pcbStrip2->isVisible()) << "die Registerkarte wechselte";
    // one upload: the Space that waited did not press the button again
    EXPECT_EQ(GezeigteMeldungen().size(), 1);
    GezeigteMeldungen().clear();
  }
  MeldungsAnzeigeSetzen({});
  SignaltonSetzen({});
}
