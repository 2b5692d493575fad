// The numbered error messages and the key filter of numeric text boxes.
#pragma once
#include <QString>
#include <optional>

#include "platform/Dialoge.h"

struct FehlerText {
  int nummer;
  QString text;
  MeldungSymbol symbol;
  QString titel;
};

// The message of a key ("Flaeche", "Flaechenmaße", "Kultur", "Kultureingabe",
// "Analysenwerte", "SQL-DB", "SQL-CN"); nothing for an unknown key.
std::optional<FehlerText> FehlerTextSuchen(const QString& schluessel);
// Shows the numbered message modally; an unknown key shows nothing.
void FehlerMelden(const QString& schluessel);

// Filters one typed key for a numeric text box that holds `text`: returns the key code to
// use (0 swallows it). Refused foreign keys beep; a key that would make no number does not.
// `signalton` false: the same judgement without a beep, for a handler that only looks.
// The key is judged at the end of the text, or in place of [von, bis) where it lands there.
int ZahlEingabePruefen(int taste, const QString& text, bool signalton = true);
int ZahlEingabePruefen(int taste, const QString& text, int von, int bis, bool signalton = true);
// A pasted text judged by the rule of typed keys: only digits and the two separators (which
// become the locale's), and the box's text with it in place of the selection [von, bis)
// must stay a number. The text to insert, or nothing (the paste is refused with a beep).
std::optional<QString> ZahlEinfuegenPruefen(const QString& text, int von, int bis,
                                            const QString& eingefuegt);
// True when the text is a number in the locale's notation (digits, one separator).
bool IstZahlImGebietsschema(const QString& text);
