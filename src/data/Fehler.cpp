#include "data/Fehler.h"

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
  if (text.endsWith(sep) && text.size() > sep.size()) {
    l.toDouble(text.left(text.size() - sep.size()), &ok);
    return ok && !text.left(text.size() - sep.size()).contains(sep);
  }
  return false;
}

int ZahlEingabePruefen(int taste, const QString& text) {
  int ergebnis = taste;
  if (taste >= '0' && taste <= '9') {
    // digits stay
  } else if (taste == ',' || taste == '.') {
    ergebnis = Einst().strDezimalzeichen == "," ? ',' : '.';
  } else if (taste == 8) {
    return 8;
  } else {
    Signalton();
    return 0;
  }
  if (!IstZahlImGebietsschema(text + QChar(ergebnis))) ergebnis = 0;
  return ergebnis;
}
