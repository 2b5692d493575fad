// Consistency of the shipped reference rows, pictures, help topics and licence text, checked on a
// freshly created program folder.
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <cmath>
#include <map>

#include "TestUmgebung.h"
#include "calc/KulturSeite.h"
#include "data/Datenbank.h"

namespace {

QList<QSqlRecord> zeilen(const QString& sql) {
  QList<QSqlRecord> z;
  QSqlQuery q(cnKep());
  EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
  while (q.next()) z << q.record();
  return z;
}

int anzahl(const QString& sql) {
  QSqlQuery q(cnKep());
  EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
  return q.next() ? q.value(0).toInt() : -1;
}

std::string s(const QString& t) { return t.toStdString(); }

class Referenzdaten : public TestUmgebung {
 protected:
  void SetUp() override {
    TestUmgebung::SetUp();
    DatenbankenAnlegen();
  }
};

TEST_F(Referenzdaten, BodenartHumusUndNutzungSindLueckenlos) {
  const auto boden = zeilen("SELECT ID, Bezeichnung, Kuerzel FROM Bodenart ORDER BY ID");
  ASSERT_GE(boden.size(), 6);
  for (int i = 0; i < boden.size(); ++i) {
    EXPECT_EQ(boden[i].value("ID").toInt(), i + 1);
    EXPECT_FALSE(boden[i].value("Kuerzel").toString().isEmpty());
  }
  // the soil-group rule of the analysis page: positions 0-2 light, 3-4 medium, 5+ heavy
  EXPECT_EQ(boden[0].value("Kuerzel").toString(), "S");
  EXPECT_EQ(boden[3].value("Kuerzel").toString(), "sL");
  EXPECT_EQ(boden.last().value("Kuerzel").toString(), "T");

  const auto humus = zeilen("SELECT ID, Bereich FROM Humus ORDER BY ID");
  QStringList texte;
  for (const auto& r : humus) texte << r.value("Bereich").toString();
  EXPECT_EQ(texte, QStringList({"0-4", "4-8", "8-15", "15-30", ">30"}));
  EXPECT_EQ(humus.first().value("ID").toInt(), 1);

  const auto nutzung = zeilen("SELECT ID FROM Nutzung ORDER BY ID");
  ASSERT_FALSE(nutzung.isEmpty());
  for (int i = 0; i < nutzung.size(); ++i) EXPECT_EQ(nutzung[i].value("ID").toInt(), i);
}

// Every row is a yearly amount: a third of its amount per crop rotation. Per rotation, in kg
// CaO/ha: at the optimum key D the maintenance liming (VDLUFA, as published by topagrar); at
// 10 x A the restoring liming (gruenland-online after VDLUFA: light 1500, medium 2500, heavy
// 3000), scaled for humus classes 2-4 by their maintenance amount against class 1; in between
// linear from that to 1.5 x the maintenance amount at 10 x B. The column holds the yearly kg
// CaO/ha x 1.785 (CaO -> CaCO3) / 10 (kg/ha -> g/m2) / 3.6.
TEST_F(Referenzdaten, KalkbedarfHatJedenSchluesselUndFaelltMitDemPH) {
  struct Zeile {
    int boden, os;
    double a, b;
    int d;
    double erhaltung;  // kg CaO/ha per rotation
  };
  const Zeile tabelle[] = {
      {0, 1, 4.0, 5.7, 58, 900},  {0, 2, 3.7, 5.3, 54, 800},  {0, 3, 3.3, 4.9, 50, 700},
      {0, 4, 3.0, 4.5, 46, 300},  {1, 1, 4.5, 6.2, 63, 1300}, {1, 2, 4.2, 5.7, 58, 1100},
      {1, 3, 3.8, 5.3, 54, 900},  {1, 4, 3.3, 4.9, 50, 500},  {2, 1, 4.5, 6.3, 64, 1600},
      {2, 2, 4.2, 5.8, 59, 1500}, {2, 3, 3.8, 5.4, 55, 1200}, {2, 4, 3.3, 5.0, 51, 600}};
  const double gesundung[] = {1500, 2500, 3000};  // kg CaO/ha per rotation, humus class 1
  const auto spalte = [](double jeFruchtfolge) { return jeFruchtfolge / 3 * 1.785 / 10 / 3.6; };
  EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Kalkbedarf"), 218);
  for (const auto& t : tabelle) {
    const int von = int(std::lround(t.a * 10)), bis = int(std::lround(t.b * 10));
    EXPECT_EQ(t.d, bis + 1);
    double erhaltung1 = 0;
    for (const auto& u : tabelle)
      if (u.boden == t.boden && u.os == 1) erhaltung1 = u.erhaltung;
    const double r = gesundung[t.boden] * t.erhaltung / erhaltung1;
    double vorher = 1e9;
    for (int key = von; key <= t.d; ++key) {
      QSqlQuery q(cnKep());
      q.prepare("SELECT CaO FROM Kalkbedarf WHERE Bodenart = ? AND OS = ? AND pH = ?");
      q.addBindValue(t.boden);
      q.addBindValue(t.os);
      q.addBindValue(key);
      ASSERT_TRUE(q.exec());
      ASSERT_TRUE(q.next()) << "missing key " << t.boden << "/" << t.os << "/" << key;
      const double cao = q.value(0).toDouble();
      const double soll = key == t.d ? t.erhaltung
                                     : r + (1.5 * t.erhaltung - r) * (key - von) / (bis - von);
      EXPECT_NEAR(cao, spalte(soll), 0.006)
          << "key " << t.boden << "/" << t.os << "/" << key << ": " << soll << " per rotation";
      EXPECT_GT(cao, 0);
      EXPECT_LE(cao, vorher) << "rises at " << t.boden << "/" << t.os << "/" << key;
      vorher = cao;
    }
  }
  // the maintenance row: medium soil, humus class 1 gives a third of VDLUFA's 1300 kg CaO/ha per
  // rotation, 100 g carbonate per m2 and year after the program's conversion round(CaO x 3.6 / 50) x 50
  const double erhaltung = zeilen("SELECT CaO FROM Kalkbedarf WHERE Bodenart = 1 AND OS = 1 AND pH = 63")
                               .value(0)
                               .value("CaO")
                               .toDouble();
  EXPECT_EQ(std::lround(std::nearbyint(erhaltung * 3.6 / 50)) * 50, 100);
  EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Kalkbedarf WHERE OS NOT BETWEEN 1 AND 4 OR Bodenart NOT BETWEEN 0 AND 2"), 0);
}

TEST_F(Referenzdaten, DuengerTypPasstZumGehalt) {
  const auto duenger = zeilen("SELECT * FROM DuengerID ORDER BY DuengerNr");
  ASSERT_GE(duenger.size(), 15);
  ASSERT_LE(duenger.size(), 30);
  QSet<QString> typen, schluessel;
  for (const auto& r : duenger) {
    const double n = r.value("N").toDouble(), p = r.value("P2O5").toDouble(),
                 k = r.value("K2O").toDouble(), mg = r.value("Mg").toDouble();
    QString erwartet;
    if (n > 0) erwartet += "N";
    if (p > 0) erwartet += "P";
    if (k > 0) erwartet += "K";
    if (erwartet.isEmpty() && mg > 0) erwartet = "Mg";
    const QString nr = r.value("DuengerNr").toString();
    EXPECT_EQ(s(r.value("Typ").toString()), s(erwartet)) << s(nr);
    EXPECT_LE(n + p + k + mg, 100) << s(nr);
    EXPECT_EQ(r.value("Eingabe").toString(), "Korlam");
    const QString id = r.value("ID").toString();
    const QString zeit = r.value("LetzteAenderung").toString();
    ASSERT_EQ(id.size(), 18) << s(nr);
    EXPECT_EQ(id.left(14), QString(zeit).remove('.').remove(' ').remove(':')) << s(nr);
    EXPECT_FALSE(schluessel.contains(nr));
    schluessel << nr;
    typen << r.value("Typ").toString();
  }
  EXPECT_EQ(typen, QSet<QString>({"N", "P", "K", "NP", "NK", "PK", "NPK", "Mg"}));
  const auto horn = zeilen("SELECT Bezeichnung, Norg FROM DuengerID WHERE DuengerNr = 'Du1001'");
  ASSERT_EQ(horn.size(), 1);
  EXPECT_EQ(horn[0].value("Bezeichnung").toString(), "Hornmehl");
  EXPECT_EQ(horn[0].value("Norg").toInt(), 1);
  EXPECT_EQ(anzahl("SELECT COUNT(*) FROM DuengerID WHERE Bezeichnung = 'Hornspäne' AND Norg = 1 "
                   "AND DuengerNr GLOB 'Du[0-9][0-9][0-9][0-9]'"),
            1);
  for (const char* info : {"1-0", "3-0", "4-0", "5-0", "6-0", "-0"})
    EXPECT_EQ(anzahl(QString("SELECT COUNT(*) FROM DuengerInfo WHERE TextNr = '%1' AND length(Text) > 40").arg(info)),
              1)
        << info;
}

TEST_F(Referenzdaten, KalkeOrganischeSubstanzenUndMaerkte) {
  for (const auto& r : zeilen("SELECT * FROM KalkID")) {
    const double summe = r.value("CaCO3").toDouble() + r.value("MgCO3").toDouble();
    EXPECT_GT(summe, 0) << s(r.value("Bezeichnung").toString());
    EXPECT_LE(summe, 100);
    EXPECT_EQ(r.value("ID").toString().size(), 18);
  }
  EXPECT_GE(anzahl("SELECT COUNT(*) FROM KalkID"), 3);
  EXPECT_EQ(anzahl("SELECT COUNT(*) FROM KalkID WHERE Bezeichnung LIKE '%Algenkalk%'"), 1);
  EXPECT_EQ(anzahl("SELECT COUNT(*) FROM KalkID WHERE Bezeichnung LIKE '%Magnesiumkalk%' AND MgCO3 > 0"), 1);

  const auto org = zeilen("SELECT * FROM OrgSubID ORDER BY OrgSubNr");
  ASSERT_EQ(org.size(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(org[i].value("OrgSubNr").toString(), QString("OS100%1").arg(i + 1));
    EXPECT_GT(org[i].value("menge").toDouble(), 0);
    EXPECT_GT(org[i].value("N").toDouble(), 0);
    EXPECT_GT(org[i].value("K2O").toDouble(), 0);
  }
  EXPECT_EQ(org[0].value("Bezeichnung").toString(), "Kompost");
  EXPECT_DOUBLE_EQ(org[0].value("menge").toDouble(), 3.0);  // the page's own sentence names 3 l

  const auto maerkte = zeilen("SELECT * FROM Maerkte");
  ASSERT_GE(maerkte.size(), 4);
  std::map<QString, int> orte;
  for (const auto& r : maerkte) {
    EXPECT_LE(r.value("MarktNr").toInt(), 32767);
    EXPECT_FALSE(r.value("Zusatz").toString().isEmpty());
    EXPECT_EQ(r.value("PLZ").toString().size(), 5);
    ++orte[r.value("Ort").toString()];
  }
  int doppelt = 0;
  for (const auto& [ort, n] : orte) doppelt += n > 1;
  EXPECT_GE(doppelt, 1);
}

TEST_F(Referenzdaten, KulturbaumIstGeordnetUndVollstaendig) {
  std::map<int, QSqlRecord> nach;
  for (const auto& r : zeilen("SELECT * FROM KulturID")) nach[r.value("KulturNr").toString().mid(2).toInt()] = r;
  for (int nr : {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1089, 1090})
    EXPECT_TRUE(nach.count(nr)) << nr;
  EXPECT_EQ(nach[1009].value("Gliederungspunkt").toInt(), 0);
  EXPECT_EQ(nach[1090].value("Gliederungspunkt").toInt(), 0);
  EXPECT_EQ(nach[1090].value("GruppierungNr").toInt(), 1089);

  int kulturenInGruppen = 0;
  for (const auto& [nr, r] : nach) {
    const int eltern = r.value("GruppierungNr").toInt();
    const bool gruppe = r.value("Gliederungspunkt").toInt() == 1;
    if (gruppe) {
      EXPECT_LT(eltern, nr) << "group " << nr << " comes before its parent";
      if (eltern != 0) {
        EXPECT_TRUE(nach.count(eltern) && nach[eltern].value("Gliederungspunkt").toInt() == 1);
      }
      continue;
    }
    ASSERT_TRUE(nach.count(eltern)) << "crop " << nr << " has no parent " << eltern;
    const bool einzel = nach[eltern].value("Gliederungspunkt").toInt() == 0;
    if (einzel) continue;  // single crop: the crop it belongs to carries the requirement
    // walk up to the top-level group
    int oben = eltern;
    while (nach[oben].value("GruppierungNr").toInt() != 0) oben = nach[oben].value("GruppierungNr").toInt();
    if (oben >= 1001 && oben <= 1006 && nr != 1090) ++kulturenInGruppen;
    if (nr == 1090) continue;
    const double summe =
        r.value("NGD").toDouble() + r.value("NKD1").toDouble() + r.value("NKD2").toDouble();
    if (r.value("N").toDouble() > 0) {
      EXPECT_NEAR(summe, 1.0, 1e-9) << nr;
    }
    EXPECT_GE(r.value("N").toDouble(), 0);
    EXPECT_GT(r.value("Tage").toInt(), 0) << nr;
    const double ph = r.value("ph").toDouble();
    EXPECT_TRUE(ph == 1.0 || ph == 2.0) << nr;
    const bool dauer = nr == 1009 || QList<int>({1003, 1004, 1005, 1006, 1008}).contains(eltern);
    if (!dauer) {
      // both top dressings fall inside the cultivation, the second after the first
      EXPECT_LE(r.value("TerminKD1").toDouble(), r.value("TerminKD2").toDouble()) << nr;
      EXPECT_LE(r.value("TerminKD2").toDouble() * 7, r.value("Tage").toDouble()) << nr;
    } else {
      EXPECT_GE(r.value("TerminGD").toInt(), 1) << nr;
      EXPECT_LE(r.value("TerminGD").toInt() + r.value("TerminKD2").toInt(), 52) << nr;
    }
  }
  EXPECT_GE(kulturenInGruppen, 60);

  // Each crop's shown name, as the crop page describes it with its single crops, names each
  // part once, and each listed part is one single crop.
  for (const auto& [nr, r] : nach) {
    if (r.value("Gliederungspunkt").toInt() == 1) continue;
    const QString key = r.value("KulturNr").toString();
    const QStringList einzeln = EinzelkulturenLesen(cnKep(), key);
    const QString name = r.value("Bezeichnung").toString();
    const QString gezeigt = einzeln.isEmpty() ? name : GruppenBeschreibung(name, einzeln);
    QSet<QString> woerter;
    for (const QString& w : gezeigt.toLower().split(QRegularExpression("\\W+", QRegularExpression::UseUnicodePropertiesOption), Qt::SkipEmptyParts)) {
      EXPECT_FALSE(woerter.contains(w)) << s(gezeigt) << ": \"" << s(w) << "\" twice";
      woerter << w;
    }
    for (const QString& e : einzeln)
      EXPECT_FALSE(e.contains(", ") || e.contains(" & ")) << s(gezeigt) << ": " << s(e);
  }

  // single crops exist under some crops
  EXPECT_GE(anzahl("SELECT COUNT(*) FROM KulturID k JOIN KulturID e ON k.GruppierungNr = CAST(substr(e.KulturNr, 3) AS INTEGER) "
                   "WHERE e.Gliederungspunkt = 0"),
            3);
}

TEST_F(Referenzdaten, JedePlanerkulturHatAbstandUndFarbe) {
  const auto planer = zeilen("SELECT KulturNr, Tage FROM KulturID WHERE Gliederungspunkt = 0 AND "
                             "(GruppierungNr IN (1007, 1008) OR KulturNr = 'Ku1009')");
  ASSERT_GE(planer.size(), 20);
  QSet<int> farben;
  int hell = 0, dunkel = 0;
  for (const auto& r : planer) {
    const QString nr = r.value("KulturNr").toString();
    EXPECT_GT(r.value("Tage").toInt(), 0) << s(nr);
    const auto abstand = zeilen(QString("SELECT Reihenabstand FROM Reihenabstand WHERE KulturID = '%1'").arg(nr));
    ASSERT_FALSE(abstand.isEmpty()) << s(nr);
    EXPECT_GT(abstand[0].value(0).toDouble(), 0) << s(nr);
    const auto farbe = zeilen(QString("SELECT r, g, b FROM MKFarben WHERE KulturID = '%1'").arg(nr));
    ASSERT_EQ(farbe.size(), 1) << s(nr);
    const int r0 = farbe[0].value(0).toInt(), g0 = farbe[0].value(1).toInt(), b0 = farbe[0].value(2).toInt();
    for (int c : {r0, g0, b0}) EXPECT_TRUE(c >= 0 && c <= 255);
    const int lang = r0 + 256 * g0 + 65536 * b0;
    EXPECT_FALSE(farben.contains(lang)) << "colour used twice: " << s(nr);
    farben << lang;
    (r0 + g0 + b0 > 425 ? hell : dunkel)++;
  }
  EXPECT_GT(hell, 0);
  EXPECT_GT(dunkel, 0);
}

TEST_F(Referenzdaten, JedesLexikonThemaFuehrtZuEinemKapitel) {
  const QStringList themen = {"Einleitung", "Bodenuntersuchung", "Bodenart", "organischeSubstanz",
                              "Organische Substanz", "GehaltsklassenPhosphat", "GehaltsklassenKalium",
                              "GehaltsklassenMagnesium", "pHundKalk", "Gruenduengung",
                              "WirtschaftsduengerAllgemein", "NaehrstoffbedarfAllgemein", "Nitratschnelltest",
                              "Horn", "EinteilungDuengerNaehrstoffe", "AuswahlDuenger", "Mischkultur"};
  for (const QString& t : themen) {
    QSqlQuery q(cnKep());
    q.prepare("SELECT k.KapitelNr, k.Kapitel, k.Ueberschrift, l.Kapitel FROM LexikonKapitel k "
              "JOIN Lexikon l ON l.KapitelNr = k.KapitelNr WHERE k.Kapitel LIKE ?");
    q.addBindValue(t);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next()) << "no chapter for " << s(t);
    EXPECT_EQ(q.value(1).toString(), t) << "the first match is another chapter";
    EXPECT_FALSE(q.value(2).toString().isEmpty());
    EXPECT_TRUE(q.value(3).toString().contains("<p>")) << s(t);
    EXPECT_GT(q.value(3).toString().size(), 400) << s(t);
  }
  EXPECT_EQ(anzahl("SELECT COUNT(*) FROM LexikonKapitel k LEFT JOIN Lexikon l ON l.KapitelNr = k.KapitelNr "
                   "WHERE l.KapitelNr IS NULL"),
            0);
  // search terms: both kinds, both special Erscheinen values, every reference resolves, none empty
  EXPECT_GT(anzahl("SELECT COUNT(*) FROM LexikonSuchbegriff WHERE GanzesWort = 1"), 0);
  EXPECT_GT(anzahl("SELECT COUNT(*) FROM LexikonSuchbegriff WHERE GanzesWort = 0"), 0);
  EXPECT_GT(anzahl("SELECT COUNT(*) FROM LexikonSuchbegriff WHERE Erscheinen = 1"), 0);
  EXPECT_GT(anzahl("SELECT COUNT(*) FROM LexikonSuchbegriff WHERE Erscheinen = 2"), 0);
  EXPECT_EQ(anzahl("SELECT COUNT(*) FROM LexikonSuchbegriff WHERE Suchbegriff = ''"), 0);
  EXPECT_EQ(anzahl("SELECT COUNT(*) FROM LexikonSuchbegriff s LEFT JOIN LexikonKapitel k ON k.KapitelNr = s.Verweis "
                   "WHERE k.KapitelNr IS NULL"),
            0);
  EXPECT_EQ(anzahl("SELECT COUNT(*) FROM LexikonSuchbegriff WHERE Suchbegriff LIKE '%''%'"), 0);
}

TEST_F(Referenzdaten, LexikonbilderLiegenInBeidenOrdnern) {
  const auto bilder = zeilen("SELECT BildDatei, Verweis, Quelle FROM LexikonBilder");
  ASSERT_FALSE(bilder.isEmpty());
  std::map<int, QSet<QString>> jeKapitel;
  for (const auto& r : bilder) {
    const QString datei = r.value("BildDatei").toString();
    for (const char* ordner : {"Lexikon/Bilder/Vorschau/", "Lexikon/Bilder/Vollbild/"}) {
      const QImage bild(pfad(QString(ordner) + datei));
      EXPECT_FALSE(bild.isNull()) << ordner << s(datei);
    }
    EXPECT_FALSE(jeKapitel[r.value("Verweis").toInt()].contains(datei)) << "twice in one chapter: " << s(datei);
    jeKapitel[r.value("Verweis").toInt()] << datei;
    EXPECT_FALSE(r.value("Quelle").toString().isEmpty());
  }
  EXPECT_GT(anzahl("SELECT COUNT(*) FROM LexikonBilder WHERE BildDatei = 'KeinBild.jpg'"), 0);
  EXPECT_GT(anzahl("SELECT MAX(n) FROM (SELECT COUNT(*) AS n FROM LexikonBilder GROUP BY Verweis)"), 10);
  EXPECT_GT(anzahl("SELECT COUNT(*) FROM LexikonKapitel WHERE KapitelNr NOT IN (SELECT Verweis FROM LexikonBilder)"), 0);
}

TEST_F(Referenzdaten, JederBildschluesselHatEinBild) {
  const QStringList schluessel = {
      "Info", "eMail", "OK", "Einstellungen", "Hilfe", "Lexikon", "Weiter", "Zurueck", "Speichern", "Abbruch",
      "Ende1", "Ende2", "WerteEintragen", "Waage", "Abfall", "Senden", "orgSub", "orgSub-", "hoch", "runter",
      "pdf", "Drucken", "Papierkorb", "ZeigerInfo", "Inaktiv", "Aktiv", "opb0", "opb1", "chb0", "chb1", "Wahr",
      "Falsch", "Flaeche", "FlaecheGrp", "Knoten", "Datum", "Grp", "Gruen", "Gelb", "Rot", "Grau", "Kalk", "N",
      "P", "K", "Mg", "NK", "NP", "NPK", "PK", "Gr1001", "Gr1002", "Gr1003", "Gr1004", "Gr1005", "Gr1006",
      "Gr1007", "Gr1008", "Ku1001", "Ku1002", "Ku1003", "Ku1004", "Ku1005", "Ku1006"};
  for (const QString& k : schluessel) {
    const QImage bild(":/bilder/" + k + ".png");
    EXPECT_FALSE(bild.isNull()) << s(k);
    EXPECT_TRUE(bild.hasAlphaChannel()) << s(k);
  }
  for (const char* datei : {"Bilder/Beet.jpg", "Bilder/Logo_Korlam.gif", "Bilder/Logo_Korlam_Quer.gif"}) {
    const QImage bild(pfad(datei));
    EXPECT_FALSE(bild.isNull()) << datei;
  }
  // the landscape logo is the upright one turned by a quarter, drawn at the size it prints
  // at (100 x 42.4 points at 200 dpi); the upright one is larger for the intro page
  const QImage logo(pfad("Bilder/Logo_Korlam.gif")), quer(pfad("Bilder/Logo_Korlam_Quer.gif"));
  EXPECT_NEAR(double(logo.width()) / logo.height(), 25 / 10.6, 0.05);
  EXPECT_EQ(quer.size(), QSize(118, 278));
  EXPECT_GE(logo.width(), 750);
}

TEST_F(Referenzdaten, HilfethemenUndLizenzLiegenImProgrammordner) {
  for (const char* thema :
       {"index.htm", "Flaecheneingabe.htm", "Die_Ersten_Schritte.htm", "Eingabe_Analysenwerte.htm",
        "Berechnung_1.htm", "Berechnung_2.htm", "Berechnung_2b.htm", "Berechnung_3.htm", "Berechnung_4.htm",
        "Berechnung_5.htm", "Berechnung_6.htm", "UeberKep.htm", "Lexikon.htm", "Einstellungen.htm"}) {
    QFile f(pfad(QString("Hilfe/") + thema));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << thema;
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains("<h1>")) << thema;
    EXPECT_TRUE(html.contains("charset=utf-8", Qt::CaseInsensitive)) << thema;
  }
  QFile gpl(pfad("Daten/GNU_GPL.html"));
  ASSERT_TRUE(gpl.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(gpl.readAll());
  EXPECT_TRUE(text.contains("GNU GENERAL PUBLIC LICENSE"));
  EXPECT_TRUE(text.contains("Version 3, 29 June 2007"));
  EXPECT_TRUE(text.contains("END OF TERMS AND CONDITIONS"));
}

}  // namespace
