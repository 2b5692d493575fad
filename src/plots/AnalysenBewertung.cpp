#include "plots/AnalysenBewertung.h"

#include <array>

#include "data/Zahlen.h"

namespace {
using Grenzen = std::array<long long, 4>;  // lower bounds of the classes B to E

// Class index 0 (A) to 4 (E); values beyond any 16-bit range stay in the highest class.
int Klasse(long long wert, const Grenzen& g) {
  int k = 0;
  for (long long grenze : g)
    if (wert >= grenze) ++k;
  return k;
}

QString Satz(int klasse, const QString& naehrstoff) {
  switch (klasse) {
    case 0: return "Ihr Boden ist mit " + naehrstoff + " unterversorgt.";
    case 1: return "Ihr Boden ist schwach mit " + naehrstoff + " versorgt.";
    case 2: return "Ihr Boden ist optimal mit " + naehrstoff + " versorgt.";
    case 3: return "Ihr Boden ist hoch mit " + naehrstoff + " versorgt.";
    default: return "Ihr Boden ist stark mit " + naehrstoff + " überversorgt.";
  }
}

// A whole number as the conversion makes it (half to even); nothing when the text is none.
std::optional<long long> Ganzzahl(const QString& text) {
  const auto z = ZahlLesen(text);
  if (!z) return std::nullopt;
  return GanzzahlGerade(*z);
}

struct PhZeile {
  int niedrigAb;   // "ein wenig zu niedrig" from (tenths); below: "recht niedrig"
  int optimalAb;
  int optimalBis;
  int hochBis;     // "ein wenig zu hoch" up to; above: "recht hoch"
  const char* bereich;
};

// [soil group][humus class - 1]
const PhZeile kPhTabelle[3][4] = {
    {{49, 58, 63, 67, "Optimal wäre ein Bereich von 5,8 bis 6,3."},
     {46, 54, 59, 63, "Optimal wäre ein Bereich von 5,4 bis 5,9."},
     {42, 50, 55, 59, "Optimal wäre ein Bereich von 5 bis 5,5."},
     {38, 46, 51, 55, "Optimal wäre ein Bereich von 4,6 bis 5,1."}},
    {{53, 63, 70, 74, "Optimal wäre ein Bereich von 6,3 bis 7."},
     {50, 58, 65, 70, "Optimal wäre ein Bereich von 5,8 bis 6,5."},
     {46, 54, 61, 65, "Optimal wäre ein Bereich von 5,4 bis 6,1."},
     {41, 50, 57, 61, "Optimal wäre ein Bereich von 5 bis 5,7."}},
    {{54, 64, 72, 77, "Optimal wäre ein Bereich von 6,4 bis 7,2."},
     {50, 59, 67, 72, "Optimal wäre ein Bereich von 5,9 bis 6,7."},
     {46, 55, 63, 67, "Optimal wäre ein Bereich von 5,5 bis 6,3."},
     {41, 51, 59, 63, "Optimal wäre ein Bereich von 5,1 bis 5,9."}},
};

const QString kRechtNiedrig = QStringLiteral("Der pH-Wert ihres Bodens recht niedrig.");
const QString kWenigNiedrig = QStringLiteral("Der pH-Wert ihres Bodens ein wenig zu niedrig.");
const QString kOptimal = QStringLiteral("Der pH-Wert ihres Bodens ist optimal.");
const QString kWenigHoch = QStringLiteral("Der pH-Wert ihres Bodens ein wenig zu hoch.");
const QString kRechtHoch = QStringLiteral("Der pH-Wert ihres Bodens recht hoch.");
const QString kUmbruch = QStringLiteral("\n\r");

QString PhSatz(const BewertungsEingabe& e) {
  const auto ph = ZahlLesen(e.pH);
  if (!ph) return QString();
  // one decimal first, so that no value falls between two ranges
  const long long z = GanzzahlGerade(RundenGerade(*ph, 1) * 10);
  if (e.sngOS == 5) {
    if (z <= 42) return kRechtNiedrig;
    if (z <= 44) return kOptimal;
    return kRechtHoch;
  }
  if (e.intBodenart < 0 || e.intBodenart > 2) return QString();
  if (!(e.sngOS == 1 || e.sngOS == 2 || e.sngOS == 3 || e.sngOS == 4)) return QString();
  const PhZeile& r = kPhTabelle[e.intBodenart][static_cast<int>(e.sngOS) - 1];
  const QString bereich = QString::fromUtf8(r.bereich);
  if (z < r.niedrigAb) return kRechtNiedrig + kUmbruch + bereich;
  if (z < r.optimalAb) return kWenigNiedrig + kUmbruch + bereich;
  if (z <= r.optimalBis) return kOptimal;
  if (z <= r.hochBis) return kWenigHoch + kUmbruch + " " + bereich;
  return kRechtHoch + kUmbruch + " " + bereich;
}
}  // namespace

Bewertung AnalysenWerteBewerten(const BewertungsEingabe& e) {
  Bewertung b;
  switch (e.humusIndex) {
    case 0: b.humus = QStringLiteral("Der Humusgehalt Ihres Bodens ist niedrig."); break;
    case 1: b.humus = QStringLiteral("Der Humusgehalt Ihres Bodens ist gut."); break;
    case 2: b.humus = QStringLiteral("Der Humusgehalt Ihres Bodens ist hoch"); break;
    case 3: b.humus = QStringLiteral("Der Humusgehalt Ihres Bodens ist sehr hoch"); break;
    case 4:
      b.humus = QStringLiteral("Bei ihrem boden handelt es sich um einen organischen Boden.");
      break;
    default: break;
  }
  const bool organisch = e.sngOS == 5;

  if (const auto p = Ganzzahl(e.P2O5))
    b.phosphat = Satz(Klasse(*p, organisch ? Grenzen{3, 7, 15, 22} : Grenzen{5, 10, 21, 31}),
                      QStringLiteral("Phosphat"));

  if (e.intBodenart == 4) return b;

  if (const auto k = Ganzzahl(e.K2O)) {
    std::optional<Grenzen> g;
    if (organisch || e.intBodenart == 0)
      g = Grenzen{4, 8, 16, 26};
    else if (e.intBodenart == 1)
      g = Grenzen{5, 10, 21, 31};
    else if (e.intBodenart == 2)
      g = Grenzen{7, 15, 26, 36};
    if (g) b.kalium = Satz(Klasse(*k, *g), QStringLiteral("Kalium"));
  }

  if (const auto m = Ganzzahl(e.Mg))
    b.magnesium = Satz(Klasse(*m, e.intBodenart == 0 ? Grenzen{3, 7, 11, 50} : Grenzen{5, 10, 21, 50}),
                       QStringLiteral("Magnesium"));

  b.ph = PhSatz(e);
  return b;
}
