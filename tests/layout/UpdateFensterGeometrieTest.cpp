// The update window's size from its text: as designed while the text fits, taller for a
// longer text, wider before it takes more than half the screen's height, scrolling only
// when even the whole work area cannot hold it.
#include <gtest/gtest.h>

#include <functional>

#include "layout/UpdateFensterGeometrie.h"

TEST(UpdateFensterGeometrie, WaechstMitDemText) {
  constexpr double raumBreite = 20490, raumHoehe = 11220;  // 1366 x 748 pixels
  const struct {
    const char* name;
    std::function<double(double)> textHoehe;  // needed at a label width
    double breite, lblHoehe;
    bool rollen;
  } faelle[] = {
      {"passt in den Entwurf", [](double) { return 400.0; }, 4395, 615, false},
      {"etwas länger", [](double) { return 2000.0; }, 4395, 2000, false},
      // 18,000,000 / 3855 = 4669 lies over half the room left for the text (4415)
      {"lang: erst breiter", [](double b) { return 18e6 / b; }, 4395 + 4395 / 4.0, 18e6 / (4395 + 4395 / 4.0 - 540), false},
      // more than half the room at every width, but the whole room at the designed width
      {"sehr lang: so hoch wie nötig", [](double b) { return b < 3856 ? 8000.0 : 5000.0; }, 4395, 8000, false},
      {"länger als der Bildschirm", [](double) { return 50000.0; }, raumBreite, raumHoehe - 2390, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const UpdateFensterLage l = UpdateFensterBerechnen(f.textHoehe, raumBreite, raumHoehe);
    EXPECT_DOUBLE_EQ(l.breite, f.breite);
    EXPECT_DOUBLE_EQ(l.lbl.height, f.lblHoehe);
    EXPECT_EQ(l.rollen, f.rollen);
    // the designed arrangement, whatever the size: clip centred, text under it with the
    // designed margins, OK under the text flush right, two button heights below it
    EXPECT_DOUBLE_EQ(l.anc.left, (l.breite - 3855) / 2);
    EXPECT_EQ(l.lbl, (TwipsRechteck{270, 1350, l.breite - 540, f.lblHoehe}));
    EXPECT_EQ(l.ok, (TwipsRechteck{l.breite - 270 - 735, 1350 + f.lblHoehe + 50, 735, 495}));
    EXPECT_DOUBLE_EQ(l.hoehe, l.ok.top + 990);
    EXPECT_LE(l.hoehe, std::max(raumHoehe, 3005.0));
  }
}
