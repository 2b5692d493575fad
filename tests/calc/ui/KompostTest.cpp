// The compost and manure advice window, opened from the plot page.
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "AssistentFixture.h"
#include "calc/ui/frmKompost.h"
#include "calc/ui/frmNPK.h"
#include "data/Programmordner.h"
#include "layout/ui/Knopf.h"

namespace {
// Checks the advice on compost and manure that opens from the plot page's button. SetUp adds six
// materials and four plots whose humus class and P2O5 value differ, because these decide how
// materials are grouped and how much is advised. The groups are built when the window opens, but
// the sentence for a material is worked out from the plot page at the moment of the click. The
// plot page therefore has to stay open beside the window, and choosing another plot changes the
// advice but not the tree.
class KompostTest : public AssistentTest {
 protected:
  void SetUp() override {
    AssistentTest::SetUp();
    // The number after the name is the yearly amount per m² that the advice quotes: 3 for Kompost,
    // given in litres, and 2 for Rindermist, given in kg. Soil poor in phosphate doubles it, to 6
    // l and 4 kg.
    for (const char* s :
         {"('OS1001','Kompost',3,0.22,2.9,4.7,2.9)", "('OS1002','Rindermist',2,1.25,3.2,7.0,1.8)",
          "('OS1003','Pferdemist',2,1.1,3.0,7.5,1.5)", "('OS1004','Schafmist',1.5,1.9,3.5,9.0,2.0)",
          "('OS1005','Hühnermist, getrocknet',0.2,12.0,20.0,20.0,6.0)",
          "('OS1006','Kaninchenmist',1,2.1,4.0,7.0,2.5)"})
      Sql(cnKep(), QString("INSERT INTO OrgSubID VALUES ") + s);
    Garten();
    // humus class 2 rich and poor in phosphate, an organic soil, no P2O5 value
    Beet("Fl1010", "Reiches Beet", 2, 25);
    // 9 is poor for humus class 2, while the 8 of the organic soil below is not, so the limit
    // depends on the humus class and not on the value alone.
    Beet("Fl1011", "Armes Beet", 2, 9);
    Beet("Fl1012", "Moorbeet", 5, 8);
    Beet("Fl1013", "Beet ohne Phosphatwert", 3, QVariant());
  }
  // P2O5 comes as a QVariant so that an empty one is stored as NULL, a plot without a phosphate
  // value and not one with 0.
  void Beet(const QString& nr, const QString& name, int humus, const QVariant& p2o5) {
    // The keys derive from the plot's number: "Fl1010" gives the analysis "An1010" and the row IDs
    // "IAAn1010" and "IZAn1010", so a new plot number is enough to avoid clashes.
    const QString an = "An" + nr.mid(2);
    Flaeche(nr, name, false, 0, 10);
    Sql(cnDaten(),
        "INSERT INTO AnalysenID (AnalysenNr, Datum, Bodenart, BodenartKuerzel, Humus, P2O5, K2O, "
        "Mg, pH, ID) VALUES (?,'2025-06-01',1,0,?,?,10,10,6,?)",
        {an, humus, p2o5, "IA" + an});
    // The analysis row does not name its plot; this second row ties the two together and must
    // carry the same analysis number.
    Sql(cnDaten(),
        "INSERT INTO ZOFlaechenAnalysen (FlaechenNr, AnalysenNr, Datum, AktuellerDatensatz, ID) "
        "VALUES (?,?,'2025-06-01',1,?)",
        {nr, an, "IZ" + an});
  }
  frmNPK* Flaechen() {
    auto* s = Formular<frmNPK>("frmNPK");
    s->show();
    return s;
  }
  // Chooses the plot on the plot page and presses its compost button.
  frmKompost* Oeffnen(const QString& flaeche) {
    auto* s = Flaechen();
    Klicken(s, flaeche);
    EXPECT_TRUE(s->cmbKompost->isEnabled());
    QTest::mouseClick(s->cmbKompost, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    // Gives null when the window did not open, which is why tests that go on to use it assert the
    // pointer first.
    return qobject_cast<frmKompost*>(GeladenesFormular("frmKompost"));
  }
  static QString Rat(frmKompost* f, const QString& key, bool doppelt = false) {
    QTreeWidgetItem* k = Knoten(f->trvKompost, key);
    EXPECT_TRUE(k) << key.toStdString();
    // EXPECT_TRUE records the failure but does not stop, and ASSERT cannot be used in a function
    // that returns a value, so this return keeps the null node from being used.
    if (!k) return {};
    // The click handlers take no item, so the node has to be the current one before they are
    // called.
    f->trvKompost->setCurrentItem(k);
    if (doppelt)
      f->trvKompost_DblClick();
    else
      f->trvKompost_Click();
    return f->lblMeldung->text();
  }
};
}  // namespace

TEST_F(KompostTest, GruppenNachPhosphat) {
  frmKompost* f = Oeffnen("Fl1010");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->windowTitle(), "Empfehlenswerte Mengen an Kompost, Stallmist...");
  // Has to stop the test on failure, because topLevelItem(1) gives null when there is just one
  // group.
  ASSERT_EQ(f->trvKompost->topLevelItemCount(), 2);
  QTreeWidgetItem* gruen = f->trvKompost->topLevelItem(0);
  QTreeWidgetItem* rot = f->trvKompost->topLevelItem(1);
  EXPECT_EQ(gruen->text(0), "Empfehlenswerte Bodenverbesserungsmittel");
  EXPECT_EQ(rot->text(0), "Ungeeignete Bodenverbesserungsmittel");
  ASSERT_EQ(gruen->childCount(), 1);
  EXPECT_EQ(KnotenKey(gruen->child(0)), "OS1001");
  // With the one recommended material this accounts for the six rows of SetUp: none is lost and
  // none stands in both groups.
  EXPECT_EQ(rot->childCount(), 5);
  EXPECT_TRUE(f->lblMeldung->text().startsWith("Auf Grund des hohen Phosphatgehaltes"));
  EXPECT_EQ(Ber().strEignungsklasse, "Rot");

