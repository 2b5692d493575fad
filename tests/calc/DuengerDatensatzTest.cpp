// The records of the user's fertilisers and lime products: keys, types, save time and row
// id, duplicates, changes and deletion.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QVariant>

#include "CalcFixture.h"
#include "calc/DuengerDatensatz.h"
#include "data/Datenbank.h"
#include "platform/Uhr.h"

namespace {
int Anzahl(const QString& tabelle) {
  QSqlQuery q(cnKep());
  q.exec("SELECT COUNT(*) FROM " + tabelle);
  q.next();
  return q.value(0).toInt();
}

QVariant Feld(const QString& sql, const QVariantList& werte = {}) {
  QSqlQuery q(cnKep());
  q.prepare(sql);
  for (const QVariant& w : werte) q.addBindValue(w);
  if (!q.exec() || !q.next()) return QVariant();
  return q.value(0);
}

DuengerEingabe Eingabe(const QString& name, double N, double P, double K, double Mg, int norg = 0) {
  DuengerEingabe e;
  e.Bezeichnung = name;
  e.N = N;
  e.P2O5 = P;
  e.K2O = K;
  e.Mg = Mg;
  e.Norg = norg;
  return e;
}
}  // namespace

TEST(DuengerTyp, FromEveryCombinationOfContents) {
  struct Fall {
    double N, P, K, Mg;
    const char* typ;
  };
  const Fall faelle[] = {
      {0, 0, 0, 0, ""},    {0, 0, 0, 5, "Mg"},   {0, 0, 5, 0, "K"},    {0, 0, 5, 5, "K"},
      {0, 12, 0, 0, "P"},  {0, 12, 0, 3, "P"},   {0, 12, 5, 0, "PK"},  {0, 12, 5, 3, "PK"},
      {10, 0, 0, 0, "N"},  {10, 0, 0, 3, "N"},   {10, 0, 5, 0, "NK"},  {10, 0, 5, 3, "NK"},
      {10, 8, 0, 0, "NP"}, {10, 8, 0, 3, "NP"},  {10, 8, 16, 0, "NPK"}, {12, 8, 16, 2, "NPK"},
      // taken as singles: a content too small for a single counts as 0
      {1e-50, 0, 0, 0, ""}, {0.1, 0, 0, 0, "N"},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(DuengerTypBestimmen(f.N, f.P, f.K, f.Mg), f.typ)
        << f.N << " " << f.P << " " << f.K << " " << f.Mg;
}

// A content is percent of the product's weight: out of range alone or all together, a product
// cannot have it, and its amount would come out far too small.
TEST(DuengerGehalt, NoneAboveAHundredNorTheirSum) {
  struct Fall {
    QList<double> gehalte;
    std::optional<int> falsch;
  };
  const Fall faelle[] = {
      {{12, 8, 16, 2}, std::nullopt},
      {{100, 0, 0, 0}, std::nullopt},
      {{0, 0, 0, 100}, std::nullopt},
      {{33.3, 33.3, 33.4, 0}, std::nullopt},  // a hair above 100 in binary
      {{0, 0, 0, 0}, std::nullopt},
      {{130, 0, 0, 0}, 0},
      {{0, 0, 100.5, 0}, 2},
      {{0, 0, 0, 1000}, 3},
      {{0, -5, 0, 0}, 1},
      {{46, 60, 0, 0}, 4},  // each possible, together not
      {{85, 20}, 2},        // lime: CaCO3 and MgCO3
      {{55, 40}, std::nullopt},
      {{101, 0}, 0},
  };
  for (const Fall& f : faelle) EXPECT_EQ(GehaltUnmoeglich(f.gehalte), f.falsch) << f.gehalte.size();
}

TEST_F(CalcTest, ImpossibleContentsAreNeverStored) {
  EXPECT_EQ(DuengerSpeichern(cnKep(), "x", Eingabe("Tippfehler", 130, 0, 0, 0)).status,
            SpeicherStatus::Unmoeglich);
  EXPECT_EQ(DuengerSpeichern(cnKep(), "x", Eingabe("Zu viel", 46, 60, 0, 0)).status,
            SpeicherStatus::Unmoeglich);
  EXPECT_EQ(KalkSpeichern(cnKep(), "x", "Tippfehler", 850, 5).status, SpeicherStatus::Unmoeglich);
  EXPECT_EQ(Anzahl("DuengerID"), 0);
  EXPECT_EQ(Anzahl("KalkID"), 0);
  // a change as well
  DuengerAnlegen("Du1003", "NPK", 12, 8, 16, 2);
  EXPECT_EQ(DuengerSpeichern(cnKep(), "Du1003", Eingabe("Blaukorn", 120, 8, 16, 2)).status,
            SpeicherStatus::Unmoeglich);
  EXPECT_DOUBLE_EQ(DuengerLesen(cnKep(), "Du1003")->N, 12);
  Sql(cnKep(),
      "INSERT INTO KalkID (KalkNr, Eingabe, Bezeichnung, CaCO3, MgCO3) VALUES "
      "('Ka1000','Korlam','Kohlensaurer Kalk',85,5)");
  EXPECT_EQ(KalkSpeichern(cnKep(), "Ka1000", "Kohlensaurer Kalk", 85, 50).status,
            SpeicherStatus::Unmoeglich);
  EXPECT_DOUBLE_EQ(KalkLesen(cnKep(), "Ka1000")->MgCO3, 5);
}

namespace {
// The id and the save time of a new row carry the same fourteen digits.
void GleicheZeit(const QString& letzteAenderung, const QString& id) {
  ASSERT_EQ(letzteAenderung.size(), 19);
  const QString l = letzteAenderung;
  EXPECT_EQ(id.left(14), l.mid(0, 2) + l.mid(3, 2) + l.mid(6, 4) + l.mid(11, 2) + l.mid(14, 2) + l.mid(17, 2));
  EXPECT_EQ(id.size(), 18);
}
}  // namespace

TEST_F(CalcTest, NewFertiliserKeysTypeAndRowId) {
  // row ids never go back in time within a run: a time after every other test's
  UhrFestsetzen(QDateTime(QDate(2030, 3, 3), QTime(9, 5, 7)));
  // empty table: the first key
  SpeicherErgebnis r = DuengerSpeichern(cnKep(), "x", Eingabe("Eigener Volldünger", 12, 8, 16, 2, 1));
  ASSERT_EQ(r.status, SpeicherStatus::Gespeichert);
  EXPECT_EQ(r.Nr, "Du1000");
  EXPECT_EQ(r.Typ, "NPK");
  QSqlQuery q(cnKep());
  q.exec("SELECT DuengerNr, Typ, Eingabe, AktuellerDatensatz, Bezeichnung, N, Norg, P2O5, K2O, Mg, "
         "LetzteAenderung, ID FROM DuengerID");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(1).toString(), "NPK");
  EXPECT_EQ(q.value(2).toString(), "Nutzer");
  EXPECT_EQ(q.value(3).toInt(), 1);
  EXPECT_EQ(q.value(6).toInt(), 1);
  EXPECT_EQ(q.value(10).toString(), "03.03.2030 09:05:07");
  const QString id = q.value(11).toString();
  ASSERT_EQ(id.size(), 18);
  EXPECT_TRUE(id.startsWith("03032030090507"));
  bool ziffern = false;
  id.right(4).toInt(&ziffern);
  EXPECT_TRUE(ziffern);

  // the step past a power of ten: the numeric maximum counts, not the text order
  DuengerAnlegen("Du9999", "N", 10, 0, 0, 0);
  EXPECT_EQ(DuengerSpeichern(cnKep(), "x", Eingabe("A", 1, 0, 0, 0)).Nr, "Du10000");
  EXPECT_EQ(DuengerSpeichern(cnKep(), "x", Eingabe("B", 1, 0, 0, 0)).Nr, "Du10001");

  // all contents 0: nothing stored
  const int vorher = Anzahl("DuengerID");
  EXPECT_EQ(DuengerSpeichern(cnKep(), "x", Eingabe("Leer", 0, 0, 0, 0)).status, SpeicherStatus::KeinTyp);
  EXPECT_EQ(Anzahl("DuengerID"), vorher);
}

