#include <gtest/gtest.h>

#include "CalcFixture.h"
#include "calc/DuengerInfo.h"
#include "calc/DuengerMenge.h"
#include "calc/DuengerZufuhr.h"
#include "calc/Eignungsklassen.h"
#include "calc/RestBedarf.h"
#include "data/Datenbank.h"

TEST_F(CalcTest, SuppliesAreRecomputedFromTheChosenList) {
  DuengerAnlegen("Du1000", "NPK", 12, 8, 16, 2);
  DuengerAnlegen("Du1001", "N", 46, 0, 0, 0);
  DuengerListeKopieren(z);
  z.strDuengerNr = "Du1000";
  EXPECT_TRUE(DuengerZufuhrBerechnen(z, cnKep(), "50").uebernommen);
  EXPECT_TRUE(z.strDuengerNr.isEmpty());
  z.strDuengerNr = "Du1001";
  DuengerZufuhrBerechnen(z, cnKep(), "20");
  EXPECT_NEAR(z.sngNDuenger, 15.2f, 0.0005f);
  EXPECT_NEAR(z.sngP2O5Duenger, 4, 0.0005f);
  EXPECT_NEAR(z.sngK2ODuenger, 8, 0.0005f);
  EXPECT_NEAR(z.sngMgDuenger, 1, 0.0005f);
  ASSERT_EQ(z.rsDuenger->size(), 2);
  EXPECT_EQ((*z.rsDuenger)[0].Nr, 1);
  EXPECT_EQ((*z.rsDuenger)[1].Nr, 2);

  // nothing pending: recompute only; twice gives the same
  DuengerZufuhrBerechnen(z, cnKep());
  DuengerZufuhrBerechnen(z, cnKep());
  EXPECT_NEAR(z.sngNDuenger, 15.2f, 0.0005f);

  // back from the plan page, which lowered the supplies: listing counts them once
  z.sngNDuenger = 1; z.sngP2O5Duenger = 0; z.sngK2ODuenger = 2; z.sngMgDuenger = 1;
  const DuengerZufuhrAnzeige a = DuengerZufuhrAnzeigen(z, cnKep());
  EXPECT_NEAR(z.sngNDuenger, 15.2f, 0.0005f);
  EXPECT_NEAR(z.sngMgDuenger, 1, 0.0005f);
  ASSERT_EQ(a.liste.size(), 2);
  EXPECT_EQ(a.liste[0].Bezeichnung, "Dünger Du1000");
  EXPECT_EQ(a.liste[0].Typ, "NPK");

  // undo of the last choice
  LetztenDuengerEntfernen(z);
  DuengerZufuhrBerechnen(z, cnKep());
  EXPECT_NEAR(z.sngNDuenger, 6, 0.0005f);
  // a new choice gets the next number after the remaining ones
  z.strDuengerNr = "Du1001";
  DuengerZufuhrBerechnen(z, cnKep(), "10");
  EXPECT_EQ(z.rsDuenger->last().Nr, 2);
}

