/*
 * Turns the nutrient balances of the calculation state into German sentences for the user.
 * NaehrstoffGedeckt decides whether a rest is an open need, named with its amount, or covered; for
 * some nutrients a clear surplus gets its own sentence. The status lines and the list of open
 * nutrients share that test. Nothing is calculated or written back here, so the balances must be
 * up to date before a call.
 */
#include "calc/BedarfMeldungen.h"

#include "calc/Eignungsklassen.h"
#include "calc/Zahlformat.h"

namespace {
struct Saetze {
  const char* gedeckt;
  const char* bedarf;
  const char* ueber;  // nullptr: no over-supply sentence
};

const Saetze kStickstoff{"Der Stickstoffbedarf der Kultur ist gedeckt.",
                         "Die Kultur hat einen Stickstoffbedarf von ", nullptr};
const Saetze kPhosphat{"Der Phosphatbedarf der Kultur ist gedeckt.",
                       "Die Kultur hat einen Phosphatbedarf von ",
                       "Die Kultur ist leicht mit Phosphat überversorgt."};
const Saetze kKalium{"Der Kaliumbedarf der Kultur ist gedeckt.",
                     "Die Kultur hat einen Kaliumbedarf von ",
                     "Die Kultur ist leicht mit Kalium überversorgt."};
const Saetze kMagnesium{"Der Magnesiumbedarf der Kultur ist gedeckt.",
                        "Die Kultur hat einen Magnesiumbedarf von ", nullptr};

QString RestText(float rest) { return MusterText(rest, 1) + QStringLiteral(" g/m²"); }

QString Satz(const Saetze& s, float rest, bool mitUeberversorgung) {
  // Open needs leave here, so the lines below deal with covered rests only. A phosphate rest of
  // 3.5 gives "Die Kultur hat einen Phosphatbedarf von 3,5 g/m²."
  if (!NaehrstoffGedeckt(rest)) return QString::fromUtf8(s.bedarf) + RestText(rest) + '.';
  // A negative rest counts as over-supply only when fertilisers bring the nutrient and
  // dosing is not optimal; exactly -2.0 reads as covered.
  if (mitUeberversorgung && s.ueber && rest < -2.0f) return QString::fromUtf8(s.ueber);
  return QString::fromUtf8(s.gedeckt);
}
}  // namespace

BedarfMeldungen BedarfMeldungenAnzeigen(const Berechnungszustand& z) {
  BedarfMeldungen m;
  const bool optimal = z.blnOptimal;
  m.lblVersorgung[2] = Satz(kPhosphat, z.sngP2O5Saldo, !optimal && z.sngP2O5Duenger > 0);
  m.lblVersorgung[3] = Satz(kKalium, z.sngK2OSaldo, !optimal && z.sngK2ODuenger > 0);
  m.lblVersorgung[1] = Satz(kStickstoff, z.sngNSaldo, false);
  // -1 marks magnesium as not determined. The line then stays empty, since neither "covered" nor a
  // need could be claimed.
  m.lblVersorgung[4] = z.sngMg == -1.0f ? QString() : Satz(kMagnesium, z.sngMgSaldo, false);
  return m;
}

BedarfMeldungen BedarfMeldungenAnzeigen() { return BedarfMeldungenAnzeigen(Ber()); }

QStringList OffeneNaehrstoffe(const Berechnungszustand& z) {
  QStringList offen;
  for (const char* n : {"N", "P", "K", "Mg"}) {
    const QString naehrstoff = QString::fromLatin1(n);
    // Without a magnesium value no need can be named, which matches the empty status line.
    if (naehrstoff == QLatin1String("Mg") && z.sngMg == -1.0f) continue;
    if (!NaehrstoffGedeckt(NaehrstoffRest(z, naehrstoff))) offen << naehrstoff;
  }
  return offen;
}

QString OffenerBedarfText(const Berechnungszustand& z, const QString& n) {
  return QStringLiteral("den ") + NaehrstoffName(n) + QStringLiteral("bedarf von ") +
         RestText(NaehrstoffRest(z, n));
}
