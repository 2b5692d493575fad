// The plots tree, its memento and the two trees of the wizard pages.
#include <random>

#include "PlotsHilfe.h"
#include "TestUmgebung.h"
#include "plots/FlaechenBaum.h"
#include "plots/KulturBaum.h"
#include "plots/Textverzeichnis.h"

namespace {
class BaumTest : public TestUmgebung {
 protected:
  void SetUp() override {
    TestUmgebung::SetUp();
    DatenbankenAnlegen();
  }
};

// "key:tag" of every node in display order, indented by depth.
QStringList Bild(const BaumModell& b) {
  QStringList aus;
  for (const BaumKnoten* k : b.inReihenfolge()) {
    int tiefe = 0;
    for (QString p = k->parent; !p.isEmpty(); p = b.knoten(p)->parent) ++tiefe;
    aus << QString(tiefe * 2, ' ') + k->text + ":" + k->tag;
  }
  return aus;
}
}  // namespace

TEST_F(BaumTest, LeereDatenbankZeigtNurDieWurzel) {
  const auto e = FlaechenBaumAufbauen(cnDaten(), true);
  EXPECT_EQ(Bild(e.baum), QStringList{"Flächen:Ueberschrift"});
  EXPECT_FALSE(e.vollstaendig);
  EXPECT_FALSE(e.baum.knoten("Fl0")->expanded);
  EXPECT_EQ(e.baum.knoten("Fl0")->bild, "FlaecheGrp");
}

TEST_F(BaumTest, ZweiGruppenebenenUndFlaechenInDerVorgegebenenOrdnung) {
  FlaecheEinfuegen("Fl1000", "Obstgarten", true, 0);
  FlaecheEinfuegen("Fl1001", "Äcker", true, 0);
  FlaecheEinfuegen("Fl1002", "Beerenecke", true, 1000);
  FlaecheEinfuegen("Fl1003", "Apfelreihe", true, 1000);
  FlaecheEinfuegen("Fl1004", "Zwetschge", false, 1000);
  FlaecheEinfuegen("Fl1005", "Erdbeeren", false, 1002);
  FlaecheEinfuegen("Fl1006", "Kräuter", false, 0);
  FlaecheEinfuegen("Fl1007", "beet am Haus", false, 0);
  FlaecheEinfuegen("Fl1008", "Waise", false, 4711);  // its group does not exist
  AnalyseEinfuegen("An1000", "Fl1005", "2024-04-01");
  AnalyseEinfuegen("An1001", "Fl1005", "2025-04-01");
  AnalyseEinfuegen("An1002", "Fl1005", "2023-04-01");
  Ausfuehren(cnDaten(), "INSERT INTO ZOFlaechenAnalysen (FlaechenNr, AnalysenNr, Datum, ID) "
                        "VALUES ('Fl1006', 'An9999', '2025-01-01', 'waise')");  // orphan link
  const auto e = FlaechenBaumAufbauen(cnDaten(), true);
  EXPECT_TRUE(e.vollstaendig);
  EXPECT_TRUE(e.baum.knoten("Fl0")->expanded);
  const QStringList erwartet = {
      "Flächen:Ueberschrift",
      "  Äcker:Ebene1",
      "  Obstgarten:Ebene1",
      "    Apfelreihe:Ebene2",
      "    Beerenecke:Ebene2",
      "      Erdbeeren:Flaeche",
      "        01.04.2025:Analyse",
      "        01.04.2024:Analyse",
      "        01.04.2023:Analyse",
      "    Zwetschge:Flaeche",
      "  beet am Haus:Flaeche",
      "  Kräuter:Flaeche",
  };
  EXPECT_EQ(Bild(e.baum), erwartet);
  EXPECT_EQ(e.baum.kinder("Fl1005"), (QStringList{"An1001", "An1000", "An1002"}));
  EXPECT_EQ(e.baum.knoten("An1001")->bild, "Knoten");
}

