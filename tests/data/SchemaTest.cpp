/*
 * Checks the schema descriptions against the databases built from them and against each other. One
 * test creates the local databases through the fixture and compares table counts and column order;
 * the other works on the descriptions alone, pairing local tables with their KepUpdate
 * counterparts and inspecting the generated MariaDB statements.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include "TestUmgebung.h"
#include "data/Datenbank.h"
#include "data/Schema.h"

class SchemaTest : public TestUmgebung {};

TEST_F(SchemaTest, AlleTabellenInDerVorgegebenenReihenfolge) {
  DatenbankenAnlegen();
  EXPECT_EQ(SchemaTabellen(SchemaDB::Kep).size(), 16u);
  EXPECT_EQ(SchemaTabellen(SchemaDB::Daten).size(), 6u);
  QSqlRecord r = cnKep().record("DuengerID");
  const QStringList erwartet{"DuengerNr", "Bezeichnung", "Typ", "N", "P2O5", "K2O", "Mg",
                             "Norg", "Eingabe", "AktuellerDatensatz", "LetzteAenderung", "ID"};
  ASSERT_EQ(r.count(), erwartet.size());
  // Compared by position, so two swapped columns fail even though the count of 12 still matches.
  for (int i = 0; i < r.count(); ++i) EXPECT_EQ(r.fieldName(i), erwartet[i]);
  EXPECT_EQ(cnDaten().record("FlaechenID").fieldName(0), "ID");
}

TEST_F(SchemaTest, SpiegeltabellenGleichenDenLokalen) {
  const std::pair<QString, QString> paare[] = {
      {"Maerkte", "maerkte"},       {"DuengerID", "korlamduengerid"},
      {"KalkID", "korlamkalkid"},   {"KulturID", "kulturid"},
      {"Reihenabstand", "reihenabstand"}, {"MKFarben", "mkfarben"},
      {"OrgSubID", "orgsubid"},     {"LexikonKapitel", "lexikonkapitel"},
      {"LexikonSuchbegriff", "lexikonsuchbegriff"}};
  for (const auto& [lokal, entfernt] : paare) {
    const auto* l = SchemaTabelle(SchemaDB::Kep, lokal);
    const auto* e = SchemaTabelle(SchemaDB::KepUpdate, entfernt);
    // Stops the test here on a failed lookup, because both pointers are dereferenced next.
    ASSERT_TRUE(l && e) << lokal.toStdString();
    // Must hold before the loop, which uses one index for both column lists.
    ASSERT_EQ(l->spalten.size(), e->spalten.size());
    for (size_t i = 0; i < l->spalten.size(); ++i) EXPECT_EQ(l->spalten[i].name, e->spalten[i].name);
  }
  const QStringList ddl = MariaDBDDL(SchemaDB::KepUpdate);
  EXPECT_TRUE(ddl.join("\n").contains("CREATE TABLE korlamduengerid"));
  EXPECT_FALSE(ddl.join("\n").contains("PRAGMA"));
}
