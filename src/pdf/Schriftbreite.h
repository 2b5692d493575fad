// Widths of text in the writer's one font (Arial, whose widths are those of Helvetica), so
// that a text can be fitted into a place on the page before it is drawn.
#pragma once
#include <QString>

// Width in points of `text` at `groesse` points.
float TextBreite(const QString& text, float groesse);
// `text` as it fits into `breite` points: unchanged when it fits, else shortened at the end
// with "…"; empty when not even that fits.
QString TextKuerzen(const QString& text, float groesse, float breite);
