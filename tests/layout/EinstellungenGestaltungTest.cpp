// Styling of the settings window and the colour palette, as numbers computed by hand.
#include <gtest/gtest.h>

#include "Rechteck.h"

#include "layout/EinstellungenGestaltung.h"

TEST(EinstellungenGestaltung, KoepfeFuellerUndSeiten) {
  // tabs 1215 and 1095 wide, 390 high; strip at 120, 60, 6000 x 4965
  Registerstreifen t{120, 60, 6000, 4965, {1215, 1095}, {390, 390}};
  const EinstellungenGeometrie g = EinstellungenGeometrieBerechnen(t);
  // S = 2310: the filler starts at 2465 and reaches 35 twips past the strip's right edge
  erwarteRechteck(g.txtHintergrund, 2465, 60, 3690, 390);
  erwarteRechteck(g.txtStrip1, 150, 90, 1210, 390);
  // header 2: 25 right of header 1, 25 below the strip's top, 25 lower than its tab
  erwarteRechteck(g.txtStrip2, 1385, 85, 1095, 365);
  EXPECT_NEAR(g.txtStrip1.top + g.txtStrip1.height - (g.txtStrip2.top + g.txtStrip2.height), 30, 0.01);
  // the page right under header 1, as wide as the strip
  erwarteRechteck(g.pcbStrip1, 150, 480, 6000, 4575);
}

TEST(EinstellungenGestaltung, SchalterBilderUndTags) {
  struct Fall {
    bool optimal;
    const char* update;
    const char* senden;
    qint16 tage;
    EinstellungenSchalter erwartet;
  };
  const Fall faelle[] = {
      {true, "Wahr", "Falsch", 14, {"opb1", "opb0", "opb1", "1", "opb0", "0", "14"}},
      {false, "Falsch", "Wahr", 0, {"opb0", "opb1", "opb0", "0", "opb1", "1", "0"}},
      // only the exact "Wahr" is on
      {true, "wahr", "", 7, {"opb1", "opb0", "opb0", "0", "opb0", "0", "7"}},
      {false, "WAHR", " Wahr", -3, {"opb0", "opb1", "opb0", "0", "opb0", "0", "-3"}},
  };
  for (const Fall& f : faelle) {
    const EinstellungenSchalter s = EinstellungenSchalterBerechnen(f.optimal, f.update, f.senden, f.tage);
    EXPECT_EQ(s.imgOptimal0, f.erwartet.imgOptimal0) << f.update;
    EXPECT_EQ(s.imgOptimal1, f.erwartet.imgOptimal1) << f.update;
    EXPECT_EQ(s.imgUpdate, f.erwartet.imgUpdate) << f.update;
    EXPECT_EQ(s.tagUpdate, f.erwartet.tagUpdate) << f.update;
    EXPECT_EQ(s.imgSQL, f.erwartet.imgSQL) << f.senden;
    EXPECT_EQ(s.tagSQL, f.erwartet.tagSQL) << f.senden;
    EXPECT_EQ(s.txtIntervall, f.erwartet.txtIntervall) << f.tage;
  }
}

TEST(FarbWahlGestaltung, UeberDemEinstellungsfensterZentriert) {
  struct Fall {
    float l, t, b, h, eigeneB, eigeneH, links, oben;
  };
  const Fall faelle[] = {
      // settings window 6000 x 5085 at 1500, 1200; palette 4110 x 3615
      {1500, 1200, 6000, 5085, 4110, 3615, 2445, 1935},
      // a palette larger than the settings window stands left of and above it
      {300, 450, 3000, 2000, 4000, 3000, -200, -50},
  };
  for (const Fall& f : faelle) {
    const QPointF p = FarbWahlPosition(f.l, f.t, f.b, f.h, f.eigeneB, f.eigeneH);
    EXPECT_FLOAT_EQ(p.x(), f.links);
    EXPECT_FLOAT_EQ(p.y(), f.oben);
  }
}
