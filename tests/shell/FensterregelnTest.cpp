// Size rules of the main window, the re-layout countdown and the installation id.
#include <gtest/gtest.h>

#include "platform/Uhr.h"
#include "shell/Fensterregeln.h"

TEST(Fensterregeln, GroesseZwischenMindestmassUndArbeitsbereich) {
  struct Fall {
    FensterMasse ist;
    float arbeitH, arbeitB;
    FensterMasse soll;
  };
  const Fall faelle[] = {
      {{6000, 9000}, 13050, 19200, {8550, 11400}},     // too small: snaps back
      {{15000, 25000}, 13050, 19200, {13050, 19200}},  // larger than the work area
      {{10000, 15000}, 13050, 19200, {10000, 15000}},  // in between: unchanged
      {{6000, 9000}, 7000, 10000, {7000, 10000}},      // small screen: the work area wins
      {{7000, 10000}, 7000, 10000, {7000, 10000}},     // and stays there
  };
  for (const Fall& f : faelle) {
    const FensterMasse r = GroesseRegeln(f.ist, f.arbeitH, f.arbeitB);
    EXPECT_EQ(r, f.soll) << f.ist.hoehe << " x " << f.ist.breite;
    EXPECT_EQ(GroesseRegeln(r, f.arbeitH, f.arbeitB), r);  // settles at once
  }
}

TEST(Fensterregeln, StartlageBegrenzt) {
  // stored height above the work area; top far above, left only a little off screen
  const FensterLage l = StartLageBegrenzen({-26100, -9600, 20000, 15000}, 13050, 19200);
  EXPECT_EQ(l, (FensterLage{0, -9600, 13050, 15000}));
  EXPECT_EQ(StartLageBegrenzen({-6525, 0, 9000, 12000}, 13050, 19200).top, -6525);
  // first start: nothing stored
  EXPECT_EQ(StartLageBegrenzen({0, 0, 0, 0}, 13050, 19200), (FensterLage{0, 0, 13050, 19200}));
}

TEST(Fensterregeln, ZeitFuerNeugestaltung) {
  EXPECT_EQ(ResizeIntervall("Korlam - Ziraderivuzi Beetrat - Lexikon"), 750);
  EXPECT_EQ(ResizeIntervall("Korlam - Ziraderivuzi Beetrat - Düngerbedarfsberechnung - Düngeempfehlung"), 750);
  EXPECT_EQ(ResizeIntervall("Korlam - Ziraderivuzi Beetrat - Düngerbedarfsberechnung - Gründüngung"), 1);
  EXPECT_EQ(ResizeIntervall("Kep - Beetrat"), 1);
}

TEST(Fensterregeln, Seitenraum) {
  EXPECT_EQ(SeitenRaum(false, 12000, 16000, 13050, 19200), (FensterMasse{10800, 16000}));
  const FensterMasse m = SeitenRaum(true, 12000, 16000, 13050, 19200);
  EXPECT_FLOAT_EQ(m.hoehe, 12397.5f);
  EXPECT_FLOAT_EQ(m.breite, 19200);
}

TEST(Fensterregeln, InstallationsIdEinmal) {
  UhrFestsetzen(QDateTime(QDate(2026, 5, 4), QTime(10, 30, 5)));
  const QString neu = InstallationsIdFestlegen("");
  EXPECT_EQ(neu.size(), 18);
  EXPECT_TRUE(neu.startsWith("04052026103005"));
  EXPECT_EQ(InstallationsIdFestlegen(neu), neu);
  EXPECT_EQ(InstallationsIdFestlegen("123456789012345678"), "123456789012345678");
  UhrFestsetzen(QDateTime());
}

// The stored size is the outer size: the client is the stored size less the frame, so that
// saving the outer size again gives the same figure at every start.
TEST(Fensterregeln, InnenMasseOhneRahmenwachstum) {
  const FensterMasse gespeichert{10500, 15000};
  for (const FensterMasse rahmen : {FensterMasse{375, 30}, FensterMasse{0, 0}, FensterMasse{450, 60}}) {
    const FensterMasse innen = InnenMasse(gespeichert, rahmen);
    const FensterMasse wiederGespeichert{innen.hoehe + rahmen.hoehe, innen.breite + rahmen.breite};
    EXPECT_EQ(wiederGespeichert, gespeichert) << rahmen.hoehe;
  }
  EXPECT_EQ(InnenMasse({100, 100}, {375, 30}), (FensterMasse{0, 70}));
}