  EXPECT_EQ(Rat(f, "OS1003"),
            "Auf Grund der hohen Phosphatversorgung Ihres Boden ist eine Ausbringung von "
            "Pferdemist nicht zu empfehlen.");
  EXPECT_EQ(Rat(f, "OS1001"),
            "Sie können auf der Fläche einmal jährlich 3 l Kompost je m² ausbringen.");
  // a group node opens and leaves the sentence alone
  rot->setExpanded(false);
  EXPECT_EQ(Rat(f, "Rot"),
            "Sie können auf der Fläche einmal jährlich 3 l Kompost je m² ausbringen.");
  EXPECT_TRUE(rot->isExpanded());
}

TEST_F(KompostTest, RatschlagLiestDieFlaechenseiteBeiJedemKlick) {
  frmKompost* f = Oeffnen("Fl1002");  // humus class 3, P2O5 15: nothing unsuitable, no notice
  ASSERT_TRUE(f);
  EXPECT_EQ(f->trvKompost->topLevelItemCount(), 1);
  EXPECT_TRUE(f->lblMeldung->text().isEmpty());
  const QString einfach =
      "Sie können auf der Fläche einmal jährlich 2 kg Rindermist je m² ausbringen.";
  // P2O5 15 in humus class 3 is neither rich nor poor, so the table's 2 kg stands undoubled.
  EXPECT_EQ(Rat(f, "OS1002"), einfach);
  EXPECT_EQ(Rat(f, "OS1002", true), einfach);
  // another plot chosen while the window stays open: the tree stays, the advice follows
  Klicken(Flaechen(), "Fl1011");
  EXPECT_EQ(Rat(f, "OS1002"),
            "Sie können auf der Fläche einmal jährlich 4 kg Rindermist je m² ausbringen.");
  EXPECT_EQ(Rat(f, "OS1001"),
            "Sie können auf der Fläche einmal jährlich 6 l Kompost je m² ausbringen.");
  Klicken(Flaechen(), "Fl1012");  // organic soil: 8 is no longer poor
  EXPECT_EQ(Rat(f, "OS1002"), einfach);
  // pressing the button again builds the window afresh for the plot now shown
  f = Oeffnen("Fl1010");
  EXPECT_TRUE(f->lblMeldung->text().startsWith("Auf Grund des hohen Phosphatgehaltes"));
}

