// The update window as numbers, in twips: the designed window while its text fits the
// designed label; a longer text (the closing text with what the update refused and the
// notice of a newer version) makes the label taller and, where the room's height is not
// enough, the window wider, so that the whole text shows; only a text the whole room cannot
// hold scrolls.
#pragma once
#include <functional>

#include "layout/Twips.h"

struct UpdateFensterLage {
  double breite = 0, hoehe = 0;  // the window's inner size
  TwipsRechteck anc, lbl, ok;    // clip, text, OK button
  bool rollen = false;           // the text is taller than the label: it scrolls
};

// `textHoehe(breite)`: the height the text needs at the label width `breite`. `raumBreite`,
// `raumHoehe`: the inner size the screen's work area leaves the window (its frame taken off).
UpdateFensterLage UpdateFensterBerechnen(const std::function<double(double breite)>& textHoehe,
                                         double raumBreite, double raumHoehe);
