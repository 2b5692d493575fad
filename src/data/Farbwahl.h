// The colour palette's figures: the 21 fixed colours and the split of a colour value into
// the scheme's main colour and light shade.
#pragma once
#include <QtGlobal>
#include <array>


inline constexpr int kPalettenZellen = 21;

// Background colours of the cells 0..20 as colour values (red + 256 × green + 65536 × blue);
// cell 0 is the scheme's default main colour.
const std::array<qint32, kPalettenZellen>& PalettenFarben();

// Sets intRot, intGruen, intBlau of the scheme from a colour value (a negative channel
// becomes 0) and derives the light shade (each channel + 32, not clamped).
void FarbeZerlegen(qint32 farbe);
