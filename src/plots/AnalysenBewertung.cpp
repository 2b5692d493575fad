#include "plots/AnalysenBewertung.h"

#include <algorithm>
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

enum Naehrstoff { kPhosphat, kKalium, kMagnesium };

// The sentences are made once; a run of the interpretation only picks them.
const QString& Satz(int klasse, Naehrstoff n) {
  static const auto saetze = [] {
    std::array<std::array<QString, 5>, 3> s;
    const char* namen[] = {"Phosphat", "Kalium", "Magnesium"};
    for (int i = 0; i < 3; ++i) {
      const QString name = QString::fromUtf8(namen[i]);
      s[i] = {"Ihr Boden ist mit " + name + " unterversorgt.",
              "Ihr Boden ist schwach mit " + name + " versorgt.",
              "Ihr Boden ist optimal mit " + name + " versorgt.",
              "Ihr Boden ist hoch mit " + name + " versorgt.",
              "Ihr Boden ist stark mit " + name + QStringLiteral(" überversorgt.")};
    }
    return s;
  }();
  return saetze[n][std::min(klasse, 4)];
}

// Far beyond every class bound, yet inside a whole number: a longer run of digits must not
// overflow the conversion and come out as the lowest class.
constexpr double kGrenzeGanzzahl = 1e15;

// A whole number as the conversion makes it (half to even); nothing when the text is none.
std::optional<long long> Ganzzahl(const QString& text) {
  const auto z = ZahlLesen(text);
  if (!z) return std::nullopt;
  return GanzzahlGerade(std::clamp(*z, -kGrenzeGanzzahl, kGrenzeGanzzahl));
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

// Per row of the table: the five sentences with their second line.
const std::array<QString, 5>& PhSaetze(int bodenart, int humus) {
  static const auto saetze = [] {
    std::array<std::array<std::array<QString, 5>, 4>, 3> s;
    for (int b = 0; b < 3; ++b)
      for (int h = 0; h < 4; ++h) {
        const QString bereich = QString::fromUtf8(kPhTabelle[b][h].bereich);
        s[b][h] = {kRechtNiedrig + kUmbruch + bereich, kWenigNiedrig + kUmbruch + bereich,
                   kOptimal, kWenigHoch + kUmbruch + " " + bereich,
                   kRechtHoch + kUmbruch + " " + bereich};
      }
    return s;
  }();
  return saetze[bodenart][humus - 1];
}

QString PhSatz(const BewertungsEingabe& e) {
  const auto ph = ZahlLesen(e.pH);
  if (!ph) return QString();
  // one decimal first, so that no value falls between two ranges
  const long long z =
      GanzzahlGerade(RundenGerade(std::clamp(*ph, -kGrenzeGanzzahl, kGrenzeGanzzahl), 1) * 10);
  if (e.sngOS == 5) {
    if (z <= 42) return kRechtNiedrig;
    if (z <= 44) return kOptimal;
    return kRechtHoch;
  }
  if (e.intBodenart < 0 || e.intBodenart > 2) return QString();
  if (!(e.sngOS == 1 || e.sngOS == 2 || e.sngOS == 3 || e.sngOS == 4)) return QString();
  const int humus = static_cast<int>(e.sngOS);
  const PhZeile& r = kPhTabelle[e.intBodenart][humus - 1];
  const auto& saetze = PhSaetze(e.intBodenart, humus);
  if (z < r.niedrigAb) return saetze[0];
  if (z < r.optimalAb) return saetze[1];
  if (z <= r.optimalBis) return saetze[2];
  if (z <= r.hochBis) return saetze[3];
  return saetze[4];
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
                      kPhosphat);

  if (e.intBodenart == 4) return b;

  if (const auto k = Ganzzahl(e.K2O)) {
    std::optional<Grenzen> g;
    if (organisch || e.intBodenart == 0)
      g = Grenzen{4, 8, 16, 26};
    else if (e.intBodenart == 1)
      g = Grenzen{5, 10, 21, 31};
    else if (e.intBodenart == 2)
      g = Grenzen{7, 15, 26, 36};
    if (g) b.kalium = Satz(Klasse(*k, *g), kKalium);
  }

  if (const auto m = Ganzzahl(e.Mg))
    b.magnesium = Satz(Klasse(*m, e.intBodenart == 0 ? Grenzen{3, 7, 11, 50} : Grenzen{5, 10, 21, 50}),
                       kMagnesium);

  b.ph = PhSatz(e);
  return b;
}