// Names that differ only by umlaut and case keep the German order: the base letters first,
// "a" before "ä", case aside; equal names by key, also where the table holds them in another
// order. Analyses of one date by key, newest first.
TEST_F(BaumTest, NamenMitUmlautUndGrossschreibung) {
  const char* namen[][2] = {{"Fl1000", "Öl"},  {"Fl1001", "ol"},  {"Fl1002", "Äcker"},
                            {"Fl1003", "acker"}, {"Fl1004", "Acker"}, {"Fl1005", "öl"},
                            {"Fl1006", "Ol"},  {"Fl1007", "zebra"}, {"Fl1008", "Übel"},
                            {"Fl1009", "ubel"}, {"Fl1012", "Beet"}, {"Fl1010", "Beet"},
                            {"Fl1011", "beet"}};
  for (auto& n : namen) FlaecheEinfuegen(n[0], QString::fromUtf8(n[1]), false, 0);
  FlaecheEinfuegen("Fl1014", "Hof", true, 0);
  FlaecheEinfuegen("Fl1013", "Hof", true, 0);
  AnalyseEinfuegen("An1000", "Fl1003", "2024-05-01");
  AnalyseEinfuegen("An1001", "Fl1003", "2024-05-01");
  AnalyseEinfuegen("An1002", "Fl1003", "2024-06-01");
  const auto e = FlaechenBaumAufbauen(cnDaten(), true);
  QStringList reihe;
  for (const QString& k : e.baum.kinder("Fl0")) reihe << e.baum.knoten(k)->text + " " + k;
  EXPECT_EQ(reihe, (QStringList{"Hof Fl1013", "Hof Fl1014", "acker Fl1003", "Acker Fl1004",
                                "Äcker Fl1002", "Beet Fl1010", "beet Fl1011", "Beet Fl1012",
                                "ol Fl1001", "Ol Fl1006", "Öl Fl1000", "öl Fl1005",
                                "ubel Fl1009", "Übel Fl1008", "zebra Fl1007"}));
  EXPECT_EQ(e.baum.kinder("Fl1003"), (QStringList{"An1002", "An1001", "An1000"}));
}

// The tree's own operations, on a model built by hand.
TEST(BaumModellTest, VerschiebenEntfernenUndSortieren) {
  BaumModell b;
  EXPECT_TRUE(b.hinzufuegen(QString(), "W", "Wurzel", "t", "b"));
  for (const char* k : {"a", "b", "c"}) EXPECT_TRUE(b.hinzufuegen("W", k, k, "t", "b"));
  EXPECT_TRUE(b.hinzufuegen("b", "b1", "b1", "t", "b"));
  EXPECT_FALSE(b.hinzufuegen("W", "a", "doppelt", "t", "b"));  // taken key
  EXPECT_FALSE(b.hinzufuegen("fehlt", "x", "x", "t", "b"));    // missing parent
  EXPECT_EQ(b.anhaengen(-1, "x", "x", "t", "b"), -1);          // no position
  const int c1 = b.anhaengen(b.position("c"), "c1", "c1", "t", "b");
  EXPECT_EQ(c1, b.position("c1"));
  EXPECT_EQ(b.anhaengen(b.position("c"), "c1", "doppelt", "t", "b"), -1);
  b.entfernen("c1");
  EXPECT_EQ(b.kinder("W"), (QStringList{"a", "b", "c"}));

  EXPECT_TRUE(b.verschieben("a", "c"));  // the first child to the end of another
  EXPECT_FALSE(b.verschieben("b", "b1"));  // into its own subtree
  EXPECT_EQ(b.kinder("W"), (QStringList{"b", "c"}));
  EXPECT_EQ(b.knoten("a")->parent, "c");

  b.entfernen("b");  // with its child
  EXPECT_FALSE(b.enthaelt("b1"));
  EXPECT_EQ(b.position("b1"), -1);
  EXPECT_EQ(b.anzahl(), 3);
  EXPECT_TRUE(b.hinzufuegen("W", "b1", "neu", "t", "b"));  // its key is free again

  QStringList reihe;
  for (const BaumKnoten* k : b.inReihenfolge()) reihe << k->key;
  EXPECT_EQ(reihe, (QStringList{"W", "c", "a", "b1"}));
  // each node's parent by its place in the same order, as the display hangs them
  const auto plaetze = b.inReihenfolgeMitEltern();
  QStringList eltern;
  for (const auto& p : plaetze) eltern << (p.eltern < 0 ? "-" : plaetze[p.eltern].knoten->key);
  EXPECT_EQ(eltern, (QStringList{"-", "W", "c", "W"}));

  for (const char* k : {"Zander", "äsche", "Aal"}) b.hinzufuegen("W", k, k, "t", "b");
  b.kinderSortieren("W");
  QStringList texte;
  for (const QString& k : b.kinder("W")) texte << b.knoten(k)->text;
  EXPECT_EQ(texte, (QStringList{"Aal", "äsche", "c", "neu", "Zander"}));
}

