// Reads the four glossary tables of the reference database. Terms, chapter keys and file
// names are bound or compared in C++: equal ignoring case for every letter (umlauts too),
// no wildcards.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct KapitelZeile {
  int nr = 0;
  QString kapitel;       // chapter key, e.g. "Einleitung"
  QString ueberschrift;
};

struct SuchbegriffZeile {
  QString begriff;
  bool ganzesWort = false;
  int verweis = 0;
  int erscheinen = 0;  // 1 listed only, 2 marked only, else both
};

struct BildZeile {
  QString datei;
  QString quelle;
};

// Equal ignoring case for all letters: "Ähre" equals "ähre".
bool TexteGleich(const QString& a, const QString& b);

std::optional<KapitelZeile> KapitelSuchen(const QString& schluessel);
std::optional<KapitelZeile> KapitelNachNummer(int kapitelNr);
std::optional<QString> KapitelText(int kapitelNr);
// Terms to be marked in chapter n: they point elsewhere and are not list-only; table order.
QList<SuchbegriffZeile> MarkierBegriffe(int kapitelNr);
// Terms of the term list (not marked-only), in German alphabetical order.
QStringList BegriffListe();
// Chapter of a term (first row that matches).
std::optional<int> VerweisZuBegriff(const QString& begriff);
// Pictures of a chapter in their order.
QList<BildZeile> KapitelBilder(int kapitelNr);
// Source line of a picture; empty when it has no row.
std::optional<QString> BildQuelle(const QString& datei);
