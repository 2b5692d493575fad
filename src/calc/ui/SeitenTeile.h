// What the green-manure and compost pages share in their windows: the buttons, the
// Next/Back partner rule of the hover colours, option pictures and link labels.
#pragma once
#include <QString>
#include <functional>

#include "calc/Seitenrahmen.h"

class Knopf;
class QLabel;
class QWidget;

// A cancel, back or next button of a page: it acts when any mouse button is released over
// it, and on Space, Return and keypad Enter while it holds the keyboard.
Knopf* AssistentKnopf(QWidget* seite, const QString& name, const QString& tooltip,
                      std::function<void()> beiMausLos);
// Places the three buttons, in the main colour, with their pictures and captions.
void AssistentKnoepfeGestalten(Knopf* abbruch, Knopf* zurueck, Knopf* weiter,
                               const AssistentKnoepfe& k);

// Next of the green-manure and compost pages: the requirement and the rests for the choices
// made. False, after a message, when the crop or plan cannot be computed (the page stays).
bool BedarfNeuBerechnen();

// A label that acts on a click of the left mouse button, as the option pictures, their
// texts and the glossary links do.
void BeiKlick(QWidget* w, std::function<void()> f);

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