// The key index of the trees against QHash: adding, refusing a taken key, removing, adding
// again and finding, while the table grows past many removed places.
TEST(TextverzeichnisTest, FindetWasEinQHashFindet) {
  QStringList texte;  // the texts by position; a removed one keeps its place
  const auto text = [&](int i) { return texte.at(i); };
  Textverzeichnis v;
  QHash<QString, int> soll;
  std::mt19937 zufall(25);
  for (int schritt = 0; schritt < 30000; ++schritt) {
    const QString s = (zufall() % 2 ? "Fl" : "An") + QString::number(zufall() % 3000);
    switch (zufall() % 5) {
      case 0:
      case 1:
      case 2: {
        texte.append(s);
        const bool neu = v.eintragen(s, texte.size() - 1, text);
        ASSERT_EQ(neu, !soll.contains(s)) << s.toStdString();
        if (neu) soll.insert(s, texte.size() - 1);
        break;
      }
      case 3:
        v.entfernen(s, text);
        soll.remove(s);
        break;
      default:
        ASSERT_EQ(v.finden(s, text), soll.value(s, -1)) << s.toStdString();
    }
  }
  EXPECT_EQ(v.anzahl(), soll.size());
  for (int i = 0; i < 3000; ++i)
    for (const QString& s : {"Fl" + QString::number(i), "An" + QString::number(i)})
      EXPECT_EQ(v.finden(s, text), soll.value(s, -1)) << s.toStdString();
  EXPECT_EQ(v.finden(QString(), text), -1);
  v.leeren();
  EXPECT_EQ(v.finden(u"Fl1", text), -1);
}

TEST_F(BaumTest, FilterUndLeereEnden) {
  FlaecheEinfuegen("Fl1000", "A", true, 0);
  FlaecheEinfuegen("Fl1001", "B", true, 1000);
  // groups only: flat under the root, all on level 1
  auto e = FlaechenBaumAufbauen(cnDaten(), true);
  EXPECT_EQ(Bild(e.baum), (QStringList{"Flächen:Ueberschrift", "  A:Ebene1", "  B:Ebene1"}));
  EXPECT_FALSE(e.vollstaendig);

  FlaecheEinfuegen("Fl1002", "p", false, 1001);
  FlaecheEinfuegen("Fl1003", "alt", false, 1001, false);
  e = FlaechenBaumAufbauen(cnDaten(), true);  // plots but no analysis
  EXPECT_EQ(Bild(e.baum), (QStringList{"Flächen:Ueberschrift", "  A:Ebene1", "    B:Ebene2",
                                       "      p:Flaeche"}));
  EXPECT_FALSE(e.vollstaendig);
  EXPECT_FALSE(e.baum.knoten("Fl0")->expanded);

  AnalyseEinfuegen("An1000", "Fl1003", "2025-01-01");
  e = FlaechenBaumAufbauen(cnDaten(), false);
  EXPECT_TRUE(e.vollstaendig);
  EXPECT_TRUE(e.baum.enthaelt("Fl1003"));
  EXPECT_TRUE(e.baum.enthaelt("An1000"));

  Ausfuehren(cnDaten(), "UPDATE FlaechenID SET AktuellerDatensatz = 0 WHERE FlaechenNr = 'Fl1000'");
  e = FlaechenBaumAufbauen(cnDaten(), true);  // group not current: gone with all below
  EXPECT_EQ(Bild(e.baum), QStringList{"Flächen:Ueberschrift"});
  EXPECT_TRUE(e.vollstaendig);
}

