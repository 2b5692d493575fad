// The plan rows: single crops, permanent crops and mixed cultures as the wizard leaves the
// state, the amounts at their rounding boundaries, the closing rows and the date texts.
#include <QMap>
#include <QRegularExpression>

#include "PlanFixture.h"
#include "Systemfehler.h"
#include "calc/DuengerMenge.h"
#include "data/Datenbank.h"
#include "data/Kalender.h"
#include "data/Zahlen.h"
#include "plan/Duengeplan.h"
#include "plan/Kalenderwoche.h"

namespace {
// One expected row; every row not listed must be empty.
struct Z {
  int zeile;
  QString text;
  enum Art { Normal, Fett, Ueberschrift, Gruen, Rot, Ende } art = Normal;
  int hoehe = 1;
};

void PlanPruefen(const Duengeplan& p, const QList<Z>& erwartet) {
  QMap<int, Z> nach;
  for (const Z& z : erwartet) nach.insert(z.zeile, z);
  ASSERT_EQ(p.Ende(), erwartet.last().zeile) << "end marker";
  for (int i = 0; i < p.Zeilen.size(); ++i) {
    const PlanZeile& r = p.Zeilen[i];
    SCOPED_TRACE("row " + std::to_string(i) + ": " + r.Text().toStdString());
    if (!nach.contains(i)) {
      for (const PlanZelle& c : r.Zellen) {
        EXPECT_TRUE(c.Text.isEmpty());
        EXPECT_FALSE(c.Hintergrund || c.Textfarbe || c.Fett || c.Unterstrichen);
      }
      EXPECT_EQ(r.Hoehe, 1);
      continue;
    }
    const Z& e = nach[i];
    EXPECT_EQ(r.Hoehe, e.hoehe);
    if (e.art == Z::Ende) {
      EXPECT_EQ(r.Zellen[0].Text, "XXX");
      EXPECT_EQ(r.Zellen[0].Textfarbe, kPlanWeiss);
      EXPECT_EQ(r.Zellen[0].Schriftgroesse, 1);
      EXPECT_TRUE(r.Zellen[1].Text.isEmpty() && r.Zellen[2].Text.isEmpty());
      EXPECT_FALSE(r.Verbunden);
      continue;
    }
    EXPECT_TRUE(r.Verbunden);
    for (const PlanZelle& c : r.Zellen) {
      EXPECT_EQ(c.Text, e.text);
      EXPECT_EQ(c.Fett, e.art == Z::Fett);
      EXPECT_EQ(c.Unterstrichen, e.art == Z::Ueberschrift);
      EXPECT_EQ(c.Hintergrund,
                e.art == Z::Gruen ? std::optional<qint32>(kPlanGruen) : std::nullopt);
      EXPECT_EQ(c.Textfarbe, e.art == Z::Rot ? std::optional<qint32>(kPlanRot) : std::nullopt);
    }
  }
}

const QString kStreuen =
    "Dünger sollten immer vorsichtig um die Pflanzen herum gestreut und oberflächlich "
    "eingearbeitet werden.";
const QString kKalkGut =
    "Ihr Boden ist ausreichend mit Kalk versorgt. Eine Kalkung ist nicht notwendig.";
const QString kAlt =
    "Die letzte Analyse der Fläche liegt bereits länger als 5 Jahre zurück. Sie sollten die "
    "Fläche möglichst bald erneut untersuchen lassen.";
}  // namespace

class DuengeplanTest : public PlanTest {
 protected:
  Duengeplan Bauen() { return DuengeplanErstellen(Ber(), cnKep(), cnDaten(), QDate(2026, 5, 4)); }
};

TEST_F(DuengeplanTest, EinzelkulturMitGrundUndZweiKopfduengungen) {
  KohlrabiMitZweiDuengern();
  PlanPruefen(Bauen(),
              {{0, "Düngeempfehlung für Kohlrabi"},
               {1, "Fläche: 'Beet am Zaun', Analyse vom 15.03.2024"},
               {4, "Es wird folgende Düngung benötigt:", Z::Fett},
               {6, "Düngung zu Kulturbeginn am 15.04.2026 mit: ", Z::Ueberschrift},
               {7, "215 g Hornspäne auf 10 m²", Z::Gruen},
               {8, "200 g Patentkali auf 10 m²", Z::Gruen},
               // 15 April + 21 days = 6 May, + 42 days = 27 May
               {10, "1. Düngung während der Kultur in der 1. Maiwoche mit: ", Z::Ueberschrift},
               {11, "150 g Hornspäne auf 10 m²", Z::Gruen},
               {13, "2. Düngung während der Kultur in der 4. Maiwoche mit: ", Z::Ueberschrift},
               {14, "100 g Hornspäne auf 10 m²", Z::Gruen},
               {17, kStreuen, Z::Normal, 4},
               {18, kKalkGut, Z::Normal, 4},
               {20, "", Z::Ende}});
}

TEST_F(DuengeplanTest, DauerkulturMitKompostKalkUndAlterAnalyse) {
  Kultur("Ku2002", "Johannisbeere", 12, 6, 12);
  Duenger("Du2003", "Blaukorn", "NPK", 12, 8, 16);
  Duenger("Du2004", "Thomaskali", "PK", 0, 8, 15);
  OrgSub("OS1001", "Kompost");
  Grundzustand("Ku2002");
  Sql(cnDaten(), "UPDATE AnalysenID SET Datum = '2021-12-01'");  // five year boundaries ago
  auto& s = z();
  s.blnDauerKultur = true;
  s.sngFlaeche = 5;
  s.strOrgSubNr = "OS1001";
  s.sngOrgSubMenge = 12.5f;
  Waehlen("Du2003", 60);
  Waehlen("Du2004", 40);
  s.sngNSaldoGD = 4.0f;
  s.sngNSaldoKD1 = 2.4f;
  s.sngNSaldoKD2 = -0.5f;
  s.sngKalkBedarf = 180;
  KalkWaehlen("Ka1001", "Gartenkalk", 90, 5);
  PlanPruefen(Bauen(),
              {{0, "Düngeempfehlung für Johannisbeere (Dauerkultur)"},
               {1, "Fläche: 'Beet am Zaun', Analyse vom 01.12.2021"},
               {2, ""},
               {4, "Zusätzlich zu einer jährlichen Kompostgabe von 12,5 l je m²  ", Z::Fett},
               {5, "wird folgende Düngung benötigt:", Z::Fett},
               // week 12 of 2026 is found on 18 March, week 12 + 6 = 18 on 29 April
               {7, "1. Düngung Mitte bis Ende März mit:", Z::Ueberschrift},
               {8, "165 g Blaukorn auf 5 m²", Z::Gruen},
               {9, "200 g Thomaskali auf 5 m²", Z::Gruen},
               {11, "2. Düngung Ende April bis Anfang Mai mit:", Z::Ueberschrift},
               {12, "100 g Blaukorn auf 5 m²", Z::Gruen},
               {16, kStreuen, Z::Normal, 4},
               {17,
                "Um den Kalkversorgungszustandes des Bodens langfristig zu sichern, sollte eine "
                "jährliche Kalkung mit 190 g Gartenkalk je m² durchgeführt werden.",
                Z::Normal, 4},
               {18, kAlt, Z::Rot, 2},
               {19, "", Z::Ende}});
}

