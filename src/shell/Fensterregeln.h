// Size rules of the main window, in twips.
#pragma once
#include <QString>

inline constexpr float kMindestHoehe = 8550;
inline constexpr float kMindestBreite = 11400;

struct FensterMasse {
  float hoehe = 0;
  float breite = 0;
  bool operator==(const FensterMasse&) const = default;
};

// A normal-state window is kept between the minimum size and the work area. Where the
// work area is smaller than the minimum, the work area wins, so resizing settles.
FensterMasse GroesseRegeln(FensterMasse masse, float arbeitsHoehe, float arbeitsBreite);

// Placement at start: the stored size capped to the work area, and a position far off the
// screen (more than one work area above or left) brought back to 0. A size never stored
// (0) becomes the work area.
struct FensterLage {
  float top = 0;
  float left = 0;
  float hoehe = 0;
  float breite = 0;
  bool operator==(const FensterLage&) const = default;
};
FensterLage StartLageBegrenzen(FensterLage lage, float arbeitsHoehe, float arbeitsBreite);

// The client size that makes a window of the stored outer size once its frame (outer minus
// client of the shown window) is known: restoring the client to the outer size would let
// the window grow by its frame at every start.
FensterMasse InnenMasse(FensterMasse aussen, FensterMasse rahmen);

// Countdown of the re-layout after a resize: 750 ms on the glossary and the plan page
// (captions ending in "Lexikon" or "fehlung"), 1 ms elsewhere.
int ResizeIntervall(const QString& titel);

// Page room after a resize: 0.9 of the window height and its width in the normal state,
// 0.95 of the work-area height and its width when maximised.
FensterMasse SeitenRaum(bool maximiert, float fensterHoehe, float fensterBreite,
                        float arbeitsHoehe, float arbeitsBreite);

// Installation id: 18 characters, made once when none is stored.
QString InstallationsIdFestlegen(const QString& gespeichert);
