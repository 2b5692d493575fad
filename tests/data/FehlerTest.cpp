#include <gtest/gtest.h>

#include "TestUmgebung.h"
#include "data/Einstellungen.h"
#include "data/Fehler.h"
#include "data/SystemEinstellungen.h"
#include "platform/Gebietsschema.h"

class FehlerTest : public TestUmgebung {};

TEST_F(FehlerTest, GebietsschemaGibtMusterUndTrenner) {
  EXPECT_EQ(Einst().strDatumsformat, "dd.mm.yyyy");
  EXPECT_EQ(Einst().strDezimalzeichen, ",");
  EinstellungenZuruecksetzen();
  GebietsschemaSetzen(QLocale(QLocale::English, QLocale::UnitedStates));
  SystemEinstellungenLesen();
  EXPECT_EQ(Einst().strDatumsformat, "mm/dd/yyyy");
  EXPECT_EQ(Einst().strDezimalzeichen, ".");
  EinstellungenZuruecksetzen();
  GebietsschemaSetzen(QLocale(QLocale::Swedish, QLocale::Sweden));  // 2026-05-04
  SystemEinstellungenLesen();
  EXPECT_EQ(Einst().strDatumsformat, "");
}

TEST_F(FehlerTest, Tastenfilter) {
  struct Fall { QString text; int taste; int erwartet; bool ton; };
  const Fall faelle[] = {
      {"", '5', '5', false},  {"", ',', 0, false},   {"", '-', 0, true},
      {"2", '.', ',', false}, {"2", ',', ',', false}, {"2,5", ',', 0, false},
      {"2,5", '7', '7', false}, {"abc", 8, 8, false}, {"", 13, 0, true},
      {"1", 3, 0, true},      {"1", 22, 0, true},    {"", 'a', 0, true},
  };
  for (const auto& f : faelle) {
    DialogeZuruecksetzen();
    EXPECT_EQ(ZahlEingabePruefen(f.taste, f.text), f.erwartet)
        << f.text.toStdString() << " + " << f.taste;
    EXPECT_EQ(SignaltonAnzahl(), f.ton ? 1 : 0) << f.text.toStdString() << " + " << f.taste;
  }
}

TEST_F(FehlerTest, TastenfilterAmerikanisch) {
  GebietsschemaSetzen(QLocale(QLocale::English, QLocale::UnitedStates));
  SystemEinstellungenLesen();
  EXPECT_EQ(ZahlEingabePruefen(',', "2"), '.');
  EXPECT_EQ(ZahlEingabePruefen('.', "2.5"), 0);
}

TEST_F(FehlerTest, NummerierteMeldungen) {
  struct Fall { QString schluessel; int nummer; MeldungSymbol symbol; QString titel; };
  const Fall faelle[] = {
      {"Flaeche", 101, MeldungSymbol::Information, "Beetrat - Düngeberechnung"},
      {"Kultur", 102, MeldungSymbol::Information, "Beetrat - Düngeberechnung"},
      {"Kultureingabe", 102, MeldungSymbol::Information, "Beetrat - Düngeberechnung"},
      {"Analysenwerte", 103, MeldungSymbol::Information, "Beetrat - Analysenwerte eintragen"},
      {"Flaechenmaße", 104, MeldungSymbol::Information, "Beetrat - Düngeberechnung"},
      {"SQL-DB", 1002, MeldungSymbol::Warnung, "Beetrat - Datenübertragung"},
      {"SQL-CN", 1005, MeldungSymbol::Warnung, "Beetrat - Datenbankverbindung"},
  };
  for (const auto& f : faelle) {
    DialogeZuruecksetzen();
    FehlerMelden(f.schluessel);
    ASSERT_EQ(GezeigteMeldungen().size(), 1);
    const Meldung& m = GezeigteMeldungen().first();
    EXPECT_TRUE(m.text.startsWith(QString("Fehler Nr. %1: ").arg(f.nummer))) << m.text.toStdString();
    EXPECT_EQ(m.symbol, f.symbol);
    EXPECT_EQ(m.titel, f.titel);
    EXPECT_EQ(m.knoepfe, MeldungKnoepfe::OK);
  }
  DialogeZuruecksetzen();
  FehlerMelden("kultur");  // keys are compared exactly
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
}
