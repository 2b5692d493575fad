/*
 * Subtracts what soil, organic substance and fertiliser supply from the needs and writes the
 * balances into the state. Nitrogen depends on the key's prefix: "Ku" is balanced per dressing,
 * "ID" sums the weekly balances, and another prefix leaves the nitrogen balance as it was. The
 * needs and credits must be computed first.
 */
#include "calc/RestBedarf.h"

namespace {
// A surplus of more than 2.5 g/m² lowers the next dressing by exactly 2.5.
float Uebertrag(float rest) { return rest < -2.5f ? 2.5f : 0.0f; }
float NichtNegativ(float x) { return x < 0 ? 0.0f : x; }

void EinzelKultur(Berechnungszustand& z) {
  const float GD = z.sngNBedarfGD, KD1 = z.sngNBedarfKD1, KD2 = z.sngNBedarfKD2;
  const float Nmin = z.sngNminVorrat;
  const float M1 = z.sngNachlieferungMinGD, M2 = z.sngNachlieferungMinKD1,
              M3 = z.sngNachlieferungMinKD2;
  const bool g = GD > 0, k1 = KD1 > 0, k2 = KD2 > 0;
  float rGD = 0, rKD1 = 0, rKD2 = 0;
  if (g && k1 && k2) {
    // With GD 5, Nmin 6 and M1 2 the rest is -3, so 2.5 is carried over: KD1 8 with M2 1 becomes 8
    // - 1 - 2.5 = 4.5. A rest of exactly -2.5 carries nothing.
    rGD = GD - Nmin - M1;
    rKD1 = KD1 - M2 - Uebertrag(rGD);
    rKD2 = KD2 - M3 - Uebertrag(rKD1);
  } else if (!g && k1 && k2) {
    rKD1 = KD1 - M2;
    rKD2 = KD2 - M3 - Uebertrag(rKD1);
  } else if (g && k1 && !k2) {
    rGD = GD - Nmin - M1;
    // When a later dressing is absent, its humus nitrogen is deducted from the nearest earlier one
    // that exists.
    rKD1 = KD1 - M2 - M3 - Uebertrag(rGD);
  } else if (g && !k1 && k2) {
    rGD = GD - Nmin - M1 - M2;
    rKD2 = KD2 - M3 - Uebertrag(rGD);
  } else if (g) {
    rGD = GD - Nmin - M1 - M2 - M3;
  } else if (k1) {
    rKD1 = KD1 - M2 - M3;
  } else if (k2) {
    rKD2 = KD2 - M3;
  }
  // Negative rests are cut off only now, because Uebertrag needs them to recognise a surplus.
  z.sngNSaldoGD = NichtNegativ(rGD);
  z.sngNSaldoKD1 = NichtNegativ(rKD1);
  z.sngNSaldoKD2 = NichtNegativ(rKD2);
  // The fertiliser comes off the sum of the cut values, so the total can turn negative while the
  // single dressings cannot.
  z.sngNSaldo = z.sngNSaldoGD + z.sngNSaldoKD1 + z.sngNSaldoKD2 - z.sngNDuenger;
}
}  // namespace

void RestBedarfBerechnen(Berechnungszustand& z) {
  const QString art = z.strKulturNr.left(2);
  if (art == QLatin1String("Ku")) {
    EinzelKultur(z);
  } else if (art == QLatin1String("ID")) {
    float summe = 0;
    for (const MKWoche& w : z.MKWochen) summe += w.Saldo;
    z.sngNSaldo = summe - z.sngNDuenger;
  }
  // These three are not cut at 0; a negative balance shows an excess.
  z.sngP2O5Saldo = z.sngP2O5Bedarf - z.sngP2O5WD - z.sngP2O5Duenger;
  z.sngK2OSaldo = z.sngK2OBedarf - z.sngK2OWD - z.sngK2ODuenger;
  z.sngMgSaldo = z.sngMgBedarf - z.sngMgDuenger - z.sngMgWD;
}

void RestBedarfBerechnen() { RestBedarfBerechnen(Ber()); }
