// Answers of the green-manure page with their credits.
#include <gtest/gtest.h>

#include "calc/Gruenduengung.h"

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
