// Number texts of the calculation's sentences: a fixed pattern such as "0.0" or "0" in the
// locale's notation, rounded half to even, without group separators; and the grams of an
// amount as every page, the plan and its document give them.
#pragma once
#include <QString>

QString MusterText(double wert, int nachkommastellen);

// An amount in grams as it is shown: in steps of 5 g, or of 10 g in kilograms above 1000 g
// where a total is given. An amount that is there never reads "0 g", since a gardener would
// take it for "nothing to spread": below 2.5 g it reads "weniger als 5 g", from 2.5 g on it
// is at least 5 g.
struct GezeigteMenge {
  double gramm = 0;  // the figure shown (0 with wenigerAlsFuenf)
  bool kg = false;
  bool wenigerAlsFuenf = false;
  bool Etwas() const { return gramm > 0 || wenigerAlsFuenf; }
};
// `gramm` in steps of `schritt` g (5, or 10 for kilogram figures); above 0 but below half a
// step it is "weniger als 5 g", from half a step on at least one step.
GezeigteMenge GrammSchritte(double gramm, double schritt = 5);
// "10 g", "1,23 kg", "weniger als 5 g".
QString GezeigteMengeText(const GezeigteMenge& m);
