// Small helpers beside the PDF writer: preset page settings, millimetres to points, and
// opening a written document with the desktop's viewer.
#pragma once
#include <QString>

void PDFVorgabenSetzen();
float MillimeterInPunkte(float mm);
// Hands the file to the desktop's program for its type without waiting. The result may be
// ignored; false when the desktop refused it.
bool DateiOeffnen(const QString& pfad);
