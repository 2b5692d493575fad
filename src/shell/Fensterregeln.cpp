/*
 * Works out sizes, positions and delays of the main window purely from the values passed in. It
 * keeps no state and touches no window, so callers apply the results themselves.
 */
#include "shell/Fensterregeln.h"

#include <algorithm>

#include "data/Schluessel.h"

namespace {
// The cap comes after the minimum so that the work area has the last word: 5000 with a minimum of
// 8550 and a work area of 8000 gives 8000. A work area of 0 or less sets no cap.
float regeln(float wert, float mindest, float arbeit) {
  float r = std::max(wert, mindest);
  if (arbeit > 0) r = std::min(r, arbeit);
  return r;
}
}  // namespace

FensterMasse GroesseRegeln(FensterMasse masse, float arbeitsHoehe, float arbeitsBreite) {
  return {regeln(masse.hoehe, kMindestHoehe, arbeitsHoehe),
          regeln(masse.breite, kMindestBreite, arbeitsBreite)};
}

FensterLage StartLageBegrenzen(FensterLage lage, float arbeitsHoehe, float arbeitsBreite) {
  // Nothing stored yet (first start): the work area, not a window of no size.
  if (lage.hoehe <= 0) lage.hoehe = arbeitsHoehe;
  if (lage.breite <= 0) lage.breite = arbeitsBreite;
  if (arbeitsHoehe < lage.hoehe) lage.hoehe = arbeitsHoehe;
  if (arbeitsBreite < lage.breite) lage.breite = arbeitsBreite;
  // With a work area 15000 high, a top of -15001 becomes 0, while -15000 or a slightly negative
  // top is kept.
  if (lage.top < -arbeitsHoehe) lage.top = 0;
  if (lage.left < -arbeitsBreite) lage.left = 0;
  return lage;
}

// The floor of 0 keeps a frame larger than the stored size from giving a negative client size.
FensterMasse InnenMasse(FensterMasse aussen, FensterMasse rahmen) {
  return {std::max(0.0f, aussen.hoehe - rahmen.hoehe), std::max(0.0f, aussen.breite - rahmen.breite)};
}

int ResizeIntervall(const QString& titel) {
  // Both endings are exactly seven characters long; a new ending of another length would never
  // match.
  const QString ende = titel.right(7);
  return ende == "Lexikon" || ende == "fehlung" ? 750 : 1;
}

FensterMasse SeitenRaum(bool maximiert, float fensterHoehe, float fensterBreite,
                        float arbeitsHoehe, float arbeitsBreite) {
  if (maximiert) return {static_cast<float>(arbeitsHoehe * 0.95), arbeitsBreite};
  return {static_cast<float>(fensterHoehe * 0.9), fensterBreite};
}

QString InstallationsIdFestlegen(const QString& gespeichert) {
  return gespeichert.isEmpty() ? ZeilenIdErzeugen() : gespeichert;
}