TEST_F(DuengeplanTest, MischkulturMitPhosphatVorherUndZweiNDuengungen) {
  Duenger("Du2005", "Kalkammonsalpeter", "N", 27, 0, 0);
  Duenger("Du2006", "Superphosphat", "P", 0, 18, 0);
  Grundzustand("ID040520261030001234");
  auto& s = z();
  s.sngFlaeche = 0;
  s.sngLaenge = 4;
  s.sngBreite = 2.5f;
  s.sngKulturPH = 2.0f;                   // a plan always gets lime advice
  s.datKulturbeginn = QDate(2026, 4, 6);  // week 15
  s.MKWochen[15].Saldo = 3.0f;
  s.MKWochen[19].Saldo = 2.0f;
  s.MKWochen[14].Saldo = 5.0f;  // before the start: not a dressing of this plan
  Waehlen("Du2005", 30);
  Waehlen("Du2006", 15);
  PlanPruefen(Bauen(), {{0, "Düngeempfehlung für Mischkultur"},
                        {1, "Fläche: 'Beet am Zaun', Analyse vom 15.03.2024"},
                        {4, "Es wird folgende Düngung benötigt:", Z::Fett},
                        {6, "Düngung vor Kulturbeginn mit: ", Z::Ueberschrift},
                        {7, "150 g Superphosphat auf 10 m²", Z::Gruen},
                        // the heading names the week after the dressing week
                        {10, "1. N-Düngung Mitte April", Z::Ueberschrift},
                        {11, "110 g Kalkammonsalpeter", Z::Gruen},
                        {13, "2. N-Düngung Mitte Mai", Z::Ueberschrift},
                        {14, "75 g Kalkammonsalpeter", Z::Gruen},
                        {17, kStreuen, Z::Normal, 4},
                        {18, kKalkGut, Z::Normal, 4},
                        {20, "", Z::Ende}});
  EXPECT_FLOAT_EQ(s.sngFlaeche, 10);
  EXPECT_FLOAT_EQ(s.sngKulturPH, 1.0f);
}

TEST_F(DuengeplanTest, OhneDuengerUndOhneKompostNurDieSchlusszeilen) {
  Kultur("Ku2001", "Kohlrabi", 0, 3, 6);
  Grundzustand("Ku2001");
  Sql(cnDaten(), "UPDATE AnalysenID SET Datum = '2020-06-30'");
  PlanPruefen(Bauen(), {{0, "Düngeempfehlung für Kohlrabi"},
                        {1, "Fläche: 'Beet am Zaun', Analyse vom 30.06.2020"},
                        {4, "Es wird keine Düngung benötigt.", Z::Fett},
                        {5, kKalkGut, Z::Normal, 4},
                        {6, kAlt, Z::Rot, 2},
                        {7, "", Z::Ende}});
}

TEST_F(DuengeplanTest, MistOhneDuengerBrauchtKeineWeitereDuengung) {
  Kultur("Ku2001", "Kohlrabi", 0, 3, 6);
  OrgSub("OS1003", "Rindermist");
  Grundzustand("Ku2001");
  z().strOrgSubNr = "OS1003";
  z().sngOrgSubMenge = 3;
  z().sngKulturPH = 2.0f;
  PlanPruefen(Bauen(),
              {{0, "Düngeempfehlung für Kohlrabi"},
               {1, "Fläche: 'Beet am Zaun', Analyse vom 15.03.2024"},
               {4, "Zusätzlich zu einer jährlichen Gabe von 3 kg Rindermist je m²  ", Z::Fett},
               {5, "wird keine weitere Düngung benötigt.", Z::Fett},
               {6, "", Z::Normal, 4},  // no lime advice for this crop
               {8, "", Z::Ende}});
}

