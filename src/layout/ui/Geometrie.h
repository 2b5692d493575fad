// Applies layout geometry in twips to widgets (15 twips per pixel) and reads it back.
// Usage: TwipsSetzen(cmbWeiter, {left, top, width, height}); SchriftSetzen(lbl, 12, true);
#pragma once
#include "layout/Twips.h"

class QWidget;

void TwipsSetzen(QWidget* w, const TwipsRechteck& t);
TwipsRechteck TwipsLesen(const QWidget* w);
// Font size in points (values below 1 are taken as 1), optionally bold.
void SchriftSetzen(QWidget* w, int punkte, bool fett = false);
