// Readable text: the contrast of two colours and the grey that disabled text takes, so that
// it still reads against the backgrounds it stands on.
#pragma once
#include <QColor>
#include <QList>

// Contrast ratio of two colours by their relative luminance (sRGB), from 1 to 21.
double Kontrast(const QColor& a, const QColor& b);
// The grey nearest the middle grey (so that it still looks disabled) that keeps `mindest`
// contrast against every background given: dark on light grounds, light on dark ones.
// Where no grey does, the one with the best contrast.
QColor LesbaresGrau(const QList<QColor>& hintergruende, double mindest = 4.5);
