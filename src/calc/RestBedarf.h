// What is still to be given: nitrogen per dressing after Nmin and humus nitrogen (with the
// carry of a large surplus into the next dressing), P2O5, K2O and Mg after the organic
// substance and the chosen fertilisers.
#pragma once
#include "calc/Berechnungszustand.h"

void RestBedarfBerechnen(Berechnungszustand& z);
void RestBedarfBerechnen();
