// The soil-analysis page and the plot editor, driven as a user would.
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "PlotsHilfe.h"
#include "TestUmgebung.h"
#include "calc/Berechnungszustand.h"
#include "data/Einstellungen.h"
#include "data/ui/MeldungsFenster.h"
#include "layout/ui/Knopf.h"
#include "platform/Uhr.h"
#include "plots/Flaechen.h"
#include "plots/Flaechenauswahl.h"
#include "plots/ui/PlotsFenster.h"
#include "plots/ui/Baumanzeige.h"
#include "plots/ui/frmAnalysenWerte.h"
#include "plots/ui/frmAlteAnalyse.h"
#include "plots/ui/frmFlaeche.h"
#include "plots/ui/frmFlaecheGruppe.h"
#include "shell/Shellzustand.h"
#include "shell/lexikon/Hilfe.h"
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
  // A right click selects the node without making it current, then pops up its menu.
  void RechtsKlicken(const QString& key, int menue) {
    auto* s = Seite();
    s->trvFlaechen->setCurrentItem(Knoten(key));
    ASSERT_TRUE(s->trvFlaechen->currentItem()) << key.toStdString();
    s->trvFlaechen_MouseUp(Qt::RightButton);
    PopUpMenue(menue)->close();
  }
  // The plot editor as the menu entry `eintrag` opens it; null when it did not.
  frmFlaeche* FlaechenEditor(const char* eintrag) {
    MenueEintrag(eintrag)->trigger();
    auto* f = qobject_cast<frmFlaeche*>(GeladenesFormular("frmFlaeche"));
    QCoreApplication::processEvents();
    return f;
  }
  QTreeWidgetItem* Knoten(const QString& key) {
    for (QTreeWidgetItemIterator it(Seite()->trvFlaechen); *it; ++it)
      if ((*it)->data(0, Qt::UserRole + 1).toString() == key) return *it;
    return nullptr;
  }
  static QString Wert(const QString& sql) {
    QSqlQuery q(cnDaten());
    q.exec(sql);
    return q.next() ? q.value(0).toString() : QStringLiteral("<keine Zeile>");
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
  auto* f = FlaechenEditor("mnuFlaAendern");
  ASSERT_TRUE(f);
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

// A plot saved again with nothing but a new name keeps its measures, also measures typed
// finer than the one decimal the editor shows of a plain one.
TEST_F(SeiteTest, FlaechenEditorSpeichertUnberuehrteMasseUnveraendert) {
  struct Fall {
    float laenge, breite, flaeche;
    QString laengeText, breiteText, flaecheText;
  };
  const Fall faelle[] = {
      {1.25f, 2, 2.5f, "1,25", "2,0", "2,5"},
      {0, 0, 2.45f, "", "", "2,45"},
      {12.5f, 4, 50, "12,5", "4,0", "50,0"},
      {0.05f, 0.35f, 0.0175f, "0,05", "0,35", "0,0175"},
  };
  Garten();
  for (const Fall& f : faelle) {
    QSqlQuery q(cnDaten());
    q.prepare("UPDATE FlaechenID SET Laenge = ?, Breite = ?, Flaeche = ? WHERE FlaechenNr = 'Fl1003'");
    for (float w : {f.laenge, f.breite, f.flaeche}) q.addBindValue(double(w));
    ASSERT_TRUE(q.exec());
    Seite();
    Klicken("Fl1003");
    RechtsKlicken("Fl1003", 3);
    auto* e = FlaechenEditor("mnuFlaAendern");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->txtLaenge->text(), f.laengeText);
    EXPECT_EQ(e->txtBreite->text(), f.breiteText);
    EXPECT_EQ(e->txtFlaeche->text(), f.flaecheText);
    e->txtBezeichnung->setText("Kräuterbeet");
    e->cmbSpeichern_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto z = FlaecheLesen(cnDaten(), "Fl1003");
    ASSERT_TRUE(z);
    EXPECT_EQ(z->Bezeichnung, "Kräuterbeet");
    EXPECT_EQ(z->Laenge, f.laenge) << f.flaecheText.toStdString();
    EXPECT_EQ(z->Breite, f.breite) << f.flaecheText.toStdString();
    EXPECT_EQ(z->Flaeche, f.flaeche) << f.flaecheText.toStdString();
  }
}