TEST_F(DuengeplanTest, GrunddüngungsRegelnDerEinzelkultur) {
  Kultur("Ku2001", "Kohlrabi", 0, 3, 6);
  Duenger("Du2001", "Hornspäne", "N", 14, 0, 0);
  Duenger("Du2002", "Patentkali", "K", 0, 0, 30);
  const struct {
    const char* fall;
    QList<std::pair<QString, float>> wahl;
    float gd, kd1, kd2;
    QStringList zeilen;  // the texts from the base-dressing heading to the spreading note
  } faelle[] = {
      {"nur Kali: die Kopfdüngungen bleiben ohne Überschrift",
       {{"Du2002", 20}},
       3,
       2,
       1,
       {"Düngung zu Kulturbeginn am 15.04.2026 mit: ", "200 g Patentkali auf 10 m²"}},
      {"zu wenig Hornspäne: in der Grunddüngung verbraucht",
       {{"Du2001", 10}},
       3,
       2,
       1,
       {"Düngung zu Kulturbeginn am 15.04.2026 mit: ", "100 g Hornspäne auf 10 m²"}},
      // a share too small for 5 g goes with the dressing that gives the rest: no "0 g" row
      {"0,5 g in der Grunddüngung gehen mit der Kopfdüngung",
       {{"Du2001", 50}},
       0.0007f,
       2.1f,
       0,
       {"Düngung zu Kulturbeginn am 15.04.2026 mit: ", "Keine Düngung zu Kulturbeginn erforderlich",
        "1. Düngung während der Kultur in der 1. Maiwoche mit: ", "150 g Hornspäne auf 10 m²"}},
      // all the plan gives of it is under 2.5 g: said so, not left out nor "0 g"
      {"0,05 g in der Grunddüngung allein",
       {{"Du2001", 50}},
       0.0007f,
       0,
       0,
       {"Düngung zu Kulturbeginn am 15.04.2026 mit: ", "weniger als 5 g Hornspäne auf 10 m²"}},
      {"Kopfdüngung unter 2,5 g",
       {{"Du2001", 50}},
       0,
       0.03f,
       0,
       {"Düngung zu Kulturbeginn am 15.04.2026 mit: ", "Keine Düngung zu Kulturbeginn erforderlich",
        "1. Düngung während der Kultur in der 1. Maiwoche mit: ",
        "weniger als 5 g Hornspäne auf 10 m²"}},
      // spread over all three, the whole of it under 2.5 g: named once, in the dressing that
      // gives most of it (0.02 g, 0.05 g, 0.014 g)
      {"unter 2,5 g in drei Düngungen",
       {{"Du2001", 50}},
       0.0003f,
       0.0007f,
       0.0002f,
       {"Düngung zu Kulturbeginn am 15.04.2026 mit: ", "Keine Düngung zu Kulturbeginn erforderlich",
        "1. Düngung während der Kultur in der 1. Maiwoche mit: ",
        "weniger als 5 g Hornspäne auf 10 m²"}},
      // a surplus at the start must not enlarge the later dressings
      {"Überschuss zu Kulturbeginn",
       {{"Du2001", 30}},
       -2,
       2.8f,
       2.8f,
       {"Düngung zu Kulturbeginn am 15.04.2026 mit: ", "Keine Düngung zu Kulturbeginn erforderlich",
        "1. Düngung während der Kultur in der 1. Maiwoche mit: ", "200 g Hornspäne auf 10 m²",
        "2. Düngung während der Kultur in der 4. Maiwoche mit: ", "100 g Hornspäne auf 10 m²"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    Grundzustand("Ku2001");
    for (const auto& [nr, menge] : f.wahl) Waehlen(nr, menge);
    z().sngNSaldoGD = f.gd;
    z().sngNSaldoKD1 = f.kd1;
    z().sngNSaldoKD2 = f.kd2;
    const Duengeplan p = Bauen();
    QStringList texte;
    for (int i = 6; i < p.Zeilen.size(); ++i) {
      if (p.Zeilen[i].Text() == kStreuen) break;
      if (!p.Zeilen[i].Text().isEmpty()) texte << p.Zeilen[i].Text();
    }
    EXPECT_EQ(texte, f.zeilen);
  }
}

TEST_F(DuengeplanTest, MengenAnDenRundungsgrenzen) {
  const struct {
    float menge, flaeche;
    QString text;
  } faelle[] = {
      {100, 10, "1000 g X auf 10 m²"},       // exactly 1000 g stays in grams
      {100.05f, 10, "1,00 kg X auf 10 m²"},  // above 1000 g in kg
      {1.25f, 10, "10 g X auf 10 m²"},       // 12.5 g: the half goes to the even 10
      {1.75f, 10, "20 g X auf 10 m²"},       // 17.5 g: to the even 20
      {350, 12.5f, "4,38 kg X auf 12,5 m²"},
      // a product that is given never reads "0 g"; from 2.5 g on the 5 g steps hold
      {0.2f, 10, "weniger als 5 g X auf 10 m²"},  // 2 g
      {2, 0.2f, "weniger als 5 g X auf 0,2 m²"},  // 0.4 g
      {4, 0.6f, "weniger als 5 g X auf 0,6 m²"},  // 2.4 g
      {5, 0.5f, "5 g X auf 0,5 m²"},              // 2.5 g: half a step would go to the even 0
      {5, 1.5f, "10 g X auf 1,5 m²"},             // 7.5 g: to the even 10
      {9, 0.2f, "weniger als 5 g X auf 0,2 m²"},  // the tester's Kieserit, 1.8 g
  };
  for (const auto& f : faelle)
    EXPECT_EQ(DuengerZeilenText(f.menge, f.flaeche, "X", true), f.text) << f.menge;
  EXPECT_EQ(DuengerZeilenText(7.5f, 4, "X", false), "30 g X");
}

TEST_F(DuengeplanTest, KalkzeileNachKalkbedarfUndProdukt) {
  Kultur("Ku2001", "Kohlrabi", 0, 3, 6);
  const QString anfang =
      "Um den Kalkversorgungszustandes des Bodens langfristig zu sichern, sollte eine jährliche "
      "Kalkung mit ";
  // the lime table could not be read on the first computation: no figure at all
  const QString unbekannt =
      "Der Kalkbedarf des Bodens konnte nicht ermittelt werden, weil die Kalkbedarfstabelle "
      "nicht aus der Programmdatenbank Kep.VEK gelesen werden konnte. Ob eine Kalkung nötig "
      "ist, bleibt in der Düngeempfehlung offen.";
  const struct {
    float ph, bedarf;
    QString kalk;
    float caco3, mgco3;
    QString text;
    KalkBedarfStand stand = KalkBedarfStand::Ermittelt;
  } faelle[] = {
      {1.0f, 0, "x", 0, 0, kKalkGut},
      {1.0f, 0, "x", 0, 0, unbekannt, KalkBedarfStand::Unbekannt},
      {2.0f, 0, "x", 0, 0, "", KalkBedarfStand::Unbekannt},
      {1.0f, 180, "Ka1001", 90, 5, anfang + "190 g Gartenkalk je m² durchgeführt werden."},
      // 260.4 g: to the nearest 5 g, not up to 265
      {1.0f, 250, "Ka1001", 90, 6, anfang + "260 g Gartenkalk je m² durchgeführt werden."},
      {1.0f, 250, "x", 0, 0, anfang + "250 g kohlensaurem Kalk je m² durchgeführt werden."},
      // a product without carbonate cannot be dosed: the carbonate itself is named
      {1.0f, 250, "Ka1002", 0, 0, anfang + "250 g kohlensaurem Kalk je m² durchgeführt werden."},
      {2.0f, 250, "x", 0, 0, ""},
      {1.5f, 250, "x", 0, 0, ""},
  };
  for (const auto& f : faelle) {
    Grundzustand("Ku2001");
    auto& s = z();
    s.sngKulturPH = f.ph;
    s.sngKalkBedarf = f.bedarf;
    s.kalkBedarfStand = f.stand;
    if (f.kalk != "x") KalkWaehlen(f.kalk, "Gartenkalk", f.caco3, f.mgco3);
    const Duengeplan p = Bauen();
    EXPECT_EQ(p.Zeilen[5].Text(), f.text) << f.ph << " " << f.bedarf;
    EXPECT_EQ(p.Zeilen[5].Hoehe, 4);
    // a warning, red as the plan's other notes of what it lacks
    EXPECT_EQ(p.Zeilen[5].Zellen[0].Textfarbe,
              f.text == unbekannt ? std::optional<qint32>(kPlanRot) : std::nullopt);
  }
}

// Both top dressings count their weeks from the first dressing's week; the heading of a top
// dressing names its own week, also when the one before it gives nothing.
TEST_F(DuengeplanTest, DauerkulturKopfduengungenInIhrenEigenenWochen) {
  Kultur("Ku2002", "Johannisbeere", 12, 6, 12);
  Duenger("Du2003", "Blaukorn", "NPK", 12, 8, 16);
  const struct {
    const char* fall;
    float gd, kd1, kd2;
    QStringList ueberschriften;
  } faelle[] = {
      // weeks 12, 18 and 24 of 2026 are found on 18 March, 29 April and 10 June
      {"drei Düngungen", 4, 2.4f, 1.5f,
       {"1. Düngung Mitte bis Ende März mit:", "2. Düngung Ende April bis Anfang Mai mit:",
        "3. Düngung Ende Mai bis Anfang Juni mit:"}},
      {"ohne erste Kopfdüngung", 4, 0, 1.5f,
       {"1. Düngung Mitte bis Ende März mit:", "2. Düngung Ende Mai bis Anfang Juni mit:"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    Grundzustand("Ku2002");
    z().blnDauerKultur = true;
    Waehlen("Du2003", 200);
    z().sngNSaldoGD = f.gd;
    z().sngNSaldoKD1 = f.kd1;
    z().sngNSaldoKD2 = f.kd2;
    QStringList ueberschriften;
    for (const PlanZeile& r : Bauen().Zeilen)
      if (r.Zellen[0].Unterstrichen) ueberschriften << r.Text();
    EXPECT_EQ(ueberschriften, f.ueberschriften);
  }
}

// Nitrogen due in the year's last weeks is given like any other week's, the weeks past the
// year's end included, and late December is never headed as January or left without a date.
TEST_F(DuengeplanTest, MischkulturMitStickstoffInDenLetztenWochen) {
  Duenger("Du2005", "Kalkammonsalpeter", "N", 27, 0, 0);
  const struct {
    int jahr;
    QList<std::pair<int, float>> saldo;
    QStringList zeilen;  // heading and fertiliser row of each dressing
  } faelle[] = {
      // the week after week 53 has no day in the year; week 54 lies past its end
      {2026, {{53, 2.7f}, {54, 1.0f}},
       {"1. N-Düngung Ende Dezember", "100 g Kalkammonsalpeter", "2. N-Düngung Ende Dezember",
        "35 g Kalkammonsalpeter"}},
      // the day three days before 1 January lies in week 53 of the year before
      {2026, {{50, 1.5f}, {52, 2.7f}},
       {"1. N-Düngung Mitte Dezember", "55 g Kalkammonsalpeter", "2. N-Düngung Ende Dezember",
        "100 g Kalkammonsalpeter"}},
      {2027, {{51, 1.5f}, {52, 2.7f}, {53, 1.0f}, {54, 1.0f}},
       {"1. N-Düngung Mitte Dezember", "55 g Kalkammonsalpeter", "2. N-Düngung Ende Dezember",
        // 37 g in each of the last two: the four weeks show the 230 g they give together
        "100 g Kalkammonsalpeter", "3. N-Düngung Ende Dezember", "40 g Kalkammonsalpeter",
        "4. N-Düngung Ende Dezember", "35 g Kalkammonsalpeter"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.jahr);
    Grundzustand("ID040520261030001234");
    auto& s = z();
    s.sngLaenge = 4;
    s.sngBreite = 2.5f;
    s.datKulturbeginn = ErsterTagDerWoche(f.jahr, 49);
    for (const auto& [woche, saldo] : f.saldo) s.MKWochen[woche].Saldo = saldo;
    Waehlen("Du2005", 40);
    const Duengeplan p = DuengeplanErstellen(s, cnKep(), cnDaten(), QDate(f.jahr, 5, 4));
    QStringList zeilen;
    for (int i = 9; i < p.Zeilen.size() && p.Zeilen[i].Text() != kStreuen; ++i)
      if (!p.Zeilen[i].Text().isEmpty()) zeilen << p.Zeilen[i].Text();
    EXPECT_EQ(zeilen, f.zeilen);
    EXPECT_TRUE(p.Zeilen[9].Zellen[0].Unterstrichen);
  }
}

// The dressings of a nitrogen fertiliser add up to the total the fertiliser page announced
// for it: each shows what is given up to it less what the ones before showed, and the whole
// grams of the page (up to half a gram per m² more than asked for) go with the last one.
TEST_F(DuengeplanTest, DieDuengungenErgebenDieMengeDerDuengerseite) {
  Kultur("Ku2001", "Kohlrabi", 0, 3, 6);
  Kultur("Ku2002", "Johannisbeere", 12, 6, 12);
  Duenger("Du2005", "Kalkammonsalpeter", "N", 27, 0, 0);
  const auto gramm = [](QString text) {
    const bool kg = text.contains(" kg");
    return text.section(' ', 0, 0).replace(',', '.').toDouble() * (kg ? 1000 : 1);
  };
  enum Art { Einzel, Dauer, Misch };
  const struct {
    const char* fall;
    Art art;
    float flaeche;
    std::array<float, 3> saldo;  // N to give in the three dressings or weeks, g/m²
    QString seite;               // the page's total
    QStringList zeilen;
  } faelle[] = {
      // 5.3 + 7.8 + 12.9 g/m² = 26: each rounded alone, 55 + 80 + 130 g
      {"mixed culture, page exact", Misch, 10, {1.431f, 2.106f, 3.483f}, "260 g",
       {"55 g", "75 g", "130 g"}},
      // 6.0 + 16.0 + 8.6 g/m² = 30.6, the page says 31: alone 60 + 160 + 85 g
      {"mixed culture, page rounded up", Misch, 10, {1.62f, 4.32f, 2.322f}, "310 g",
       {"60 g", "160 g", "90 g"}},
      {"single crop", Einzel, 10, {1.431f, 2.106f, 3.483f}, "260 g", {"55 g", "75 g", "130 g"}},
      {"single crop, page rounded up", Einzel, 10, {1.62f, 4.32f, 2.322f}, "310 g",
       {"60 g", "160 g", "90 g"}},
      {"permanent crop", Dauer, 10, {1.62f, 4.32f, 2.322f}, "310 g", {"60 g", "160 g", "90 g"}},
      // in kilograms the page shows 10 g steps, and so do the dressings: 533 g in 5 g steps
      // would leave 1285 g for the last, which no kilogram text shows
      {"single crop in kilograms", Einzel, 100, {1.4391f, 2.106f, 3.4749f}, "2,60 kg",
       {"530 g", "780 g", "1,29 kg"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    Grundzustand(f.art == Misch ? "ID040520261030001234" : f.art == Dauer ? "Ku2002" : "Ku2001");
    auto& s = z();
    if (f.art == Misch) {
      s.sngLaenge = f.flaeche / 2.5f;
      s.sngBreite = 2.5f;
      s.datKulturbeginn = QDate(2026, 4, 6);  // week 15
      for (int i = 0; i < 3; ++i) s.MKWochen[15 + 2 * i].Saldo = f.saldo[i];
    } else {
      s.sngFlaeche = f.flaeche;
      s.blnDauerKultur = f.art == Dauer;
      s.sngNSaldoGD = f.saldo[0];
      s.sngNSaldoKD1 = f.saldo[1];
      s.sngNSaldoKD2 = f.saldo[2];
    }
    s.sngNSaldo = f.saldo[0] + f.saldo[1] + f.saldo[2];
    // chosen as the fertiliser page chooses it, with its sentence on the total
    const DuengerMengeErgebnis m = DuengerMengeBerechnen(s, "Du2005", "Gruen", cnKep());
    ASSERT_EQ(m.lblMenge, "Es werden " + f.seite + " Dünger für " + ZahlText(f.flaeche) +
                              " m² benötigt.");
    Waehlen("Du2005", m.txtMenge.toFloat());
    QStringList zeilen;
    double summe = 0;
    for (const PlanZeile& r : Bauen().Zeilen)
      if (r.Text().contains(" Kalkammonsalpeter")) {
        zeilen << r.Text().section(' ', 0, 1);
        summe += gramm(r.Text());
      }
    EXPECT_EQ(zeilen, f.zeilen);
    EXPECT_DOUBLE_EQ(summe, gramm(f.seite));
  }
}

TEST_F(DuengeplanTest, MischkulturOhnePKUndMitVerbrauchtemNDuenger) {
  Duenger("Du2005", "Kalkammonsalpeter", "N", 27, 0, 0);
  Grundzustand("ID040520261030001234");
  auto& s = z();
  s.sngLaenge = 2;
  s.sngBreite = 2;
  s.datKulturbeginn = QDate(2026, 4, 6);
  for (int w : {15, 17, 19}) s.MKWochen[w].Saldo = 3.0f;
  Waehlen("Du2005", 12);
  const Duengeplan p = Bauen();
  EXPECT_EQ(p.Zeilen[6].Text(), "Düngung vor Kulturbeginn mit: ");
  EXPECT_EQ(p.Zeilen[7].Text(), "Keine Düngung zu Kulturbeginn erforderlich.");
  EXPECT_EQ(p.Zeilen[7].Zellen[0].Hintergrund, kPlanGruen);
  EXPECT_EQ(p.Zeilen[9].Text(), "1. N-Düngung Mitte April");
  EXPECT_EQ(p.Zeilen[10].Text(), "45 g Kalkammonsalpeter");  // 11.1 g/m² on 4 m²
  EXPECT_EQ(p.Zeilen[12].Text(), "2. N-Düngung Ende April");
  EXPECT_EQ(p.Zeilen[13].Text(), "5 g Kalkammonsalpeter");  // the last 0.9 g/m²
  // used up: the third week gives nothing, and neither a "0 g" row nor a heading says it does
  for (int i = 14; i < p.Zeilen.size() && p.Zeilen[i].Text() != kStreuen; ++i)
    EXPECT_TRUE(p.Zeilen[i].Text().isEmpty()) << i << " " << p.Zeilen[i].Text().toStdString();
}

TEST_F(DuengeplanTest, JederAufbauGibtDieselbenZeilenUndLaesstDieZufuhrStehen) {
  Kultur("Ku2001", "Kohlrabi", 0, 3, 6);
  Duenger("Du2003", "Blaukorn", "NPK", 12, 8, 16);
  Grundzustand("Ku2001");
  Waehlen("Du2003", 40);
  auto& s = z();
  s.sngNSaldoGD = 2;
  s.sngNSaldoKD1 = 1;
  s.sngNDuenger = 4.8f;
  s.sngP2O5Duenger = 3.2f;
  s.sngK2ODuenger = 6.4f;
  const Duengeplan erster = Bauen();
  const Duengeplan zweiter = Bauen();
  ASSERT_EQ(erster.Zeilen.size(), zweiter.Zeilen.size());
  for (int i = 0; i < erster.Zeilen.size(); ++i)
    EXPECT_EQ(erster.Zeilen[i].Text(), zweiter.Zeilen[i].Text()) << i;
  EXPECT_FLOAT_EQ(s.sngNDuenger, 4.8f);
  EXPECT_FLOAT_EQ(s.sngP2O5Duenger, 3.2f);
  EXPECT_FLOAT_EQ(s.sngK2ODuenger, 6.4f);
  // what the plan handed out: 2 + 1 g N of the 4.8 g, and the P and K that came with them
  EXPECT_NEAR(zweiter.sngNDuenger, 1.8, 1e-4);
  EXPECT_NEAR(zweiter.rsDuengeplan[0].Menge, 15, 1e-4);
}

// A chosen product or lime deleted or changed after its choice is left out, and the note row
// names each one once, by the name it was chosen with; without its lime the lime row names
// plain carbonate.
TEST_F(DuengeplanTest, GeloeschterOderGeaenderterDuengerFehltMitHinweis) {
  const QString kalkAnfang =
      "Um den Kalkversorgungszustandes des Bodens langfristig zu sichern, sollte eine jährliche "
      "Kalkung mit ";
  const QString mitKalk = kalkAnfang + "375 g Kohlensaurer Kalk je m² durchgeführt werden.";
  const QString ohneKalk = kalkAnfang + "300 g kohlensaurem Kalk je m² durchgeführt werden.";
  const auto neu = [this](bool zweimal) {
    for (const char* t : {"KulturID", "DuengerID"}) Sql(cnKep(), QString("DELETE FROM ") + t);
    KohlrabiMitZweiDuengern();
    if (zweimal) Waehlen("Du2001", 10);
    z().sngKalkBedarf = 300;
    KalkWaehlen("Ka1000", "Kohlensaurer Kalk", 80, 0);
  };
  const auto kalkzeile = [](const Duengeplan& p) {
    for (const PlanZeile& r : p.Zeilen)
      if (r.Text().startsWith("Um den Kalk")) return r.Text();
    return QString();
  };
  const struct {
    const char* fall;
    QStringList sql;
    QStringList posten;  // the fertilisers the plan still shares out
    QString hinweis;
    QString kalk;
    bool zweimal = false;
  } faelle[] = {
      {"gelöscht",
       {"DELETE FROM DuengerID WHERE DuengerNr = 'Du2001'"},
       {"Patentkali"},
       "Der gewählte Dünger „Hornspäne“ ist nicht mehr im Düngerkatalog und fehlt in dieser "
       "Empfehlung.",
       mitKalk},
      {"zweimal gewählt, gelöscht",
       {"DELETE FROM DuengerID WHERE DuengerNr = 'Du2001'"},
       {"Patentkali"},
       "Der gewählte Dünger „Hornspäne“ ist nicht mehr im Düngerkatalog und fehlt in dieser "
       "Empfehlung.",
       mitKalk,
       true},
      {"beide gelöscht",
       {"DELETE FROM DuengerID"},
       {},
       "Die gewählten Dünger „Hornspäne“, „Patentkali“ sind nicht mehr im Düngerkatalog und "
       "fehlen in dieser Empfehlung.",
       mitKalk},
      {"Stickstoff auf 0 gesetzt",
       {"UPDATE DuengerID SET N = 0 WHERE DuengerNr = 'Du2001'"},
       {"Patentkali"},
       "Die Nährstoffgehalte des gewählten Düngers „Hornspäne“ wurden geändert; er fehlt in "
       "dieser Empfehlung.",
       mitKalk},
      {"beide geändert",
       {"UPDATE DuengerID SET N = 13 WHERE DuengerNr = 'Du2001'",
        "UPDATE DuengerID SET K2O = 40 WHERE DuengerNr = 'Du2002'"},
       {},
       "Die Nährstoffgehalte der gewählten Dünger „Hornspäne“, „Patentkali“ wurden geändert; "
       "sie fehlen in dieser Empfehlung.",
       mitKalk},
      {"gelöscht und geändert",
       {"DELETE FROM DuengerID WHERE DuengerNr = 'Du2001'",
        "UPDATE DuengerID SET Mg = 2 WHERE DuengerNr = 'Du2002'"},
       {},
       "Der gewählte Dünger „Hornspäne“ ist nicht mehr im Düngerkatalog und fehlt in dieser "
       "Empfehlung. Die Nährstoffgehalte des gewählten Düngers „Patentkali“ wurden geändert; er "
       "fehlt in dieser Empfehlung.",
       mitKalk},
      {"Kalk gelöscht",
       {"DELETE FROM KalkID WHERE KalkNr = 'Ka1000'"},
       {"Hornspäne", "Patentkali"},
       "Der gewählte Kalk „Kohlensaurer Kalk“ ist nicht mehr im Düngerkatalog und fehlt in "
       "dieser Empfehlung.",
       ohneKalk},
      {"nur MgCO3 des Kalks geändert",
       {"UPDATE KalkID SET MgCO3 = 5 WHERE KalkNr = 'Ka1000'"},
       {"Hornspäne", "Patentkali"},
       "Die Karbonatgehalte des gewählten Kalks „Kohlensaurer Kalk“ wurden geändert; er fehlt "
       "in dieser Empfehlung.",
       ohneKalk},
      {"Kalk umbenannt und geändert",
       {"UPDATE KalkID SET Bezeichnung = 'Gartenkalk', CaCO3 = 90 WHERE KalkNr = 'Ka1000'"},
       {"Hornspäne", "Patentkali"},
       "Die Karbonatgehalte des gewählten Kalks „Kohlensaurer Kalk“ wurden geändert; er fehlt "
       "in dieser Empfehlung.",
       ohneKalk},
      {"Dünger und Kalk gelöscht",
       {"DELETE FROM DuengerID WHERE DuengerNr = 'Du2002'",
        "DELETE FROM KalkID WHERE KalkNr = 'Ka1000'"},
       {"Hornspäne"},
       "Der gewählte Dünger „Patentkali“ ist nicht mehr im Düngerkatalog und fehlt in dieser "
       "Empfehlung. Der gewählte Kalk „Kohlensaurer Kalk“ ist nicht mehr im Düngerkatalog und "
       "fehlt in dieser Empfehlung.",
       ohneKalk},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    neu(f.zweimal);
    for (const QString& sql : f.sql) Sql(cnKep(), sql);
    const Duengeplan p = Bauen();
    QStringList posten;
    for (const DuengeplanPosten& d : p.rsDuengeplan) posten << d.Duenger;
    EXPECT_EQ(posten, f.posten);
    const PlanZeile& hinweis = p.Zeilen[p.Ende() - 1];
    EXPECT_EQ(hinweis.Text(), f.hinweis);
    EXPECT_EQ(hinweis.Zellen[0].Textfarbe, kPlanRot);
    EXPECT_EQ(hinweis.Hoehe, 2);
    EXPECT_EQ(kalkzeile(p), f.kalk);
    EXPECT_TRUE(p.Fehler.isEmpty());
  }
  // a new name alone leaves the amount right: the plan prints the product under it
  neu(false);
  Sql(cnKep(), "UPDATE DuengerID SET Bezeichnung = 'Kali 30' WHERE DuengerNr = 'Du2002'");
  Sql(cnKep(), "UPDATE KalkID SET Bezeichnung = 'Feinkalk' WHERE KalkNr = 'Ka1000'");
  const Duengeplan umbenannt = Bauen();
  EXPECT_EQ(umbenannt.Zeilen[8].Text(), "200 g Kali 30 auf 10 m²");
  EXPECT_EQ(kalkzeile(umbenannt), kalkAnfang + "375 g Feinkalk je m² durchgeführt werden.");
  EXPECT_EQ(umbenannt.Zeilen[umbenannt.Ende() - 1].Text(), "");  // no note

  // A reference file locked by another program: the products cannot be read, and the note
  // says so rather than calling them gone. The lime needs no read: it stays as chosen.
  neu(false);
  {
    GesperrteVerbindung sperre("cnKep");
    ASSERT_TRUE(sperre.haelt());
    const Duengeplan p = Bauen();
    EXPECT_TRUE(p.rsDuengeplan.isEmpty());
    EXPECT_EQ(p.Zeilen[p.Ende() - 1].Text(),
              "Die gewählten Dünger „Hornspäne“, „Patentkali“ konnten nicht aus dem "
              "Düngerkatalog gelesen werden und fehlen in dieser Empfehlung.");
    EXPECT_EQ(kalkzeile(p), mitKalk);
    EXPECT_FALSE(p.Fehler.isEmpty());
  }
}

// A need the catalogue had no fertiliser for (the fertiliser page lets the user on without
// it) is named under the plan with its figure, and the intro does not call the plot served.
TEST_F(DuengeplanTest, OffenerBedarfOhneDuengerWirdGenannt) {
  const struct {
    const char* fall;
    bool duenger, kompost;
    float n, p2o5, k2o, mg;
    bool mgBestimmt;
    QStringList einleitung;  // from row 4
    QString hinweis;         // the red row above the end marker; empty: none
  } faelle[] = {
      {"Kalium offen, Dünger gewählt",
       true,
       false,
       0,
       0,
       3.5f,
       0,
       true,
       {"Es wird folgende Düngung benötigt:"},
       "Für den Kaliumbedarf von 3,5 g/m² enthält der Düngerkatalog keinen geeigneten Dünger; "
       "er ist in dieser Empfehlung nicht gedeckt."},
      {"nichts gewählt, Stickstoff und Kalium offen",
       false,
       false,
       9,
       0,
       3.5f,
       0,
       true,
       {"Es wird eine Düngung benötigt, für die der Düngerkatalog keinen geeigneten Dünger "
        "enthält."},
       "Für den Stickstoffbedarf von 9,0 g/m² und den Kaliumbedarf von 3,5 g/m² enthält der "
       "Düngerkatalog keine geeigneten Dünger; sie sind in dieser Empfehlung nicht gedeckt."},
      {"Kompost, Phosphat und Magnesium offen",
       false,
       true,
       0,
       2.0f,
       0,
       4,
       true,
       {"Zusätzlich zu einer jährlichen Kompostgabe von 3 l je m²  ",
        "wird eine weitere Düngung benötigt, für die der Düngerkatalog keinen geeigneten "
        "Dünger enthält."},
       "Für den Phosphatbedarf von 2,0 g/m² und den Magnesiumbedarf von 4,0 g/m² enthält der "
       "Düngerkatalog keine geeigneten Dünger; sie sind in dieser Empfehlung nicht gedeckt."},
      {"knapp gedeckt, Magnesium ohne Analysewert",
       false,
       false,
       1.99f,
       1.99f,
       1.99f,
       5,
       false,
       {"Es wird keine Düngung benötigt."},
       ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    for (const char* t : {"KulturID", "DuengerID", "OrgSubID"})
      Sql(cnKep(), QString("DELETE FROM ") + t);
    OrgSub("OS1001", "Kompost");
    if (f.duenger) {
      KohlrabiMitZweiDuengern();
    } else {
      Kultur("Ku2001", "Kohlrabi", 0, 3, 6);
      Grundzustand("Ku2001");
    }
    if (f.kompost) {
      z().strOrgSubNr = "OS1001";
      z().sngOrgSubMenge = 3;
    }
    z().sngNSaldo = f.n;
    z().sngP2O5Saldo = f.p2o5;
    z().sngK2OSaldo = f.k2o;
    z().sngMgSaldo = f.mg;
    z().sngMg = f.mgBestimmt ? 8 : -1;
    const Duengeplan p = Bauen();
    for (int i = 0; i < f.einleitung.size(); ++i) {
      EXPECT_EQ(p.Zeilen.value(4 + i).Text(), f.einleitung[i]);
      EXPECT_TRUE(p.Zeilen.value(4 + i).Zellen[0].Fett);
    }
    const PlanZeile& hinweis = p.Zeilen[p.Ende() - 1];
    EXPECT_EQ(hinweis.Text(), f.hinweis);
    if (!f.hinweis.isEmpty()) {
      EXPECT_EQ(hinweis.Zellen[0].Textfarbe, kPlanRot);
      EXPECT_EQ(hinweis.Hoehe, 2);
    }
  }
}

TEST_F(DuengeplanTest, AnalyseAltNachKalenderjahren) {
  Kultur("Ku2001", "Kohlrabi", 0, 3, 6);
  const std::pair<QDate, bool> faelle[] = {
      {QDate(2021, 12, 31), true}, {QDate(2022, 1, 1), false}, {QDate(2019, 5, 4), true}};
  for (auto [datum, alt] : faelle) {
    Grundzustand("Ku2001");
    Sql(cnDaten(), "UPDATE AnalysenID SET Datum = ?", {datum.toString(Qt::ISODate)});
    EXPECT_EQ(Bauen().AnalyseAlt, alt) << datum.toString().toStdString();
  }
}

TEST(Kalenderwoche, MonatsWocheNachTagDesMonats) {
  const std::pair<int, QString> faelle[] = {
      {1, "1. Maiwoche"},  {8, "1. Maiwoche"},  {9, "2. Maiwoche"},  {15, "2. Maiwoche"},
      {16, "3. Maiwoche"}, {22, "3. Maiwoche"}, {23, "4. Maiwoche"}, {31, "4. Maiwoche"}};
  for (auto [tag, text] : faelle) EXPECT_EQ(MonatsWocheErmitteln(QDate(2026, 5, tag)), text) << tag;
  EXPECT_EQ(MonatsWocheErmitteln(QDate(2026, 3, 1)), "1. Märzwoche");
}

TEST(Kalenderwoche, SpanneOderZeitpunktDesMonats) {
  const struct {
    int woche, jahr;
    QDate tag;
    QString kultur, mischkultur;
  } faelle[] = {
      {20, 2026, {2026, 5, 13}, "Anfang bis Mitte Mai", "Mitte Mai"},
      {22, 2026, {2026, 5, 27}, "Ende Mai bis Anfang Juni", "Ende Mai"},
      {1, 2026, {2026, 1, 4}, "Ende Dezember bis Anfang Januar", "Anfang Januar"},
      // the day three days before 1 January lies in week 53 of 2025: only this year's weeks
      // count, and the late weeks stay in December
      {53, 2026, {2026, 12, 30}, "Ende Dezember bis Anfang Januar", "Ende Dezember"},
      {53, 2027, {2027, 12, 29}, "Ende Dezember bis Anfang Januar", "Ende Dezember"},
      // 29 December 2018 lies in week 52
      {52, 2019, {2019, 12, 25}, "Ende Dezember bis Anfang Januar", "Ende Dezember"},
      {1, 2022, {2022, 1, 4}, "Ende Dezember bis Anfang Januar", "Anfang Januar"},
      {18, 2026, {2026, 4, 29}, "Ende April bis Anfang Mai", "Ende April"},
      {9, 2026, {2026, 2, 25}, "Ende Februar bis Anfang März", "Ende Februar"},
      {14, 2026, {2026, 4, 1}, "Ende März bis Anfang April", "Anfang April"},
      {16, 2026, {2026, 4, 15}, "Anfang bis Mitte April", "Mitte April"},
      {17, 2026, {2026, 4, 22}, "Mitte bis Ende April", "Mitte April"},
      {52, 2026, {2026, 12, 23}, "Ende Dezember bis Anfang Januar", "Mitte Dezember"},
      // the day limits of both wordings: span up to day 10, point below day 12 and day 24
      {24, 2026, {2026, 6, 10}, "Ende Mai bis Anfang Juni", "Anfang Juni"},
      {7, 2026, {2026, 2, 11}, "Anfang bis Mitte Februar", "Anfang Februar"},
      {33, 2026, {2026, 8, 12}, "Anfang bis Mitte August", "Mitte August"},
      {39, 2026, {2026, 9, 23}, "Ende September bis Anfang Oktober", "Mitte September"},
      {26, 2026, {2026, 6, 24}, "Ende Juni bis Anfang Juli", "Ende Juni"},
      // 2028 has 54 weeks; the last one begins on 31 December, too late for a day three days
      // on, and 2026 has no week 54: the year's last day
      {54, 2028, {2028, 12, 31}, "Ende Dezember bis Anfang Januar", "Ende Dezember"},
      {53, 2028, {2028, 12, 27}, "Ende Dezember bis Anfang Januar", "Ende Dezember"},
      {54, 2026, {2026, 12, 31}, "Ende Dezember bis Anfang Januar", "Ende Dezember"},
      {55, 2026, {2026, 12, 31}, "Ende Dezember bis Anfang Januar", "Ende Dezember"},
      {0, 2026, {}, "", ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.woche) + "/" + std::to_string(f.jahr));
    EXPECT_EQ(KalenderWocheTag(f.woche, f.jahr), f.tag);
    EXPECT_EQ(KalenderWocheBeschreiben(f.woche, "Ku1010", f.jahr), f.kultur);
    EXPECT_EQ(KalenderWocheBeschreiben(f.woche, "ID040520261030001234", f.jahr), f.mischkultur);
  }
}

// Small beds and small needs in every kind of plan: no row asks to spread "0 g", no dressing
// heading stands over nothing, every product chosen with an amount is given somewhere (one
// without is named nowhere), and its dressings show the total the fertiliser page announced
// (or once "weniger als 5 g" where that is it).
TEST_F(DuengeplanTest, KleineBeeteOhneNullGrammUndOhneLeereDuengung) {
  Kultur("Ku2001", "Kohlrabi", 0, 3, 6);
  Kultur("Ku2002", "Johannisbeere", 12, 6, 12);
  Duenger("Du2005", "Kalkammonsalpeter", "N", 27, 0, 0);
  Duenger("Du2002", "Patentkali", "K", 0, 0, 30);
  Duenger("Du2003", "Thomaskali", "PK", 0, 8, 15);  // chosen without an amount: given nowhere
  const QRegularExpression nullGramm("(^|[^\\d,])0 g\\b");
  const auto gramm = [](const QString& text) {
    const bool kg = text.contains(" kg");
    return text.section(' ', 0, 0).replace(',', '.').toDouble() * (kg ? 1000 : 1);
  };
  enum Art { Einzel, Dauer, Misch };
  int plaene = 0;
  for (const Art art : {Einzel, Dauer, Misch}) {
    for (int zehntel = 1; zehntel <= 16; ++zehntel) {
      for (const float n : {2.0f, 2.7f, 3.5f, 5.0f}) {
        const float flaeche = zehntel / 10.0f;
        const std::string fall = std::to_string(int(art)) + " " + std::to_string(flaeche) +
                                 " m² " + std::to_string(n) + " g N/m²";
        SCOPED_TRACE(fall);
        Grundzustand(art == Misch ? "ID040520261030001234" : art == Dauer ? "Ku2002" : "Ku2001");
        auto& s = z();
        const float anteile[3] = {0.5f * n, 0.3f * n, 0.2f * n};
        if (art == Misch) {
          s.sngLaenge = flaeche;
          s.sngBreite = 1;
          s.datKulturbeginn = QDate(2026, 4, 6);  // week 15
          for (int i = 0; i < 3; ++i) s.MKWochen[15 + 2 * i].Saldo = anteile[i];
        } else {
          s.sngFlaeche = flaeche;
          s.blnDauerKultur = art == Dauer;
          s.sngNSaldoGD = anteile[0];
          s.sngNSaldoKD1 = anteile[1];
          s.sngNSaldoKD2 = anteile[2];
        }
        // the whole grams per m² the fertiliser page chooses
        const float nMenge = float(RundenGerade(n * 100.0 / 27.0));
        const float kMenge = 7;
        Waehlen("Du2005", nMenge);
        Waehlen("Du2002", kMenge);
        Waehlen("Du2003", 0);
        const Duengeplan p = Bauen();
        ++plaene;
        for (int i = 0; i < p.Zeilen.size(); ++i) {
          const PlanZeile& r = p.Zeilen[i];
          EXPECT_FALSE(r.Text().contains(nullGramm)) << i << " " << r.Text().toStdString();
          EXPECT_FALSE(r.Text().contains("Thomaskali")) << i;
          if (r.Zellen[0].Unterstrichen) {
            EXPECT_EQ(p.Zeilen.value(i + 1).Zellen[0].Hintergrund, kPlanGruen)
                << "heading over nothing: " << r.Text().toStdString();
          }
        }
        for (const auto& [name, menge] : {std::pair{QString("Kalkammonsalpeter"), nMenge},
                                          std::pair{QString("Patentkali"), kMenge}}) {
          const GezeigteMenge seite = DuengerGesamtMenge(menge, flaeche);
          QStringList zeilen;
          double summe = 0;
          for (const PlanZeile& r : p.Zeilen)
            if (r.Text().contains(" " + name)) {
              zeilen << r.Text();
              if (!r.Text().startsWith("weniger")) summe += gramm(r.Text());
            }
          ASSERT_FALSE(zeilen.isEmpty()) << name.toStdString() << " given nowhere";
          if (seite.wenigerAlsFuenf) {
            EXPECT_EQ(zeilen.size(), 1) << zeilen.join(" | ").toStdString();
            EXPECT_TRUE(zeilen[0].startsWith("weniger als 5 g " + name)) << zeilen[0].toStdString();
          } else {
            EXPECT_DOUBLE_EQ(summe, seite.gramm) << zeilen.join(" | ").toStdString();
          }
        }
      }
    }
  }
  EXPECT_EQ(plaene, 3 * 16 * 4);
}