TEST_F(CalcTest, FertiliserDuplicatesBindTheirValues) {
  // names with apostrophes and quotes, contents with decimals: compared, never broken
  const QString name = "O'Briens \"Bio\"-Dünger";
  ASSERT_EQ(DuengerSpeichern(cnKep(), "x", Eingabe(name, 12.5, 8, 16, 2)).status, SpeicherStatus::Gespeichert);
  SpeicherErgebnis r = DuengerSpeichern(cnKep(), "x", Eingabe(name, 12.5, 8, 16, 2));
  EXPECT_EQ(r.status, SpeicherStatus::Doppelt);
  EXPECT_EQ(r.Nr, "Du1000");
  // the name case-insensitively, umlauts included, trailing blanks ignored
  EXPECT_EQ(DuengerSpeichern(cnKep(), "x", Eingabe("o'briens \"bio\"-DÜNGER  ", 12.5, 8, 16, 2)).status,
            SpeicherStatus::Doppelt);
  // another N content is another product
  EXPECT_EQ(DuengerSpeichern(cnKep(), "x", Eingabe(name, 13, 8, 16, 2)).Nr, "Du1001");
  EXPECT_EQ(Anzahl("DuengerID"), 2);
}

TEST_F(CalcTest, ChangingAFertiliserKeepsKeyAndId) {
  DuengerAnlegen("Du1003", "NPK", 12, 8, 16, 2);  // a catalogue row, saved 04.05.2026 10:30:00
  UhrFestsetzen(QDateTime(QDate(2026, 6, 1), QTime(14, 0, 9)));
  SpeicherErgebnis r = DuengerSpeichern(cnKep(), "Du1003", Eingabe("Kali", 0, 0, 40, 6, 0));
  ASSERT_EQ(r.status, SpeicherStatus::Gespeichert);
  EXPECT_EQ(r.Typ, "K");
  EXPECT_EQ(Feld("SELECT Eingabe FROM DuengerID WHERE DuengerNr = 'Du1003'").toString(), "Nutzer");
  EXPECT_EQ(Feld("SELECT Typ FROM DuengerID WHERE DuengerNr = 'Du1003'").toString(), "K");
  EXPECT_EQ(Feld("SELECT LetzteAenderung FROM DuengerID WHERE DuengerNr = 'Du1003'").toString(),
            "01.06.2026 14:00:09");
  EXPECT_EQ(Feld("SELECT ID FROM DuengerID WHERE DuengerNr = 'Du1003'").toString(), "040520261030000000");
  EXPECT_EQ(Anzahl("DuengerID"), 1);
  // a key without a row: nothing written
  EXPECT_EQ(DuengerSpeichern(cnKep(), "Gruen", Eingabe("X", 1, 0, 0, 0)).status, SpeicherStatus::Fehlt);
  EXPECT_EQ(Anzahl("DuengerID"), 1);
  ASSERT_TRUE(DuengerLoeschen(cnKep(), "Du1003"));
  EXPECT_EQ(Anzahl("DuengerID"), 0);
}

