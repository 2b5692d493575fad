// The editors of the user's fertilisers and lime products, and the refusal window.
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStyle>

#include "DuengerSeiteFixture.h"
#include "calc/ui/frmDuengerEingabe.h"
#include "calc/ui/frmDuengerInfo.h"
#include "calc/ui/frmKalkEingabe.h"
#include "layout/ui/Knopf.h"

namespace {
int Zeilen(const QString& tabelle) {
  QSqlQuery q(cnKep());
  q.exec("SELECT COUNT(*) FROM " + tabelle);
  q.next();
  return q.value(0).toInt();
}
}  // namespace

TEST_F(DuengerSeiteTest, FertiliserEditorInputRules) {
  Seite();
  auto* e = Formular<frmDuengerEingabe>("frmDuengerEingabe");  // a new fertiliser: key "x"
  ASSERT_TRUE(e);
  e->show();
  EXPECT_EQ(e->windowTitle(), "Neuen Dünger hinzufügen");
  EXPECT_EQ(e->NorgTag(), "0");
  const int vorher = Zeilen("DuengerID");

  // no name: the marker and the hint, never stored, also on a second OK
  for (int i = 0; i < 2; ++i) {
    QTest::mouseClick(e->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(e->shpName->property("sichtbar").toBool());
    EXPECT_EQ(e->txtName->placeholderText(), "Keine Bezeichnung eingegeben");
    EXPECT_EQ(e->txtName->text(), "");
    EXPECT_TRUE(FormularGeladen("frmDuengerEingabe"));
  }
  // all contents empty: each becomes 0, nothing else
  e->txtName->setText("Leer");
  QTest::mouseClick(e->cmdOK, Qt::LeftButton);
  for (QLineEdit* t : {e->txtN, e->txtP, e->txtK, e->txtMg}) EXPECT_EQ(t->text(), "0");
  EXPECT_FALSE(e->shpName->property("sichtbar").toBool());
  EXPECT_EQ(Zeilen("DuengerID"), vorher);
  EXPECT_TRUE(FormularGeladen("frmDuengerEingabe"));

  // the number filter refuses letters; Enter moves on, in txtMg to OK without pressing it
  e->txtN->clear();
  e->txtN->setFocus();
  QTest::keyClicks(e->txtN, "1x2,5");
  EXPECT_EQ(e->txtN->text(), "12,5");
  e->txtMg->setFocus();
  QTest::keyClick(e->txtMg, Qt::Key_Return);
  EXPECT_EQ(e->focusWidget(), e->cmdOK);
  EXPECT_EQ(Zeilen("DuengerID"), vorher);
  // the organic-nitrogen switch, twice
  QTest::mouseClick(e->imgNorg, Qt::LeftButton);
  EXPECT_EQ(e->NorgTag(), "1");
  EXPECT_EQ(e->imgNorg->property("bild").toString(), "Wahr");
  QTest::mouseClick(e->imgNorg, Qt::LeftButton);
  EXPECT_EQ(e->NorgTag(), "0");
  EXPECT_EQ(e->imgNorg->property("bild").toString(), "Falsch");

  // a duplicate of a stored product (name in other case): nothing stored, the editor stays
  e->txtName->setText("superphosphat");
  e->txtN->setText("0");
  e->txtP->setText("18");
  QTest::mouseClick(e->cmdOK, Qt::LeftButton);
  EXPECT_EQ(Zeilen("DuengerID"), vorher);
  EXPECT_TRUE(FormularGeladen("frmDuengerEingabe"));
  // a new one with an apostrophe and a decimal comma: stored under the next key and taken
  e->txtName->setText("Omas 'Phosphat'");
  e->txtP->setText("17,5");
  e->cmdOK->setFocus();
  QTest::keyClick(e, Qt::Key_Return);
  EXPECT_EQ(Zeilen("DuengerID"), vorher + 1);
  EXPECT_FALSE(FormularGeladen("frmDuengerEingabe"));
  EXPECT_EQ(Liste(), QStringList{"Du1006"});  // Enter on OK pressed it
  EXPECT_EQ(Seite()->txtMenge->text(), "57");  // 10 / 0.175 = 57.1
}

// Where the page passes over a need the catalogue has no product for, the editor rates the
// user's product by the need the page asks for: a nitrogen fertiliser is taken, as a click
// on it in the catalogue would take it.
// A mistyped content (130 for 13, or contents that add up above 100 %) is refused with a
// message naming the box, which gets the focus; nothing is stored or chosen, the editor stays.
TEST_F(DuengerSeiteTest, EditorsRefuseContentsNoProductHas) {
  Seite();
  struct Fall {
    const char* werte[4];
    const char* box;
    const char* text;
  };
  const Fall faelle[] = {
      {{"130", "", "", ""},
       "txtN",
       "Ein Gehalt von über 100 % ist nicht möglich. Bitte prüfen Sie den Wert für N."},
      {{"", "", "", "250"},
       "txtMg",
       "Ein Gehalt von über 100 % ist nicht möglich. Bitte prüfen Sie den Wert für MgO."},
      {{"46", "60", "", ""},
       "txtN",
       "Die Gehalte ergeben zusammen mehr als 100 %. Bitte prüfen Sie die eingegebenen Werte."},
  };
  const int vorher = Zeilen("DuengerID");
  for (const Fall& f : faelle) {
    GezeigteMeldungen().clear();
    auto* e = DuengerEditorOeffnen("Du1002");
    ASSERT_TRUE(e);
    QLineEdit* boxen[] = {e->txtN, e->txtP, e->txtK, e->txtMg};
    for (int i = 0; i < 4; ++i) boxen[i]->setText(f.werte[i]);
    QTest::mouseClick(e->cmdOK, Qt::LeftButton);
    ASSERT_EQ(GezeigteMeldungen().size(), 1) << f.box;
    EXPECT_EQ(GezeigteMeldungen()[0].text, f.text);
    EXPECT_TRUE(FormularGeladen("frmDuengerEingabe"));
    EXPECT_EQ(e->focusWidget()->objectName(), f.box);
    EXPECT_DOUBLE_EQ(DuengerLesen(cnKep(), "Du1002")->P2O5, 18);
    EXPECT_TRUE(Liste().isEmpty());
  }
  EXPECT_EQ(Zeilen("DuengerID"), vorher);

  auto* k = KalkEditorOeffnen("Ka1001");
  ASSERT_TRUE(k);
  GezeigteMeldungen().clear();
  k->txtMgCO3->setText("30");  // with 75 % CaCO3
  QTest::mouseClick(k->cmdOK, Qt::LeftButton);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(
      GezeigteMeldungen()[0].text,
      "Die Gehalte ergeben zusammen mehr als 100 %. Bitte prüfen Sie die eingegebenen Werte.");
  EXPECT_TRUE(FormularGeladen("frmKalkEingabe"));
  EXPECT_DOUBLE_EQ(KalkLesen(cnKep(), "Ka1001")->MgCO3, 10);
  EXPECT_EQ(Ber().strKalkNr, "x");
  // corrected, it is stored
  k->txtMgCO3->setText("25");
  QTest::mouseClick(k->cmdOK, Qt::LeftButton);
  EXPECT_FALSE(FormularGeladen("frmKalkEingabe"));
  EXPECT_DOUBLE_EQ(KalkLesen(cnKep(), "Ka1001")->MgCO3, 25);
}

TEST_F(DuengerSeiteTest, EditorRatesByTheNeedThePageAsksFor) {
  Sql(cnKep(), "DELETE FROM DuengerID WHERE DuengerNr = 'Du1003'");  // no potash product
  auto* s = Seite();
  Klicken("Du1002");
  ASSERT_TRUE(s->lblDuenger->text().endsWith("zur Deckung des Stickstoffbedarfs nutzen wollen."));
  Klicken("Du1005", Qt::RightButton);
  MenueEintrag("mnuDuengerEdit")->trigger();
  auto* e = qobject_cast<frmDuengerEingabe*>(GeladenesFormular("frmDuengerEingabe"));
  ASSERT_TRUE(e);
  e->txtN->setText("20");
  QTest::mouseClick(e->cmdOK, Qt::LeftButton);
  // no refusal (a note on its nitrogen may come, as for a click)
  if (auto* info = qobject_cast<frmDuengerInfo*>(GeladenesFormular("frmDuengerInfo"))) {
    EXPECT_NE(info->Tag(), "AuswahlDuenger");
  }
  EXPECT_EQ(Ber().strEignungsklasse, "Gruen");
  EXPECT_EQ(Liste(), (QStringList{"Du1002", "Du1005"}));
}

TEST_F(DuengerSeiteTest, RefusedFertiliserIsStoredButNotChosen) {
  auto* s = Seite();
  // optimal dosing leads with phosphate: a potash fertiliser is refused
  Klicken("Du1005", Qt::RightButton);
  MenueEintrag("mnuDuengerEdit")->trigger();
  auto* e = qobject_cast<frmDuengerEingabe*>(GeladenesFormular("frmDuengerEingabe"));
  ASSERT_TRUE(e);
  e->txtN->setText("");
  e->txtK->setText("40");
  QTest::mouseClick(e->cmdOK, Qt::LeftButton);
  EXPECT_FALSE(FormularGeladen("frmDuengerEingabe"));
  auto* info = qobject_cast<frmDuengerInfo*>(GeladenesFormular("frmDuengerInfo"));
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->windowTitle().startsWith("Der von Ihnen eingegebene Dünger ist auf Grund"));
  EXPECT_TRUE(info->windowTitle().endsWith("Nutzen sie bitte einen anderen Dünger"));
  EXPECT_EQ(info->lblTitel->text(), "Sie haben einen ungeeigneten Dünger eingegeben");
  EXPECT_EQ(info->Tag(), "AuswahlDuenger");
  EXPECT_EQ(Ber().strEignungsklasse, "Rot");
  EXPECT_TRUE(Liste().isEmpty());
  EXPECT_TRUE(ZeilenDerListe().isEmpty());
  EXPECT_TRUE(Ber().strDuengerNr.isEmpty());
  // stored all the same
  EXPECT_EQ(DuengerLesen(cnKep(), "Du1005")->Typ, "K");
  // and nothing pending sneaks in on the way to the plan
  Klicken("Du1002");
  QTest::mouseClick(s->cmbWeiter, Qt::LeftButton);
  EXPECT_EQ(ZeilenDerListe(), QStringList{"Du1002"});
}

