#include "layout/Rahmengeometrie.h"

#include <algorithm>
#include <cstdlib>

TwipsRechteck MenueRechteck(double seitenHoehe, double seitenBreite) {
  return {0, 0, seitenBreite, static_cast<float>(seitenHoehe / 10.0)};
}

TwipsRechteck MenueKnopfRechteck(int i, const TwipsRechteck& menue) {
  const double breite = static_cast<float>(menue.width / 7.02);
  const double hoehe = static_cast<float>(menue.height * 0.95);
  return {static_cast<float>((i - 1) * breite + breite * 0.01), 0, breite, hoehe};
}

QString CaptionUmbrechen(const QString& text) {
  int bester = -1;
  const int mitte = static_cast<int>(text.size()) / 2;
  for (int i = 0; i < text.size(); ++i)
    if (text[i] == ' ' && (bester < 0 || std::abs(i - mitte) < std::abs(bester - mitte))) bester = i;
  if (bester <= 0) return text;
  return text.left(bester) + "\n" + text.mid(bester + 1);
}

int KnopfBildSeite(int breite, int hoehe, int textHoehe) {
  return std::max(8, std::min(breite - 10, hoehe - 10 - textHoehe));
}

int KnopfTextHoehe(int zeilen, int zeilenHoehe) { return zeilen > 0 ? zeilenHoehe * zeilen + 6 : 0; }

int MenueSchriftWaehlen(int knopfBreite, int knopfHoehe, int grundPunkte,
                        const QStringList& captions,
                        const std::function<int(int, const QString&)>& breite,
                        const std::function<int(int)>& zeilenHoehe) {
  constexpr int kKleinste = 6;
  const int platz = knopfBreite - kKnopfTextRand;
  for (int punkte = grundPunkte; punkte > kKleinste; --punkte) {
    bool passt = true;
    for (const QString& c : captions) {
      int zeilen = 1;
      if (breite(punkte, c) > platz) {
        zeilen = 0;
        for (const QString& z : CaptionUmbrechen(c).split('\n')) {
          if (breite(punkte, z) > platz) {
            passt = false;
            break;
          }
          ++zeilen;
        }
      }
      if (!passt || KnopfBildSeite(knopfBreite, knopfHoehe, KnopfTextHoehe(zeilen, zeilenHoehe(punkte))) <
                        kMenueBildEntwurf) {
        passt = false;
        break;
      }
    }
    if (passt) return punkte;
  }
  return kKleinste;
}

TwipsRechteck BrotkrumeRechteck(const TwipsRechteck& menue) {
  return {0, menue.top + menue.height, menue.width, static_cast<float>(menue.height * 0.5)};
}

TwipsRechteck TitelRechteck(const TwipsRechteck& menue, double seitenBreite) {
  return {0, static_cast<float>(menue.height * 1.5), seitenBreite, menue.height};
}

std::array<BrotkrumenSchritt, 6> BrotkrumenGeometrie(const TwipsRechteck& streifen,
                                                     double innenBreite) {
  const double w = streifen.width;
  const double h = streifen.height;
  const double groesse = kBrotkrumeBildHoeheEntwurf > static_cast<float>(w / 50.0)
                             ? static_cast<float>(w / 50.0)
                             : static_cast<float>(h * 2.0 / 5.0);
  std::array<BrotkrumenSchritt, 6> schritte;
  for (int i = 0; i <= 5; ++i) {
    TwipsRechteck bild{static_cast<float>(innenBreite / 50.0 + i * (w / 7.0 + groesse)),
                       static_cast<float>(h / 25.0), groesse, groesse};
    TwipsRechteck text{bild.left + bild.width + 50, static_cast<float>(bild.top + bild.height / 7.0),
                       static_cast<float>(w / 7.0), static_cast<float>(bild.height * 1.5)};
    schritte[i] = {bild, text};
  }
  return schritte;
}

double BrotkrumenLinieY(const TwipsRechteck& streifen) {
  return static_cast<float>(streifen.height * 0.95);
}

std::array<TitelEintrag, 3> TitelGeometrie(const TwipsRechteck& streifen, double innenBreite) {
  const double w = streifen.width;
  const double h = streifen.height;
  const double groesse = kTitelBildHoeheEntwurf > static_cast<float>(w / 50.0)
                             ? static_cast<float>(w / 25.0)
                             : static_cast<float>(kTitelBildHoeheEntwurf * 2.0 / 3.0);
  std::array<TitelEintrag, 3> eintraege;
  for (int i = 1; i <= 3; ++i) {
    TwipsRechteck bild{static_cast<float>(i * innenBreite / 18.0 + (i - 1) * (groesse + 50 + w / 4.0)),
                       static_cast<float>(h / 6.0), groesse, groesse};
    TwipsRechteck text{bild.left + bild.width + 50, static_cast<float>(bild.top + bild.height / 8.0),
                       static_cast<float>(w / 4.0), bild.height};
    eintraege[i - 1] = {bild, text};
  }
  return eintraege;
}

IntroGeometrie IntroBerechnen(double seitenHoehe, double seitenBreite) {
  IntroGeometrie g;
  g.seite = {0, 0, seitenBreite, seitenHoehe};
  const double w = seitenBreite;
  const double h = seitenHoehe;
  const bool breit = static_cast<float>(seitenHoehe * 2.5) < seitenBreite;
  const double logoBreite = static_cast<float>(breit ? h * 0.75 : w * 0.75);
  const double logoHoehe = static_cast<float>(logoBreite * 10.6 / 25.0);
  g.logo = {static_cast<float>((w - logoBreite) / 2.0), static_cast<float>((h - logoHoehe) / 5.0),
            logoBreite, logoHoehe};
  const double textBreite = static_cast<float>(w * 0.9);
  g.text = {static_cast<float>((w - textBreite) / 2.0),
            static_cast<float>(g.logo.top + g.logo.height + (h - logoHoehe) / 5.0), textBreite,
            static_cast<float>(h * 0.2)};
  return g;
}