TEST_F(CalcTest, LimeRecordsDuplicatesAndCarbonate) {
  SpeicherErgebnis r = KalkSpeichern(cnKep(), "x", "Kohlensaurer Kalk", 85, 5);
  ASSERT_EQ(r.status, SpeicherStatus::Gespeichert);
  EXPECT_EQ(r.Nr, "Ka1000");
  GleicheZeit(Feld("SELECT LetzteAenderung FROM KalkID").toString(), Feld("SELECT ID FROM KalkID").toString());
  EXPECT_EQ(Feld("SELECT Eingabe FROM KalkID").toString(), "Nutzer");

  // the same product, 85 typed as 85,0: found, not stored twice
  r = KalkSpeichern(cnKep(), "x", "kohlensaurer kalk", 85.0, 5);
  EXPECT_EQ(r.status, SpeicherStatus::Doppelt);
  EXPECT_EQ(r.Nr, "Ka1000");
  // same name and MgCO3, other CaCO3: a new row
  EXPECT_EQ(KalkSpeichern(cnKep(), "x", "Kohlensaurer Kalk", 80, 5).Nr, "Ka1001");
  EXPECT_EQ(KalkSpeichern(cnKep(), "x", "Algenkalk d'Or", 75.5, 10.5).Nr, "Ka1002");
  // no carbonate at all: refused
  EXPECT_EQ(KalkSpeichern(cnKep(), "x", "Gesteinsmehl", 0, 0).status, SpeicherStatus::KeinCarbonat);
  EXPECT_EQ(KalkSpeichern(cnKep(), "Ka1000", "Gesteinsmehl", 0, 0).status, SpeicherStatus::KeinCarbonat);
  EXPECT_EQ(Anzahl("KalkID"), 3);

  // a delivered product edited by the user becomes the user's
  Sql(cnKep(), "UPDATE KalkID SET Eingabe = 'Korlam' WHERE KalkNr = 'Ka1001'");
  ASSERT_EQ(KalkSpeichern(cnKep(), "Ka1001", "Dolomitkalk", 55, 40).status, SpeicherStatus::Gespeichert);
  const auto k = KalkLesen(cnKep(), "Ka1001");
  ASSERT_TRUE(k);
  EXPECT_EQ(k->Eingabe, "Nutzer");
  EXPECT_EQ(k->Bezeichnung, "Dolomitkalk");
  EXPECT_DOUBLE_EQ(k->MgCO3, 40);
  EXPECT_EQ(KalkSpeichern(cnKep(), "Ka7777", "X", 50, 0).status, SpeicherStatus::Fehlt);
  ASSERT_TRUE(KalkLoeschen(cnKep(), "Ka1001"));
  EXPECT_FALSE(KalkLesen(cnKep(), "Ka1001"));

  EXPECT_EQ(KalkDoppeltText("Kalk", "85", "5"),
            "Kalk mit 85% CaCO3 und 5% MgCO3\n\rist in der Liste bereits vorhanden");
}
