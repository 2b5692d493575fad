/*
 * Holds the one calculation state of the process and clears it in part or in whole. Ber() hands
 * out a reference to a single shared object, so a change made through it is seen by all later
 * readers. The reset turns its level into an entry step and clears from there to the end of the
 * chain.
 */
#include "calc/Berechnungszustand.h"

Berechnungszustand& Ber() {
  static Berechnungszustand zustand;
  return zustand;
}

// Goes further than reset level 0: balances, crop data and flags are wiped too, and the product
// keys become empty instead of "x".
void BerechnungszustandLoeschen() { Ber() = Berechnungszustand{}; }

void BerechnungZuruecksetzen(int stufe) {
  Berechnungszustand& b = Ber();
  // Each level enters the chain at a later step; a lower level clears what a higher one
  // clears and more.
  int schritt = 1;
  // Level 2 gives step 9: the blocks for steps 1 and 5 are skipped, those for 9 and 10 and the
  // closing part run.
  switch (stufe) {
    case 1: schritt = 5; break;
    case 2: schritt = 9; break;
    case 3: schritt = 10; break;
    case 4: schritt = 12; break;
    default: schritt = 1; break;
  }
  if (schritt <= 1) {
    b.strFlaechenNr.clear();
    b.strAnalysenNr.clear();
    b.sngOS = b.sngP2O5 = b.sngK2O = b.sngMg = b.sngPH = 0;
    // 0 would pass for a measured value, so a missing Nmin is -1.
    b.sngNmin = -1;
    b.intNminEinheit = 0;
  }
  if (schritt <= 5) {
    b.strKulturNr.clear();
    b.sngNBedarf = b.sngNBedarfGD = b.sngNBedarfKD1 = b.sngNBedarfKD2 = 0;
    b.sngP2O5Bedarf = b.sngK2OBedarf = b.sngMgBedarf = 0;
    b.sngNachlieferungMin = b.sngNachlieferungMinKD1 = b.sngNachlieferungMinKD2 =
        b.sngNachlieferungMinGD = 0;
    b.sngNminVorrat = 0;
  }
  if (schritt <= 9) b.sngZuschlagGD = 0;
  if (schritt <= 10) {
    b.strOrgSubNr = QStringLiteral("x");
    b.intOrgSubAusgebracht = 2;
    b.sngOrgSubMenge = 0;
    b.sngNWD = b.sngP2O5WD = b.sngK2OWD = b.sngMgWD = 0;
  }
  // steps 12 to 15: every level
  b.rsDuenger.reset();
  b.sngNDuenger = b.sngP2O5Duenger = b.sngK2ODuenger = b.sngMgDuenger = 0;
  b.strKalkNr = QStringLiteral("x");
  b.strKalkBezeichnung.clear();
  b.sngCaCO3 = b.sngMgCO3 = b.sngKalkBedarf = 0;
  b.kalkBedarfStand = KalkBedarfStand::Offen;
  b.blnKatalogUnlesbar = false;
}
