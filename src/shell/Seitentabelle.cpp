/*
 * Keeps one row per page and derives the main window's caption and the breadcrumb step from it.
 * The lookups scan the table and return a copy of the first matching row, so keys and window names
 * have to stay unique.
 */
#include "shell/Seitentabelle.h"

const QList<SeitenEintrag>& Seitentabelle() {
  static const QList<SeitenEintrag> tabelle = {
      {"Kein", "frmIntro", "", 0, "Startseite"},
      {"Analysenwerte", "frmAnalysenWerte", " - Ergebnis der Bodenuntersuchung eintragen", 0,
       "Bodenuntersuchung"},
      {"NPK", "frmNPK", " - Düngerbedarfsberechnung - Flächenauswahl", 0, "Flächenauswahl"},
      {"NPK1", "frmNPK1", " - Düngerbedarfsberechnung - Kulturauswahl", 1, "Kulturauswahl"},
      {"MKEditor", "frmMKEditor", " - Düngerbedarfsberechnung - Mischkultur planen", 1,
       "Mischkultur planen"},
      {"NPK2", "frmNPK2", " - Düngerbedarfsberechnung - Gründüngung", 2, "Gründüngung"},
      {"NPK2b", "frmNPK2b", " - Düngerbedarfsberechnung - Kompost, Mist", 3, "Kompost, Mist"},
      {"NPK3", "frmNPK3", " - Düngerbedarfsberechnung - Düngerauswahl", 4, "Düngerauswahl"},
      {"NPK4", "frmNPK4", " - Düngerbedarfsberechnung - Düngeempfehlung", 5, "Düngeempfehlung"},
      {"Lexikon", "frmLexikon", " - Lexikon", 0, "Lexikon"},
  };
  return tabelle;
}

std::optional<SeitenEintrag> SeiteZumSchluessel(const QString& schluessel) {
  for (const auto& s : Seitentabelle())
    if (s.schluessel == schluessel) return s;
  return std::nullopt;
}

std::optional<SeitenEintrag> SeiteZumFenster(const QString& fenster) {
  for (const auto& s : Seitentabelle())
    if (s.fenster == fenster) return s;
  return std::nullopt;
}

// An unknown key gives the bare product title, the same as "Kein" with its empty suffix.
QString TitelFuerSchluessel(const QString& schluessel) {
  const auto s = SeiteZumSchluessel(schluessel);
  return kProduktTitel + (s ? s->zusatz : QString());
}

// A result of 0 does not tell an unknown key from a page whose step is 0, such as "NPK".
int BrotkrumenSchrittFuer(const QString& schluessel) {
  const auto s = SeiteZumSchluessel(schluessel);
  return s ? s->schritt : 0;
}

// With the current step 3, steps 1 and 2 show OK, step 3 shows Aktiv and step 4 shows Keins.
BrotkrumenBild BrotkrumenBildFuer(int i, int s) {
  if (i < s) return BrotkrumenBild::OK;
  if (i == s) return BrotkrumenBild::Aktiv;
  return BrotkrumenBild::Keins;
}

// The table is not consulted, so any key gets a name. The special case matters because help topics
// are matched case-sensitively: "frmAnalysenwerte" would end at the index page.
QString HilfeFensterFuer(const QString& schluessel) {
  // The soil-analysis page's window is spelt with a capital W.
  if (schluessel == "Analysenwerte") return QStringLiteral("frmAnalysenWerte");
  return QStringLiteral("frm") + schluessel;
}