TEST_F(CalcTest, SupplyRefusesTextAndDropsDeletedProducts) {
  DuengerAnlegen("Du1000", "NPK", 12, 8, 16, 2);
  DuengerAnlegen("Du1001", "N", 46, 0, 0, 0);
  DuengerListeKopieren(z);
  z.strDuengerNr = "Du1000";
  const auto e = DuengerZufuhrBerechnen(z, cnKep(), "viel");
  EXPECT_FALSE(e.uebernommen);
  EXPECT_FALSE(e.meldung.isEmpty());
  EXPECT_TRUE(z.rsDuenger->isEmpty());

  // a product without catalogue row is not taken
  z.strDuengerNr = "Du1999";
  EXPECT_FALSE(DuengerZufuhrBerechnen(z, cnKep(), "50").uebernommen);
  EXPECT_TRUE(z.rsDuenger->isEmpty());

  z.strDuengerNr = "Du1000"; DuengerZufuhrBerechnen(z, cnKep(), "50");
  z.strDuengerNr = "Du1001"; DuengerZufuhrBerechnen(z, cnKep(), "20,5");
  EXPECT_FLOAT_EQ(z.rsDuenger->last().Menge, 20.5f);
  // each row keeps the product as it was chosen
  EXPECT_EQ(z.rsDuenger->first().Bezeichnung, "Dünger Du1000");
  EXPECT_EQ(z.rsDuenger->first().Gehalte, (DuengerGehalte{12, 8, 16, 2}));
  Sql(cnKep(), "DELETE FROM DuengerID WHERE DuengerNr = ?", {"Du1000"});
  const DuengerZufuhrAnzeige a = DuengerZufuhrAnzeigen(z, cnKep());
  EXPECT_EQ(a.zufuhr.entfernt, QStringList{"Du1000"});
  EXPECT_EQ(a.zufuhr.meldung,
            "Der gewählte Dünger „Dünger Du1000“ ist nicht mehr im Düngerverzeichnis vorhanden.\n"
            "Er wurde aus der Liste der gewählten Dünger entfernt.\n"
            "Der Nährstoffbedarf wurde neu berechnet. Bitte wählen Sie die Dünger für den offenen "
            "Bedarf erneut aus.");
  ASSERT_EQ(z.rsDuenger->size(), 1);
  EXPECT_NEAR(z.sngNDuenger, 9.43f, 0.0005f);
  EXPECT_EQ(z.sngP2O5Duenger, 0);

  // a new name alone keeps the product; other contents drop it, named as it was chosen
  Sql(cnKep(), "UPDATE DuengerID SET Bezeichnung = 'Harnstoff' WHERE DuengerNr = 'Du1001'");
  EXPECT_TRUE(DuengerListeAbgleichen(z, cnKep()).entfernt.isEmpty());
  EXPECT_EQ(DuengerZufuhrAnzeigen(z, cnKep()).liste.value(0).Bezeichnung, "Harnstoff");
  // a product listed twice leaves once and is named once
  z.strDuengerNr = "Du1001";
  DuengerZufuhrBerechnen(z, cnKep(), "5");
  ASSERT_EQ(z.rsDuenger->size(), 2);
  Sql(cnKep(), "UPDATE DuengerID SET N = 45.9 WHERE DuengerNr = 'Du1001'");
  const DuengerZufuhrErgebnis g = DuengerListeAbgleichen(z, cnKep());
  EXPECT_EQ(g.entfernt, QStringList{"Du1001"});
  EXPECT_EQ(g.meldung,
            "Die Nährstoffgehalte des gewählten Düngers „Dünger Du1001“ wurden geändert.\n"
            "Er wurde aus der Liste der gewählten Dünger entfernt.\n"
            "Der Nährstoffbedarf wurde neu berechnet. Bitte wählen Sie die Dünger für den offenen "
            "Bedarf erneut aus.");
  EXPECT_TRUE(z.rsDuenger->isEmpty());
  EXPECT_EQ(z.sngNDuenger, 0);

  // no list at all (after a reset): an empty listing that still recomputes the rests
  z.rsDuenger.reset();
  z.strKulturNr = "Ku1010"; z.sngP2O5Bedarf = 6;
  const DuengerZufuhrAnzeige leer = DuengerZufuhrAnzeigen(z, cnKep());
  EXPECT_TRUE(leer.liste.isEmpty());
  EXPECT_EQ(z.sngNDuenger, 0);
  EXPECT_FLOAT_EQ(z.sngP2O5Saldo, 6);
  EXPECT_EQ(leer.meldungen[2], "Die Kultur hat einen Phosphatbedarf von 6,0 g/m².");
}

