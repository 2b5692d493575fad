/*
 * Checks the small helpers that turn numbers, dates and keys into text and back: rounding, number
 * and date texts in the current locale, week numbers, and the making of row IDs and running keys.
 * Most cases are tables of input and expected result. They lean on the fixture for a German locale
 * and for a clock fixed at one second, which the row ID tests need. One test changes the locale
 * itself and compares the number reader with Qt's own.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "TestUmgebung.h"
#include "data/Kalender.h"
#include "data/Schluessel.h"
#include "data/Zahlen.h"
#include "platform/Gebietsschema.h"

class HilfsfunktionenTest : public TestUmgebung {};

TEST_F(HilfsfunktionenTest, RundenHalbZurGeradenZahl) {
  // Ties go to the even neighbour, so 0.5 and 2.5 go down but 1.5 goes up. The -0 is an integer
  // zero, so the sign of a zero result is not tested.
  const std::pair<double, double> faelle[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},  {-2.5, -2},
                                              {2.51, 3}, {12.5, 12}, {13.5, 14}, {-0.4, -0}};
  for (auto [wert, erwartet] : faelle) EXPECT_EQ(RundenGerade(wert), erwartet) << wert;
  // The double nearest to 2.675 lies slightly below it, yet it must round as the decimal tie it
  // looks like: up to the even 8.
  EXPECT_DOUBLE_EQ(RundenGerade(2.675, 2), 2.68);
  EXPECT_DOUBLE_EQ(RundenGerade(0.125, 2), 0.12);
}

TEST_F(HilfsfunktionenTest, ZahlTextImGebietsschema) {
  EXPECT_EQ(ZahlText(12.5), "12,5");
  EXPECT_EQ(ZahlText(10), "10");
  // Widened to double, 3.8f is about 3.79999995; the text must show the short form of the float.
  EXPECT_EQ(ZahlText(3.8f), "3,8");
  EXPECT_EQ(ZahlText(0), "0");
  EXPECT_EQ(ZahlText(12345.5), "12345,5");
  // never the exponent notation, however large or small
  EXPECT_EQ(ZahlText(1.23e8), "123000000");
  EXPECT_EQ(ZahlTextDoppelt(1e22), "10000000000000000000000");
  EXPECT_EQ(ZahlText(0.00001), "0,00001");
  EXPECT_EQ(ZahlText(-2.5e7), "-25000000");
  EXPECT_EQ(ZahlLesen("12,5"), 12.5);
  EXPECT_EQ(ZahlLesen("1.234,5"), 1234.5);
  // A point not followed by three digits is no German grouping, so it is read as a decimal point.
  EXPECT_EQ(ZahlLesen("3.8"), 3.8);
  EXPECT_FALSE(ZahlLesen("abc"));
  EXPECT_FALSE(ZahlLesen(""));
}

// Plain box texts are read without a locale object; they must give exactly what the locale
// reads, in a comma and in a point locale, and leave every other form to it.
TEST_F(HilfsfunktionenTest, ZahlLesenWieDasGebietsschema) {
  const char* texte[] = {"0",      "7",        "007",   "12,5",    "-3,25",  "0,1",  "5,7",
                         "6,35",   "99999999", "1,2,3", "1,",      ",5",     "-",    "--1",
                         "1-",     "12.5",     "1.234", "1.234,5", " 4,2 ",  "1e3",  "+2",
                         "0,30000000000000004",  "123456789012345678901234567890", "6,3x"};
  for (const QLocale& l : {QLocale(QLocale::German, QLocale::Germany),
                           QLocale(QLocale::English, QLocale::UnitedStates)}) {
    GebietsschemaSetzen(l);
    for (const char* roh : texte) {
      const QString t = QString::fromLatin1(roh);
      bool ok = false;
      const double erwartet = l.toDouble(t.trimmed(), &ok);
      const auto gelesen = ZahlLesen(t);
      if (ok) {
        ASSERT_TRUE(gelesen) << roh;
        // Compared exactly, not within a tolerance, so that a slip in the last digit of
        // 0,30000000000000004 would show.
        EXPECT_EQ(*gelesen, erwartet) << roh;
      } else if (gelesen) {
        // the only second reading: a point where a comma locale has none
        EXPECT_EQ(l.decimalPoint(), ",") << roh;
        EXPECT_EQ(*gelesen, QLocale::c().toDouble(t.trimmed())) << roh;
      }
    }
  }
}

// Week 1 is the one holding 1 January, however short, and each Sunday starts the next. ISO weeks
// differ: they put 1 January 2023 in week 52 of 2022.
TEST_F(HilfsfunktionenTest, WocheBeginntSonntagsUndWocheEinsHaeltNeujahr) {
  struct Fall { QDate datum; int woche; };
  const Fall faelle[] = {
      {QDate(2026, 1, 1), 1},   // Thursday
      {QDate(2026, 1, 3), 1},   // Saturday
      {QDate(2026, 1, 4), 2},   // Sunday starts week 2
      {QDate(2026, 12, 31), 53},
      {QDate(2023, 1, 1), 1},   // Sunday
      {QDate(2023, 1, 7), 1},
      {QDate(2023, 1, 8), 2},
      {QDate(2022, 1, 1), 1},   // Saturday: week 1 is one day
      {QDate(2022, 1, 2), 2},
      {QDate(2022, 12, 31), 53},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(KalenderWoche(f.datum), f.woche) << f.datum.toString(Qt::ISODate).toStdString();
}

TEST_F(HilfsfunktionenTest, DatumsmusterUndDatumstext) {
  EXPECT_EQ(DatumsMusterNachQt("dd.mm.yyyy"), "dd.MM.yyyy");
  EXPECT_EQ(DatumsMusterNachQt("mm/dd/yyyy"), "MM/dd/yyyy");
  EXPECT_EQ(DatumsMusterNachQt("dd.mm.yyyy hh:mm:ss"), "dd.MM.yyyy HH:mm:ss");
  // Without separators only the position tells the two "mm" apart: before the hours it is the
  // month (MM), after them the minutes (mm).
  EXPECT_EQ(DatumsMusterNachQt("ddmmyyyyhhmmss"), "ddMMyyyyHHmmss");
  EXPECT_EQ(DatumText(QDate(2013, 4, 24)), "24.04.2013");
  EXPECT_EQ(DatumLesen("24.04.2013"), QDate(2013, 4, 24));
  EXPECT_EQ(DatumLesen("5.3.2014 10:30"), QDate(2014, 3, 5));
  EXPECT_FALSE(DatumLesen("kein Datum").isValid());
}

TEST_F(HilfsfunktionenTest, ZeilenIdEindeutigInEinerSekunde) {
  QSet<QString> ids;
  for (int i = 0; i < 500; ++i) {
    const QString id = ZeilenIdErzeugen();
    EXPECT_EQ(id.size(), 18);
    // Fourteen characters hold day, month, year and time; the remaining four must tell apart the
    // IDs of one second.
    EXPECT_TRUE(id.startsWith("04052026103000"));
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 500);
  EXPECT_EQ(PlanIdErzeugen().size(), 20);
}

TEST_F(HilfsfunktionenTest, NaechsterSchluesselNachZahlenwert) {
  EXPECT_EQ(NaechsterSchluessel(QStringList{}, "Fl"), "Fl1000");
  EXPECT_EQ(NaechsterSchluessel(QStringList{"Fl1000", "Fl1001", "Fl1002"}, "Fl"), "Fl1003");
  // Compared as text, "Fl9999" would rank above "Fl10000" and the next key would be given out
  // twice, so the number counts. Keys with another prefix are passed over.
  EXPECT_EQ(NaechsterSchluessel(QStringList{"Fl9999", "Fl1000"}, "Fl"), "Fl10000");
  EXPECT_EQ(NaechsterSchluessel(QStringList{"Fl10000", "Fl9999"}, "Fl"), "Fl10001");
  EXPECT_EQ(NaechsterSchluessel(QStringList{"An1005", "Fl2000"}, "An"), "An1006");
}

TEST_F(HilfsfunktionenTest, VieleZeilenIdsInEinerSekundeHaengenNicht) {
  QSet<QString> ids;
  // Four decimal digits allow 10000 IDs per second, so this many goes past them; the making must
  // still end, without repeats or longer IDs.
  for (int i = 0; i < 25000; ++i) ids.insert(ZeilenIdErzeugen());
  EXPECT_EQ(ids.size(), 25000);
  for (const QString& id : ids) ASSERT_EQ(id.size(), 18);
}
