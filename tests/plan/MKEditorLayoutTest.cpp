// Layout of the planner page as numbers, worked by hand for a large and a small window.
#include <gtest/gtest.h>

#include "plan/MKEditorLayout.h"

namespace {
void Gleich(const TwipsRechteck& ist, const TwipsRechteck& soll, const char* was) {
  EXPECT_NEAR(ist.left, soll.left, 1e-3) << was;
  EXPECT_NEAR(ist.top, soll.top, 1e-3) << was;
  EXPECT_NEAR(ist.width, soll.width, 1e-3) << was;
  EXPECT_NEAR(ist.height, soll.height, 1e-3) << was;
}

struct Fenster {
  const char* name;
  MKEditorLayoutEingabe ein;
  TwipsRechteck seite, lblName, cmdLoeschen, trvKulturen, pcbFeld;
  MKFeld feld;
  double balken;
  TwipsRechteck monat5, teil1, teil23;
  MKLinie vertikal0, vertikal22, quer1;
  TwipsRechteck cmdSpeichern, cmdAbbruch, cmdBack, cmdNext;
};

// Large: H = 11000 − 1100 − 1.5 × 300 = 9450. Small: H = 8000 − 800 = 7200, no status bar.
const Fenster kFenster[] = {
    {"groß",
     {11000, 21000, 1100, 300, 3000, 6030, 3000, 18030, 3000, 30},
     {0, 1650, 21000, 9450},
     {300, 472.5, 3750, 945},
     {4050, 472.5, 937.5, 945},
     {300, 1417.5, 4687.5, 7875},
     {5280, 1417.5, 12000, 7875},
     {12000, 7875, 11940, 7815},
     260.5,
     {5280 + 5000, 472.5, 1000, 472.5},
     {5280 + 500, 945, 500, 472.5},
     {5280 + 11500, 945, 500, 472.5},
     {500, 0, 500, 7875},
     {11500, 0, 11500, 7875},
     {0, 3937.5, 12000, 3937.5},
     {18030, 3701.25, 2250, 1575},
     {18030, 5670, 2250, 1575},
     {18030, 7638.75, 1125, 1575},
     {19155, 7638.75, 1125, 1575}},
    {"klein",
     {8000, 12000, 800, 0, 1700, 3417, 1700, 10217, 1700, 30},
     {0, 1200, 12000, 7200},
     {170, 360, 2125, 720},
     {2295, 360, 531.25, 720},
     {170, 1080, 2656.25, 6000},
     {2992, 1080, 6800, 6000},
     {6800, 6000, 6740, 5940},
     198,
     {2992 + 5 * 6800 / 12.0, 360, 6800 / 12.0, 360},
     {2992 + 6800 / 24.0, 720, 6800 / 24.0, 360},
     {2992 + 23 * 6800 / 24.0, 720, 6800 / 24.0, 360},
     {6800 / 24.0, 0, 6800 / 24.0, 6000},
     {23 * 6800 / 24.0, 0, 23 * 6800 / 24.0, 6000},
     {0, 3000, 6800, 3000},
     {10217, 2820, 1275, 1200},
     {10217, 4320, 1275, 1200},
     {10217, 5820, 637.5, 1200},
     {10854.5, 5820, 637.5, 1200}},
};

TEST(MKEditorLayoutTest, ZweiFenstergroessenVonHandGerechnet) {
  for (const Fenster& f : kFenster) {
    SCOPED_TRACE(f.name);
    const MKEditorLayout a = MKEditorSeiteBerechnen(f.ein);
    Gleich(a.seite, f.seite, "Seite");
    Gleich(a.lblName, f.lblName, "lblName");
    Gleich(a.cmdLoeschen, f.cmdLoeschen, "cmdLoeschen");
    Gleich(a.trvKulturen, f.trvKulturen, "trvKulturen");
    Gleich(a.pcbFeld, f.pcbFeld, "pcbFeld");
    EXPECT_DOUBLE_EQ(a.feld.Width, f.feld.Width);
    EXPECT_DOUBLE_EQ(a.feld.Height, f.feld.Height);
    EXPECT_DOUBLE_EQ(a.feld.ScaleWidth, f.feld.ScaleWidth);
    EXPECT_DOUBLE_EQ(a.feld.ScaleHeight, f.feld.ScaleHeight);
    EXPECT_DOUBLE_EQ(a.balkenHoehe, f.balken);
    Gleich(a.lblMonat[5], f.monat5, "lblMonat(5)");
    Gleich(a.lblTeil[1], f.teil1, "lblTeil(1)");
    Gleich(a.lblTeil[23], f.teil23, "lblTeil(23)");
    EXPECT_EQ(a.linRasterVertikal[0], f.vertikal0);
    EXPECT_EQ(a.linRasterVertikal[22], f.vertikal22);
    EXPECT_EQ(a.linRastQuer[1], f.quer1);
    Gleich(a.cmdSpeichern, f.cmdSpeichern, "cmdSpeichern");
    Gleich(a.cmdAbbruch, f.cmdAbbruch, "cmdAbbruch");
    Gleich(a.cmdBack, f.cmdBack, "cmdBack");
    Gleich(a.cmdNext, f.cmdNext, "cmdNext");
  }
}

TEST(MKEditorLayoutTest, AchseUndRasterTeilenDasJahrGleichmaessig) {
  const MKEditorLayout a = MKEditorSeiteBerechnen(kFenster[0].ein);
  const double WF = a.pcbFeld.width, HF = a.pcbFeld.height;
  for (int i = 0; i < 12; ++i) {
    EXPECT_NEAR(a.lblMonat[i].left, a.pcbFeld.left + i * WF / 12, 1e-9);
    EXPECT_NEAR(a.lblMonat[i].width, WF / 12, 1e-9);
  }
  // the 23 vertical lines stand on the half-month boundaries, none on the field's edges
  for (int i = 0; i < 23; ++i) {
    EXPECT_NEAR(a.linRasterVertikal[i].X1, a.lblTeil[i + 1].left - a.pcbFeld.left, 1e-9);
    EXPECT_GT(a.linRasterVertikal[i].X1, 0);
    EXPECT_LT(a.linRasterVertikal[i].X1, WF);
  }
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(a.linRastQuer[i].Y1, (i + 1) * HF / 4, 1e-9);
  // the buttons stand right of the field, inside the page
  EXPECT_LT(a.pcbFeld.left + a.pcbFeld.width, a.cmdAbbruch.left);
  EXPECT_LE(a.cmdNext.left + a.cmdNext.width, a.seite.width);
  EXPECT_LE(a.cmdNext.top + a.cmdNext.height, a.seite.height);
  EXPECT_LE(a.trvKulturen.top + a.trvKulturen.height, a.seite.height);
}
}  // namespace
