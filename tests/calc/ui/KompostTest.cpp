// The compost and manure advice window over the plot page.
#include <QLineEdit>
#include <QTreeWidget>

#include "MittlereSeitenFixture.h"
#include "calc/ui/frmKompost.h"
#include "plots/ui/Baumanzeige.h"

namespace {
// The plot page's two boxes the advice reads: the humus box carries the class in its tag.
class KompostTest : public MittlereSeitenTest {
 protected:
  void SetUp() override {
    MittlereSeitenTest::SetUp();
    FormularRegistrieren("frmNPK", [] {
      auto* w = new QWidget;
      (new QLineEdit(w))->setObjectName("txtWert_1");
      (new QLineEdit(w))->setObjectName("txtWert_2");
      return w;
    });
  }
  void Boden(int humus, const QString& p2o5) {
    QWidget* seite = Formular("frmNPK");
    seite->findChild<QLineEdit*>("txtWert_1")->setProperty("Tag", QString::number(humus));
    seite->findChild<QLineEdit*>("txtWert_2")->setText(p2o5);
  }
  frmKompost* Fenster() { return MittlereSeitenTest::Seite<frmKompost>("frmKompost"); }
  static QTreeWidgetItem* Knoten(frmKompost* f, const QString& key) {
    for (QTreeWidgetItemIterator it(f->trvKompost); *it; ++it)
      if (KnotenKey(*it) == key) return *it;
    return nullptr;
  }
  using MittlereSeitenTest::Klick;
  static QString Klick(frmKompost* f, const QString& key, bool doppelt = false) {
    QTreeWidgetItem* k = Knoten(f, key);
    EXPECT_TRUE(k) << key.toStdString();
    if (!k) return {};
    f->trvKompost->setCurrentItem(k);
    if (doppelt) f->trvKompost_DblClick();
    else f->trvKompost_Click();
    return f->lblMeldung->text();
  }
};
}  // namespace

TEST_F(KompostTest, GruppenNachPhosphat) {
  Boden(2, "25");
  auto* f = Fenster();
  EXPECT_EQ(f->windowTitle(), "Empfehlenswerte Mengen an Kompost, Stallmist...");
  ASSERT_EQ(f->trvKompost->topLevelItemCount(), 2);
  QTreeWidgetItem* gruen = f->trvKompost->topLevelItem(0);
  QTreeWidgetItem* rot = f->trvKompost->topLevelItem(1);
  EXPECT_EQ(gruen->text(0), "Empfehlenswerte Bodenverbesserungsmittel");
  EXPECT_EQ(rot->text(0), "Ungeeignete Bodenverbesserungsmittel");
  EXPECT_EQ(gruen->childCount(), 1);
  EXPECT_EQ(KnotenKey(gruen->child(0)), "OS1001");
  EXPECT_EQ(rot->childCount(), 5);
  EXPECT_TRUE(f->lblMeldung->text().startsWith("Auf Grund des hohen Phosphatgehaltes"));
  EXPECT_EQ(Ber().strEignungsklasse, "Rot");

  EXPECT_EQ(Klick(f, "OS1003"),
            "Auf Grund der hohen Phosphatversorgung Ihres Boden ist eine Ausbringung von "
            "Pferdemist nicht zu empfehlen.");
  EXPECT_EQ(Klick(f, "OS1001"),
            "Sie können auf der Fläche einmal jährlich 3 l Kompost je m² ausbringen.");
  // a group node opens and leaves the sentence alone
  rot->setExpanded(false);
  EXPECT_EQ(Klick(f, "Rot"),
            "Sie können auf der Fläche einmal jährlich 3 l Kompost je m² ausbringen.");
  EXPECT_TRUE(rot->isExpanded());
}

TEST_F(KompostTest, RatschlagLiestDenPhosphatwertBeiJedemKlick) {
  Boden(2, "12");
  auto* f = Fenster();
  EXPECT_EQ(f->trvKompost->topLevelItemCount(), 1);  // nothing unsuitable, no notice
  EXPECT_TRUE(f->lblMeldung->text().isEmpty());
  const QString einfach = "Sie können auf der Fläche einmal jährlich 2 kg Rindermist je m² ausbringen.";
  EXPECT_EQ(Klick(f, "OS1002"), einfach);
  EXPECT_EQ(Klick(f, "OS1002", true), einfach);
  Boden(2, "9");
  EXPECT_EQ(Klick(f, "OS1002"),
            "Sie können auf der Fläche einmal jährlich 4 kg Rindermist je m² ausbringen.");
  EXPECT_EQ(Klick(f, "OS1001"),
            "Sie können auf der Fläche einmal jährlich 6 l Kompost je m² ausbringen.");
  Boden(5, "8");  // organic soil: 8 is no longer poor
  EXPECT_EQ(Klick(f, "OS1002"), einfach);
}

TEST_F(KompostTest, OhnePhosphatwertAllesEmpfehlenswert) {
  for (const QString& p2o5 : {QString(), QString("k.A.")}) {
    Boden(3, p2o5);
    auto* f = Fenster();
    ASSERT_EQ(f->trvKompost->topLevelItemCount(), 1) << p2o5.toStdString();
    EXPECT_EQ(f->trvKompost->topLevelItem(0)->childCount(), 6);
    EXPECT_TRUE(f->lblMeldung->text().isEmpty());
    EXPECT_EQ(Klick(f, "OS1006"),
              "Sie können auf der Fläche einmal jährlich 1 kg Kaninchenmist je m² ausbringen.");
    FormularEntladen("frmKompost");
  }
  // without the plot page at all
  FormularEntladen("frmNPK");
  auto* f = Fenster();
  EXPECT_EQ(f->trvKompost->topLevelItem(0)->childCount(), 6);
}

TEST_F(KompostTest, SchliessenUndLexikon) {
  Boden(2, "12");
  MittlereSeitenTest::Klick(Fenster()->cmdOK);
  EXPECT_FALSE(FormularGeladen("frmKompost"));
  QTest::keyClick(Fenster(), Qt::Key_Escape);
  EXPECT_FALSE(FormularGeladen("frmKompost"));
  MittlereSeitenTest::Klick(Fenster()->lblTitel);
  EXPECT_FALSE(FormularGeladen("frmKompost"));
  EXPECT_EQ(Einst().strLexikonAnzeige, "WirtschaftsduengerAllgemein");
  EXPECT_TRUE(Shell().blnLexikonThema);
  EXPECT_TRUE(FormularGeladen("frmLexikon"));
}
