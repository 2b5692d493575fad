// The soil-analysis page and the plot editor, driven as a user would.
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QThread>
#include <QTreeWidget>

#include "PlotsHilfe.h"
#include "TestUmgebung.h"
#include "calc/Berechnungszustand.h"
#include "data/Einstellungen.h"
#include "layout/ui/Knopf.h"
#include "plots/Flaechen.h"
#include "plots/Flaechenauswahl.h"
#include "plots/ui/PlotsFenster.h"
#include "plots/ui/frmAnalysenWerte.h"
#include "plots/ui/frmFlaeche.h"
#include "shell/Shellzustand.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/KontextMenues.h"

namespace {
class SeiteTest : public TestUmgebung {
 protected:
  void SetUp() override {
    TestUmgebung::SetUp();
    DatenbankenAnlegen();
    BerechnungszustandLoeschen();
    FlaechenauswahlZuruecksetzen();
    ShellzustandZuruecksetzen();
    Einst().sngSeitenHoehe = 820 * 15;
    Einst().sngSeitenBreite = 1180 * 15;
    Einst().blnAnzeigeAktuellFl = true;
    Ausfuehren(cnKep(), "DELETE FROM Bodenart");
    for (int i = 1; i <= 7; ++i)
      Ausfuehren(cnKep(), "INSERT INTO Bodenart (ID, Bezeichnung, Kuerzel) VALUES (?,?,?)",
                 {i, QString("Boden %1").arg(i), QString("B%1").arg(i)});
    Ausfuehren(cnKep(), "DELETE FROM Humus");
    const char* humus[] = {"0-4", "4-8", "8-15", "15-30", ">30"};
    for (int i = 1; i <= 5; ++i)
      Ausfuehren(cnKep(), "INSERT INTO Humus (ID, Bereich) VALUES (?,?)", {i, humus[i - 1]});
    PlotsFensterRegistrieren();
  }
  void TearDown() override {
    FormulareZuruecksetzen();
    TestUmgebung::TearDown();
  }
  frmAnalysenWerte* Seite() { return Formular<frmAnalysenWerte>("frmAnalysenWerte"); }
  void Klicken(const QString& key) {
    auto* s = Seite();
    s->trvFlaechen->setCurrentItem(nullptr);
    for (QTreeWidgetItemIterator it(s->trvFlaechen); *it; ++it)
      if ((*it)->data(0, Qt::UserRole + 1).toString() == key) s->trvFlaechen->setCurrentItem(*it);
    ASSERT_TRUE(s->trvFlaechen->currentItem()) << key.toStdString();
    s->NodeClick();
  }
  void Garten() {
    FlaecheEinfuegen("Fl1000", "Gemüsegarten", true, 0);
    FlaecheEinfuegen("Fl1001", "Hochbeete", true, 1000);
    FlaecheEinfuegen("Fl1002", "Tomatenbeet", false, 1001);
    FlaecheEinfuegen("Fl1003", "Kräuterspirale", false, 1000);
    FlaecheEinfuegen("Fl1004", "Obstwiese", true, 0);
    FlaecheEinfuegen("Fl1005", "O'Neills \"Rasen\"", false, 0);
    AnalyseEinfuegen("An1000", "Fl1002", "2026-05-04");
    AnalyseEinfuegen("An1001", "Fl1002", "2019-04-01");
  }
};
}  // namespace

TEST_F(SeiteTest, LeereDatenbankZeigtNurDieWurzel) {
  auto* s = Seite();
  EXPECT_EQ(s->trvFlaechen->topLevelItemCount(), 1);
  EXPECT_EQ(s->trvFlaechen->topLevelItem(0)->text(0), "Flächen");
  EXPECT_EQ(s->trvFlaechen->topLevelItem(0)->childCount(), 0);
  EXPECT_EQ(s->lblFlaeche->text(), "Geben Sie eine neue Fläche ein.");
  EXPECT_FALSE(s->cmbSpeichern->isEnabled());
  EXPECT_TRUE(s->cobHumus->isEnabled());
  EXPECT_EQ(s->cobBodenart->currentIndex(), -1);
}