namespace {
Berechnungszustand Reste(float n, float p, float k, float mg, float p2o5Bedarf = 0) {
  Berechnungszustand z;
  z.strKulturNr = "Ku1010";
  z.sngNSaldo = n; z.sngP2O5Saldo = p; z.sngK2OSaldo = k; z.sngMgSaldo = mg;
  z.sngP2O5Bedarf = p2o5Bedarf; z.sngMgBedarf = 1; z.sngKalkBedarf = 0;
  return z;
}
DuengerKatalogZeile Produkt(const char* typ, double n, double p, double k, double mg = 0) {
  DuengerKatalogZeile d;
  d.DuengerNr = QString("Du") + typ; d.Typ = typ; d.N = n; d.P2O5 = p; d.K2O = k; d.Mg = mg;
  d.Bezeichnung = typ;
  return d;
}
}  // namespace

TEST(Klassen, LeadNutrientAndClassesByDosingMethod) {
  const Berechnungszustand z = Reste(5, 1, 3, 0);
  EXPECT_EQ(Leitnaehrstoff(z, false), "N");
  EXPECT_EQ(Leitnaehrstoff(z, true), "K");
  EXPECT_EQ(Leitnaehrstoff(Reste(1, 1, 1, 5), false), "Mg");
  struct Fall { bool optimal; DuengerKatalogZeile d; const char* klasse; };
  const Fall faelle[] = {
      {false, Produkt("NPK", 12, 8, 16), "Rot"}, {false, Produkt("PK", 0, 10, 10), "Rot"},
      {false, Produkt("NK", 10, 0, 10), "Gruen"}, {false, Produkt("N", 46, 0, 0), "Gruen"},
      {false, Produkt("K", 0, 0, 40), "Rot"},
      {true, Produkt("NK", 10, 0, 10), "Gruen"},  // A_K 30 <= A_N 50
      {true, Produkt("NK", 20, 0, 10), "Rot"},    // A_K 30 > A_N 25
      {true, Produkt("K", 0, 0, 40), "Gruen"},  {true, Produkt("N", 46, 0, 0), "Rot"},
  };
  for (const Fall& f : faelle) {
    const QString leit = Leitnaehrstoff(z, f.optimal);
    EXPECT_EQ(DuengerKlasseBestimmen(z, f.d, leit, f.optimal), f.klasse)
        << f.d.Typ.toStdString() << " optimal " << f.optimal;
  }
}

TEST(Klassen, PhosphateLimitAndMagnesiumRule) {
  const DuengerKatalogZeile d = Produkt("NPK", 12, 12, 17);
  EXPECT_EQ(DuengerKlasseBestimmen(Reste(10, 6, 8, 0, 6), d, "N", false), "Gelb");
  EXPECT_EQ(DuengerKlasseBestimmen(Reste(10, 6, 8, 0, 8), d, "N", false), "Gruen");
  const DuengerKatalogZeile mg6 = Produkt("N", 20, 0, 0, 6);
  const DuengerKatalogZeile mg5 = Produkt("N", 20, 0, 0, 5);
  Berechnungszustand z = Reste(10, 1, 1, 1);
  EXPECT_EQ(DuengerKlasseBestimmen(z, mg6, "N", false), "Rot");
  EXPECT_EQ(DuengerKlasseBestimmen(z, mg5, "N", false), "Gruen");
  z.sngMgBedarf = -1;
  EXPECT_EQ(DuengerKlasseBestimmen(z, mg6, "N", false), "Gruen");
  // a type that names a nutrient the product lacks is never classed
  EXPECT_EQ(DuengerKlasseBestimmen(z, Produkt("NP", 20, 0, 0), "N", false), "Grau");
  EXPECT_EQ(DuengerKlasseBestimmen(z, Produkt("", 20, 0, 0), "N", false), "Grau");
}

