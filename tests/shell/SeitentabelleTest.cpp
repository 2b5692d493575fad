// The page table: captions, breadcrumb steps and help window names of the page keys.
#include <gtest/gtest.h>

#include "shell/Seitentabelle.h"

// Runs each row through both lookups by key. Ten rows are keys of the table; "npk2b" and the empty
// string are not, and such keys fall back to the bare program title and step 0 instead of failing.
TEST(Seitentabelle, TitelUndSchritte) {
  struct Fall {
    const char* schluessel;
    const char* titel;
    int schritt;
  };
  const Fall faelle[] = {
      {"Kein", "Korlam - Ziraderivuzi Beetrat", 0},
      {"Analysenwerte", "Korlam - Ziraderivuzi Beetrat - Ergebnis der Bodenuntersuchung eintragen", 0},
      {"NPK", "Korlam - Ziraderivuzi Beetrat - Düngerbedarfsberechnung - Flächenauswahl", 0},
      {"NPK1", "Korlam - Ziraderivuzi Beetrat - Düngerbedarfsberechnung - Kulturauswahl", 1},
      {"MKEditor", "Korlam - Ziraderivuzi Beetrat - Düngerbedarfsberechnung - Mischkultur planen", 1},
      {"NPK2", "Korlam - Ziraderivuzi Beetrat - Düngerbedarfsberechnung - Gründüngung", 2},
      {"NPK2b", "Korlam - Ziraderivuzi Beetrat - Düngerbedarfsberechnung - Kompost, Mist", 3},
      {"NPK3", "Korlam - Ziraderivuzi Beetrat - Düngerbedarfsberechnung - Düngerauswahl", 4},
      {"NPK4", "Korlam - Ziraderivuzi Beetrat - Düngerbedarfsberechnung - Düngeempfehlung", 5},
      {"Lexikon", "Korlam - Ziraderivuzi Beetrat - Lexikon", 0},
      {"npk2b", "Korlam - Ziraderivuzi Beetrat", 0},  // keys are compared exactly
      {"", "Korlam - Ziraderivuzi Beetrat", 0},
  };
  for (const Fall& f : faelle) {
    // The captions are UTF-8 bytes with umlauts, so they are decoded explicitly before the
    // comparison.
    EXPECT_EQ(TitelFuerSchluessel(f.schluessel), QString::fromUtf8(f.titel)) << f.schluessel;
    EXPECT_EQ(BrotkrumenSchrittFuer(f.schluessel), f.schritt) << f.schluessel;
  }
  // Counts the table itself, so a page added there also needs a row above and a new number here.
  EXPECT_EQ(Seitentabelle().size(), 10);
}

TEST(Seitentabelle, FensterUndHilfe) {
  EXPECT_EQ(SeiteZumSchluessel("NPK2b")->fenster, "frmNPK2b");
  // The window name cannot be built from the key: "Kein" belongs to frmIntro.
  EXPECT_EQ(SeiteZumSchluessel("Kein")->fenster, "frmIntro");
  EXPECT_EQ(SeiteZumFenster("frmMKEditor")->schluessel, "MKEditor");
  // A window without a page gives an empty result, so callers have to test it before using ->.
  EXPECT_FALSE(SeiteZumFenster("frmToolbar"));
  // Differs from the key in more than the prefix: "Werte" has a capital W here.
  EXPECT_EQ(HilfeFensterFuer("Analysenwerte"), "frmAnalysenWerte");
  EXPECT_EQ(HilfeFensterFuer("NPK2b"), "frmNPK2b");
}

TEST(Seitentabelle, BrotkrumenBilder) {
  // With step 4 active, steps 0 to 3 are done, 4 is active and 5 has no picture yet.
  const BrotkrumenBild npk3[6] = {BrotkrumenBild::OK, BrotkrumenBild::OK, BrotkrumenBild::OK,
                                  BrotkrumenBild::OK, BrotkrumenBild::Aktiv, BrotkrumenBild::Keins};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(BrotkrumenBildFuer(i, 4), npk3[i]) << i;
  EXPECT_EQ(BrotkrumenBildFuer(0, 0), BrotkrumenBild::Aktiv);
  EXPECT_EQ(BrotkrumenBildFuer(1, 0), BrotkrumenBild::Keins);
}