TEST_F(SeiteTest, GruppenEditorNeuAufBeidenEbenenAendernUndAbbrechen) {
  Garten();
  auto* s = Seite();
  Klicken("An1000");
  const QString p2o5 = s->txtWert[3]->text();
  QStringList hilfe;
  HilfeAnzeigeSetzen([&](const QString&, const QString& thema) { hilfe << thema; });

  // a new group from the root stands on level 1
  RechtsKlicken("Fl0", 1);
  MenueEintrag("mnuGruEbene1")->trigger();
  auto* g = qobject_cast<frmFlaecheGruppe*>(GeladenesFormular("frmFlaecheGruppe"));
  ASSERT_TRUE(g);
  QCoreApplication::processEvents();
  EXPECT_FALSE(Shell().blnMenueAktiv);
  EXPECT_EQ(Shell().strFensterOffen, "frmFlaeche");
  EXPECT_EQ(g->windowTitle(), "Gruppe");
  EXPECT_EQ(g->txtBezeichnung->maxLength(), 20);
  for (Knopf* k : {g->cmbSpeichern, g->cmbAbbruch, g->cmbHilfe}) EXPECT_EQ(k->BackColor(), HelleFarbe());
  QTest::keyClick(g, Qt::Key_F1);
  EXPECT_EQ(hilfe, QStringList{HilfeThema("frmFlaeche")});
  g->txtBezeichnung->setText("Beerenecke");
  g->cmbSpeichern_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Shell().blnMenueAktiv);
  EXPECT_TRUE(Shell().strFensterOffen.isEmpty());
  EXPECT_EQ(Ber().strFlaechenNr, "Fl1006");
  EXPECT_EQ(ZeilenZahl("FlaechenID",
                       "FlaechenNr = 'Fl1006' AND Bezeichnung = 'Beerenecke' AND Gliederungspunkt = 1 "
                       "AND GruppierungNr = 0 AND Laenge = 0 AND Breite = 0 AND Flaeche = 0 AND "
                       "Bodenart = 0 AND kompost IS NULL AND Nutzung IS NULL AND AktuellerDatensatz = 1"),
            1);
  ASSERT_TRUE(Knoten("Fl1006"));
  EXPECT_EQ(s->trvFlaechen->currentItem(), Knoten("Fl1006"));
  EXPECT_EQ(KnotenKey(Knoten("Fl1006")->parent()), "Fl0");
  EXPECT_EQ(KnotenTag(Knoten("Fl1006")), "Ebene1");
  EXPECT_EQ(s->txtWert[3]->text(), p2o5);  // the page is not reloaded

  // a new group from a level-1 group stands under it; the new group itself stays closed
  RechtsKlicken("Fl1004", 2);
  MenueEintrag("mnuGruEbene2")->trigger();
  g = qobject_cast<frmFlaecheGruppe*>(GeladenesFormular("frmFlaecheGruppe"));
  ASSERT_TRUE(g);
  QCoreApplication::processEvents();
  g->txtBezeichnung->setText("Kirschen");
  g->cmbSpeichern_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Wert("SELECT GruppierungNr FROM FlaechenID WHERE FlaechenNr = 'Fl1007'"), "1004");
  ASSERT_TRUE(Knoten("Fl1007"));
  EXPECT_EQ(KnotenTag(Knoten("Fl1007")), "Ebene2");
  EXPECT_EQ(Knoten("Fl1007")->parent(), Knoten("Fl1004"));
  EXPECT_EQ(s->trvFlaechen->currentItem(), Knoten("Fl1007"));
  EXPECT_TRUE(Knoten("Fl1004")->isExpanded());
  EXPECT_FALSE(Knoten("Fl1007")->isExpanded());

  // cancel writes nothing
  RechtsKlicken("Fl0", 1);
  MenueEintrag("mnuGruEbene1")->trigger();
  g = qobject_cast<frmFlaecheGruppe*>(GeladenesFormular("frmFlaecheGruppe"));
  ASSERT_TRUE(g);
  QCoreApplication::processEvents();
  g->txtBezeichnung->setText("Verworfen");
  g->cmbAbbruch_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ZeilenZahl("FlaechenID"), 8);
  EXPECT_TRUE(Shell().blnMenueAktiv);

  // changing: name and flag only; key, parent and save time stay; typed text survives a
  // second activation
  Ausfuehren(cnDaten(), "UPDATE FlaechenID SET LetzteAenderung = '2020-01-02T03:04:05' WHERE FlaechenNr = 'Fl1004'");
  UhrFestsetzen(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
  RechtsKlicken("Fl1004", 2);
  MenueEintrag("mnuGrpAendern")->trigger();
  g = qobject_cast<frmFlaecheGruppe*>(GeladenesFormular("frmFlaecheGruppe"));
  ASSERT_TRUE(g);
  QCoreApplication::processEvents();
  EXPECT_EQ(g->windowTitle(), "Änderungen an Obstwiese vornehmen");
  EXPECT_EQ(g->txtBezeichnung->text(), "Obstwiese");
  g->txtBezeichnung->setText("Obstwiese Süd");
  g->hide();
  g->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(g->txtBezeichnung->text(), "Obstwiese Süd");
  QTest::mouseClick(g->lblAktuellerDatensatz, Qt::LeftButton);
  g->cmbSpeichern_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ZeilenZahl("FlaechenID",
                       "FlaechenNr = 'Fl1004' AND Bezeichnung = 'Obstwiese Süd' AND AktuellerDatensatz = 0 "
                       "AND GruppierungNr = 0 AND Gliederungspunkt = 1 AND LetzteAenderung = '2020-01-02T03:04:05'"),
            1);
  // only current rows are shown: the group and its subgroup are gone, nothing is selected
  EXPECT_FALSE(Knoten("Fl1004"));
  EXPECT_FALSE(Knoten("Fl1007"));
  EXPECT_FALSE(s->trvFlaechen->currentItem());
  HilfeAnzeigeSetzen(nullptr);
}