TEST(Klassen, OptimalDosingAndMixedCulture) {
  Berechnungszustand z = Reste(10, 6, 8, 0);
  const DuengerKatalogZeile npk = Produkt("NPK", 12, 12, 17);  // A_P 50, A_N 83, A_K 47
  const DuengerKatalogZeile npk2 = Produkt("NPK", 12, 8, 16);  // A_P 75 > A_K 50
  const DuengerKatalogZeile pk = Produkt("PK", 0, 12, 10);     // A_P 50 <= A_K 80
  EXPECT_EQ(DuengerKlasseBestimmen(z, npk, "P", true), "Rot");
  EXPECT_EQ(DuengerKlasseBestimmen(z, Produkt("NPK", 10, 12, 16), "P", true), "Gruen");
  EXPECT_EQ(DuengerKlasseBestimmen(z, npk2, "P", true), "Rot");
  EXPECT_EQ(DuengerKlasseBestimmen(z, pk, "P", true), "Gruen");
  z.strKulturNr = "ID0405202610300001234";
  EXPECT_EQ(DuengerKlasseBestimmen(z, Produkt("NPK", 10, 12, 16), "P", true), "Rot");
  EXPECT_EQ(DuengerKlasseBestimmen(z, pk, "P", true), "Gruen");
  EXPECT_EQ(DuengerKlasseBestimmen(z, Produkt("P", 0, 20, 0), "P", true), "Gruen");
}

TEST_F(CalcTest, CatalogueTreeGroupsPromptAndHandOver) {
  DuengerAnlegen("Du1000", "NPK", 12, 8, 16, 2);
  DuengerAnlegen("Du1001", "N", 46, 0, 0, 0);
  DuengerAnlegen("Du1002", "K", 0, 0, 40, 0, "Nutzer", "Kali aus dem Keller");
  DuengerAnlegen("Du1003", "NK", 10, 0, 10, 0);
  DuengerAnlegen("Du1004", "K", 0, 0, 50, 0);

  Berechnungszustand b = Reste(5, 1, 3, 0);
  DuengerBaum baum = DuengerTreeviewAufbauen(b, false, cnKep());
  EXPECT_EQ(baum.Leitnaehrstoff, "N");
  EXPECT_EQ(*baum.lblDuenger,
            "Wählen Sie den Dünger aus, den Sie zur Deckung des Stickstoffbedarfs nutzen wollen.");
  ASSERT_EQ(baum.Gruppen.size(), 2);  // "Gelb" is empty and removed
  EXPECT_EQ(baum.Gruppen[0].Text, "Empfehlenswerte Dünger (Vorrätige & Beispiele");
  EXPECT_EQ(baum.KlasseVon("Du1001"), "Gruen");
  EXPECT_EQ(baum.KlasseVon("Du1003"), "Gruen");
  EXPECT_EQ(baum.KlasseVon("Du1002"), "Rot");  // own product, listed as not usable
  EXPECT_EQ(baum.KlasseVon("Du1004"), "");     // catalogue "Rot" stays unlisted
  EXPECT_EQ(baum.KlasseVon("Du1000"), "");
  EXPECT_EQ(baum.Gruppen[0].Duenger[0].KnotenText(), "Dünger Du1001 (46+0+0+0)");
  EXPECT_EQ(baum.uebergabe, DuengerBaum::Uebergabe::Keine);

  // everything covered, no lime: the covered message
  b = Reste(1, 1, 1, 1);
  baum = DuengerTreeviewAufbauen(b, true, cnKep());
  EXPECT_EQ(baum.uebergabe, DuengerBaum::Uebergabe::Gedeckt);
  EXPECT_TRUE(baum.Gruppen.isEmpty());
  EXPECT_EQ(*baum.lblDuenger, "Der Nährstoffbedarf Ihrer Kultur ist vollständig gedeckt.");
  EXPECT_TRUE(baum.cmbWeiterAktiv);
  EXPECT_TRUE(baum.lblMengeLeeren);

  // covered with lime needed: the lime list, or the lime chosen before
  Sql(cnKep(), "INSERT INTO KalkID (KalkNr, Eingabe, Bezeichnung, CaCO3, MgCO3) VALUES (?,?,?,?,?)",
      {"Ka1000", "Korlam", "Kohlensaurer Kalk", 80.0, 10.0});
  b.sngKalkBedarf = 50;
  baum = DuengerTreeviewAufbauen(b, true, cnKep());
  EXPECT_EQ(baum.uebergabe, DuengerBaum::Uebergabe::Kalkliste);
  EXPECT_EQ(*baum.lblDuenger, "Wählen Sie einen Kalk zur Deckung des Kalkbedarfs des Bodens.");
  ASSERT_EQ(baum.kalk.Kalke.size(), 1);
  EXPECT_FALSE(baum.kalk.cmbWeiterAktiv);
  b.strKalkNr = "Ka1000";
  baum = DuengerTreeviewAufbauen(b, true, cnKep());
  EXPECT_TRUE(baum.kalk.KalkDuengerEintragen);
  EXPECT_EQ(baum.kalk.KalkNr, "Ka1000");

  // an empty catalogue: the groups stay, empty; nothing can be chosen, so the heading says
  // so and Next leads on
  Leeren(cnKep(), "DuengerID");
  baum = DuengerTreeviewAufbauen(Reste(5, 3, 3, 3), false, cnKep());
  EXPECT_EQ(baum.Gruppen.size(), 3);
  EXPECT_EQ(baum.uebergabe, DuengerBaum::Uebergabe::OhneDuenger);
  EXPECT_EQ(baum.OhneDuenger, (QStringList{"N", "P", "K", "Mg"}));
  EXPECT_EQ(*baum.lblDuenger,
            "Für den Stickstoff-, Phosphat-, Kalium- und Magnesiumbedarf enthält der "
            "Düngerkatalog keinen geeigneten Dünger. Er bleibt in der Düngeempfehlung offen.");
  EXPECT_TRUE(baum.cmbWeiterAktiv);
  EXPECT_TRUE(baum.OffenOhneAuswahl());
}

