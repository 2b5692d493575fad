// Answers of the green-manure page with their credits, and the crops that go past it.
#include <gtest/gtest.h>

#include "CalcFixture.h"
#include "calc/Gruenduengung.h"
#include "data/Datenbank.h"

TEST(Gruenduengung, JedeAntwortUndIhrZuschlag) {
  struct Fall {
    int index;
    const char* text;
    float zuschlag;
  };
  const Fall faelle[] = {{0, "Nein", 0.0f},
                         {1, "Gründüngung, Aufwuchs unter 5 cm", 1.0f},
                         {2, "Gründüngung, Aufwuchs 5 bis 15 cm", 2.0f},
                         {3, "Gründüngung, Aufwuchs 15-30 cm", 4.0f},
                         {4, "Gründüngung, Aufwuchs über 30 cm", 6.0f},
                         {5, "Erntereste", 1.5f}};
  for (const Fall& f : faelle) {
    EXPECT_EQ(GruenduengungAntworten()[f.index].Text, QString::fromUtf8(f.text));
    EXPECT_EQ(GruenduengungZuschlag(f.index), f.zuschlag) << f.index;
    // the page marks the answer again from the credit alone
    EXPECT_EQ(GruenduengungIndex(f.zuschlag), f.index) << f.index;
  }
  EXPECT_EQ(GruenduengungIndex(3.0f), std::nullopt);
  EXPECT_EQ(GruenduengungZuschlag(6), 0.0f);
  EXPECT_EQ(GruenduengungZuschlag(-1), 0.0f);
}

TEST_F(CalcTest, KulturenOhneGruenduengungsSeite) {
  for (auto [nr, gruppe] : {std::pair{"Ku1020", 1003}, std::pair{"Ku1021", 1006},
                            std::pair{"Ku1022", 1008}, std::pair{"Ku1023", 1001},
                            std::pair{"Ku1024", 1020}})
    Sql(cnKep(), "INSERT INTO KulturID (KulturNr, Bezeichnung, GruppierungNr) VALUES (?,?,?)",
        {nr, "Kultur", gruppe});
  struct Fall {
    const char* kultur;
    bool ueberspringen;
  };
  for (const Fall& f : {Fall{"Ku1009", true}, Fall{"Ku1020", true}, Fall{"Ku1021", true},
                        Fall{"Ku1022", true}, Fall{"Ku1023", false},
                        Fall{"Ku1024", false},  // a single crop of a permanent crop's crop
                        Fall{"Ku4711", false},  // no row
                        Fall{"ID040520261030001234", false}, Fall{"", false}})
    EXPECT_EQ(GruenduengungUeberspringen(cnKep(), f.kultur), f.ueberspringen) << f.kultur;
}
