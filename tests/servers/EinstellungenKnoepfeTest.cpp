// The settings window's two server buttons against the test servers: the full upload and
// the update on demand.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "EchteEingabe.h"
#include "ServerTestUmgebung.h"
#include "data/Datenaktualisierung.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/ServerZugang.h"
#include "data/ui/frmEinstellungen.h"
#include "data/ui/frmUpdate.h"
#include "platform/Dialoge.h"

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
};

TEST_F(EinstellungenKnoepfeTest, JetztAnalysenwerteSenden) {
  Lokal(cnDaten(), "INSERT INTO FlaechenID (ID, FlaechenNr, Gliederungspunkt, GruppierungNr, Bezeichnung, "
                   "kompost, Nutzung) VALUES ('1', 'Fl1000', 0, 0, 'Beet', 1, 2)");
  Lokal(cnDaten(), "INSERT INTO Nmin VALUES ('n1', 'Fl1000', '2026-03-01', 12, 0)");
  Lokal(cnDaten(), "INSERT INTO AnalysenID VALUES ('An1000', '2026-02-10', 1, 3, 3, 12.5, 18, NULL, 6.4, "
                   "'2026-02-10T09:00:00', 'a1')");
  Lokal(cnDaten(), "INSERT INTO ZOFlaechenAnalysen VALUES ('Fl1000', 'An1000', '2026-02-10', 1, 'z1')");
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