// A catalogue or lime list that cannot be read is no empty one: the page says why nothing
// can be chosen, and the lime need still goes to the plan as carbonate lime.
TEST_F(CalcTest, CatalogueAndLimeListThatCannotBeReadSaySo) {
  DuengerAnlegen("Du1001", "N", 46, 0, 0, 0);
  Sql(cnKep(), "ALTER TABLE DuengerID RENAME TO DuengerWeg", {});
  DuengerBaum baum = DuengerTreeviewAufbauen(Reste(5, 3, 3, 3), false, cnKep());
  EXPECT_EQ(baum.uebergabe, DuengerBaum::Uebergabe::OhneDuenger);
  EXPECT_EQ(*baum.lblDuenger,
            "Für den Stickstoff-, Phosphat-, Kalium- und Magnesiumbedarf steht kein Dünger zur "
            "Auswahl, weil der Düngerkatalog nicht aus der Programmdatenbank Kep.VEK gelesen "
            "werden konnte. Er bleibt in der Düngeempfehlung offen.");
  EXPECT_TRUE(baum.cmbWeiterAktiv);

  Sql(cnKep(), "ALTER TABLE KalkID RENAME TO KalkWeg", {});
  Berechnungszustand b = Reste(1, 1, 1, 1);
  b.sngKalkBedarf = 50;
  baum = DuengerTreeviewAufbauen(b, false, cnKep());
  EXPECT_EQ(baum.uebergabe, DuengerBaum::Uebergabe::Kalkliste);
  EXPECT_TRUE(baum.kalk.Kalke.isEmpty());
  EXPECT_TRUE(baum.kalk.cmbWeiterAktiv);
  EXPECT_EQ(*baum.lblDuenger,
            "Die Liste der Kalke konnte nicht aus der Programmdatenbank Kep.VEK gelesen werden. "
            "Die Düngeempfehlung gibt den Kalkbedarf des Bodens als kohlensauren Kalk an.");

  // readable again: the product is offered as before
  Sql(cnKep(), "ALTER TABLE DuengerWeg RENAME TO DuengerID", {});
  baum = DuengerTreeviewAufbauen(Reste(5, 1, 1, 1), false, cnKep());
  EXPECT_EQ(baum.KlasseVon("Du1001"), "Gruen");
}