// The editors keep their captions when they edit a product, and are wide enough for the
// window manager to show the caption whole beside three title-bar buttons on either side.
TEST_F(DuengerSeiteTest, EditorsShowTheirWholeCaption) {
  Seite();
  const QWidget* fenster[] = {DuengerEditorOeffnen("Du1002"), KalkEditorOeffnen("Ka1001")};
  const QString titel[] = {"Neuen Dünger hinzufügen", "Neuen Kalkdünger eingeben"};
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(fenster[i]);
    EXPECT_EQ(fenster[i]->windowTitle(), titel[i]);
    QFont fett = fenster[i]->font();
    fett.setBold(true);
    const int leiste = fenster[i]->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    EXPECT_GE(fenster[i]->width() - 6 * leiste, QFontMetrics(fett).horizontalAdvance(titel[i]))
        << titel[i].toStdString();
  }
}

TEST_F(DuengerSeiteTest, EditingAChosenFertiliserReplacesItsEntry) {
  auto* s = Seite();
  Klicken("Du1002");
  ASSERT_EQ(Liste(), QStringList{"Du1002"});
  auto* e = DuengerEditorOeffnen("Du1002");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->txtP->text(), "18");
  e->txtP->setText("20");
  QTest::mouseClick(e->cmdOK, Qt::LeftButton);
  // the list holds it once, with the amount for its new content
  EXPECT_EQ(Liste(), QStringList{"Du1002"});
  EXPECT_EQ(ZeilenDerListe(), QStringList{"Du1002"});
  EXPECT_EQ(s->txtMenge->text(), "50");
  EXPECT_EQ(DuengerLesen(cnKep(), "Du1002")->Eingabe, "Nutzer");
  // Esc closes the editor without storing
  e = DuengerEditorOeffnen("Du1002");
  ASSERT_TRUE(e);
  e->txtP->setText("30");
  QTest::keyClick(e, Qt::Key_Escape);
  EXPECT_FALSE(FormularGeladen("frmDuengerEingabe"));
  EXPECT_DOUBLE_EQ(DuengerLesen(cnKep(), "Du1002")->P2O5, 20);
}

