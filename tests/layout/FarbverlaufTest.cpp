// The 64 bands of the background gradient.
#include <gtest/gtest.h>

#include "layout/Farbverlauf.h"

namespace {
QColor rgb(int r, int g, int b) { return QColor(r, g, b); }
}  // namespace

TEST(Farbverlauf, BaenderSteigenUndFallen) {
  struct Band {
    int nr;
    QColor farbe;
  };
  struct Fall {
    qint16 haupt[3];
    std::vector<Band> baender;
  };
  const Fall faelle[] = {
      {{240, 100, 0},
       {{1, rgb(241, 101, 1)}, {16, rgb(255, 116, 16)}, {33, rgb(255, 131, 31)}, {64, rgb(240, 100, 0)}}},
      {{150, 204, 0},
       {{1, rgb(151, 205, 1)}, {32, rgb(182, 236, 32)}, {33, rgb(181, 235, 31)}, {64, rgb(150, 204, 0)}}},
      {{255, 255, 255}, {{1, rgb(255, 255, 255)}, {32, rgb(255, 255, 255)}, {64, rgb(255, 255, 255)}}},
      {{166, 230, 82}, {{26, rgb(192, 255, 108)}, {25, rgb(191, 255, 107)}, {24, rgb(190, 254, 106)}}},
  };
  for (const Fall& f : faelle) {
    const auto b = FarbverlaufBaender(f.haupt[0], f.haupt[1], f.haupt[2], f.haupt[0] + 32,
                                      f.haupt[1] + 32, f.haupt[2] + 32);
    for (const Band& band : f.baender)
      EXPECT_EQ(b[band.nr - 1], band.farbe) << "Band " << band.nr << " von " << f.haupt[0];
  }
}

TEST(Farbverlauf, HalberSchrittRundetZurGeradenZahl) {
  // A difference of 16 steps by one half: an even start stays, an odd one rises once.
  const auto gerade = FarbverlaufBaender(100, 100, 100, 116, 100, 100);
  const auto ungerade = FarbverlaufBaender(101, 100, 100, 117, 100, 100);
  for (int i = 0; i < 64; ++i) {
    EXPECT_EQ(gerade[i].red(), 100) << i;
    EXPECT_EQ(ungerade[i].red(), 102) << i;
  }
  const auto gleich = FarbverlaufBaender(10, 20, 30, 10, 20, 30);
  for (const QColor& c : gleich) EXPECT_EQ(c, rgb(10, 20, 30));
  // A negative channel is painted by its absolute value.
  EXPECT_EQ(FarbverlaufBaender(-40, 0, 0, -40, 0, 0)[0].red(), 40);
}

TEST(Farbverlauf, BildHatZusammenhaengendeBaender) {
  const QImage bild = FarbverlaufBild(QSize(10, 128), 150, 204, 0, 182, 236, 32);
  EXPECT_EQ(bild.pixelColor(5, 0), rgb(151, 205, 1));
  EXPECT_EQ(bild.pixelColor(5, 63), rgb(182, 236, 32));
  EXPECT_EQ(bild.pixelColor(5, 127), rgb(150, 204, 0));
  EXPECT_FLOAT_EQ(BandOberkante(65, 128), 128);
  // A surface 0 pixels high still gives an image and no fault.
  EXPECT_FALSE(FarbverlaufBild(QSize(10, 0), 1, 2, 3, 4, 5, 6).isNull());
}