// A lime need that could not be read, with nothing left to choose for the nutrients: the
// page neither offers a lime nor calls the need covered without it, and Next leads to the
// plan (which names the need as not known) also when nothing was chosen.
TEST_F(CalcTest, CatalogueTreeWithALimeNeedNotKnown) {
  const QString unbekannt =
      "Der Kalkbedarf des Bodens konnte nicht ermittelt werden, weil die Kalkbedarfstabelle "
      "nicht aus der Programmdatenbank Kep.VEK gelesen werden konnte. Ob eine Kalkung nötig "
      "ist, bleibt in der Düngeempfehlung offen.";
  Sql(cnKep(), "INSERT INTO KalkID (KalkNr, Eingabe, Bezeichnung, CaCO3, MgCO3) VALUES (?,?,?,?,?)",
      {"Ka1000", "Korlam", "Kohlensaurer Kalk", 80.0, 10.0});
  const struct {
    const char* fall;
    Berechnungszustand z;
    DuengerBaum::Uebergabe uebergabe;
    QString lblDuenger;
  } faelle[] = {
      {"nutrients covered", Reste(1, 1, 1, 1), DuengerBaum::Uebergabe::Gedeckt,
       "Der Nährstoffbedarf Ihrer Kultur ist vollständig gedeckt. " + unbekannt},
      {"potash open, no product for it", Reste(1, 1, 5, 1), DuengerBaum::Uebergabe::OhneDuenger,
       "Für den Kaliumbedarf enthält der Düngerkatalog keinen geeigneten Dünger. Er bleibt in "
       "der Düngeempfehlung offen. " + unbekannt},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    Berechnungszustand b = f.z;
    b.kalkBedarfStand = KalkBedarfStand::Unbekannt;
    DuengerBaum baum = DuengerTreeviewAufbauen(b, true, cnKep());
    EXPECT_EQ(baum.uebergabe, f.uebergabe);
    EXPECT_TRUE(baum.kalk.Kalke.isEmpty());
    EXPECT_EQ(baum.lblDuenger.value_or(QString()), f.lblDuenger);
    EXPECT_TRUE(baum.cmbWeiterAktiv);
    EXPECT_TRUE(baum.OffenOhneAuswahl());
    // the same state with a need read as 0: covered, and nothing stays open
    b.kalkBedarfStand = KalkBedarfStand::Ermittelt;
    baum = DuengerTreeviewAufbauen(b, true, cnKep());
    EXPECT_FALSE(baum.lblDuenger.value_or(QString()).contains("Kalkbedarf"));
    EXPECT_EQ(baum.OffenOhneAuswahl(), f.uebergabe == DuengerBaum::Uebergabe::OhneDuenger);
  }
}

TEST_F(CalcTest, CompostAdviceByPhosphate) {
  Sql(cnKep(), "INSERT INTO OrgSubID (OrgSubNr, Bezeichnung) VALUES ('OS1001', 'Kompost')");
  Sql(cnKep(), "INSERT INTO OrgSubID (OrgSubNr, Bezeichnung) VALUES ('OS1002', 'Rindermist')");
  struct Fall { int humus, p2o5; int rot; };
  for (const Fall& f : {Fall{5, 14, 0}, Fall{5, 15, 1}, Fall{3, 20, 0}, Fall{3, 21, 1}}) {
    const OrgSubListe l = OrgSubTreeviewAufbauen(f.humus, f.p2o5, cnKep());
    EXPECT_EQ(l.Rot.size(), f.rot) << f.humus << "/" << f.p2o5;
    EXPECT_EQ(l.Gruen.first().OrgSubNr, "OS1001");
    EXPECT_EQ(l.lblMeldung.isEmpty(), f.rot == 0);
    EXPECT_EQ(l.strFarbe, f.rot ? "Rot" : "Gruen");
  }
  // no P2O5 value (empty or non-numeric box): nothing to hold against a manure
  for (std::optional<int> humus : {std::optional<int>(), std::optional<int>(5)}) {
    const OrgSubListe ohne = OrgSubTreeviewAufbauen(humus, std::nullopt, cnKep());
    EXPECT_EQ(ohne.Gruen.size(), 2);
    EXPECT_TRUE(ohne.Rot.isEmpty());
    EXPECT_TRUE(ohne.lblMeldung.isEmpty());
  }
}