TEST_F(DuengerSeiteTest, LimeEditorAndTheLimeMenu) {
  // nutrients covered, lime needed: the lime list
  Ber().sngP2O5Bedarf = Ber().sngK2OBedarf = 0;
  Ber().sngNBedarfGD = Ber().sngNBedarfKD1 = Ber().sngNBedarfKD2 = 0;
  RestBedarfBerechnen();
  auto* s = Seite();
  ASSERT_TRUE(Knoten(s->trvDuenger[1], "Ka1001"));
  Klicken("Ka1001", Qt::RightButton);
  EXPECT_EQ(s->strMenueKalkNr, "Ka1001");
  EXPECT_EQ(Ber().strKalkNr, "x");  // the menu's subject is not the chosen lime
  MenueEintrag("mnuKalkEdit")->trigger();
  auto* k = qobject_cast<frmKalkEingabe*>(GeladenesFormular("frmKalkEingabe"));
  ASSERT_TRUE(k);
  EXPECT_EQ(k->windowTitle(), "Neuen Kalkdünger eingeben");
  EXPECT_EQ(k->txtName->text(), "Algenkalk");
  EXPECT_EQ(k->txtCaCO3->text(), "75");
  EXPECT_EQ(k->txtMgCO3->text(), "10");
  // no carbonate: refused with a message, the editor stays
  k->txtCaCO3->setText("0");
  k->txtMgCO3->clear();
  QTest::mouseClick(k->cmdOK, Qt::LeftButton);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(FormularGeladen("frmKalkEingabe"));
  EXPECT_DOUBLE_EQ(KalkLesen(cnKep(), "Ka1001")->CaCO3, 75);
  // the editor floats beside the page: a lime chosen meanwhile is chosen anew as stored
  Klicken("Ka1001");
  EXPECT_EQ(s->lblMenge->text(), "Es werden 410 g Algenkalk je m² benötigt.");
  // stored and made the chosen lime
  k->txtCaCO3->setText("80");
  k->txtMgCO3->setText("10");
  QTest::mouseClick(k->cmdOK, Qt::LeftButton);
  EXPECT_FALSE(FormularGeladen("frmKalkEingabe"));
  EXPECT_DOUBLE_EQ(KalkLesen(cnKep(), "Ka1001")->CaCO3, 80);
  EXPECT_EQ(Ber().strKalkNr, "Ka1001");
  EXPECT_EQ(Liste(), QStringList{"Ka1001"});
  EXPECT_EQ(s->lblMenge->text(), "Es werden 390 g Algenkalk je m² benötigt.");
  EXPECT_TRUE(s->cmbWeiter->isEnabled());

  // a new lime equal to a stored one: the message, the stored one chosen, no new row
  GezeigteMeldungen().clear();
  auto* neu = Formular<frmKalkEingabe>("frmKalkEingabe");
  neu->txtName->setText("Kohlensaurer Kalk");
  neu->txtCaCO3->setText("85");
  neu->txtMgCO3->setText("5");
  QTest::mouseClick(neu->cmdOK, Qt::LeftButton);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(GezeigteMeldungen()[0].text,
            "Kohlensaurer Kalk mit 85% CaCO3 und 5% MgCO3\n\rist in der Liste bereits vorhanden");
  EXPECT_EQ(Zeilen("KalkID"), 2);
  EXPECT_EQ(Ber().strKalkNr, "Ka1000");
  EXPECT_EQ(Liste(), QStringList{"Ka1000"});  // one lime at a time

  // deleting the chosen lime asks, then drops the choice and offers the list again
  s->cmbReset->click();
  Klicken("Ka1000");
  EXPECT_EQ(s->trvDuenger[1]->topLevelItemCount(), 0);  // a chosen lime empties the catalogue
  s->strMenueKalkNr = "Ka1000";  // as if right-clicked while it was still listed
  NaechsteAntwortSetzen(MeldungAntwort::Ja);
  MenueEintrag("mnuKalkLoeschen")->trigger();
  EXPECT_FALSE(KalkLesen(cnKep(), "Ka1000"));
  EXPECT_EQ(Ber().strKalkNr, "x");
  EXPECT_TRUE(Liste().isEmpty());
  EXPECT_TRUE(Knoten(s->trvDuenger[1], "Ka1001"));
  EXPECT_FALSE(Knoten(s->trvDuenger[1], "Ka1000"));

  // a stored content of 0 shows as an empty box, which saves as 0 again
  Sql(cnKep(), "UPDATE KalkID SET MgCO3 = 0 WHERE KalkNr = 'Ka1001'");
  k = KalkEditorOeffnen("Ka1001");
  ASSERT_TRUE(k);
  EXPECT_EQ(k->txtCaCO3->text(), "80");
  EXPECT_EQ(k->txtMgCO3->text(), "");
}

