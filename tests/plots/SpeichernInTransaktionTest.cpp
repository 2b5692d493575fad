// The store functions inside a transaction that a caller already holds: what they report
// as failed leaves no row behind, what they report as saved is there.
#include "PlotsHilfe.h"
#include "TestUmgebung.h"
#include "data/Transaktion.h"
#include "plots/Analysen.h"
#include "plots/Flaechen.h"

namespace {
class SpeichernInTransaktionTest : public TestUmgebung {
 protected:
  void SetUp() override {
    TestUmgebung::SetUp();
    DatenbankenAnlegen();
    FlaecheEinfuegen("Fl1000", "Beet", false, 0);
  }
  static AnalysenWerte werte() {
    AnalysenWerte w;
    w.Datum = QDate(2026, 4, 24);
    w.Bodenart = 1;
    w.Humus = 2;
    w.P2O5 = 20;
    w.K2O = 21;
    w.Mg = 12;
    w.pH = 6.1;
    return w;
  }
};
}  // namespace

TEST_F(SpeichernInTransaktionTest, FehlschlagLaesstKeineZeileZurueck) {
  Transaktion aufrufer(cnDaten());
  ASSERT_TRUE(aufrufer.eigene());
  FlaechenEingabe e;
  e.Bezeichnung = "Rasen";
  const QString nr = FlaecheNeuSpeichern(cnDaten(), 0, e);
  EXPECT_EQ(nr, "Fl1001");  // saved is saved
  // the link row fails after the analysis row was written
  Ausfuehren(cnDaten(), "CREATE TEMP TRIGGER kein_link BEFORE INSERT ON ZOFlaechenAnalysen "
                        "BEGIN SELECT RAISE(ABORT, 'kein Link'); END");
  QString fehler;
  EXPECT_TRUE(AnalyseSpeichern(cnDaten(), "x", "Fl1000", werte(), &fehler).isEmpty());
  EXPECT_FALSE(fehler.isEmpty());
  EXPECT_EQ(ZeilenZahl("AnalysenID"), 0);
  Ausfuehren(cnDaten(), "DROP TRIGGER kein_link");
  EXPECT_EQ(AnalyseSpeichern(cnDaten(), "x", "Fl1000", werte()), "An1000");
  EXPECT_TRUE(aufrufer.festschreiben());
  EXPECT_EQ(ZeilenZahl("FlaechenID", "FlaechenNr = 'Fl1001'"), 1);
  EXPECT_EQ(ZeilenZahl("AnalysenID"), 1);
  EXPECT_EQ(ZeilenZahl("ZOFlaechenAnalysen"), 1);
}
