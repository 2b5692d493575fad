// Small helpers beside the PDF writer: preset page settings, millimetres to points, and
// opening a written document with the desktop's viewer.
#pragma once
#include <QString>

#include "platform/Desktop.h"

void PDFVorgabenSetzen();
float MillimeterInPunkte(float mm);
// Hands the file to the desktop's program for its type without waiting. `beiFehler` runs when
// no program shows it, possibly after this has returned; false when it failed at once.
bool DateiOeffnen(const QString& pfad, DesktopFehler beiFehler = {});