TEST_F(KompostTest, OhnePhosphatwertIstAllesEmpfehlenswert) {
  frmKompost* f = Oeffnen("Fl1013");
  ASSERT_TRUE(f);
  EXPECT_TRUE(Flaechen()->txtWert[2]->text().isEmpty());
  ASSERT_EQ(f->trvKompost->topLevelItemCount(), 1);
  // A missing value is not read as 0: it is neither rich nor poor, so the six materials are
  // recommended and the 1 kg below is the table's plain amount.
  EXPECT_EQ(f->trvKompost->topLevelItem(0)->childCount(), 6);
  EXPECT_TRUE(f->lblMeldung->text().isEmpty());
  EXPECT_EQ(Rat(f, "OS1006"),
            "Sie können auf der Fläche einmal jährlich 1 kg Kaninchenmist je m² ausbringen.");
  // a box that holds no number counts as no value
  Flaechen()->txtWert[2]->setText("k.A.");
  EXPECT_EQ(Rat(f, "OS1002"),
            "Sie können auf der Fläche einmal jährlich 2 kg Rindermist je m² ausbringen.");
}

TEST_F(KompostTest, SchliessenUndLexikon) {
  auto klick = [](QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  };
  // Three ways to close follow, the button, Escape and a click on the title, and the window is
  // opened anew for each; the title also leads to the lexicon.
  klick(Oeffnen("Fl1002")->cmdOK);
  EXPECT_FALSE(FormularGeladen("frmKompost"));
  QTest::keyClick(Oeffnen("Fl1002"), Qt::Key_Escape);
  EXPECT_FALSE(FormularGeladen("frmKompost"));
  klick(Oeffnen("Fl1002")->lblTitel);
  EXPECT_FALSE(FormularGeladen("frmKompost"));
  EXPECT_EQ(Einst().strLexikonAnzeige, "WirtschaftsduengerAllgemein");
  EXPECT_TRUE(Shell().blnLexikonThema);
  EXPECT_TRUE(FormularGeladen("frmLexikon"));
}

// A name from the reference table may look like markup: the advice shows it as it stands and
// reads no picture it names beside the program folder.
TEST_F(KompostTest, NameAusDerTabelleBleibtText) {
  const QString draussen = QFileInfo(ProgrammOrdner()).path();
  // The picture is 300 pixels high, so a label that drew it could not stay under the 200 checked
  // below.
  QImage gross(300, 300, QImage::Format_RGB32);
  gross.fill(Qt::red);
  ASSERT_TRUE(gross.save(draussen + "/draussen.png"));
  const QString name = "<img src=\"" + draussen + "/draussen.png\"> Mist";
  Sql(cnKep(), "INSERT INTO OrgSubID VALUES ('OS1099',?,3,0.22,2.9,4.7,2.9)", {name});
  // The watch starts after the picture is saved, so the test's own writing does not count as an
  // opening.
  Oeffnungswache wache(draussen);
  // If the watch were not running, its empty list at the end would prove nothing.
  ASSERT_TRUE(wache.bereit());
  frmKompost* f = Oeffnen("Fl1011");
  ASSERT_TRUE(f);
  EXPECT_TRUE(Rat(f, "OS1099").contains(name));
  // Grabbing paints the window, so a picture loaded only on drawing would be opened before the
  // watch is read.
  f->grab();
  EXPECT_LT(f->lblMeldung->sizeHint().height(), 200);
  EXPECT_EQ(wache.geoeffnet(), QStringList());
}
