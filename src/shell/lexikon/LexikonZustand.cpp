/*
 * Holds the one glossary state, created on first use.
 */
#include "shell/lexikon/LexikonZustand.h"

LexikonZustand& LexZustand() {
  static LexikonZustand z;
  return z;
}

void LexikonZustandZuruecksetzen() { LexZustand() = LexikonZustand{}; }
