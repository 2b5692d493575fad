/*
 * Answers questions about glossary chapters, terms and pictures from the database behind cnKep().
 * Each call runs its own query and nothing is cached. A query that fails looks like one without a
 * match: the result is an empty list or no value. Term functions all start from alleBegriffe,
 * whose row order decides which of several equal terms counts.
 */
#include "shell/lexikon/LexikonDaten.h"

#include <QCollator>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "data/Datenbank.h"

namespace {
// Returns the query prepared but not executed, so callers can bind their values first.
// Forward-only means rows can be read once, from first to last.
QSqlQuery abfrage(const QString& sql) {
  QSqlQuery q(cnKep());
  q.setForwardOnly(true);
  q.prepare(sql);
  return q;
}

QList<SuchbegriffZeile> alleBegriffe() {
  QList<SuchbegriffZeile> zeilen;
  QSqlQuery q = abfrage(QStringLiteral(
      "SELECT Suchbegriff, GanzesWort, Verweis, Erscheinen FROM LexikonSuchbegriff ORDER BY rowid"));
  if (!q.exec()) return zeilen;
  while (q.next()) {
    SuchbegriffZeile z;
    z.begriff = q.value(0).toString();
    z.ganzesWort = q.value(1).toInt() != 0;
    // A null would read as 0 and pass for a chapter number, so terms without a chapter get -1,
    // which VerweisZuBegriff tests for.
    z.verweis = q.value(2).isNull() ? -1 : q.value(2).toInt();
    z.erscheinen = q.value(3).toInt();
    if (!z.begriff.isEmpty()) zeilen.append(z);
  }
  return zeilen;
}

// Relies on the column order KapitelNr, Kapitel, Ueberschrift in the SELECT, and on the query
// standing on a row.
KapitelZeile kapitelAus(const QSqlQuery& q) {
  return {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
}
}  // namespace

bool TexteGleich(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Reads the chapters in number order and compares here rather than in SQL; if two keys differ only
// in case, the lower number wins.
std::optional<KapitelZeile> KapitelSuchen(const QString& schluessel) {
  if (schluessel.isEmpty()) return std::nullopt;
  QSqlQuery q = abfrage(QStringLiteral(
      "SELECT KapitelNr, Kapitel, Ueberschrift FROM LexikonKapitel ORDER BY KapitelNr"));
  if (!q.exec()) return std::nullopt;
  while (q.next())
    if (TexteGleich(q.value(1).toString(), schluessel)) return kapitelAus(q);
  return std::nullopt;
}

std::optional<KapitelZeile> KapitelNachNummer(int kapitelNr) {
  QSqlQuery q = abfrage(QStringLiteral(
      "SELECT KapitelNr, Kapitel, Ueberschrift FROM LexikonKapitel WHERE KapitelNr = ?"));
  q.addBindValue(kapitelNr);
  if (!q.exec() || !q.next()) return std::nullopt;
  return kapitelAus(q);
}

// No value means there is no such row; a row with an empty text gives an empty string.
std::optional<QString> KapitelText(int kapitelNr) {
  QSqlQuery q = abfrage(QStringLiteral("SELECT Kapitel FROM Lexikon WHERE KapitelNr = ?"));
  q.addBindValue(kapitelNr);
  if (!q.exec() || !q.next()) return std::nullopt;
  return q.value(0).toString();
}

// Terms that lead to this very chapter are dropped, as a link from it would point back to itself.
// Terms without a chapter carry -1 and therefore stay in for real chapter numbers.
QList<SuchbegriffZeile> MarkierBegriffe(int kapitelNr) {
  QList<SuchbegriffZeile> zeilen = alleBegriffe();
  zeilen.removeIf([&](const SuchbegriffZeile& z) {
    return z.verweis == kapitelNr || z.erscheinen == 1;
  });
  return zeilen;
}

QStringList BegriffListe() {
  QStringList liste;
  for (const auto& z : alleBegriffe())
    if (z.erscheinen != 2) liste.append(z.begriff);
  // German collation files umlauts beside their base letters, where a comparison by character code
  // would put them after "z". The stable sort leaves terms that compare equal in table order.
  QCollator sortierung(QLocale(QLocale::German, QLocale::Germany));
  sortierung.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(liste.begin(), liste.end(), [&](const QString& a, const QString& b) {
    return sortierung.compare(a, b) < 0;
  });
  return liste;
}

// The first matching row settles the answer: if it has no chapter, later rows with the same term
// are not tried.
std::optional<int> VerweisZuBegriff(const QString& begriff) {
  if (begriff.isEmpty()) return std::nullopt;
  for (const auto& z : alleBegriffe())
    if (TexteGleich(z.begriff, begriff)) {
      if (z.verweis < 0) return std::nullopt;
      return z.verweis;
    }
  return std::nullopt;
}

// BilderNr breaks ties, so pictures sharing a Reihenfolge keep the same order at each call.
QList<BildZeile> KapitelBilder(int kapitelNr) {
  QList<BildZeile> bilder;
  QSqlQuery q = abfrage(QStringLiteral(
      "SELECT BildDatei, Quelle FROM LexikonBilder WHERE Verweis = ? "
      "ORDER BY Reihenfolge ASC, BilderNr ASC"));
  q.addBindValue(kapitelNr);
  if (!q.exec()) return bilder;
  while (q.next()) bilder.append({q.value(0).toString(), q.value(1).toString()});
  return bilder;
}

// With several rows for one file, the lowest BilderNr supplies the source line.
std::optional<QString> BildQuelle(const QString& datei) {
  QSqlQuery q = abfrage(QStringLiteral("SELECT BildDatei, Quelle FROM LexikonBilder ORDER BY BilderNr"));
  if (!q.exec()) return std::nullopt;
  while (q.next())
    if (TexteGleich(q.value(0).toString(), datei)) return q.value(1).toString();
  return std::nullopt;
}
