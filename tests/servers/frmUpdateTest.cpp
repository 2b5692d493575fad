// The update's progress window: its design, its texts during a run, its OK button.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "ServerTestUmgebung.h"
#include "data/Einstellungen.h"
#include "data/ServerZugang.h"
#include "data/ui/frmUpdate.h"
#include "platform/Dialoge.h"

namespace {
void warten(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}
}  // namespace

class frmUpdateOhneServer : public TestUmgebung {};

TEST_F(frmUpdateOhneServer, EntwurfInTwips) {
  Einst().intRot = 150;
  Einst().intGruen = 204;
  Einst().intBlau = 0;
  HelleFarbeAbleiten();
  frmUpdate f;
  EXPECT_EQ(f.windowTitle(), " Datenbank Update");
  EXPECT_EQ(f.width(), 293);   // 4395 twips
  EXPECT_EQ(f.height(), 200);  // OK top + two button heights
  EXPECT_EQ(f.ancKopieren->geometry(), QRect(18, 8, 257, 41));
  EXPECT_EQ(f.lblUpdate->geometry(), QRect(18, 90, 257, 41));
  EXPECT_EQ(f.cmdOK->geometry(), QRect(226, 134, 49, 33));
  EXPECT_TRUE(f.cmdOK->isHidden());
  EXPECT_EQ(f.palette().color(QPalette::Window), QColor(182, 236, 32));
  EXPECT_FALSE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(f.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(frmUpdateOhneServer, WarteanzeigeSpieltDenGeoeffnetenClip) {
  Warteanzeige w;
  w.resize(257, 41);
  EXPECT_FALSE(w.laeuft());
  w.Oeffnen(kClipLaden);
  EXPECT_EQ(w.art(), Warteanzeige::Art::Laden);
  w.Oeffnen(kClipVerbinden);
  EXPECT_EQ(w.art(), Warteanzeige::Art::Verbinden);
  EXPECT_TRUE(w.laeuft());
  warten(300);
  EXPECT_GT(w.schritt(), 0);
  const QImage bild = w.grab().toImage();  // paints without trouble
  EXPECT_FALSE(bild.isNull());
}

class frmUpdateTest : public ServerTestUmgebung {
 protected:
  void SetUp() override {
    ServerTestUmgebung::SetUp();
    if (IsSkipped()) return;
    DatenbankenAnlegen();
    Einst().datLetztesUpdate = QDate(2026, 5, 1).startOfDay();
    opt_.pausenFaktor = 0;
  }
  void TearDown() override {
    if (UpdateFenster()) delete UpdateFenster();
    ServerTestUmgebung::TearDown();
  }
  // Server data changed at `wann`; of the blocks only the lime one runs (it always does).
  void Updatemanager(const QDateTime& wann) {
    const QDateTime alt(QDate(2020, 1, 1), QTime(0, 0));
    Entfernt(kDBUpdate, "INSERT INTO updatemanager VALUES (?, ?, ?, ?, ?, ?, 1, 0, 0)",
             {wann, alt, alt, alt, alt, alt});
    Entfernt(kDBUpdate, "INSERT INTO korlamkalkid VALUES ('Ka5', 'Korlam', 'Kohlensaurer Kalk', 85, 10, "
                        "'01.04.2026 08:00:00', '010420260800004321')");
  }
  AktualisierungsOptionen opt_;
};

TEST_F(frmUpdateTest, NichtsZuTunOhneOKKnopf) {
  Updatemanager(QDateTime(QDate(2026, 4, 30), QTime(12, 0)));
  DatenAktualisieren(opt_);
  ASSERT_TRUE(UpdateFenster());
  EXPECT_TRUE(UpdateFenster()->isVisible());
  EXPECT_EQ(UpdateFenster()->Text(), "Es müssen keine Daten aktualisiert werden.");
  EXPECT_TRUE(UpdateFenster()->cmdOK->isHidden());
  EXPECT_TRUE(ServerVerbunden(kDBUpdate));  // the close box leaves the connection as it is
  UpdateFenster()->close();
  warten(50);
  EXPECT_FALSE(UpdateFenster());
  EXPECT_TRUE(ServerVerbunden(kDBUpdate));
}

TEST_F(frmUpdateTest, OKGibtDieVerbindungFreiUndSchliesst) {
  Updatemanager(QDateTime(QDate(2026, 5, 2), QTime(12, 0)));
  ServerDBVerbinden(kDBDatenerfassung);  // data sending opened its own connection at start
  opt_.pausenFaktor = 0.2;
  std::optional<AktualisierungsBericht> zweiter;
  QTimer::singleShot(50, [&] { zweiter = DatenAktualisieren(opt_); });
  const auto b = DatenAktualisieren(opt_);
  EXPECT_EQ(b.ergebnis, AktualisierungsErgebnis::Aktualisiert);
  ASSERT_TRUE(zweiter.has_value());
  EXPECT_EQ(zweiter->ergebnis, AktualisierungsErgebnis::Laeuft);
  ASSERT_TRUE(UpdateFenster());
  EXPECT_EQ(UpdateFenster()->Text(), "Alle Daten wurden aktualisiert. ");
  EXPECT_FALSE(UpdateFenster()->cmdOK->isHidden());
  QTest::mouseClick(UpdateFenster()->cmdOK, Qt::LeftButton);
  warten(50);
  EXPECT_FALSE(UpdateFenster());
  EXPECT_FALSE(ServerVerbunden(kDBUpdate));
  EXPECT_TRUE(ServerVerbunden(kDBDatenerfassung));  // the other database keeps its connection
}

// The ended window from the keyboard: Esc closes it as its OK button or, without one, as its
// close box; Enter presses the OK button and does nothing where there is none.
TEST_F(frmUpdateTest, TastaturSchliesstDasBeendeteFenster) {
  struct Fall {
    const char* name;
    bool aktualisiert;  // else nothing to do: no OK button
    Qt::Key taste;
    bool offen;         // window still open afterwards
    bool verbunden;     // update connection kept
  };
  const Fall faelle[] = {
      {"nichts zu tun, Esc", false, Qt::Key_Escape, false, true},
      {"nichts zu tun, Enter", false, Qt::Key_Return, true, true},
      {"aktualisiert, Esc", true, Qt::Key_Escape, false, false},
      {"aktualisiert, Enter", true, Qt::Key_Return, false, false},
      {"aktualisiert, Enter am Ziffernblock", true, Qt::Key_Enter, false, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Entfernt(kDBUpdate, "DELETE FROM updatemanager");
    Entfernt(kDBUpdate, "DELETE FROM korlamkalkid");
    Einst().datLetztesUpdate = QDate(2026, 5, 1).startOfDay();
    // server data newer or older than the last update
    Updatemanager(QDateTime(f.aktualisiert ? QDate(2026, 5, 2) : QDate(2026, 4, 30), QTime(12, 0)));
    DatenAktualisieren(opt_);
    ASSERT_TRUE(UpdateFenster());
    ASSERT_EQ(UpdateFenster()->cmdOK->isHidden(), !f.aktualisiert);
    QTest::keyClick(UpdateFenster(), f.taste);
    warten(50);
    EXPECT_EQ(UpdateFenster() != nullptr, f.offen);
    EXPECT_EQ(ServerVerbunden(kDBUpdate), f.verbunden);
    if (UpdateFenster()) UpdateFenster()->close();
    warten(20);
    ServerVerbindungTrennen(kDBUpdate);
  }
}

TEST_F(frmUpdateTest, OhneServerKeinFenster) {
  Server().intDBPort = FreierPort();
  const auto b = DatenAktualisieren(opt_);
  EXPECT_EQ(b.ergebnis, AktualisierungsErgebnis::NichtErreichbar);
  warten(20);
  EXPECT_FALSE(UpdateFenster() && UpdateFenster()->isVisible());
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
}