TEST_F(SeiteTest, HinweisAufAlteAnalyseIstEinFensterOhneWarten) {
  AlteAnalyseZeigen();
  auto* w = qobject_cast<frmAlteAnalyse*>(GeladenesFormular("frmAlteAnalyse"));
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->isModal());
  EXPECT_EQ(w->windowTitle(), "Auswahl Bodenuntersuchung");
  EXPECT_EQ(w->lblMeldung->text(),
            "Die letzte Untersuchung dieser Fläche liegt bereits über 5 Jahre zurück. Sie sollten "
            "die Fläche bald möglichst erneut untersuchen lassen.");
  EXPECT_EQ(w->cmdOK->BackColor(), HelleFarbe());
  EXPECT_TRUE(w->cmdOK->text().isEmpty());
  QTest::mouseClick(w->cmdOK, Qt::LeftButton);
  EXPECT_FALSE(FormularGeladen("frmAlteAnalyse"));
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
  AlteAnalyseZeigen();  // Esc closes it as its button does
  QTest::keyClick(GeladenesFormular("frmAlteAnalyse"), Qt::Key_Escape);
  EXPECT_FALSE(FormularGeladen("frmAlteAnalyse"));
}

TEST_F(SeiteTest, WeiterNachEinerNeuenAnalyse) {
  Garten();
  auto* s = Seite();
  Klicken("Fl1005");  // directly under the root, no analysis yet
  EXPECT_EQ(Ber().strAnalysenNr, "x");
  EXPECT_EQ(s->lblFlaeche->text(), "Geben Sie rechts die Analysenwerte ein für: O'Neills \"Rasen\"");
  s->dtpProbenahme->setDate(QDate(2026, 3, 15));
  EXPECT_EQ(Ber().strAnalysenNr, "x");
  s->cobBodenart->setCurrentIndex(3);
  s->cobHumus->setCurrentIndex(1);
  s->txtWert[4]->setText("21");
  s->txtWert[5]->setText("12");
  s->txtWert[6]->setText("5,7");
  // P2O5 missing: the message, nothing written, the page stays
  s->cmbWeiter_Click();
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(GezeigteMeldungen()[0].titel, "Beetrat - Analysenwerte eintragen");
  EXPECT_EQ(ZeilenZahl("AnalysenID"), 2);
  EXPECT_TRUE(FormularGeladen("frmAnalysenWerte"));
  EXPECT_FALSE(FormularGeladen("frmNPK1"));

  s->txtWert[3]->setText("20,5");
  s->cmbWeiter_Click();
  EXPECT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(Ber().strAnalysenNr, "An1002");
  EXPECT_EQ(Ber().strFlaechenNr, "Fl1005");
  EXPECT_EQ(ZeilenZahl("AnalysenID",
                       "AnalysenNr = 'An1002' AND Datum = '2026-03-15' AND Bodenart = 1 AND "
                       "BodenartKuerzel = 4 AND Humus = 2 AND P2O5 = 20.5 AND K2O = 21 AND Mg = 12 AND pH = 5.7"),
            1);
  EXPECT_EQ(ZeilenZahl("ZOFlaechenAnalysen",
                       "AnalysenNr = 'An1002' AND FlaechenNr = 'Fl1005' AND Datum = '2026-03-15'"),
            1);
  EXPECT_FLOAT_EQ(Ber().sngOS, 2);
  EXPECT_FLOAT_EQ(Ber().sngP2O5, 20.5f);
  EXPECT_FLOAT_EQ(Ber().sngK2O, 21);
  EXPECT_FLOAT_EQ(Ber().sngMg, 12);
  EXPECT_FLOAT_EQ(Ber().sngPH, 5.7f);
  EXPECT_EQ(Ber().intBodenart, 1);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK1");
  EXPECT_TRUE(FormularGeladen("frmNPK1"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(FormularGeladen("frmAnalysenWerte"));
}

TEST_F(SeiteTest, LadenNachDatumUndNurGruppeGewaehlt) {
  Garten();
  // heavy soil by its picture only, no humus class, Mg not determined
  Ausfuehren(cnDaten(), "UPDATE AnalysenID SET Bodenart = 2, BodenartKuerzel = 0, Humus = 0, Mg = -1, "
                        "K2O = 15 WHERE AnalysenNr = 'An1001'");
  auto* s = Seite();
  Klicken("Fl1002");  // the shown date has an analysis
  EXPECT_EQ(Ber().strAnalysenNr, "An1000");
  EXPECT_EQ(s->lblFlaeche->text(), "Analysenwerte für die Fläche: Tomatenbeet");
  EXPECT_EQ(s->cobBodenart->currentIndex(), 3);
  EXPECT_EQ(s->cobHumus->currentIndex(), 1);
  EXPECT_EQ(s->lblEinstufung[0]->text(), "Der Humusgehalt Ihres Bodens ist gut.");

  s->dtpProbenahme->setDate(QDate(2019, 4, 1));
  EXPECT_EQ(Ber().strAnalysenNr, "An1001");
  EXPECT_EQ(s->cobBodenart->currentIndex(), -1);
  EXPECT_EQ(s->cobHumus->currentIndex(), -1);
  EXPECT_EQ(Ber().intBodenart, 2);
  EXPECT_FLOAT_EQ(Ber().sngOS, 0);
  EXPECT_EQ(s->imgBodenart[2]->property("bild").toString(), "opb1");
  EXPECT_EQ(s->imgBodenart[1]->property("bild").toString(), "opb0");
  EXPECT_EQ(s->txtWert[5]->text(), "nicht bestimmt");
  EXPECT_EQ(s->lblEinstufung[0]->text(), "");
  EXPECT_EQ(s->lblEinstufung[2]->text(), "Ihr Boden ist optimal mit Kalium versorgt.");  // heavy bounds
  EXPECT_EQ(s->lblEinstufung[3]->text(), "");
  EXPECT_EQ(s->lblEinstufung[4]->text(), "");  // no humus class: no pH sentence
  EXPECT_TRUE(s->AnalysenWerteSpeichern(false));
  EXPECT_EQ(ZeilenZahl("AnalysenID", "AnalysenNr = 'An1001' AND Mg = -1 AND Bodenart = 2 AND "
                                     "BodenartKuerzel = 0 AND Humus = 0"), 1);

  // a date without an analysis: a new one, the page emptied
  s->dtpProbenahme->setDate(QDate(2020, 1, 1));
  EXPECT_EQ(Ber().strAnalysenNr, "x");
  EXPECT_EQ(s->lblFlaeche->text(), "Geben Sie rechts die Analysenwerte ein für: Tomatenbeet");
  EXPECT_EQ(Ber().intBodenart, 4);
  for (int i = 3; i <= 6; ++i) EXPECT_EQ(s->txtWert[i]->text(), "") << i;
  for (QLabel* l : s->lblEinstufung) EXPECT_EQ(l->text(), "");

  // a plot whose analysis lies on another date: a new entry, empty but for the date
  s->cobHumus->setCurrentIndex(2);
  Klicken("Fl1003");
  EXPECT_EQ(Ber().strAnalysenNr, "x");
  EXPECT_EQ(s->cobHumus->currentIndex(), -1);
  EXPECT_EQ(Ber().sngOS, 0.0f);
  EXPECT_EQ(s->cobBodenart->currentIndex(), -1);
  EXPECT_EQ(s->dtpProbenahme->date(), QDate(2020, 1, 1));

  // the root after an interpreted analysis: no sentence stays behind
  Klicken("An1000");
  EXPECT_EQ(s->lblEinstufung[0]->text(), "Der Humusgehalt Ihres Bodens ist gut.");
  Klicken("Fl0");
  for (QLabel* l : s->lblEinstufung) EXPECT_EQ(l->text(), "");
  EXPECT_EQ(s->cobHumus->currentIndex(), -1);
}

// The page comes up with no soil group chosen, whatever the calculation state still holds.
TEST_F(SeiteTest, LadenZeigtKeineBodengruppe) {
  Ber().intBodenart = 0;
  auto* s = Seite();
  for (QLabel* bild : s->imgBodenart) EXPECT_EQ(bild->property("bild").toString(), "opb0");
}

// What the page shows once no plot is chosen: the hint, no values, nothing chosen.
void KeineAuswahlPruefen(frmAnalysenWerte* s) {
  EXPECT_EQ(s->lblFlaeche->text(), "Wählen Sie eine Fläche aus oder geben Sie eine neue Fläche ein.");
  for (int i = 3; i <= 6; ++i) EXPECT_EQ(s->txtWert[i]->text(), "") << i;
  for (QLabel* l : s->lblEinstufung) EXPECT_EQ(l->text(), "");
  for (QLabel* bild : s->imgBodenart) EXPECT_EQ(bild->property("bild").toString(), "opb0");
  EXPECT_EQ(s->cobBodenart->currentIndex(), -1);
  EXPECT_EQ(s->cobHumus->currentIndex(), -1);
  EXPECT_FALSE(s->cobBodenart->isEnabled());
  EXPECT_FALSE(s->cmbSpeichern->isEnabled());
}

// A plot deleted from its menu, and a plot that the editor switched out of the filtered
// tree, leave nothing of theirs on the page.
TEST_F(SeiteTest, GeloeschteOderAusgeblendeteFlaecheVerschwindetVonDerSeite) {
  Garten();
  AnalyseEinfuegen("An1002", "Fl1005", "2026-05-04");  // analyses remain after the deletion
  auto* s = Seite();
  Klicken("An1000");
  ASSERT_FALSE(s->txtWert[3]->text().isEmpty());
  RechtsKlicken("Fl1002", 3);
  NaechsteAntwortSetzen(MeldungAntwort::Ja);
  MenueEintrag("mnuFlaLoeschen")->trigger();
  EXPECT_EQ(ZeilenZahl("FlaechenID", "FlaechenNr = 'Fl1002'"), 0);
  KeineAuswahlPruefen(s);

  Klicken("Fl1003");
  s->cobBodenart->setCurrentIndex(2);
  s->txtWert[3]->setText("12");
  RechtsKlicken("Fl1003", 3);
  auto* f = FlaechenEditor("mnuFlaAendern");
  ASSERT_TRUE(f);
  QTest::mouseClick(f->lblAktuellerDatensatz, Qt::LeftButton);  // no longer current
  f->cmbSpeichern_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(Knoten("Fl1003"));
  KeineAuswahlPruefen(s);
}

// Every node shows the picture of its key, one shared picture per key; expanding and
// collapsing a node swaps its picture; a new colour scheme reaches every shown node. The
// wizard's plot tree carries "Grp" throughout.
TEST_F(SeiteTest, KnotenTragenIhreBilder) {
  Garten();
  auto* s = Seite();
  QHash<QString, qint64> geteilt;  // picture key -> its icon
  const auto pruefen = [&](QTreeWidgetItem* k, const QString& erwartet) {
    const QString bild = k->data(0, kRolleBild).toString();
    EXPECT_EQ(bild, erwartet) << KnotenKey(k).toStdString();
    EXPECT_EQ(k->icon(0).pixmap(16).toImage(), imlTrvBild(bild).toImage())
        << KnotenKey(k).toStdString();
    EXPECT_EQ(geteilt.value(bild, k->icon(0).cacheKey()), k->icon(0).cacheKey()) << bild.toStdString();
    geteilt.insert(bild, k->icon(0).cacheKey());
  };
  int knoten = 0;
  for (QTreeWidgetItemIterator it(s->trvFlaechen); *it; ++it, ++knoten) {
    const QString tag = KnotenTag(*it);
    // the root is expanded by the build, which gives it the expanded picture
    pruefen(*it, tag == "Analyse"                          ? "Knoten"
                 : tag == "Flaeche" || (*it)->isExpanded() ? "Flaeche"
                                                           : "FlaecheGrp");
  }
  EXPECT_EQ(knoten, 9);
  EXPECT_EQ(geteilt.size(), 3);
  Knoten("Fl1000")->setExpanded(true);
  pruefen(Knoten("Fl1000"), "Flaeche");
  Knoten("Fl1000")->setExpanded(false);
  pruefen(Knoten("Fl1000"), "FlaecheGrp");

  // "*" opens everything below the root: only a node that holds something opens, an
  // analysis and the empty group keep their pictures
  s->trvFlaechen->setCurrentItem(Knoten("Fl0"));
  QTest::keyClick(s->trvFlaechen, Qt::Key_Asterisk);
  ASSERT_TRUE(Knoten("Fl1002")->isExpanded());
  const auto bildNachOeffnen = [](QTreeWidgetItem* k) {
    return KnotenTag(k) == "Analyse"                         ? "Knoten"
           : KnotenTag(k) == "Flaeche" || k->childCount() > 0 ? "Flaeche"
                                                             : "FlaecheGrp";
  };
  // a new colour scheme, taken as the palette takes it: every bed shows its rows in the new
  // green at once, shared as before
  const auto reihen = [](QTreeWidgetItem* k) {
    return k->icon(0).pixmap(16).toImage().pixelColor(8, 5).name().toStdString();
  };
  for (const QColor farbe : {QColor(150, 204, 0), QColor(49, 162, 83)}) {
    Einst().intRot = qint16(farbe.red());
    Einst().intGruen = qint16(farbe.green());
    Einst().intBlau = qint16(farbe.blue());
    HelleFarbeAbleiten();
    FormulareGestalten();
    geteilt.clear();
    int beete = 0;
    for (QTreeWidgetItemIterator it(s->trvFlaechen); *it; ++it) {
      pruefen(*it, bildNachOeffnen(*it));
      if ((*it)->data(0, kRolleBild).toString() != "Flaeche") continue;
      EXPECT_EQ(reihen(*it), farbe.darker(120).name().toStdString()) << KnotenKey(*it).toStdString();
      ++beete;
    }
    EXPECT_EQ(beete, 6);
  }
  // one picture asked at two sizes comes at both
  for (int groesse : {16, 24, 16, 40}) {
    const QSize bild = imlTrvBild("opb1", groesse).size();
    EXPECT_EQ(bild.width(), groesse);
    EXPECT_EQ(bild.height(), groesse);
  }

  QTreeWidget assistent;
  ASSERT_TRUE(KulturTreeviewAufbauen(1, &assistent));
  geteilt.clear();
  knoten = 0;
  for (QTreeWidgetItemIterator it(&assistent); *it; ++it, ++knoten) pruefen(*it, "Grp");
  EXPECT_EQ(knoten, 3);  // root, the group of the analysed plot, the plot
}

// The right button makes the node under the pointer current with its NodeClick: the menu
// and the page act on the same plot.
TEST_F(SeiteTest, RechtsklickMachtDenKnotenAktuell) {
  Garten();
  auto* s = Seite();
  s->resize(1000, 700);
  s->show();
  FormulareGestalten();
  s->trvFlaechen->expandAll();
  QCoreApplication::processEvents();
  Klicken("An1000");
  QTreeWidgetItem* k = Knoten("Fl1003");
  ASSERT_TRUE(k);
  const QPoint p = s->trvFlaechen->visualItemRect(k).center();
  QTest::mousePress(s->trvFlaechen->viewport(), Qt::RightButton, {}, p);
  EXPECT_NE(s->trvFlaechen->currentItem(), k);  // the press alone changes nothing
  QTest::mouseRelease(s->trvFlaechen->viewport(), Qt::RightButton, {}, p);
  PopUpMenue(3)->close();
  EXPECT_EQ(s->trvFlaechen->currentItem(), k);
  EXPECT_EQ(Ber().strFlaechenNr, "Fl1003");
  EXPECT_EQ(s->lblFlaeche->text(), "Geben Sie rechts die Analysenwerte ein für: Kräuterspirale");
  EXPECT_EQ(s->txtWert[3]->text(), "");
  // a second right click on the current node keeps what was typed
  s->txtWert[3]->setText("8");
  QTest::mouseClick(s->trvFlaechen->viewport(), Qt::RightButton, {}, p);
  PopUpMenue(3)->close();
  EXPECT_EQ(s->txtWert[3]->text(), "8");
}

// "Senden": a refused save leaves the entry usable and "Weiter" off; a failed upload leaves
// the tree alone; only an analysis that reached the server rebuilds it.
TEST_F(SeiteTest, SendenNachAblehnungUndFehlschlag) {
  Garten();
  auto* s = Seite();
  bool gesendet = false;
  int aufrufe = 0;
  // the tree's nodes as the upload found them carry a mark; a rebuilt tree has none
  const auto markiert = [&] { return Knoten("Fl1002")->data(0, Qt::UserRole + 50).toBool(); };
  AnalysenSendenSetzen([&] {
    ++aufrufe;
    Knoten("Fl1002")->setData(0, Qt::UserRole + 50, true);
    return gesendet;
  });
  Klicken("An1000");
  s->txtWert[6]->clear();
  s->cmbSenden_Click();
  EXPECT_EQ(aufrufe, 0);
  EXPECT_TRUE(s->cmbSenden->isEnabled());
  EXPECT_TRUE(s->txtWert[6]->isEnabled());
  EXPECT_TRUE(s->cobBodenart->isEnabled());
  EXPECT_FALSE(s->cmbWeiter->isEnabled());

  s->txtWert[6]->setText("6,1");
  s->cmbSenden_Click();
  EXPECT_EQ(aufrufe, 1);
  EXPECT_TRUE(markiert());  // not rebuilt
  EXPECT_TRUE(Knoten("Fl1002")->isExpanded());  // the save's rebuild keeps the plot in view
  EXPECT_TRUE(s->cmbSenden->isEnabled());
  EXPECT_TRUE(s->cobBodenart->isEnabled());

  gesendet = true;
  s->cmbSenden_Click();
  EXPECT_EQ(aufrufe, 2);
  EXPECT_FALSE(markiert());  // rebuilt, the plot's path open
  EXPECT_TRUE(Knoten("Fl1002")->isExpanded());
  EXPECT_TRUE(s->cmbSenden->isEnabled());
  AnalysenSendenSetzen(nullptr);
}

// Values no analysis can hold: the message names the box, and the box gets the focus.
TEST_F(SeiteTest, UnmoeglicheWerteNennenIhrFeld) {
  Garten();
  auto* s = Seite();
  s->show();
  Klicken("An1000");
  struct Fall {
    int box;
    const char* text;
    const char* meldung;
  };
  const Fall faelle[] = {{6, "99", "pH-Wert"}, {5, "abc", "Magnesium-Gehalt"},
                         {3, "1500", "Phosphat-Gehalt"}};
  for (const Fall& f : faelle) {
    Klicken("An1000");
    GezeigteMeldungen().clear();
    s->txtWert[f.box]->setText(f.text);
    EXPECT_FALSE(s->AnalysenWerteSpeichern(true)) << f.text;
    ASSERT_EQ(GezeigteMeldungen().size(), 1) << f.text;
    EXPECT_TRUE(GezeigteMeldungen()[0].text.contains(f.meldung)) << GezeigteMeldungen()[0].text.toStdString();
    EXPECT_EQ(s->focusWidget(), s->txtWert[f.box]) << f.text;
    EXPECT_EQ(s->txtWert[f.box]->selectedText(), f.text);
  }
  EXPECT_EQ(Wert("SELECT pH FROM AnalysenID WHERE AnalysenNr = 'An1000'"), "5.7");
}

// A new analysis dated after today is refused at the date picker; a stored one keeps
// taking changes whatever its date.
TEST_F(SeiteTest, NeueAnalyseNichtAusDerZukunft) {
  Garten();
  AnalyseEinfuegen("An1009", "Fl1003", Heute().addYears(3).toString(Qt::ISODate));
  auto* s = Seite();
  s->show();
  Klicken("Fl1003");
  s->dtpProbenahme->setDate(Heute().addDays(1));
  ASSERT_EQ(Ber().strAnalysenNr, "x");
  s->cobBodenart->setCurrentIndex(3);
  s->cobHumus->setCurrentIndex(1);
  s->txtWert[3]->setText("12");
  s->txtWert[4]->setText("21");
  s->txtWert[6]->setText("6,1");
  GezeigteMeldungen().clear();
  EXPECT_FALSE(s->AnalysenWerteSpeichern(true));
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(GezeigteMeldungen()[0].text.contains("Zukunft")) << GezeigteMeldungen()[0].text.toStdString();
  EXPECT_EQ(s->focusWidget(), s->dtpProbenahme);
  EXPECT_EQ(ZeilenZahl("AnalysenID"), 3);

  s->dtpProbenahme->setDate(Heute());
  s->txtWert[3]->setText("12");
  s->txtWert[4]->setText("21");
  s->txtWert[6]->setText("6,1");
  s->cobBodenart->setCurrentIndex(3);
  s->cobHumus->setCurrentIndex(1);
  EXPECT_TRUE(s->AnalysenWerteSpeichern(true));
  EXPECT_EQ(ZeilenZahl("ZOFlaechenAnalysen",
                       "FlaechenNr = 'Fl1003' AND Datum = '" + Heute().toString(Qt::ISODate) + "'"),
            1);

  Klicken("An1009");
  s->txtWert[6]->setText("6,2");
  EXPECT_TRUE(s->AnalysenWerteSpeichern(true));
  EXPECT_EQ(Wert("SELECT pH FROM AnalysenID WHERE AnalysenNr = 'An1009'"), "6.2");
}

// An area typed over part of the computed one discards length and width just as a key at
// its end does: the key counts where it lands.
TEST_F(SeiteTest, FlaecheUeberDerAuswahlGetipptVerwirftDieMasse) {
  Garten();
  Seite();
  RechtsKlicken("Fl0", 1);
  auto* f = FlaechenEditor("mnuFlaecheE1");
  ASSERT_TRUE(f);
  f->txtLaenge->setText("2,5");
  f->txtBreite->setText("5");
  ASSERT_EQ(f->txtFlaeche->text(), "12,5");
  f->txtFlaeche->setFocus();
  f->txtFlaeche->setSelection(2, 2);
  QTest::keyClicks(f->txtFlaeche, ",");
  EXPECT_EQ(f->txtFlaeche->text(), "12,");
  EXPECT_EQ(f->txtLaenge->text(), "");
  EXPECT_EQ(f->txtBreite->text(), "");
  f->cmbAbbruch_Click();
}

// The plot editor: the multiplication sign, no exponent in the area, a measure beyond the
// ceiling named at the save, and Esc that ends the dialog like its cancel button.
TEST_F(SeiteTest, FlaechenEditorMasseUndEsc) {
  Garten();
  Seite();
  RechtsKlicken("Fl0", 1);
  auto* f = FlaechenEditor("mnuFlaecheE1");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->findChild<QLabel*>("lblFlaeche_2")->text(), "×");
  f->txtLaenge->setText("99999");
  f->txtBreite->setText("12345");
  EXPECT_EQ(f->txtFlaeche->text(), "1234487680");  // single precision, as stored
  EXPECT_FALSE(f->txtFlaeche->text().contains('E'));
  f->txtBezeichnung->setText("Feld");
  f->cmbSpeichern_Click();
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(GezeigteMeldungen()[0].text.startsWith("Die Länge")) << GezeigteMeldungen()[0].text.toStdString();
  EXPECT_EQ(ZeilenZahl("FlaechenID"), 6);
  EXPECT_TRUE(FormularGeladen("frmFlaeche"));

  QTest::keyClick(f->txtBreite, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(FormularGeladen("frmFlaeche"));
  EXPECT_TRUE(Shell().blnMenueAktiv);
  EXPECT_TRUE(Shell().strFensterOffen.isEmpty());
  EXPECT_EQ(ZeilenZahl("FlaechenID"), 6);

  RechtsKlicken("Fl1000", 2);
  MenueEintrag("mnuGrpAendern")->trigger();
  auto* g = qobject_cast<frmFlaecheGruppe*>(GeladenesFormular("frmFlaecheGruppe"));
  ASSERT_TRUE(g);
  QCoreApplication::processEvents();
  QTest::keyClick(g->txtBezeichnung, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(FormularGeladen("frmFlaecheGruppe"));
  EXPECT_TRUE(Shell().blnMenueAktiv);
}

// With KEP_BILDSCHIRMFOTO=<seconds> the page stays on screen with a small garden for a look;
// KEP_BILDSCHIRMFOTO_FENSTER=frmFlaeche adds the plot editor, =Loeschen the real question
// before a plot is deleted (answered by the timer: nothing is deleted).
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
  const QString fenster = qEnvironmentVariable("KEP_BILDSCHIRMFOTO_FENSTER");
  if (fenster == "frmFlaeche") {
    Klicken("Fl1003");
    s->trvFlaechen_MouseUp(Qt::RightButton);
    PopUpMenue(3)->close();
    MenueEintrag("mnuFlaAendern")->trigger();
  } else if (fenster == "Loeschen") {
    MeldungsFensterEinrichten();
    QTimer::singleShot(sekunden * 1000, [] {
      if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Return);
    });
    Klicken("Fl1003");
    s->trvFlaechen_MouseUp(Qt::RightButton);
    PopUpMenue(3)->close();
    MenueEintrag("mnuFlaLoeschen")->trigger();
    EXPECT_EQ(ZeilenZahl("FlaechenID", "FlaechenNr = 'Fl1003'"), 1);  // Enter kept it
    MeldungsAnzeigeSetzen(nullptr);
    return;
  }
  for (int i = 0; i < sekunden * 20; ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(50);
  }
}

// The sampling date's calendar speaks German whatever the system's language: a ctest runs
// this case once more under LANG=C.UTF-8 (test_plots_ui_c_locale).
TEST_F(SeiteTest, KalenderDesProbenahmedatumsSprichtDeutsch) {
  auto* s = Seite();
  s->dtpProbenahme->setDate(QDate(2025, 12, 10));
  s->show();
  QCalendarWidget* kalender = s->dtpProbenahme->calendarWidget();
  ASSERT_TRUE(kalender);
  auto* monat = kalender->findChild<QToolButton*>("qt_calendar_monthbutton");
  ASSERT_TRUE(monat);
  EXPECT_EQ(monat->text(), "Dezember");
  auto* tage = kalender->findChild<QTableView*>("qt_calendar_calendarview");
  ASSERT_TRUE(tage);
  QStringList kopf;
  for (int spalte = 0; spalte < tage->model()->columnCount(); ++spalte)
    kopf << tage->model()->index(0, spalte).data().toString();
  EXPECT_TRUE(kopf.contains("Mo.")) << kopf.join(' ').toStdString();
  EXPECT_TRUE(kopf.contains("So.")) << kopf.join(' ').toStdString();
  EXPECT_EQ(s->dtpProbenahme->locale().decimalPoint(), ",");
  // and Qt's own buttons are German
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Ja");
}

// The plot editor's measures at and beyond their ceilings: beyond, the message names the box
// and the cursor stands in it; at the ceiling the plot is stored.
TEST_F(SeiteTest, FlaechenEditorMasseAnDerGrenze) {
  struct Fall {
    const char* laenge;
    const char* breite;
    const char* flaeche;  // nothing: as length × width give it
    const char* box;      // refused in this box; nothing: stored
  };
  const Fall faelle[] = {
      {"1000", "100", nullptr, nullptr},
      {"1000,5", "2", nullptr, "txtLaenge"},
      {"2", "1000,5", nullptr, "txtBreite"},
      {"", "", "100000", nullptr},
      {"", "", "100000,5", "txtFlaeche"},
      {"", "", "1234567890123456789012345", "txtFlaeche"},
  };
  Garten();
  Seite();
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.laenge) + " x " + f.breite + " = " + (f.flaeche ? f.flaeche : ""));
    RechtsKlicken("Fl0", 1);
    auto* e = FlaechenEditor("mnuFlaecheE1");
    ASSERT_TRUE(e);
    e->txtBezeichnung->setText("Feld");
    e->txtLaenge->setText(f.laenge);
    e->txtBreite->setText(f.breite);
    if (f.flaeche) e->txtFlaeche->setText(f.flaeche);
    e->txtBezeichnung->setFocus();
    GezeigteMeldungen().clear();
    const int vorher = ZeilenZahl("FlaechenID");
    e->cmbSpeichern_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!f.box) {
      EXPECT_TRUE(GezeigteMeldungen().isEmpty());
      EXPECT_EQ(ZeilenZahl("FlaechenID"), vorher + 1);
      EXPECT_FALSE(FormularGeladen("frmFlaeche"));
      continue;
    }
    ASSERT_EQ(GezeigteMeldungen().size(), 1);
    EXPECT_TRUE(GezeigteMeldungen()[0].text.endsWith("liegen."))
        << GezeigteMeldungen()[0].text.toStdString();
    EXPECT_EQ(ZeilenZahl("FlaechenID"), vorher);
    ASSERT_TRUE(e->focusWidget());
    EXPECT_EQ(e->focusWidget()->objectName(), f.box);
    e->cmbAbbruch_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
