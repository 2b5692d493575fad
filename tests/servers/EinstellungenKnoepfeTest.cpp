// The settings window's two server buttons against the test servers: the full upload and
// the update on demand.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "ServerTestUmgebung.h"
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
  EXPECT_EQ(UpdateFenster()->lblUpdate->text(), "Es müssen keine Daten aktualisiert werden.");
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
}