TEST_F(BaumTest, ZustandUeberdauertDenNeuaufbau) {
  FlaecheEinfuegen("Fl1000", "A", true, 0);
  FlaecheEinfuegen("Fl1001", "B", true, 0);
  FlaecheEinfuegen("Fl1002", "C", true, 1000);
  FlaecheEinfuegen("Fl1003", "p", false, 1002);
  AnalyseEinfuegen("An1000", "Fl1003", "2025-01-01");
  auto alt = FlaechenBaumAufbauen(cnDaten(), true).baum;
  alt.knoten("Fl1000")->expanded = true;
  alt.knoten("Fl1002")->expanded = true;
  alt.knoten("Fl0")->expanded = false;
  const BaumZustand z = TreeviewZustandSpeichern(alt);

  FlaecheEinfuegen("Fl1004", "neu", true, 0);
  auto neu = FlaechenBaumAufbauen(cnDaten(), true).baum;
  TreeviewZustandWiederherstellen(neu, z);
  EXPECT_TRUE(neu.knoten("Fl1000")->expanded);
  EXPECT_TRUE(neu.knoten("Fl1002")->expanded);
  EXPECT_FALSE(neu.knoten("Fl1001")->expanded);
  EXPECT_FALSE(neu.knoten("Fl0")->expanded);   // stored collapsed wins over the rebuild
  EXPECT_FALSE(neu.knoten("Fl1004")->expanded);  // new node keeps its state

  // a key stored twice: its last state counts; keys compare case-sensitively
  BaumZustand zweimal;
  zweimal.merken("Fl1000", true);
  zweimal.merken("Fl1001", true);
  zweimal.merken("Fl1000", false);
  EXPECT_EQ(zweimal.zustand("Fl1000"), false);
  EXPECT_EQ(zweimal.zustand("Fl1001"), true);
  EXPECT_EQ(zweimal.zustand("fl1000"), std::nullopt);

  BaumZustand leer;
  auto b = FlaechenBaumAufbauen(cnDaten(), true).baum;
  TreeviewZustandWiederherstellen(b, leer);
  EXPECT_TRUE(b.knoten("Fl0")->expanded);
}

TEST_F(BaumTest, AnalysierteFlaechen) {
  FlaecheEinfuegen("Fl1000", "Obst", true, 0);
  FlaecheEinfuegen("Fl1001", "Leer", true, 0);
  FlaecheEinfuegen("Fl1002", "Unten", true, 1000);
  FlaecheEinfuegen("Fl1003", "zwetschge", false, 1000, false);
  FlaecheEinfuegen("Fl1004", "Apfel", false, 1000);
  FlaecheEinfuegen("Fl1005", "Beere", false, 1002);
  FlaecheEinfuegen("Fl1006", "ohne", false, 1001);
  FlaecheEinfuegen("Fl1007", "Rand", false, 0);
  // empty groups first and last in name order, one of them next to "Leer"
  FlaecheEinfuegen("Fl1008", "Aaa", true, 0);
  FlaecheEinfuegen("Fl1009", "Mitte", true, 1000);
  FlaecheEinfuegen("Fl1010", "Zzz", true, 1002);
  // groups of one name stand in the order of their numbers, whatever the table order
  FlaecheEinfuegen("Fl1012", "Hof", true, 0);
  FlaecheEinfuegen("Fl1011", "hof", true, 0);
  FlaecheEinfuegen("Fl1013", "Süd", false, 1012);
  FlaecheEinfuegen("Fl1014", "Nord", false, 1011);
  for (const char* f : {"Fl1003", "Fl1004", "Fl1005", "Fl1007", "Fl1099", "Fl1013", "Fl1014"})
    AnalyseEinfuegen(QString("An") + QString(f).mid(2), f, "2025-01-01");
  const auto e = KulturTreeviewAufbauen(1, cnKep(), cnDaten(), QString());
  EXPECT_FALSE(e.fehler);  // the link row of the missing plot Fl1099 is skipped
  const QStringList erwartet = {"Flächen:Grp",  "  hof:Grp", "    Nord:Flaeche",
                                "  Hof:Grp", "    Süd:Flaeche", "  Obst:Grp",
                                "    Apfel:Flaeche", "    zwetschge:Flaeche", "  Unten:Grp",
                                "    Beere:Flaeche", "  Rand:Flaeche"};
  EXPECT_EQ(Bild(e.baum), erwartet);
  EXPECT_TRUE(e.baum.knoten("Fl0")->expanded);

  Ausfuehren(cnDaten(), "DELETE FROM ZOFlaechenAnalysen");
  EXPECT_TRUE(KulturTreeviewAufbauen(1, cnKep(), cnDaten(), QString()).fehler);
}

