// The planner's crop query on the shipped reference database (SQLite): its tree, the bar
// colours of the crops and a crop's cultivation time.
#include "MKEditorTestHilfe.h"
#include "TestUmgebung.h"
#include "data/Einstellungen.h"
#include "plan/MKEditorKulturen.h"

namespace {
class MKEditorKulturenTest : public TestUmgebung {
 protected:
  void SetUp() override {
    TestUmgebung::SetUp();
    DatenbankenAnlegen();
  }
  static void Kultur(const QString& nr, const QString& name, int gruppe, bool gruppenzeile = false,
                     QVariant tage = 60) {
    Ausfuehren(cnKep(),
               "INSERT INTO KulturID (KulturNr, Tage, Bezeichnung, GruppierungNr, Gliederungspunkt, "
               "AktuellerDatensatz) VALUES (?,?,?,?,?,1)",
               {nr, tage, name, gruppe, gruppenzeile ? 1 : 0});
  }
};

TEST_F(MKEditorKulturenTest, ZweiGruppenUndDieKraeuterFuerSich) {
  const BaumModell baum = MKEditorBaumAufbauen(cnKep());
  ASSERT_EQ(baum.wurzeln(), (QStringList{"Ku1007", "Ku1008", "Ku1009"}));
  EXPECT_EQ(baum.knoten("Ku1007")->text, "Pflanzung & Aussaat");
  EXPECT_EQ(baum.knoten("Ku1008")->text, "Dauerkulturen");
  EXPECT_EQ(baum.knoten("Ku1007")->tag, "Grp");
  EXPECT_EQ(baum.knoten("Ku1008")->tag, "Grp");
  EXPECT_EQ(baum.knoten("Ku1009")->text, "Kräuter, mehrjährig");
  for (const BaumKnoten* k : baum.inReihenfolge()) EXPECT_EQ(k->bild, "Ku1001") << k->key.toStdString();

  EXPECT_EQ(baum.knoten("Ku1021")->parent, "Ku1007");
  EXPECT_EQ(baum.knoten("Ku1021")->text, "Möhre");
  EXPECT_EQ(baum.kinder("Ku1008"), (QStringList{"Ku1054", "Ku1052", "Ku1053"}));  // Erdbeeren, Rhabarber, Spargel
  // crops of the other groups and the groups' own rows are not offered
  EXPECT_FALSE(baum.enthaelt("Ku1055"));  // Sommerblumen
  EXPECT_FALSE(baum.enthaelt("Ku1090"));
  EXPECT_FALSE(baum.enthaelt("Ku1001"));
}

TEST_F(MKEditorKulturenTest, KulturenInDeutscherNamensfolge) {
  Kultur("Ku2001", "Äpfel, Säulen", 1007);
  Kultur("Ku2002", "zwiebel, rot", 1007);
  Kultur("Ku2003", "Pflanzgruppe", 1007, true);
  const BaumModell baum = MKEditorBaumAufbauen(cnKep());
  const QStringList kinder = baum.kinder("Ku1007");
  EXPECT_EQ(kinder.first(), "Ku2001");
  EXPECT_FALSE(baum.enthaelt("Ku2003"));
  const int zwiebel = kinder.indexOf("Ku1040"), klein = kinder.indexOf("Ku2002");
  ASSERT_GE(zwiebel, 0);
  EXPECT_EQ(klein, zwiebel + 1) << "klein geschrieben gleich eingeordnet";
  QStringList texte;
  for (const QString& k : kinder) texte << baum.knoten(k)->text;
  EXPECT_LT(texte.indexOf("Kopfsalat"), texte.indexOf("Kürbis"));
  EXPECT_LT(texte.indexOf("Kürbis"), texte.indexOf("Lauchzwiebel"));
}

TEST_F(MKEditorKulturenTest, KnotenmarkeIstDieBalkenfarbe) {
  Kultur("Ku2001", "Ohne Farbe", 1007);
  Ausfuehren(cnKep(), "INSERT INTO MKFarben VALUES ('Ku1007', 1, 2, 3)");
  Ausfuehren(cnKep(), "INSERT INTO MKFarben VALUES ('Ku9999', 1, 2, 3)");
  const BaumModell baum = MKEditorBaumAufbauen(cnKep());
  EXPECT_EQ(baum.knoten("Ku1021")->tag, QString::number(118 + 256 * 35 + 65536 * 140));
  EXPECT_EQ(baum.knoten("Ku1009")->tag.toInt() > 0, true);
  EXPECT_EQ(baum.knoten("Ku2001")->tag, "Kultur");
  EXPECT_EQ(baum.knoten("Ku1007")->tag, "Grp") << "eine Gruppe bleibt eine Gruppe";
  EXPECT_FALSE(baum.enthaelt("Ku9999"));
}

TEST_F(MKEditorKulturenTest, Kulturzeit) {
  Kultur("Ku2001", "Ohne Zeit", 1007, false, QVariant());
  const auto moehre = KulturTageLesen(cnKep(), "Ku1021");
  ASSERT_TRUE(moehre);
  EXPECT_EQ(moehre->KulturNr, "Ku1021");
  EXPECT_EQ(moehre->Tage, 120);
  const auto ohne = KulturTageLesen(cnKep(), "Ku2001");
  ASSERT_TRUE(ohne);
  EXPECT_EQ(ohne->Tage, std::nullopt);
  EXPECT_EQ(KulturTageLesen(cnKep(), "Ku9999"), std::nullopt);
  EXPECT_EQ(KulturTageLesen(cnKep(), "Ku1021' OR '1'='1"), std::nullopt);
}
}  // namespace
