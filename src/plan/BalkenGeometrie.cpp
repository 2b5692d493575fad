#include "plan/BalkenGeometrie.h"

#include <cmath>

#include "data/Zahlen.h"

QVector<BalkenSatz>& Balken() {
  static QVector<BalkenSatz> b;
  return b;
}

double BalkenHoehe(const MKFeld& feld) { return feld.ScaleHeight / 30.0; }

BalkenArt BalkenArtBestimmen(const QString& obersterKey, const QString& obersterText) {
  if (obersterKey == "Ku1009") return BalkenArt::Dauerkultur;
  if (obersterText.startsWith('P')) return BalkenArt::Einjaehrig;
  if (obersterText.startsWith('D') || obersterText.startsWith('K')) return BalkenArt::Dauerkultur;
  return BalkenArt::Unbekannt;
}

TwipsRechteck BalkenAbwerfen(BalkenArt art, std::optional<int> tage, double x, double y,
                             const MKFeld& feld, const TwipsRechteck& vorlage) {
  TwipsRechteck r = vorlage;
  r.height = BalkenHoehe(feld);
  if (art == BalkenArt::Einjaehrig && !tage) art = BalkenArt::Dauerkultur;
  switch (art) {
    case BalkenArt::Einjaehrig:
      r.width = static_cast<float>(*tage / 365.0 * feld.Width);
      r.top = y;
      r.left = x;
      if (r.left + r.width > feld.Width) r.left = feld.ScaleWidth - r.width;
      if (r.left < 0) r.left = 0;
      if (r.top + r.height > feld.Height) r.top = feld.ScaleHeight - r.height;
      if (r.top < 0) r.top = 0;
      break;
    case BalkenArt::Dauerkultur:
      r.width = feld.Width;
      r.top = y;
      r.left = 0;
      break;
    case BalkenArt::Unbekannt:
      break;
  }
  return r;
}

TwipsRechteck BalkenVerschiebenBegrenzen(TwipsRechteck r, const MKFeld& feld) {
  if (r.left + r.width > feld.Width) r.left = feld.ScaleWidth - r.width;
  if (r.left < 0) r.left = 0;
  if (r.top + r.height > feld.Height) r.top = feld.ScaleHeight - r.height;
  if (r.top < r.height) r.top = r.height;
  return r;
}

void BalkenVermessen(BalkenSatz& satz, const TwipsRechteck& r, const MKFeld& feld) {
  const double links = feld.Width > 0 ? r.left / feld.Width : 0;
  const double oben = feld.Height > 0 ? r.top / feld.Height : 0;
  const double tage = feld.Width > 0 ? 365.0 * r.width / feld.Width : 0;
  satz.Top = static_cast<float>(oben);
  satz.Left = static_cast<float>(links);
  satz.Dauer = static_cast<qint16>(GanzzahlGerade(tage));
  // a left edge laid out from a week boundary must not fall a hair short of it
  satz.Start = static_cast<qint16>(std::floor(52.0 * links + 1e-4) + 1);
}

TwipsRechteck BalkenPlatzieren(float left, float top, int dauer, const MKFeld& feld) {
  return {feld.Width * left, feld.Height * top, feld.Width * dauer / 365.0, BalkenHoehe(feld)};
}

bool SchwarzeSchrift(qint32 farbe) {
  const int r = farbe & 255, g = (farbe >> 8) & 255, b = (farbe >> 16) & 255;
  return r + g + b > 425;
}

qint32 BalkenSchriftfarbe(qint32 farbe) { return SchwarzeSchrift(farbe) ? 0 : 0xFFFFFF; }

std::optional<qint32> FarbeAusText(const QString& text) {
  bool ok = false;
  const qlonglong wert = text.trimmed().toLongLong(&ok);
  if (!ok || wert < 0 || wert > 0xFFFFFF) return std::nullopt;
  return static_cast<qint32>(wert);
}