TEST_F(CalcTest, InformationWindowKeys) {
  DuengerAnlegen("Du1000", "NPK", 12, 8, 16, 2, "Korlam", "Blaukorn");
  DuengerAnlegen("Du1001", "P", 0, 18, 0, 0);
  Sql(cnKep(), "INSERT INTO DuengerInfo (TextNr, Text) VALUES ('5-0', 'Noch kein Phosphat.')");
  DuengerInfoInhalt i = DuengerInfoAnzeigen(z, "Gelb", "Du1000", cnKep());
  EXPECT_EQ(*i.Caption, "Verwendbarer Dünger");
  EXPECT_EQ(*i.lblTitel, "Blaukorn (12-8-16)");
  EXPECT_EQ(i.TextNr, "-0");
  EXPECT_FALSE(i.lblText.has_value());
  i = DuengerInfoAnzeigen(z, "Gruen", "Du1000", cnKep());
  EXPECT_FALSE(i.Caption.has_value());
  i = DuengerInfoAnzeigen(z, "Rot", "Du1001", cnKep());
  EXPECT_EQ(*i.Caption, "Ungeeigneter Dünger");
  EXPECT_EQ(i.TextNr, "5-0");
  EXPECT_EQ(*i.lblText, "Noch kein Phosphat.");
  z.sngP2O5Duenger = 3;
  EXPECT_EQ(DuengerInfoAnzeigen(z, "Rot", "Du1001", cnKep()).TextNr, "1-0");
  EXPECT_EQ(DuengerInfoAnzeigen(z, "Rot", "Du1000", cnKep()).TextNr, "3-0");
  EXPECT_EQ(DuengerInfoAnzeigen(z, "Rot", "Du9999", cnKep()).TextNr, "-");
}

TEST(Menge, LeadNutrientOfTheAmount) {
  EXPECT_EQ(MengeLeitnaehrstoff(true, "Gelb", "NPK"), "P");
  EXPECT_EQ(MengeLeitnaehrstoff(true, "Gruen", "NK"), "K");
  EXPECT_EQ(MengeLeitnaehrstoff(false, "Gruen", "NPK"), "N");
  EXPECT_EQ(MengeLeitnaehrstoff(false, "Gelb", "NPK"), "P");
  EXPECT_EQ(MengeLeitnaehrstoff(false, "Gelb", "NK"), "N");
  EXPECT_EQ(MengeLeitnaehrstoff(false, "Gelb", "Mg"), "");
  EXPECT_EQ(MengeLeitnaehrstoff(false, "Rot", "N"), "");
  EXPECT_TRUE(DuengerFarbeErmitteln("Gelb"));
  EXPECT_FALSE(DuengerFarbeErmitteln("Rot"));
}

