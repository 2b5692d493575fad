/*
 * Looks up the numbered messages and judges what may enter a numeric box. Typed keys and pasted
 * text take the same path: a comma or point becomes the separator held in Einst(), the result
 * replaces the selection in a copy of the box's text, and that copy must pass
 * IstZahlImGebietsschema(). The separator in Einst() and the one of Gebietsschema() have to agree,
 * since the first is inserted and the second is tested.
 */
#include "data/Fehler.h"

#include <algorithm>

#include "data/Einstellungen.h"
#include "platform/Gebietsschema.h"

namespace {
const QString kTitelBerechnung = QStringLiteral("Beetrat - Düngeberechnung");
}

std::optional<FehlerText> FehlerTextSuchen(const QString& s) {
  if (s == "Flaeche")
    return FehlerText{101,
                      "Fehler Nr. 101: Sie haben keine Fläche angegeben, für die die "
                      "Düngungberechnung durchgeführt werden soll",
                      MeldungSymbol::Information, kTitelBerechnung};
  if (s == "Kultur" || s == "Kultureingabe")
    return FehlerText{102,
                      "Fehler Nr. 102: Sie haben keine Kultur angegeben, für die die "
                      "Düngungberechnung durchgeführt werden soll",
                      MeldungSymbol::Information, kTitelBerechnung};
  if (s == "Analysenwerte")
    return FehlerText{103,
                      "Fehler Nr. 103: Es wurden nicht alle benötigten Analysenwerte eingetragen. "
                      "Bitte korrigieren Sie ihre Eingaben.",
                      MeldungSymbol::Information, "Beetrat - Analysenwerte eintragen"};
  if (s == QStringLiteral("Flaechenmaße"))
    return FehlerText{104,
                      "Fehler Nr. 104: Sie haben die Länge bzw. Breite des Beetes, für das die "
                      "Düngungberechnung durchgeführt werden soll, nicht eingegeben",
                      MeldungSymbol::Information, kTitelBerechnung};
  if (s == "SQL-DB")
    return FehlerText{1002,
                      "Fehler Nr. 1002: Der Server konnte nicht kontaktiert werden, die Daten wurden "
                      "nicht übertragen. Bitte versuchen Sie es zu einem späteren Zeitpunkt nochmals",
                      MeldungSymbol::Warnung, "Beetrat - Datenübertragung"};
  if (s == "SQL-CN")
    return FehlerText{1005,
                      "Fehler Nr. 1005: Der Server konnte nicht kontaktiert werden. Bitte versuchen "
                      "Sie es zu einem späteren Zeitpunkt nochmals",
                      MeldungSymbol::Warnung, "Beetrat - Datenbankverbindung"};
  return std::nullopt;
}

void FehlerMelden(const QString& schluessel) {
  auto f = FehlerTextSuchen(schluessel);
  if (!f) return;
  MeldungZeigen(Meldung{f->text, f->titel, f->symbol, MeldungKnoepfe::OK, {}});
}

bool IstZahlImGebietsschema(const QString& text) {
  const QLocale l = Gebietsschema();
  bool ok = false;
  l.toDouble(text, &ok);
  if (ok) return true;
  // "2," is a number followed by its separator: typing goes on from there
  const QString sep = l.decimalPoint();
  // A separator on its own is refused, as no number stands before it.
  if (text.endsWith(sep) && text.size() > sep.size()) {
    l.toDouble(text.left(text.size() - sep.size()), &ok);
    // The rest must not hold a separator already: "2,5," leaves "2,5", a number, yet is refused.
    return ok && !text.left(text.size() - sep.size()).contains(sep);
  }
  return false;
}

std::optional<QString> ZahlEinfuegenPruefen(const QString& text, int von, int bis,
                                            const QString& eingefuegt) {
  const QString roh = eingefuegt.trimmed();
  QString neu;
  bool gut = !roh.isEmpty();
  // One foreign character refuses the whole paste instead of being dropped, so "12 kg" does not
  // turn into "12".
  for (QChar c : roh) {
    const int taste = c.unicode();
    if (taste >= '0' && taste <= '9')
      neu += c;
    else if (taste == ',' || taste == '.')
      neu += QChar(Einst().strDezimalzeichen == "," ? ',' : '.');
    else
      gut = false;
  }
  // The start is clamped first because it is the lower bound for the end. A reversed selection
  // thus becomes an insertion at its start.
  von = std::clamp(von, 0, static_cast<int>(text.size()));
  bis = std::clamp(bis, von, static_cast<int>(text.size()));
  // With a decimal comma, pasting "2.5" over [1, 3) of "1,5" tests "12,5" and returns "2,5".
  if (gut && IstZahlImGebietsschema(QString(text).replace(von, bis - von, neu))) return neu;
  Signalton();
  return std::nullopt;
}

int ZahlEingabePruefen(int taste, const QString& text, bool signalton) {
  const int ende = static_cast<int>(text.size());
  return ZahlEingabePruefen(taste, text, ende, ende, signalton);
}

int ZahlEingabePruefen(int taste, const QString& text, int von, int bis, bool signalton) {
  int ergebnis = taste;
  if (taste >= '0' && taste <= '9') {
    // digits stay
  } else if (taste == ',' || taste == '.') {
    ergebnis = Einst().strDezimalzeichen == "," ? ',' : '.';
  } else if (taste == 8) {
    // Backspace returns before the number test, so the user can always delete, even down to an
    // empty box.
    return 8;
  } else {
    // Enter (13) ends up here as well, unlike in the interval box.
    if (signalton) Signalton();
    return 0;
  }
  von = std::clamp(von, 0, static_cast<int>(text.size()));
  bis = std::clamp(bis, von, static_cast<int>(text.size()));
  // Judged on the text as it would become: a comma typed after "2,5" is swallowed, but typed over
  // [1, 3) it leaves "2," and passes.
  if (!IstZahlImGebietsschema(QString(text).replace(von, bis - von, QChar(ergebnis)))) ergebnis = 0;
  return ergebnis;
}
