// Geometry of the soil-analysis page.
#include "TestUmgebung.h"
#include "plots/AnalysenSeiteLayout.h"

// Feeds AnalysenSeiteBerechnen one set of window and control sizes and checks the positions it
// derives, once with local data and once with data on the server.
TEST(AnalysenLayoutTest, SpalteUndKnoepfe) {
  AnalysenLayoutEingabe e;
  e.seitenHoehe = 9000;
  e.seitenBreite = 14000;
  e.menueHoehe = 900;
  e.statusHoehe = 300;
  e.w1 = 2000;
  e.h1 = 855;
  e.l4 = 6000;
  e.l7 = 12000;
  e.w7 = 2000;
  e.lblWert1Breite = 900;
  e.bildBreite = e.bildHoehe = 240;
  e.lblBodenartBreite = {600, 650, 700};
  e.comboHoehe = 300;
  for (bool server : {false, true}) {
    e.datenAufServer = server;
    const AnalysenLayout a = AnalysenSeiteBerechnen(e);
    EXPECT_DOUBLE_EQ(a.seite.top, 1350);
    EXPECT_DOUBLE_EQ(a.seite.height, 9000 - 900 - 450);
    EXPECT_DOUBLE_EQ(a.lblWert[0].left, 6000 - 280);
    // With these inputs: 5720 + 2250 + 312 + 650 = 8932, where 650 is the width of the second soil
    // label.
    EXPECT_DOUBLE_EQ(a.imgBodenart[1].left, 5720 + 2250 + 1.3 * 240 + 650);
    EXPECT_DOUBLE_EQ(a.txtWert[3].left, a.imgBodenart[0].left);
    EXPECT_DOUBLE_EQ(a.lblWert[5].height, 2 * a.lblWert[4].height);
    EXPECT_DOUBLE_EQ(a.lblWert[6].top - a.lblWert[5].top, 2 * a.seite.height / 14);
    EXPECT_DOUBLE_EQ(a.cmbWeiter.top + a.cmbWeiter.height, a.trvFlaechen.top + a.trvFlaechen.height);
    // With data on the server the distance halves from 2.3 to 1.15 button heights, in step with
    // cmbSpeichernVerbergen.
    EXPECT_DOUBLE_EQ(a.cmbSenden.top, a.cmbWeiter.top - (server ? 1.15 : 2.3) * a.cmbSenden.height);
    EXPECT_EQ(a.cmbSpeichernVerbergen, server);
  }
}
