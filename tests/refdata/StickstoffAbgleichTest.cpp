// The shipped crop N values against the official N-Bedarfswerte: on an average garden soil (medium,
// humus class 2) with a measured Nmin and the typical start date, the program's N requirement for the
// season must equal the Bedarfswert minus Nmin within 10 %. Permanent crops go the permanent-crop way
// (no Nmin credit, the year's mineralisation in weeks): their requirement for the year must equal the
// Bedarfswert itself within 10 %, and each dressing its official share.
// Official figures: Duengeverordnung 2017 (amended 2020/2021), Anlage 4 Tabelle 4, Stickstoffbedarfswerte
// of vegetable crops in kg N/ha (10 kg/ha = 1 g/m2).
#include <QDate>

#include <QSet>
#include <QSqlQuery>

#include "TestUmgebung.h"
#include "calc/Bedarf.h"
#include "calc/RestBedarf.h"
#include "data/Datenbank.h"

namespace {

struct Fall {
  const char* kultur;
  const char* name;
  int bedarfswertKgHa;  // DueV Anl. 4 Tab. 4
  QDate beginn;         // typical outdoor sowing or planting
};

const Fall kFaelle[] = {
    {"Ku1010", "Blumenkohl", 300, QDate(2026, 4, 20)},
    {"Ku1011", "Brokkoli", 310, QDate(2026, 4, 25)},
    {"Ku1012", "Buschbohnen", 110, QDate(2026, 5, 20)},
    {"Ku1014", "Feldsalat", 85, QDate(2026, 8, 25)},
    {"Ku1019", "Kohlrabi", 230, QDate(2026, 4, 15)},
    {"Ku1021", "Möhren, Wasch-", 125, QDate(2026, 4, 1)},
    {"Ku1024", "Porree", 250, QDate(2026, 5, 15)},
    {"Ku1025", "Radies", 110, QDate(2026, 4, 10)},
    {"Ku1028", "Rote Rüben", 250, QDate(2026, 5, 1)},
    {"Ku1030", "Salate, Kopfsalat", 150, QDate(2026, 4, 15)},
    {"Ku1033", "Sellerie, Knollen-", 220, QDate(2026, 5, 15)},
    {"Ku1034", "Spinat, Blatt-, Standard", 190, QDate(2026, 3, 25)},
    {"Ku1036", "Weißkohl, Frischmarkt", 260, QDate(2026, 5, 1)},
    {"Ku1038", "Zucchini", 250, QDate(2026, 5, 20)},
    {"Ku1040", "Zwiebel, Trocken-", 155, QDate(2026, 4, 1)},
};

// Permanent crops with an official figure for a crop from its 4th year on, kg N/ha a year, and
// its share per dressing in g N/m2 (base dressing, first top dressing).
struct Dauerfall {
  const char* kultur;
  const char* name;
  int bedarfswertKgHa;
  double gd, kd1;
};

const Dauerfall kDauerkulturen[] = {
    {"Ku1054", "Erdbeeren (Frühjahr 60 + nach Ernte 60)", 120, 6, 6},
    {"Ku1052", "Rhabarber (Austrieb 140 + nach Ernte 140)", 280, 14, 14},
    // 1.68 before and 6.32 after the harvest
    {"Ku1053", "Spargel", 80, 1.68, 6.32},
    // Schnittlauch nach einem Schnitt 180 at 200 dt/ha, -50 for a garden yield of 100 dt/ha
    // (Tab. 5); 4.03 in spring and 8.97 after the first cut
    {"Ku1009", "Kräuter, mehrjährig", 130, 4.03, 8.97},
};

// An average garden soil: medium, humus class 2, phosphate, potash and magnesium in class C;
// Nmin in g N/m2 (-1: not measured).
Berechnungszustand Gartenboden(const char* kultur, double nmin, bool dauerkultur) {
  Berechnungszustand z;
  z.strKulturNr = kultur;
  z.intBodenart = 1;
  z.sngOS = 2;
  z.sngP2O5 = 15;
  z.sngK2O = 15;
  z.sngMg = 8;
  z.sngNmin = float(nmin);
  z.intNminEinheit = 1;
  z.blnDauerKultur = dauerkultur;
  return z;
}

class StickstoffAbgleich : public TestUmgebung {
 protected:
  void SetUp() override {
    TestUmgebung::SetUp();
    DatenbankenAnlegen();
  }
};

TEST_F(StickstoffAbgleich, BedarfEntsprichtDemBedarfswertAbzueglichNmin) {
  for (double nmin : {2.0, 3.0, 4.0}) {  // g N/m2, a usual spring range in gardens
    for (const Fall& f : kFaelle) {
      Berechnungszustand z = Gartenboden(f.kultur, nmin, false);
      z.datKulturbeginn = f.beginn;
      BedarfBerechnen(z, f.kultur, cnKep());
      RestBedarfBerechnen(z);
      const double amtlich = f.bedarfswertKgHa / 10.0 - nmin;
      EXPECT_NEAR(z.sngNSaldo, amtlich, 0.1 * amtlich)
          << f.name << " with Nmin " << nmin << ": program " << z.sngNSaldo << " g/m2";
      // no dressing is cut to zero on this soil, so the split keeps its meaning
      EXPECT_GT(z.sngNSaldoGD, 0) << f.name;
    }
  }
}

TEST_F(StickstoffAbgleich, DauerkulturBekommtDenBedarfswertDesJahres) {
  for (double nmin : {-1.0, 4.0}) {  // a permanent crop gets no Nmin credit either way
    for (const Dauerfall& f : kDauerkulturen) {
      Berechnungszustand z = Gartenboden(f.kultur, nmin, true);
      BedarfBerechnen(z, f.kultur, cnKep());
      RestBedarfBerechnen(z);
      const double amtlich = f.bedarfswertKgHa / 10.0;
      EXPECT_NEAR(z.sngNSaldo, amtlich, 0.1 * amtlich)
          << f.name << ": program " << z.sngNSaldo << " g/m2 a year";
      // each dressing gets its own share, not only the year its total
      EXPECT_NEAR(z.sngNSaldoGD, f.gd, 0.05) << f.name << ": base dressing";
      EXPECT_NEAR(z.sngNSaldoKD1, f.kd1, 0.05) << f.name << ": first top dressing";
      EXPECT_NEAR(z.sngNSaldoKD2, 0, 0.05) << f.name << ": second top dressing";
    }
  }
}

// Every permanent vegetable crop is in the table above: a new one needs its official figure here.
TEST_F(StickstoffAbgleich, JedeDauerkulturDesGemueseHatIhrenFall) {
  QSet<QString> imTest;
  for (const Dauerfall& f : kDauerkulturen) imTest << f.kultur;
  QSqlQuery q(cnKep());
  ASSERT_TRUE(q.exec("SELECT KulturNr FROM KulturID WHERE Gliederungspunkt = 0 AND N > 0 AND "
                     "(GruppierungNr = 1008 OR KulturNr = 'Ku1009')"));
  int n = 0;
  while (q.next()) {
    ++n;
    EXPECT_TRUE(imTest.contains(q.value(0).toString())) << q.value(0).toString().toStdString();
  }
  EXPECT_EQ(n, int(imTest.size()));
}

}  // namespace
