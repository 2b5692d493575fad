// What the update accepts of a server table before it replaces a local one.
#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>

#include "data/Datenaktualisierung.h"

TEST(Serverdaten, UnmoeglicheWerteWerdenAbgelehnt) {
  // The good row below carries a value for "Unbekannt" and is still expected to pass, so that
  // column must not lead to a rejection.
  const QStringList kultur{"KulturNr", "Tage", "N", "Bezeichnung", "Unbekannt"};
  const QVariantList gut{"Ku1001", 90, 12.5, "Möhre", "egal"};
  // Copies the good row and swaps a single field, so a rejection can only come from that field.
  // The index follows the order in kultur: mit(2, "abc") puts text into N and leaves the rest
  // valid.
  auto mit = [&](int feld, const QVariant& wert) {
    QVariantList z = gut;
    z[feld] = wert;
    return z;
  };
  // a group, a crop under it, a single crop under the crop
  const QStringList baum{"KulturNr", "Tage", "GruppierungNr", "Gliederungspunkt"};
  // The rows are linked by number without the "Ku" prefix: einzel points with 1010 to Ku1010,
  // which in turn points with 1001 to Ku1001. Both rows here have 0 days and must still be
  // accepted.
  const QVariantList gruppe{"Ku1001", 0, 0, 1}, einzel{"Ku1080", 0, 1010, 0};
  // Only this middle row has its duration varied. With gruppe in front it is row 2, and 0 or NULL
  // is rejected; without gruppe the same 0 passes.
  auto kulturMit = [](const QVariant& tage) { return QVariantList{"Ku1010", tage, 1001, 0}; };
  const struct Fall {
    const char* name;
    QString tabelle;
    QStringList spalten;
    QList<QVariantList> zeilen;
    // Compared as the complete message, including the row number, which counts from 1.
    QString grund;  // empty = accepted
  } faelle[] = {
      {"gute Zeile", "KulturID", kultur, {gut}, ""},
      {"leere Tabelle", "KulturID", kultur, {}, "kulturid ist leer"},
      {"Schlüssel NULL", "KulturID", kultur, {gut, mit(0, QVariant())},
       "kulturid: Feld KulturNr in Zeile 2 ist leer"},
      {"Schlüssel leer", "KulturID", kultur, {mit(0, "  ")}, "kulturid: Feld KulturNr in Zeile 1 ist leer"},
      {"Text in Zahlenfeld", "KulturID", kultur, {mit(2, "abc")},
       "kulturid: Feld N in Zeile 1 ist keine Zahl (\"abc\")"},
      {"Zahl als Text", "KulturID", kultur, {mit(2, "12.5")}, ""},
      {"keine endliche Zahl", "KulturID", kultur, {mit(2, std::nan(""))}, "kulturid: Feld N in Zeile 1 ist keine Zahl (\"nan\")"},
      {"Bruch in ganzer Zahl", "KulturID", kultur, {mit(1, 1.5)},
       "kulturid: Feld Tage in Zeile 1 ist keine ganze Zahl im erlaubten Bereich (1.5)"},
      {"leere Zahl bleibt leer", "KulturID", kultur, {mit(1, QVariant())}, ""},
      {"Text zu lang", "KulturID", kultur, {mit(3, QString(256, 'x'))},
       "kulturid: Feld Bezeichnung in Zeile 1 ist länger als 255 Zeichen"},
      {"Umlaute zählen als Zeichen", "KulturID", kultur, {mit(3, QString(255, QChar(u'ü')))}, ""},
      {"SMALLINT zu groß", "Maerkte", {"MarktNr", "Ort"}, {{40000, "Adorf"}},
       "maerkte: Feld MarktNr in Zeile 1 ist keine ganze Zahl im erlaubten Bereich (40000)"},
      {"Datum als Text", "Lexikon", {"KapitelNr", "LetzteAenderung"}, {{7, "2026-03-02 09:15:00"}}, ""},
      {"Datum vom Server", "Lexikon", {"KapitelNr", "LetzteAenderung"},
       {{7, QDateTime(QDate(2026, 3, 2), QTime(9, 15))}}, ""},
      {"kein Datum", "Lexikon", {"KapitelNr", "LetzteAenderung"}, {{7, "gestern"}},
       "lexikon: Feld LetzteAenderung in Zeile 1 ist kein Datum (\"gestern\")"},
      {"Kultur mit Dauer", "KulturID", baum, {gruppe, kulturMit(75), einzel}, ""},
      {"Kultur ohne Dauer", "KulturID", baum, {gruppe, kulturMit(0), einzel},
       "kulturid: Feld Tage in Zeile 2 ist keine mögliche Kulturdauer (0)"},
      {"Kultur mit leerer Dauer", "KulturID", baum, {gruppe, kulturMit(QVariant()), einzel},
       "kulturid: Feld Tage in Zeile 2 ist keine mögliche Kulturdauer (leer)"},
      {"ohne Gruppe keine Kultur", "KulturID", baum, {kulturMit(0), einzel}, ""},
  };
  // The lower-case name is the one expected in the messages, "KulturID" giving "kulturid". A
  // mismatch doesn't end the loop, and the case name tells which entry failed.
  for (const Fall& f : faelle)
    EXPECT_EQ(ServerZeilenPruefen(f.tabelle, f.tabelle.toLower(), f.spalten, f.zeilen), f.grund) << f.name;
}
