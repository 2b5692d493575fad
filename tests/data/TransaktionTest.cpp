// The guard of writes that belong together: inside a caller's transaction a failure takes
// back only its own rows; a full disk leaves the file as it was.
#include <QSqlError>
#include <QSqlQuery>
#include <optional>

#include "TestUmgebung.h"
#include "data/Datenbank.h"
#include "data/Transaktion.h"

namespace {
class TransaktionTest : public TestUmgebung {
 protected:
  void SetUp() override {
    TestUmgebung::SetUp();
    DatenbankenAnlegen();
  }
  static bool einfuegen(const QString& nr, const QString& name = "Beet") {
    QSqlQuery q(cnDaten());
    q.prepare("INSERT INTO FlaechenID (ID, FlaechenNr, Bezeichnung) VALUES (?, ?, ?)");
    q.addBindValue("id" + nr);
    q.addBindValue(nr);
    q.addBindValue(name);
    return q.exec();
  }
  static QStringList nummern() {
    QStringList l;
    QSqlQuery q(cnDaten());
    q.exec("SELECT FlaechenNr FROM FlaechenID ORDER BY FlaechenNr");
    while (q.next()) l << q.value(0).toString();
    return l;
  }
};
}  // namespace

TEST_F(TransaktionTest, InnerhalbEinerFremdenTransaktion) {
  // the caller's transaction comes from the guard, or was begun by hand
  for (bool vonHand : {false, true}) {
    SCOPED_TRACE(vonHand);
    QSqlQuery(cnDaten()).exec("DELETE FROM FlaechenID");
    {
      std::optional<Transaktion> aussen;
      if (vonHand) ASSERT_TRUE(cnDaten().transaction());
      else aussen.emplace(cnDaten());
      ASSERT_TRUE(einfuegen("Fl1000"));
      {
        Transaktion innen(cnDaten());
        ASSERT_TRUE(innen.gestartet());
        EXPECT_FALSE(innen.eigene());
        ASSERT_TRUE(einfuegen("Fl1001"));
      }  // failed: not committed
      {
        Transaktion innen(cnDaten());
        ASSERT_TRUE(einfuegen("Fl1002"));
        EXPECT_TRUE(innen.festschreiben());
      }
      EXPECT_EQ(nummern(), QStringList({"Fl1000", "Fl1002"}));
      if (vonHand) ASSERT_TRUE(cnDaten().commit());
      else EXPECT_TRUE(aussen->festschreiben());
    }
    EXPECT_EQ(nummern(), QStringList({"Fl1000", "Fl1002"}));
  }
  // a guard of its own afterwards is a real transaction again
  Transaktion t(cnDaten());
  EXPECT_TRUE(t.eigene());
}

TEST_F(TransaktionTest, VollerDatentraegerNimmtAllesZurueck) {
  ASSERT_TRUE(einfuegen("Fl1000"));
  QSqlQuery q(cnDaten());
  ASSERT_TRUE(q.exec("PRAGMA page_count") && q.next());
  // SQLite's own ceiling makes the next page a full disk
  ASSERT_TRUE(q.exec(QString("PRAGMA max_page_count = %1").arg(q.value(0).toInt())));
  {
    Transaktion t(cnDaten());
    ASSERT_TRUE(t.eigene());
    bool voll = false;
    for (int i = 1; i < 50 && !voll; ++i) {
      QSqlQuery e(cnDaten());
      e.prepare("INSERT INTO FlaechenID (ID, FlaechenNr, Bezeichnung) VALUES (?, ?, ?)");
      e.addBindValue("id" + QString::number(i));
      e.addBindValue("Fl" + QString::number(1000 + i));
      e.addBindValue(QString(20000, QChar('x')));
      voll = !e.exec() && (e.lastError().nativeErrorCode().toInt() & 0xff) == 13;
    }
    ASSERT_TRUE(voll);
  }
  EXPECT_EQ(nummern(), QStringList({"Fl1000"}));
  DatenbankenSchliessen();
  // the next start finds the file intact and opens it without a word
  EXPECT_TRUE(DatenbankUntersuchen(pfad("Daten/Daten.VEK"), SchemaDB::Daten).gut());
  EXPECT_TRUE(ProgrammDBOeffnen() && DatenDBOeffnen());
  EXPECT_EQ(nummern(), QStringList({"Fl1000"}));
}
