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
int ZahlEingabePruefen(int taste, const QString& text);
// True when the text is a number in the locale's notation (digits, one separator).
bool IstZahlImGebietsschema(const QString& text);
