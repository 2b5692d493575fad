// The advice sentences of the compost and manure window.
#include <gtest/gtest.h>

#include "CalcFixture.h"
#include "calc/KompostRat.h"
#include "data/Datenbank.h"

// FeldGanzzahl reads the text of an input field. Comma and point both count as the decimal sign,
// surrounding blanks are ignored, and an empty, non-numeric or negative text gives no value
// instead of 0.
TEST_F(CalcTest, GanzzahlAusDemFeld) {
  struct Fall {
    const char* text;
    // Empty means no usable number; a typed 0 stays a value of its own.
    std::optional<int> wert;
  };
  // The two halves fix the rounding: 20,5 gives 20 and 21,5 gives 22, so a half goes to the even
  // neighbour. Rounding halves up would give 21 for the first.
  for (const Fall& f :
       {Fall{"12", 12}, Fall{"20,6", 21}, Fall{"20,5", 20}, Fall{"21,5", 22}, Fall{" 9 ", 9},
        Fall{"9.4", 9}, Fall{"0", 0}, Fall{"", std::nullopt}, Fall{"  ", std::nullopt},
        Fall{"k.A.", std::nullopt}, Fall{"-1", std::nullopt}})
    EXPECT_EQ(FeldGanzzahl(QString::fromUtf8(f.text)), f.wert) << f.text;
}

TEST_F(CalcTest, KompostRatschlaege) {
  // The INSERT names no columns, so the values must follow the column order of OrgSubID. The third
  // value is the yearly amount per m² that the sentences below quote, once or doubled.
  Sql(cnKep(), "INSERT INTO OrgSubID VALUES ('OS1001','Kompost',3,0.22,2.9,4.7,2.9)");
  Sql(cnKep(), "INSERT INTO OrgSubID VALUES ('OS1002','Rindermist',2,1.25,3.2,7.0,1.8)");
  Sql(cnKep(), "INSERT INTO OrgSubID VALUES ('OS1005','Hühnermist, getrocknet',0.2,12,20,20,6)");
  const std::optional<int> keins;
  struct Fall {
    const char *gruppe, *nr, *text;
    std::optional<int> humus, p2o5;
    const char* satz;
  };
  // With "Gruen" the row's amount is doubled while P2O5 is low enough for the humus class:
  // Rindermist has 2 kg, so class 4 gives 4 kg at a value of 9 and 2 kg at 10. "Rot" names no
  // amount and advises against spreading.
  const Fall faelle[] = {
      {"Gruen", "OS1001", "Kompost", 2, 12,
       "Sie können auf der Fläche einmal jährlich 3 l Kompost je m² ausbringen."},
      {"Gruen", "OS1001", "Kompost", 2, 9,
       "Sie können auf der Fläche einmal jährlich 6 l Kompost je m² ausbringen."},
      // humus class 5: the limit is 7
      {"Gruen", "OS1002", "Rindermist", 5, 8,
       "Sie können auf der Fläche einmal jährlich 2 kg Rindermist je m² ausbringen."},
      {"Gruen", "OS1002", "Rindermist", 5, 6,
       "Sie können auf der Fläche einmal jährlich 4 kg Rindermist je m² ausbringen."},
      {"Gruen", "OS1002", "Rindermist", 3, 8,
       "Sie können auf der Fläche einmal jährlich 4 kg Rindermist je m² ausbringen."},
      {"Gruen", "OS1002", "Rindermist", 1, 10,
       "Sie können auf der Fläche einmal jährlich 2 kg Rindermist je m² ausbringen."},
      // humus class 4 is mineral soil, as for the phosphate factor of the requirement
      {"Gruen", "OS1002", "Rindermist", 4, 8,
       "Sie können auf der Fläche einmal jährlich 4 kg Rindermist je m² ausbringen."},
      {"Gruen", "OS1002", "Rindermist", 4, 9,
       "Sie können auf der Fläche einmal jährlich 4 kg Rindermist je m² ausbringen."},
      {"Gruen", "OS1002", "Rindermist", 4, 10,
       "Sie können auf der Fläche einmal jährlich 2 kg Rindermist je m² ausbringen."},
      // no P2O5 value: nothing doubled
      {"Gruen", "OS1002", "Rindermist", keins, keins,
       "Sie können auf der Fläche einmal jährlich 2 kg Rindermist je m² ausbringen."},
      {"Gruen", "OS1005", "Hühnermist, getrocknet", 2, 5,
       "Sie können auf der Fläche einmal jährlich 0,4 kg Hühnermist, getrocknet je m² "
       "ausbringen."},
      {"Rot", "OS1002", "Rindermist", 3, 25,
       "Auf Grund der hohen Phosphatversorgung Ihres Boden ist eine Ausbringung von Rindermist "
       "nicht zu empfehlen."},
  };
  for (const Fall& f : faelle) {
    const std::optional<QString> satz =
        KompostRatschlag(cnKep(), f.gruppe, f.nr, QString::fromUtf8(f.text), f.humus, f.p2o5);
    // ASSERT, not EXPECT: the next check dereferences satz, which is undefined for an empty
    // optional.
    ASSERT_TRUE(satz.has_value()) << f.nr;
    // The -1 only marks a missing value in the failure message; the call itself got the empty
    // optional.
    EXPECT_EQ(*satz, QString::fromUtf8(f.satz))
        << f.nr << " " << f.humus.value_or(-1) << "/" << f.p2o5.value_or(-1);
  }
  // a substance whose row has gone gives no sentence
  EXPECT_FALSE(KompostRatschlag(cnKep(), "Gruen", "OS1006", "Kaninchenmist", 2, 12));
}