TEST_F(CalcTest, AmountsAndTheSentence) {
  struct Fall { float menge, flaeche; const char* satz; };
  const Fall faelle[] = {
      {50, 10, "Es werden 500 g Dünger für 10 m² benötigt."},
      {123.4f, 10, "Es werden 1,23 kg Dünger für 10 m² benötigt."},
      {100, 10, "Es werden 1000 g Dünger für 10 m² benötigt."},
      {1.25f, 10, "Es werden 10 g Dünger für 10 m² benötigt."},
      {1.75f, 10, "Es werden 20 g Dünger für 10 m² benötigt."},
      {10, 12.5f, "Es werden 125 g Dünger für 12,5 m² benötigt."},
      {10, 0, "Es werden 0 g Dünger für 0 m² benötigt."},
      // the total is a single: 12.5 g stays a half and rounds to the even 10 g
      {125, 0.1f, "Es werden 10 g Dünger für 0,1 m² benötigt."},
      {625, 1.6f, "Es werden 1000 g Dünger für 1,6 m² benötigt."},
      // small beds: a need never reads as "0 g"; from 2.5 g on the 5 g steps hold
      {4, 0.1f, "Es werden weniger als 5 g Dünger für 0,1 m² benötigt."},  // 0.4 g
      {4, 0.6f, "Es werden weniger als 5 g Dünger für 0,6 m² benötigt."},  // 2.4 g
      {5, 0.5f, "Es werden 5 g Dünger für 0,5 m² benötigt."},              // 2.5 g
      {5, 1.5f, "Es werden 10 g Dünger für 1,5 m² benötigt."},             // 7.5 g
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(DuengerMengeSatz(f.menge, f.flaeche), QString::fromUtf8(f.satz)) << f.menge;

  DuengerAnlegen("Du1000", "NPK", 12, 12, 17, 0);
  DuengerAnlegen("Du1001", "P", 0, 0, 0, 0);  // broken row: no phosphate
  DuengerAnlegen("Du1002", "N", 100, 0, 0, 0);
  z.strKulturNr = "Ku1010"; z.sngFlaeche = 10; z.blnOptimal = true;
  z.sngP2O5Saldo = 6; z.sngNSaldo = 13.5f;
  DuengerMengeErgebnis e = DuengerMengeBerechnen(z, "Du1000", "Gruen", cnKep());
  EXPECT_FLOAT_EQ(e.Menge, 50);
  EXPECT_EQ(e.txtMenge, "50");
  EXPECT_EQ(e.lblMenge, "Es werden 500 g Dünger für 10 m² benötigt.");
  EXPECT_EQ(z.strDuengerNr, "Du1000");
  z.blnOptimal = false;
  EXPECT_FLOAT_EQ(DuengerMengeBerechnen(z, "Du1000", "Gruen", cnKep()).Menge, 112.5f);  // by N
  EXPECT_FLOAT_EQ(DuengerMengeBerechnen(z, "Du1000", "Gelb", cnKep()).Menge, 50);      // by P
  EXPECT_EQ(DuengerMengeBerechnen(z, "Du1002", "Gruen", cnKep()).txtMenge, "14");  // 13.5 -> 14
  z.sngNSaldo = 12.5f;
  EXPECT_EQ(DuengerMengeBerechnen(z, "Du1002", "Gruen", cnKep()).txtMenge, "12");  // 12.5 -> 12
  e = DuengerMengeBerechnen(z, "Du1001", "Gruen", cnKep());
  EXPECT_EQ(e.Menge, 0);
  z.strDuengerNr = "Du1000";
  e = DuengerMengeBerechnen(z, "Du9999", "Gruen", cnKep());
  EXPECT_FALSE(e.gefunden);
  EXPECT_EQ(z.strDuengerNr, "Du1000");
  EXPECT_EQ(e.lblMenge, "Es werden 0 g Dünger für 10 m² benötigt.");
  // an over-supplied lead nutrient needs none of the product, never a negative amount
  z.sngNSaldo = -3;
  e = DuengerMengeBerechnen(z, "Du1002", "Gruen", cnKep());
  EXPECT_EQ(e.Menge, 0);
  EXPECT_EQ(e.txtMenge, "0");
  EXPECT_EQ(e.lblMenge, "Es werden 0 g Dünger für 10 m² benötigt.");
  // a mixed-culture plan of 4 m × 2.5 m
  z.strKulturNr = "ID1"; z.sngLaenge = 4; z.sngBreite = 2.5f; z.blnOptimal = true;
  EXPECT_EQ(DuengerMengeBerechnen(z, "Du1000", "Gruen", cnKep()).lblMenge,
            "Es werden 500 g Dünger für 10 m² benötigt.");
}