TEST_F(DuengerSeiteTest, AChosenLimeThatIsGoneIsOfferedAgain) {
  Ber().sngP2O5Bedarf = Ber().sngK2OBedarf = 0;
  Ber().sngNBedarfGD = Ber().sngNBedarfKD1 = Ber().sngNBedarfKD2 = 0;
  RestBedarfBerechnen();
  Ber().strKalkNr = "Ka1001";  // chosen before, deleted since (by an update, say)
  Ber().strKalkBezeichnung = "Algenkalk";
  Ber().sngCaCO3 = 75;
  Ber().sngMgCO3 = 10;
  Sql(cnKep(), "DELETE FROM KalkID WHERE KalkNr = 'Ka1001'");
  auto* s = Seite();
  EXPECT_EQ(Ber().strKalkNr, "x");
  EXPECT_TRUE(Liste().isEmpty());
  ASSERT_EQ(GezeigteMeldungen().size(), 1);  // the page says which lime it lost
  EXPECT_EQ(GezeigteMeldungen()[0].text,
            "Der gewählte Kalk „Algenkalk“ ist nicht mehr im Düngerverzeichnis vorhanden.\n"
            "Er wurde aus der Liste der gewählten Dünger entfernt.\n"
            "Bitte wählen Sie erneut einen Kalk aus.");
  EXPECT_TRUE(Knoten(s->trvDuenger[1], "Ka1000"));
  EXPECT_EQ(s->lblDuenger->text(), "Wählen Sie einen Kalk zur Deckung des Kalkbedarfs des Bodens.");
}

TEST_F(DuengerSeiteTest, MixedCultureNotice) {
  MischkulturHinweisZeigen();
  auto* info = qobject_cast<frmDuengerInfo*>(GeladenesFormular("frmDuengerInfo"));
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->isVisible());
  EXPECT_EQ(info->windowTitle(), "KEP - Mischkulturen");
  EXPECT_EQ(info->lblTitel->text(), "Ein paar Worte zum Thema Mischkultur:");
  EXPECT_EQ(info->lblText->text(),
            "Es gibt eine Reihe von Punkten, die gegen die Anlage von Mischkulturen im Haus- und "
            "Kleingarten sprechen.");
  EXPECT_EQ(info->Tag(), "Mischkultur");
  QTest::mouseClick(info->lblMehr, Qt::LeftButton);
  EXPECT_EQ(Einst().strLexikonAnzeige, "Mischkultur");
  EXPECT_FALSE(FormularGeladen("frmDuengerInfo"));
}