TEST_F(BaumTest, KulturenMitMischkulturPlaenen) {
  Ausfuehren(cnKep(), "DELETE FROM KulturID");
  const char* zeilen[][5] = {
      {"Ku1001", "Gemüse", "0", "1", "1"},   {"Ku1002", "Blumen", "0", "1", "0"},
      {"Ku1010", "Kohl", "1001", "1", "1"},  {"Ku1050", "Tomate", "1001", "0", "0"},
      {"Ku1051", "Bohne", "1001", "0", "1"}, {"Ku1052", "Buschbohne", "1051", "0", "1"},
      {"Ku1053", "Rotkohl", "1010", "0", "1"}, {"Ku1054", "Rose", "1002", "0", "1"},
      {"Ku1089", "Mischkultur", "1001", "0", "1"},
      // crops of one name in the order of their numbers, whatever the table order
      {"Ku1056", "Spitzkohl", "1010", "0", "1"}, {"Ku1055", "spitzkohl", "1010", "0", "1"},
  };
  for (auto& z : zeilen)
    Ausfuehren(cnKep(), "INSERT INTO KulturID (KulturNr, Bezeichnung, GruppierungNr, "
                        "Gliederungspunkt, AktuellerDatensatz) VALUES (?,?,?,?,?)",
               {z[0], z[1], QString(z[2]).toInt(), QString(z[3]).toInt(), QString(z[4]).toInt()});
  Ausfuehren(cnDaten(), "INSERT INTO MischkulturID (MKID, FlaechenNr, DatumPlanung) VALUES "
                        "('ID2', 'Fl1000', '2025-06-02T10:00:00'), ('ID1', 'Fl1000', '2025-03-01T08:00:00')");
  auto e = KulturTreeviewAufbauen(2, cnKep(), cnDaten(), "Fl1000");
  EXPECT_FALSE(e.fehler);
  const QStringList erwartet = {
      "Gemüse:Grp",       "  Kohl:Grp",         "    Rotkohl:Kultur",
      "    spitzkohl:Kultur", "    Spitzkohl:Kultur", "  Bohne:Kultur",   "    Buschbohne:Einzel", "  Mischkultur:Kultur",
      "    Auf der Fläche geplante Mischkulturen:MK", "      Planung vom 01.03.2025:ID1",
      "      Planung vom 02.06.2025:ID2", "  Tomate:Kultur"};
  EXPECT_EQ(Bild(e.baum), erwartet);
  EXPECT_EQ(e.baum.kinder("Ku1010"), (QStringList{"Ku1053", "Ku1055", "Ku1056"}));
  for (const BaumKnoten* k : e.baum.inReihenfolge()) EXPECT_EQ(k->bild, "Ku1001") << k->key.toStdString();

  e = KulturTreeviewAufbauen(2, cnKep(), cnDaten(), "Fl1001");  // no plans: no heading
  EXPECT_FALSE(e.baum.enthaelt("Fl1001"));
  EXPECT_FALSE(e.fehler);
  EXPECT_TRUE(KulturTreeviewAufbauen(3, cnKep(), cnDaten(), "Fl1000").baum.leer());
}
