// Frame and intro geometry, base font size and the twips conversion, as numbers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Rechteck.h"
#include "layout/Kontrast.h"
#include "layout/Layoutzustand.h"
#include "layout/Rahmengeometrie.h"
#include "layout/Twips.h"

TEST(Schriftgroesse, AusFensterhoeheUndBreite) {
  struct Fall {
    double hoehe, breite;
    int groesse;
  };
  const Fall faelle[] = {
      {13500, 18000, 12},  // h 900 -> 12, w 1200 -> 14
      {9000, 16000, 8},    // h 600 -> 8
      {10500, 30000, 10},  // h exactly 700
      {10515, 30000, 12},  // h 701
      {30000, 12000, 8},   // w 800
      {30000, 13500, 10},  // w 900
      {30000, 18015, 16},  // w 1201
      {16515, 18015, 16},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(SchriftGroesseBerechnen(f.hoehe, f.breite), f.groesse)
        << f.hoehe << " x " << f.breite;
}

TEST(Rahmen, MenueKnoepfeBrotkrumeUndTitelstreifen) {
  const TwipsRechteck menue = MenueRechteck(10800, 14040);
  erwarteRechteck(menue, 0, 0, 14040, 1080);
  for (int i = 1; i <= 7; ++i)
    erwarteRechteck(MenueKnopfRechteck(i, menue), 20 + (i - 1) * 2000, 0, 2000, 1026);
  erwarteRechteck(BrotkrumeRechteck(menue), 0, 1080, 14040, 540);
  erwarteRechteck(TitelRechteck(menue, 14040), 0, 1620, 14040, 1080);

  const TwipsRechteck klein = MenueRechteck(9000, 12000);
  erwarteRechteck(klein, 0, 0, 12000, 900);
  EXPECT_NEAR(MenueKnopfRechteck(1, klein).left, 17.09, 0.01);
  EXPECT_NEAR(MenueKnopfRechteck(7, klein).left, 10273.5, 0.1);
  EXPECT_NEAR(MenueKnopfRechteck(7, klein).height, 855, 0.01);
  erwarteRechteck(BrotkrumeRechteck(klein), 0, 900, 12000, 450);
  erwarteRechteck(TitelRechteck(klein, 12000), 0, 1350, 12000, 900);
}

TEST(Rahmen, BrotkrumenbilderBleibenGleichGross) {
  // Wide strip: the designed picture is not above W / 50, so H * 2 / 5.
  const TwipsRechteck breit{0, 1080, 14040, 540};
  const auto a = BrotkrumenGeometrie(breit, breit.width);
  erwarteRechteck(a[0].bild, 14040 / 50.0, 540 / 25.0, 216, 216);
  EXPECT_NEAR(a[1].bild.left, 14040 / 50.0 + 14040 / 7.0 + 216, 0.01);
  erwarteRechteck(a[0].text, a[0].bild.left + 216 + 50, 540 / 25.0 + 216 / 7.0, 14040 / 7.0,
                  324);
  // Narrow strip: W / 50 wins, and stays so however often the pass runs.
  const TwipsRechteck schmal{0, 900, 6000, 450};
  const auto b = BrotkrumenGeometrie(schmal, schmal.width);
  EXPECT_NEAR(b[0].bild.width, 120, 0.01);
  for (int lauf = 0; lauf < 5; ++lauf)
    EXPECT_EQ(BrotkrumenGeometrie(schmal, schmal.width)[5].bild, b[5].bild);
  EXPECT_NEAR(BrotkrumenLinieY(breit), 513, 0.01);
}

TEST(Rahmen, TitelbilderBleibenGleichGross) {
  const TwipsRechteck streifen{0, 1620, 14040, 1080};
  const auto t = TitelGeometrie(streifen, streifen.width);
  EXPECT_NEAR(t[0].bild.width, 14040 / 25.0, 0.01);
  EXPECT_NEAR(t[0].bild.top, 180, 0.01);
  EXPECT_NEAR(t[0].bild.left, 14040 / 18.0, 0.01);
  EXPECT_NEAR(t[1].bild.left, 2 * 14040 / 18.0 + 14040 / 25.0 + 50 + 14040 / 4.0, 0.01);
  EXPECT_NEAR(t[2].text.left, t[2].bild.left + t[2].bild.width + 50, 0.01);
  EXPECT_NEAR(t[0].text.width, 3510, 0.01);
  for (int lauf = 0; lauf < 5; ++lauf) EXPECT_EQ(TitelGeometrie(streifen, streifen.width)[0].bild, t[0].bild);
  // Very wide strip: two thirds of the designed height, never shrinking further.
  const TwipsRechteck sehrBreit{0, 0, 30000, 1080};
  EXPECT_NEAR(TitelGeometrie(sehrBreit, 30000)[0].bild.width, 320, 0.01);
}

TEST(Intro, LogoUndTextNachSeitenform) {
  struct Fall {
    double hoehe, breite;
    double logo[4], text[4];
  };
  const Fall faelle[] = {
      {10800, 14040, {1755, 1267.056, 10530, 4464.72}, {702, 0, 12636, 2160}},
      {9000, 12000, {1500, 1036.8, 9000, 3816}, {600, 5889.6, 10800, 1800}},
      {4000, 12000, {4500, 545.6, 3000, 1272}, {600, 0, 10800, 800}},
  };
  for (const Fall& f : faelle) {
    const IntroGeometrie g = IntroBerechnen(f.hoehe, f.breite);
    erwarteRechteck(g.seite, 0, 0, f.breite, f.hoehe);
    EXPECT_NEAR(g.logo.left, f.logo[0], 0.01);
    EXPECT_NEAR(g.logo.top, f.logo[1], 0.01);
    EXPECT_NEAR(g.logo.width, f.logo[2], 0.01);
    EXPECT_NEAR(g.logo.height, f.logo[3], 0.01);
    EXPECT_NEAR(g.text.left, f.text[0], 0.01);
    if (f.text[1] > 0) {
      EXPECT_NEAR(g.text.top, f.text[1], 0.01);
    }
    EXPECT_NEAR(g.text.width, f.text[2], 0.01);
    EXPECT_NEAR(g.text.height, f.text[3], 0.01);
  }
}

TEST(Twips, KantenWerdenGerundetNichtGroessen) {
  EXPECT_EQ(PixelAusTwips(1080), 72);
  EXPECT_EQ(PixelRechteck({20, 0, 2000, 1026}), QRect(1, 0, 134, 68));
  // Neighbouring buttons share their edge: no gap, no overlap.
  const QRect a = PixelRechteck({20, 0, 2000, 1026});
  const QRect b = PixelRechteck({2020, 0, 2000, 1026});
  EXPECT_EQ(a.right() + 1, b.left());
}

TEST(Arbeitsbereich, PixelWerdenTwips) {
  LayoutzustandZuruecksetzen();
  ArbeitsbereichSetzen(QRect(10, 20, 1280, 870));
  EXPECT_EQ(LayoutZustand().sngArbeitsLeft, 10);
  EXPECT_EQ(LayoutZustand().sngArbeitsTop, 20);
  EXPECT_EQ(LayoutZustand().sngArbeitsBreite, 19200);
  EXPECT_EQ(LayoutZustand().sngArbeitsHoehe, 13050);
  LayoutzustandZuruecksetzen();
}

TEST(Rahmen, CaptionUndBildDesKnopfs) {
  EXPECT_EQ(CaptionUmbrechen("Analysenwerte eintragen"), "Analysenwerte\neintragen");
  EXPECT_EQ(CaptionUmbrechen("Über Beetrat..."), "Über\nBeetrat...");
  EXPECT_EQ(CaptionUmbrechen("Einstellungen"), "Einstellungen");  // no blank: one line
  EXPECT_EQ(KnopfBildSeite(100, 66, KnopfTextHoehe(1, 16)), 34);
  EXPECT_EQ(KnopfBildSeite(100, 66, KnopfTextHoehe(2, 16)), 18);
  EXPECT_EQ(KnopfBildSeite(30, 200, 0), 20);
  EXPECT_EQ(KnopfBildSeite(10, 10, 40), 8);
}

// Fake metrics: every character is as wide as the size in points, a line twice as high.
TEST(Rahmen, MenueSchriftLaesstBildUndCaptionIhrenPlatz) {
  const auto breite = [](int p, const QString& t) { return p * static_cast<int>(t.size()); };
  const auto zeile = [](int p) { return 2 * p; };
  const QStringList captions = {"Analysenwerte eintragen", "Lexikon starten", "Einstellungen"};
  struct Fall {
    int breite, hoehe, grund, punkte;
  };
  const Fall faelle[] = {
      {400, 100, 12, 12},  // room enough: the base size, one line each
      {212, 100, 12, 12},  // the long caption in two lines, the picture still 36 high
      {212, 66, 12, 8},    // lower: two lines would take the picture's room, so one line
      {150, 80, 12, 8},    // narrow: two lines, as small as the picture asks
      {60, 66, 12, 6},     // nothing fits: the smallest size
  };
  for (const Fall& f : faelle) {
    const int p = MenueSchriftWaehlen(f.breite, f.hoehe, f.grund, captions, breite, zeile);
    EXPECT_EQ(p, f.punkte) << f.breite << " x " << f.hoehe;
    if (p == 6) continue;
    for (const QString& c : captions) {  // what the button will show fits
      const QString gezeigt = breite(p, c) > f.breite - kKnopfTextRand ? CaptionUmbrechen(c) : c;
      for (const QString& z : gezeigt.split('\n')) EXPECT_LE(breite(p, z), f.breite - kKnopfTextRand);
      EXPECT_GE(KnopfBildSeite(f.breite, f.hoehe, KnopfTextHoehe(gezeigt.count('\n') + 1, zeile(p))),
                kMenueBildEntwurf);
    }
  }
}

TEST(Kontrast, DeaktivierterTextBleibtLesbar) {
  EXPECT_NEAR(Kontrast(Qt::black, Qt::white), 21, 1e-9);
  EXPECT_NEAR(Kontrast(QColor(150, 204, 0), QColor(150, 204, 0)), 1, 1e-9);
  // the default lime, its light shade, a dark scheme and the grey of disabled boxes
  const QList<QList<QColor>> gruende = {{QColor(150, 204, 0), QColor(182, 236, 32)},
                                        {QColor(255, 255, 255)},
                                        {QColor(240, 240, 240), QColor(255, 255, 255)},
                                        {QColor(90, 60, 120), QColor(122, 92, 152)}};
  for (const auto& g : gruende) {
    const QColor grau = LesbaresGrau(g);
    for (const QColor& h : g) EXPECT_GE(Kontrast(grau, h), 4.5) << h.name().toStdString();
    // a higher demand moves further from the middle grey
    EXPECT_GE(std::abs(LesbaresGrau(g, 7).red() - 128), std::abs(grau.red() - 128));
  }
  // on a dark scheme the grey is light
  EXPECT_GT(LesbaresGrau({QColor(40, 60, 110)}).red(), 128);
  EXPECT_EQ(LesbaresGrau({QColor(150, 204, 0), QColor(182, 236, 32)}), QColor(75, 75, 75));
}
