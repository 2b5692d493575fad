// The settings window's interval box and switches, and the colour palette, as logic.
#include <gtest/gtest.h>

#include "data/Einstellungen.h"
#include "data/Einstellungsfenster.h"
#include "data/Farbwahl.h"
#include "platform/Dialoge.h"

// The filter gives back the key's own code to let it through and 0 to swallow it, so one expected
// number covers both outcomes. Backspace (8) and Enter (13) pass along with the digits.
TEST(Intervallfeld, TastenRegeln) {
  struct Fall {
    int taste;
    bool durch;
  };
  const Fall faelle[] = {{'0', true},  {'7', true},  {'9', true},  {8, true},    {13, true},
                         {'a', false}, {',', false}, {'.', false}, {'-', false}, {' ', false},
                         {27, false},  {0xE4, false}};
  for (const Fall& f : faelle) {
    // The beep count must belong to this one key, so the dialog record is cleared before each.
    DialogeZuruecksetzen();
    EXPECT_EQ(IntervallTastePruefen(f.taste, "1"), f.durch ? f.taste : 0) << f.taste;
    EXPECT_EQ(SignaltonAnzahl(), f.durch ? 0 : 1) << f.taste;  // a refused key beeps
  }
}

TEST(Intervallfeld, TextWirdZumIntervall) {
  struct Fall {
    const char* text;
    // An empty optional means "no interval" and must stay apart from 0, which is a valid one.
    std::optional<qint16> tage;
  };
  // An empty box counts as 14 days. A leading zero is dropped ("07" gives 7), two digits are the
  // limit (99 passes, 100 does not), and blanks are not trimmed.
  const Fall faelle[] = {{"", 14},          {"0", 0},           {"7", 7},
                         {"07", 7},         {"99", 99},         {"100", std::nullopt},
                         {"1a", std::nullopt}, {" 5", std::nullopt}, {"-1", std::nullopt},
                         {"٣", std::nullopt}};  // a digit of another script is no interval
  for (const Fall& f : faelle) {
    EXPECT_EQ(IntervallLesen(QString::fromUtf8(f.text)), f.tage) << f.text;
    EXPECT_EQ(IntervallTextGueltig(QString::fromUtf8(f.text)), f.tage.has_value()) << f.text;
  }
}

// The tag holds the state before the click, so "0" switches on and "1" switches off. Any other
// text listed here, even " 1", gives no direction at all.
TEST(Schalter, TagEntscheidetDieRichtung) {
  EXPECT_EQ(SchalterUmschalten("0"), true);
  EXPECT_EQ(SchalterUmschalten("1"), false);
  for (const char* tag : {"", "2", "Wahr", " 1"}) EXPECT_EQ(SchalterUmschalten(tag), std::nullopt) << tag;
}

class FarbwahlTest : public ::testing::Test {
 protected:
  // The colours live in the settings that Einst() shares between tests, so they are reset on both
  // sides of each test.
  void SetUp() override { EinstellungenZuruecksetzen(); }
  void TearDown() override { EinstellungenZuruecksetzen(); }
};

TEST_F(FarbwahlTest, ZellenGebenHauptfarbeUndHelleFarbe) {
  struct Fall {
    int zelle;
    // The light shade is stored unclamped and cut to 255 only for painting: cell 7 has red 234,
    // stored light as 234 + 32 = 266 and painted as 255.
    int haupt[3];
    int hell[3];
    int gemalt[3];  // the light shade as painted
  };
  const Fall faelle[] = {
      {0, {150, 204, 0}, {182, 236, 32}, {182, 236, 32}},
      {7, {234, 131, 55}, {266, 163, 87}, {255, 163, 87}},
      {13, {255, 255, 220}, {287, 287, 252}, {255, 255, 252}},
      {14, {128, 128, 128}, {160, 160, 160}, {160, 160, 160}},
      {20, {255, 255, 255}, {287, 287, 287}, {255, 255, 255}},
  };
  for (const Fall& f : faelle) {
    FarbeZerlegen(PalettenFarben()[f.zelle]);
    const auto& e = Einst();
    EXPECT_EQ((std::array<int, 3>{e.intRot, e.intGruen, e.intBlau}),
              (std::array<int, 3>{f.haupt[0], f.haupt[1], f.haupt[2]}))
        << "Zelle " << f.zelle;
    EXPECT_EQ((std::array<int, 3>{e.intRotHell, e.intGruenHell, e.intBlauHell}),
              (std::array<int, 3>{f.hell[0], f.hell[1], f.hell[2]}))
        << "Zelle " << f.zelle;
    EXPECT_EQ((std::array<int, 3>{FarbKanal(e.intRotHell), FarbKanal(e.intGruenHell),
                                  FarbKanal(e.intBlauHell)}),
              (std::array<int, 3>{f.gemalt[0], f.gemalt[1], f.gemalt[2]}))
        << "Zelle " << f.zelle;
  }
}

TEST_F(FarbwahlTest, GespeicherteFarbwerteZerlegen) {
  struct Fall {
    qint32 wert;
    int rot, gruen, blau;
  };
  // Red sits in the lowest byte, then green, then blue: 55 * 65536 + 131 * 256 + 234 splits into
  // 234, 131, 55.
  const Fall faelle[] = {
      {150 + 256 * 204, 150, 204, 0},
      {0xFFFFFF, 255, 255, 255},
      {0, 0, 0, 0},
      {55 * 65536 + 131 * 256 + 234, 234, 131, 55},
      {-1, 0, 0, 0},  // negative: black with the light shade 32, 32, 32
      {-65536 * 3 - 5, 0, 0, 0},
      {std::numeric_limits<qint32>::max(), 255, 255, 255},  // beyond any colour: no overflow
  };
  for (const Fall& f : faelle) {
    FarbeZerlegen(f.wert);
    const auto& e = Einst();
    EXPECT_EQ(e.intRot, f.rot) << f.wert;
    EXPECT_EQ(e.intGruen, f.gruen) << f.wert;
    EXPECT_EQ(e.intBlau, f.blau) << f.wert;
    // The offset of 32 holds at the upper end too: 255 gives 287 here, not 255.
    EXPECT_EQ(e.intRotHell, f.rot + 32) << f.wert;
    EXPECT_EQ(e.intGruenHell, f.gruen + 32) << f.wert;
    EXPECT_EQ(e.intBlauHell, f.blau + 32) << f.wert;
  }
}

TEST_F(FarbwahlTest, JedeZelleKommtUnveraendertZurueck) {
  // splitting a cell's colour and forming it again gives the same colour value
  for (int i = 0; i < kPalettenZellen; ++i) {
    FarbeZerlegen(PalettenFarben()[i]);
    EXPECT_EQ(FarbWert(Einst().intRot, Einst().intGruen, Einst().intBlau), PalettenFarben()[i]) << i;
  }
}