TEST_F(SeiteTest, BodenartUndZahlEingabe) {
  Garten();
  auto* s = Seite();
  Klicken("Fl1003");  // no analysis on the shown date
  EXPECT_EQ(Ber().strAnalysenNr, "x");
  EXPECT_TRUE(s->cobBodenart->isEnabled());
  const std::pair<int, int> faelle[] = {{2, 0}, {3, 1}, {5, 2}, {-1, 4}};
  for (auto [pos, gruppe] : faelle) {
    s->cobBodenart->setCurrentIndex(pos);
    EXPECT_EQ(Ber().intBodenart, gruppe) << pos;
  }
  EXPECT_EQ(s->imgBodenart[0]->property("bild").toString(), "opb0");
  s->txtWert[6]->setFocus();
  QTest::keyClicks(s->txtWert[6], "6.5.");
  EXPECT_EQ(s->txtWert[6]->text(), "6,5");
  // schwer by its label; the soil-type list keeps its entry
  s->cobBodenart->setCurrentIndex(1);
  QTest::mouseClick(s->lblBodenart[2], Qt::LeftButton);
  EXPECT_EQ(Ber().intBodenart, 2);
  EXPECT_EQ(s->cobBodenart->currentIndex(), 1);
}

TEST_F(SeiteTest, SpeichernNeueAnalyseUndMeldungen) {
  Garten();
  auto* s = Seite();
  Klicken("Fl1003");
  s->dtpProbenahme->setDate(QDate(2026, 4, 24));
  EXPECT_EQ(Ber().strAnalysenNr, "x");
  s->cobBodenart->setCurrentIndex(3);
  s->cobHumus->setCurrentIndex(1);
  s->txtWert[4]->setText("21");
  s->txtWert[6]->setText("5,7");
  s->cmbSpeichern_Click();  // P2O5 empty
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(GezeigteMeldungen()[0].text.startsWith("Fehler Nr. 103"));
  EXPECT_EQ(ZeilenZahl("AnalysenID"), 2);

  s->txtWert[3]->setText("20,5");
  s->txtWert[5]->clear();
  EXPECT_TRUE(s->AnalysenWerteSpeichern(true));
  EXPECT_EQ(Ber().strAnalysenNr, "An1002");
  EXPECT_EQ(ZeilenZahl("AnalysenID", "AnalysenNr = 'An1002' AND Mg = -1 AND Datum = '2026-04-24'"), 1);
  EXPECT_EQ(ZeilenZahl("ZOFlaechenAnalysen", "AnalysenNr = 'An1002' AND FlaechenNr = 'Fl1003'"), 1);
  EXPECT_FLOAT_EQ(Ber().sngMg, -1);
  Klicken("An1002");
  EXPECT_EQ(s->txtWert[5]->text(), "nicht bestimmt");
  EXPECT_EQ(s->txtWert[3]->text(), "20,5");
  EXPECT_EQ(s->lblEinstufung[1]->text(), "Ihr Boden ist optimal mit Phosphat versorgt.");
  EXPECT_EQ(s->lblEinstufung[3]->text(), "");
  EXPECT_EQ(s->lblFlaeche->text(), "Analysenwerte für die Fläche: Kräuterspirale");
}

