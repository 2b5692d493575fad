// The Nmin record: one row per plot and day, found by the day, written only with a number.
#include <QSqlQuery>

#include "CalcFixture.h"
#include "calc/Nmin.h"
#include "data/Datenbank.h"

namespace {
class NminTest : public CalcTest {
 protected:
  struct Zeile {
    QString id, datum;
    double nmin;
    int einheit;
  };
  static QList<Zeile> Zeilen() {
    QList<Zeile> z;
    QSqlQuery q(cnDaten());
    q.exec("SELECT ID, Datum, Nmin, Einheit FROM Nmin ORDER BY Datum");
    while (q.next())
      z.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(),
                q.value(3).toInt()});
    return z;
  }
  const QDate tag{2026, 4, 20};
};
}  // namespace

TEST_F(NminTest, GleicherTagAendertNurWertUndEinheit) {
  auto s = NminSpeichern(cnDaten(), "Fl1001", tag, "45", 0);
  ASSERT_EQ(s.ergebnis, NminSpeicherErgebnis::Gespeichert);
  EXPECT_FLOAT_EQ(s.sngNmin, 45);
  const QList<Zeile> vorher = Zeilen();
  ASSERT_EQ(vorher.size(), 1);
  EXPECT_EQ(vorher[0].id.size(), 18);
  EXPECT_TRUE(vorher[0].id.startsWith("04052026103000"));

  s = NminSpeichern(cnDaten(), "Fl1001", tag, "6,5", 1);
  ASSERT_EQ(s.ergebnis, NminSpeicherErgebnis::Gespeichert);
  EXPECT_FLOAT_EQ(s.sngNmin, 6.5f);
  const QList<Zeile> nachher = Zeilen();
  ASSERT_EQ(nachher.size(), 1);
  EXPECT_EQ(nachher[0].id, vorher[0].id);
  EXPECT_EQ(nachher[0].datum, vorher[0].datum);
  EXPECT_DOUBLE_EQ(nachher[0].nmin, 6.5);
  EXPECT_EQ(nachher[0].einheit, 1);
}

TEST_F(NminTest, AndererTagOderAndereFlaecheGibtNeueZeile) {
  NminSpeichern(cnDaten(), "Fl1001", tag, "45", 0);
  NminSpeichern(cnDaten(), "Fl1001", tag.addDays(1), "45", 0);
  NminSpeichern(cnDaten(), "Fl1002", tag, "45", 0);
  const QList<Zeile> z = Zeilen();
  ASSERT_EQ(z.size(), 3);
  // saved within the same second: only the four random digits differ
  EXPECT_EQ(z[0].id.left(14), z[2].id.left(14));
  EXPECT_NE(z[0].id, z[1].id);
  EXPECT_NE(z[0].id, z[2].id);
}

TEST_F(NminTest, LeerOderKeineZahlSchreibtNichts) {
  NminSpeichern(cnDaten(), "Fl1001", tag, "45", 2);
  for (const QString& text : {QString(), QString("  ")}) {
    const auto s = NminSpeichern(cnDaten(), "Fl1001", tag, text, 0);
    EXPECT_EQ(s.ergebnis, NminSpeicherErgebnis::Leer);
    EXPECT_FLOAT_EQ(s.sngNmin, -1);
  }
  EXPECT_EQ(NminSpeichern(cnDaten(), "Fl1001", tag, "4x", 0).ergebnis,
            NminSpeicherErgebnis::KeineZahl);
  const QList<Zeile> z = Zeilen();
  ASSERT_EQ(z.size(), 1);
  EXPECT_DOUBLE_EQ(z[0].nmin, 45);
  EXPECT_EQ(z[0].einheit, 2);
}

TEST_F(NminTest, VerweigerteDatenbankLaesstZeileStehen) {
  NminSpeichern(cnDaten(), "Fl1001", tag, "45", 0);
  Sql(cnDaten(),
      "CREATE TRIGGER sperre BEFORE UPDATE ON Nmin BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
  const auto s = NminSpeichern(cnDaten(), "Fl1001", tag, "50", 1);
  EXPECT_EQ(s.ergebnis, NminSpeicherErgebnis::Fehler);
  EXPECT_TRUE(s.fehler.contains("gesperrt")) << s.fehler.toStdString();
  ASSERT_EQ(Zeilen().size(), 1);
  EXPECT_DOUBLE_EQ(Zeilen()[0].nmin, 45);
}

TEST_F(NminTest, EinlesenFindetDenTag) {
  NminSpeichern(cnDaten(), "Fl1001", tag, "12,5", 2);
  // a row written with a time of day still belongs to its day
  Sql(cnDaten(), "INSERT INTO Nmin (ID, FlaechenNr, Datum, Nmin, Einheit) VALUES (?,?,?,?,?)",
      {"010120260000001111", "Fl1001", "2026-04-22 08:15:00", 30, 1});
  const auto w = NminEinlesen(cnDaten(), "Fl1001", tag);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->text, "12,5");
  EXPECT_EQ(w->einheit, 2);
  EXPECT_FLOAT_EQ(w->sngNmin, 12.5f);
  const auto mitZeit = NminEinlesen(cnDaten(), "Fl1001", QDate(2026, 4, 22));
  ASSERT_TRUE(mitZeit);
  EXPECT_EQ(mitZeit->einheit, 1);
  EXPECT_FALSE(NminEinlesen(cnDaten(), "Fl1001", tag.addDays(1)));
  EXPECT_FALSE(NminEinlesen(cnDaten(), "Fl1002", tag));
}
