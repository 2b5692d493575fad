// The calculation log: the lines of a single-crop run, the week tables of a mixed culture,
// and records appended one after the other.
#include <QFile>

#include "PlanFixture.h"
#include "data/Datenbank.h"
#include "plan/Berechnungslog.h"

class BerechnungslogTest : public PlanTest {
 protected:
  QStringList Datei() {
    QFile f(pfad("Log.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    EXPECT_TRUE(b.endsWith("\r\n"));
    QStringList l = QString::fromUtf8(b).split("\r\n");
    l.removeLast();
    return l;
  }
};

TEST_F(BerechnungslogTest, EinzelkulturMitIhrenStickstoffWerten) {
  Kultur("Ku2001", "Kohlrabi", 0, 3, 6, 0.5, 0.3, 0.2, 90);
  auto& s = z();
  s.strKulturNr = "Ku2001";
  s.strFlaechenNr = "Fl1000";
  s.datKulturbeginn = QDate(2026, 4, 1);
  s.sngOS = 2;
  s.sngNSaldo = 6.5f;
  s.sngNSaldoGD = -1.25f;
  s.sngNSaldoKD1 = 4.5f;
  s.sngNSaldoKD2 = 3.25f;
  s.sngNBedarf = 12;
  s.sngNBedarfGD = 6;
  s.sngNBedarfKD1 = 3.6f;
  s.sngNBedarfKD2 = 2.4f;
  s.sngNachlieferungMin = 3.1f;
  s.sngNachlieferungMinGD = 1.1f;
  s.sngNachlieferungMinKD1 = 1;
  s.sngNachlieferungMinKD2 = 1;
  s.sngNminVorrat = 4.2f;
  s.sngNWD = 0.75f;
  s.sngZuschlagGD = 1.5f;
  ASSERT_TRUE(LogSchreiben());
  const QStringList erwartet = {
      "FlächenNr = Fl1000", "Kultur = Kohlrabi", "Datum = 01.04.",
      // 1 April + 30, + 45 and + 90 days: 1 May, 16 May, 30 June
      "1. KD = 18", "2. KD = 20", "Ernte = 27", "Kulturdauer = 90", "sngOS = 2", "sngNSaldo = 6,5",
      "sngNSaldoGD= -1,25", "sngNSaldoKD1 = 4,5", "sngNSaldoKD2 = 3,25", "sngNBedarf = 12",
      "sngNBedarfGD= 6", "sngNBedarfKD1 = 3,6", "sngNBedarfKD2 = 2,4", "sngNachlieferungMin = 3,1",
      "sngNachlieferungMinGD = 1,1", "sngNachlieferungMinKD1 = 1", "sngNachlieferungMinKD2 = 1",
      "sngNminVorrat = 4,2", "sngNWD = 0,75", "sngZuschlagGD = 1,5",
      "================================="};
  EXPECT_EQ(Datei(), erwartet);
  // a second run appends its record and keeps the first
  ASSERT_TRUE(LogSchreiben());
  EXPECT_EQ(Datei(), erwartet + erwartet);
}

TEST_F(BerechnungslogTest, MischkulturMitWochentabellen) {
  auto& s = z();
  s.strKulturNr = "ID040520261030001234";
  s.MKWochen[1] = {2.5f, 10, 1.25f, 0, -0.5f};
  s.MKWochenBelegung[1] = {"Ku2010, Ku2011", 2};
  ASSERT_TRUE(LogSchreiben());
  const QStringList l = Datei();
  ASSERT_EQ(l.size(), 54 * 5 + 54 * 2);
  EXPECT_EQ(l.mid(0, 6), (QStringList{" 1 ", "Bedarf:  2,5 ", "Nach:  1,25 ", "Saldo ;-0,5 ",
                                      "Flaeche ; 10 ", " 2 "}));
  EXPECT_EQ(l[270], "Ku2010, Ku2011");
  EXPECT_EQ(l[271], " 2 ");
  EXPECT_EQ(l.last(), " 0 ");
}

TEST_F(BerechnungslogTest, UnbeschreibbareDateiWirdGemeldet) {
  z().strKulturNr = "Ku2001";
  QString fehler;
  EXPECT_FALSE(LogSchreiben(Ber(), cnKep(), pfad("Daten"), &fehler));  // a folder
  EXPECT_FALSE(fehler.isEmpty());
}