TEST_F(SeiteTest, WeiterOeffnetDieKulturseite) {
  Garten();
  auto* s = Seite();
  Klicken("An1000");
  EXPECT_EQ(s->dtpProbenahme->date(), QDate(2026, 5, 4));
  s->cmbWeiter_Click();
  EXPECT_EQ(Einst().strFensterZeigen, "NPK1");
  EXPECT_TRUE(FormularGeladen("frmNPK1"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(FormularGeladen("frmAnalysenWerte"));
}

TEST_F(SeiteTest, MenueDerWurzelSchaltetDenFilter) {
  Garten();
  Ausfuehren(cnDaten(), "UPDATE FlaechenID SET AktuellerDatensatz = 0 WHERE FlaechenNr = 'Fl1004'");
  auto* s = Seite();
  Klicken("Fl0");
  s->trvFlaechen_MouseUp(Qt::RightButton);
  EXPECT_EQ(MenueEintrag("mnuUmschalt")->text(), "Alles Anzeigen");
  PopUpMenue(1)->close();
  MenueEintrag("mnuUmschalt")->trigger();
  EXPECT_FALSE(Einst().blnAnzeigeAktuellFl);
  EXPECT_TRUE(s->trvFlaechen->findItems("Obstwiese", Qt::MatchRecursive).size() == 1);
  Klicken("Fl0");
  s->trvFlaechen_MouseUp(Qt::RightButton);
  EXPECT_EQ(MenueEintrag("mnuUmschalt")->text(), "Anzeige reduzieren");
  PopUpMenue(1)->close();
  // level-2 groups offer no further group
  Klicken("Fl1001");
  s->trvFlaechen_MouseUp(Qt::RightButton);
  EXPECT_FALSE(MenueEintrag("mnuGruEbene2")->isVisible());
  PopUpMenue(2)->close();
  Klicken("Fl1000");
  s->trvFlaechen_MouseUp(Qt::RightButton);
  EXPECT_TRUE(MenueEintrag("mnuGruEbene2")->isVisible());
  PopUpMenue(2)->close();
}

TEST_F(SeiteTest, AnalyseLoeschenFragtUndBehaeltDenZustand) {
  Garten();
  auto* s = Seite();
  Klicken("Fl1000");
  s->trvFlaechen->currentItem()->setExpanded(true);
  Klicken("An1001");
  s->trvFlaechen_MouseUp(Qt::RightButton);
  PopUpMenue(7)->close();
  NaechsteAntwortSetzen(MeldungAntwort::Ja);
  MenueEintrag("mnuAnalyseLoeschen")->trigger();
  EXPECT_EQ(GezeigteMeldungen().last().titel, "Analyse löschen");
  EXPECT_EQ(ZeilenZahl("AnalysenID"), 1);
  EXPECT_EQ(ZeilenZahl("ZOFlaechenAnalysen"), 1);
  EXPECT_TRUE(s->trvFlaechen->findItems("Gemüsegarten", Qt::MatchRecursive)[0]->isExpanded());
}

TEST_F(SeiteTest, FlaechenEditorBehaeltGetipptesUndNutztItemData) {
  Garten();
  Ausfuehren(cnKep(), "DELETE FROM Nutzung");
  Ausfuehren(cnKep(), "INSERT INTO Nutzung (ID, Nutzung) VALUES (0, 'Gemüse'), (3, 'Obst'), (7, 'Rasen')");
  Ausfuehren(cnDaten(), "UPDATE FlaechenID SET Nutzung = 7, kompost = 0, Laenge = 2.5, Breite = 1.5, Flaeche = 3.8 WHERE FlaechenNr = 'Fl1003'");
  Seite();
  Klicken("Fl1003");
  Seite()->trvFlaechen_MouseUp(Qt::RightButton);
  PopUpMenue(3)->close();
  MenueEintrag("mnuFlaAendern")->trigger();
  auto* f = qobject_cast<frmFlaeche*>(GeladenesFormular("frmFlaeche"));
  ASSERT_TRUE(f);
  QCoreApplication::processEvents();
  EXPECT_FALSE(Shell().blnMenueAktiv);
  EXPECT_EQ(f->comNutzung->currentText(), "Rasen");
  EXPECT_EQ(f->txtLaenge->text(), "2,5");
  f->txtBezeichnung->setText("Kräuter Süd");
  f->Form_Activate();  // a later activation would not reload: simulate the user switching back
  f->txtBreite->setText("4");
  EXPECT_EQ(f->txtFlaeche->text(), "10");
  f->txtFlaeche->setFocus();
  QTest::keyClicks(f->txtFlaeche, "9");
  EXPECT_EQ(f->txtLaenge->text(), "");
  f->cmbSpeichern_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Shell().blnMenueAktiv);
  const auto z = FlaecheLesen(cnDaten(), "Fl1003");
  EXPECT_EQ(z->Nutzung, 7);
  EXPECT_EQ(z->kompost, 0);
  EXPECT_EQ(z->Laenge, 0);
}

// With KEP_BILDSCHIRMFOTO=<seconds> the page stays on screen with a small garden for a look.
TEST_F(SeiteTest, Bildschirmfoto) {
  const int sekunden = qEnvironmentVariableIntValue("KEP_BILDSCHIRMFOTO");
  if (sekunden <= 0) GTEST_SKIP() << "only for a screenshot";
  Einst().intRot = 150;
  Einst().intGruen = 204;
  Einst().intBlau = 0;
  HelleFarbeAbleiten();
  Garten();
  auto* s = Seite();
  s->move(0, 0);
  s->show();
  FormulareGestalten();
  Klicken("An1000");
  Klicken("Fl1000");
  s->trvFlaechen->currentItem()->setExpanded(true);
  Klicken("An1000");
  for (int i = 0; i < sekunden * 20; ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(50);
  }
}
