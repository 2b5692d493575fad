/*
 * Turns a window name into a help topic and its path and hands both to a replaceable viewer
 * function. HilfeAufrufen looks up the topic, HilfeDateiOeffnen adds the path and
 * HtmlHilfeAnzeigen calls the viewer. The viewer has to be installed with HilfeAnzeigeSetzen
 * beforehand; until then the calls do nothing.
 */
#include "shell/lexikon/Hilfe.h"

#include <QDir>
#include <utility>

#include "data/Programmordner.h"

namespace {
struct ThemaZeile {
  const char* fenster;
  const char* thema;
};

// Numbered after the order of the calculation pages, not after the page names.
constexpr ThemaZeile kThemen[] = {
    {"Index", "index.htm"},
    {"frmFlaeche", "Flaecheneingabe.htm"},
    {"frmIntro", "Die_Ersten_Schritte.htm"},
    {"frmAnalysenWerte", "Eingabe_Analysenwerte.htm"},
    {"frmNPK", "Berechnung_1.htm"},
    {"frmNPK1", "Berechnung_2.htm"},
    {"frmMKEditor", "Berechnung_2b.htm"},
    {"frmNPK2", "Berechnung_3.htm"},
    {"frmNPK2b", "Berechnung_4.htm"},
    {"frmNPK3", "Berechnung_5.htm"},
    {"frmNPK4", "Berechnung_6.htm"},
    {"frmUeberKep", "UeberKep.htm"},
    {"frmLexikon", "Lexikon.htm"},
    {"frmEinstellungen", "Einstellungen.htm"},
};

// The viewer is created at first use, so it can be installed regardless of the order in which
// static objects are initialised.
HilfeAnzeige& anzeige() {
  static HilfeAnzeige a;
  return a;
}
}  // namespace

QString HilfeThema(const QString& fensterName) {
  for (const auto& z : kThemen)
    if (fensterName == QLatin1String(z.fenster)) return QString::fromLatin1(z.thema);
  return QStringLiteral("index.htm");
}

QString HilfeDatei(const QString& thema) { return QDir(ProgrammPfad("Hilfe")).filePath(thema); }

void HilfeAufrufen(const QString& fensterName) { HilfeDateiOeffnen(HilfeThema(fensterName)); }

void HilfeDateiOeffnen(const QString& thema) { HtmlHilfeAnzeigen(HilfeDatei(thema), thema); }

void HtmlHilfeAnzeigen(const QString& datei, const QString& thema) {
  // Calling an empty std::function would throw, hence the check.
  if (anzeige()) anzeige()(datei, thema);
}

void HilfeAnzeigeSetzen(HilfeAnzeige a) { anzeige() = std::move(a); }
