// What the wizard pages share in their windows: the change of page, the glossary link,
// the Next/Back partner rule of the hover colours, and option pictures and link labels.
#pragma once
#include <QString>

class Knopf;
class QLabel;
class QWidget;

// Unloads the pages, shows the title strip (when asked), sets the page key and shows the
// page of that key; the caption follows.
void AssistentSeiteWechseln(const QString& schluessel, bool mitTitel);

// Opens the glossary without blocking at the chapter of a term.
void LexikonThemaZeigen(const QString& begriff);

// Next and Back stand side by side: lighting one up returns the other to the main colour.
void PartnerHoverEinrichten(Knopf* weiter, Knopf* zurueck);

// Option picture "opb1" (chosen) or "opb0" at the label's size; the key stays in the
// property "bild".
void OptionBildSetzen(QLabel* bild, bool gewaehlt);
QString OptionBild(const QLabel* bild);
// Side of an option picture in pixels.
inline constexpr int kOptionBildPixel = 20;

// A label that opens the glossary: blue, bold, underlined, with a pointing hand.
void LinkStilSetzen(QLabel* label);
