// The fertiliser page on its real window, driven as a user would.
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTimer>

#include "DuengerSeiteFixture.h"
#include "calc/DuengerMenge.h"
#include "calc/ui/frmDuengerEingabe.h"
#include "calc/ui/frmDuengerInfo.h"
#include "calc/ui/frmVerfahren.h"
#include "data/Zahlen.h"
#include "data/ui/MeldungsFenster.h"
#include "layout/ui/Knopf.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/ui/Fensterrahmen.h"

namespace {
const QString kTitel = "Ziraderivuzi Beetrat  - Düngerbedarfsermittlung";

QString Menge(float rest, double gehalt) { return ZahlText(RundenGerade(rest * 100.0 / gehalt)); }
}  // namespace

TEST_F(DuengerSeiteTest, ChooseProductsAndALimeThenTakeBack) {
  auto* s = Seite();
  EXPECT_EQ(Einst().strFensterZeigen, "NPK3");
  EXPECT_TRUE(Ber().blnOptimal);
  EXPECT_FALSE(s->cmbWeiter->isEnabled());
  EXPECT_FLOAT_EQ(Ber().sngP2O5Saldo, 10);
  EXPECT_FLOAT_EQ(Ber().sngK2OSaldo, 16);
  ASSERT_GE(Ber().sngNSaldo, 2.0f);
  EXPECT_EQ(s->lblDuenger->text(),
            "Wählen Sie den Dünger aus, den Sie zur Deckung des Phosphatbedarfs nutzen wollen.");
  EXPECT_EQ(s->lblVersorgung[2]->text(), "Die Kultur hat einen Phosphatbedarf von 10,0 g/m².");
  EXPECT_EQ(s->lblVersorgung[4]->text(), "");  // Mg not determined
  QTreeWidget* katalog = s->trvDuenger[1];
  ASSERT_TRUE(Knoten(katalog, "Du1002"));
  EXPECT_EQ(KnotenTag(Knoten(katalog, "Du1002")->parent()), "Gruen");
  EXPECT_EQ(KnotenTag(Knoten(katalog, "Du1005")->parent()), "Rot");  // the user's own, in stock
  EXPECT_FALSE(Knoten(katalog, "Du1004"));

  // a click on a class heading or on an unusable product does nothing
  Klicken("Gruen");
  Klicken("Du1005");
  EXPECT_TRUE(Liste().isEmpty());

  Klicken("Du1002");
  EXPECT_EQ(Liste(), QStringList{"Du1002"});
  EXPECT_EQ(ZeilenDerListe(), QStringList{"Du1002"});
  EXPECT_EQ(s->txtMenge->text(), "56");
  // the sentence names the total of the 56 g/m² taken into the list, as the plan will
  EXPECT_EQ(s->lblMenge->text(), "Es werden 560 g Dünger für 10 m² benötigt.");
  EXPECT_TRUE(Ber().strDuengerNr.isEmpty());
  EXPECT_EQ(s->lblDuenger->text(),
            "Wählen Sie den Dünger aus, den Sie zur Deckung des Kaliumbedarfs nutzen wollen.");
  EXPECT_EQ(s->lblVersorgung[2]->text(), "Der Phosphatbedarf der Kultur ist gedeckt.");

  Klicken("Du1003");
  EXPECT_EQ(s->txtMenge->text(), "32");
  EXPECT_EQ(s->lblMenge->text(), "Es werden 320 g Dünger für 10 m² benötigt.");
  const float nRest = Ber().sngNSaldo;
  Klicken("Du1000");
  const QString nMenge = Menge(nRest, 27);
  EXPECT_EQ(s->txtMenge->text(), nMenge);
  EXPECT_EQ(Liste(), (QStringList{"Du1002", "Du1003", "Du1000"}));
  EXPECT_EQ(ZeilenDerListe(), (QStringList{"Du1002", "Du1003", "Du1000"}));

  // everything covered, the soil needs lime: the catalogue offers lime products
  EXPECT_FLOAT_EQ(Ber().sngKalkBedarf, 350);
  EXPECT_EQ(s->lblDuenger->text(), "Wählen Sie einen Kalk zur Deckung des Kalkbedarfs des Bodens.");
  EXPECT_FALSE(s->cmbWeiter->isEnabled());
  EXPECT_EQ(KnotenTag(Knoten(katalog, "Ka1000")), "Kalk");
  Klicken("Ka1000");
  EXPECT_EQ(Liste(), (QStringList{"Du1002", "Du1003", "Du1000", "Ka1000"}));
  EXPECT_EQ(ZeilenDerListe().size(), 3);  // a lime lives in the list and in strKalkNr only
  EXPECT_EQ(Ber().strKalkNr, "Ka1000");
  EXPECT_EQ(Ber().strKalkBezeichnung, "Kohlensaurer Kalk");
  EXPECT_EQ(s->lblMenge->text(), "Es werden 390 g Kohlensaurer Kalk je m² benötigt.");
  EXPECT_EQ(katalog->topLevelItemCount(), 0);
  EXPECT_EQ(s->lblDuenger->text(), "Der Nährstoffbedarf Ihrer Kultur ist vollständig gedeckt.");
  EXPECT_TRUE(s->cmbWeiter->isEnabled());

  // the take-back removes the lime only; box and sentence show the last fertiliser
  s->cmbReset->click();
  EXPECT_EQ(Liste(), (QStringList{"Du1002", "Du1003", "Du1000"}));
  EXPECT_EQ(Ber().strKalkNr, "x");
  EXPECT_EQ(s->txtMenge->text(), nMenge);
  EXPECT_EQ(s->lblMenge->text(), DuengerMengeSatz(nMenge.toFloat(), 10));
  EXPECT_TRUE(Knoten(katalog, "Ka1000"));  // the lime list again
  // the next one takes the fertiliser and its row
  s->cmbReset->click();
  EXPECT_EQ(Liste(), (QStringList{"Du1002", "Du1003"}));
  EXPECT_EQ(ZeilenDerListe(), (QStringList{"Du1002", "Du1003"}));
  EXPECT_EQ(s->txtMenge->text(), "32");
  EXPECT_EQ(s->lblMenge->text(), "Es werden 320 g Dünger für 10 m² benötigt.");
  EXPECT_NEAR(Ber().sngNSaldo, nRest, 0.001f);
  s->cmbReset->click();
  s->cmbReset->click();
  EXPECT_TRUE(Liste().isEmpty());
  EXPECT_EQ(s->txtMenge->text(), "");
  EXPECT_EQ(s->lblMenge->text(), "");
  s->cmbReset->click();  // an empty list: nothing at all
  EXPECT_TRUE(Liste().isEmpty());
  EXPECT_FLOAT_EQ(Ber().sngP2O5Saldo, 10);
}

// A long name wraps in the catalogue and the chosen list: every row is read whole inside
// its tree, and nothing is left to scroll sideways.
TEST_F(DuengerSeiteTest, LongNamesWrapInsideTheirTree) {
  DuengerAnlegen("Du1006", "P", 0, 20, 0, 0, "Korlam",
                 "Phosphatdünger mit einem recht langen Namen, wie ihn manche Hersteller wählen");
  auto* s = Seite();
  auto pruefen = [](QTreeWidget* baum) {
    SCOPED_TRACE(baum->objectName().toStdString());
    QApplication::processEvents();  // rows take their heights after the width is known
    QTreeWidgetItem* lang = Knoten(baum, "Du1006");
    ASSERT_TRUE(lang);
    EXPECT_GE(baum->visualItemRect(lang).height(), 2 * baum->fontMetrics().height());
    for (QTreeWidgetItemIterator it(baum); *it; ++it)
      EXPECT_LE(baum->visualItemRect(*it).right(), baum->viewport()->width())
          << (*it)->text(0).toStdString();
    EXPECT_EQ(baum->horizontalScrollBar()->maximum(), 0);
  };
  pruefen(s->trvDuenger[1]);
  Klicken("Du1006");
  pruefen(s->trvDuenger[2]);
}

TEST_F(DuengerSeiteTest, SameFertiliserTwiceAndNothingToFertilise) {
  auto* s = Seite();
  Klicken("Du1002");
  // the catalogue offers it again once its nutrient is open again
  Ber().sngP2O5Saldo = 10;
  s->KatalogAufbauen();
  const float kRest = Ber().sngK2OSaldo;
  GezeigteMeldungen().clear();
  Klicken("Du1002");
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(GezeigteMeldungen()[0].text, "Sie können den selben Dünger nicht mehrmals verwenden.");
  EXPECT_EQ(GezeigteMeldungen()[0].titel, kTitel);
  EXPECT_EQ(GezeigteMeldungen()[0].symbol, MeldungSymbol::Information);
  EXPECT_EQ(Liste(), QStringList{"Du1002"});
  EXPECT_EQ(ZeilenDerListe(), QStringList{"Du1002"});
  EXPECT_FLOAT_EQ(Ber().sngK2OSaldo, kRest);

  // nothing chosen, no compost: Next says so and the page stays
  s->cmbReset->click();
  GezeigteMeldungen().clear();
  s->cmbWeiter->setEnabled(true);
  QTest::mouseClick(s->cmbWeiter, Qt::LeftButton);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(GezeigteMeldungen()[0].text, "Ihre Fläche benötigt keine Düngung.");
  EXPECT_EQ(GezeigteMeldungen()[0].titel, kTitel);
  EXPECT_EQ(GezeigteMeldungen()[0].symbol, MeldungSymbol::Information);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK3");
  // with compost applied it goes on to the plan, with the right mouse button as well
  Ber().sngOrgSubMenge = 3;
  QTest::mouseClick(s->cmbWeiter, Qt::RightButton);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK4");
  EXPECT_FALSE(FormularGeladen("frmNPK3"));
  EXPECT_FALSE(FormularGeladen("frmTitel"));
}

TEST_F(DuengerSeiteTest, NothingNeededAtAllAndTheAmountBox) {
  Sql(cnKep(), "DELETE FROM Kalkbedarf");
  Ber().sngP2O5Bedarf = Ber().sngK2OBedarf = 0;
  Ber().sngNBedarfGD = Ber().sngNBedarfKD1 = Ber().sngNBedarfKD2 = 0;
  RestBedarfBerechnen();
  auto* s = Seite();
  EXPECT_EQ(s->trvDuenger[1]->topLevelItemCount(), 0);
  EXPECT_EQ(s->lblDuenger->text(), "Der Nährstoffbedarf Ihrer Kultur ist vollständig gedeckt.");
  EXPECT_TRUE(s->cmbWeiter->isEnabled());
  QTest::mouseClick(s->cmbWeiter, Qt::LeftButton);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(GezeigteMeldungen()[0].text, "Ihre Fläche benötigt keine Düngung.");

  // the amount comes from the calculation only: typing beeps on press and release
  s->txtMenge->setText("12");
  const int vorher = SignaltonAnzahl();
  QTest::keyClick(s->txtMenge, Qt::Key_5);
  QTest::keyClick(s->txtMenge, Qt::Key_Backspace);
  EXPECT_EQ(s->txtMenge->text(), "12");
  EXPECT_EQ(SignaltonAnzahl() - vorher, 4);

  // F1 opens the page's topic
  QString thema;
  HilfeAnzeigeSetzen([&](const QString&, const QString& t) { thema = t; });
  QTest::keyClick(s, Qt::Key_F1);
  EXPECT_EQ(thema, HilfeThema("frmNPK3"));
  HilfeAnzeigeSetzen(nullptr);
}

TEST_F(DuengerSeiteTest, MenuSubjectIsNeverChosen) {
  auto* s = Seite();
  // right-click a usable product: the menu's subject, not a pending choice
  Klicken("Du1002", Qt::RightButton);
  EXPECT_EQ(s->strMenueDuengerNr, "Du1002");
  EXPECT_FALSE(MenueEintrag("mnuDuengerInfo")->isEnabled());  // "Gruen": nothing to explain
  EXPECT_TRUE(Ber().strDuengerNr.isEmpty());
  Klicken("Du1005", Qt::RightButton);
  EXPECT_TRUE(MenueEintrag("mnuDuengerInfo")->isEnabled());
  // the take-back, Next and the next choice never take the right-clicked products
  s->cmbReset->click();
  s->cmbWeiter->setEnabled(true);
  QTest::mouseClick(s->cmbWeiter, Qt::LeftButton);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK3");  // nothing to fertilise with
  EXPECT_TRUE(ZeilenDerListe().isEmpty());
  Klicken("Du1002");
  EXPECT_EQ(ZeilenDerListe(), QStringList{"Du1002"});
  EXPECT_EQ(Liste(), QStringList{"Du1002"});
}

// A double-click comes as press, release, double-click, release. The first release chooses
// and rebuilds the tree; the second must not choose what has moved under the pointer.
TEST_F(DuengerSeiteTest, DoubleClickChoosesOneProduct) {
  QTreeWidget* baum = Seite()->trvDuenger[1];
  QTreeWidgetItem* k = Knoten(baum, "Du1002");
  ASSERT_TRUE(k);
  const QPoint p = baum->visualItemRect(k).center();
  QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, p);
  QApplication::processEvents();
  QMouseEvent doppel(QEvent::MouseButtonDblClick, p, baum->viewport()->mapToGlobal(p),
                     Qt::LeftButton, Qt::LeftButton, {});
  QApplication::sendEvent(baum->viewport(), &doppel);
  QTest::mouseRelease(baum->viewport(), Qt::LeftButton, {}, p);
  QApplication::processEvents();
  EXPECT_EQ(ZeilenDerListe(), QStringList{"Du1002"});
  EXPECT_EQ(Liste(), QStringList{"Du1002"});
  // the next single click chooses again
  Klicken("Du1003");
  EXPECT_EQ(ZeilenDerListe(), (QStringList{"Du1002", "Du1003"}));
}

TEST_F(DuengerSeiteTest, InformationWindowAndItsGlossaryLink) {
  auto* s = Seite();
  Klicken("Du1005", Qt::RightButton);
  MenueEintrag("mnuDuengerInfo")->trigger();
  auto* info = qobject_cast<frmDuengerInfo*>(GeladenesFormular("frmDuengerInfo"));
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->isVisible());
  EXPECT_EQ(info->windowTitle(), "Ungeeigneter Dünger");
  EXPECT_EQ(info->lblTitel->text(), "Mein Dünger (10-0-0)");
  EXPECT_EQ(info->lblText->text(), "Erst ein anderer Nährstoff.");  // key 4-0: no N supplied yet
  EXPECT_EQ(info->Tag(), "AuswahlDuenger");
  QTest::mouseClick(info->lblMehr, Qt::LeftButton);
  EXPECT_FALSE(FormularGeladen("frmDuengerInfo"));
  EXPECT_EQ(Einst().strLexikonAnzeige, "AuswahlDuenger");
  EXPECT_TRUE(Shell().blnLexikonThema);
  EXPECT_TRUE(FormularGeladen("frmLexikon"));
  EXPECT_TRUE(s->isVisible());

  // the glossary link of the page
  QTest::mouseClick(s->lblBedarf, Qt::LeftButton);
  EXPECT_EQ(Einst().strLexikonAnzeige, "NaehrstoffbedarfAllgemein");
}

TEST_F(DuengerSeiteTest, HornNoteOverThePage) {
  DuengerAnlegen("Du1001", "N", 13, 0, 0, 0, "Korlam", "Hornmehl");
  Sql(cnKep(), "UPDATE DuengerID SET Norg = 1 WHERE DuengerNr = 'Du1001'");
  Ber().datKulturbeginn = QDate(2026, 3, 1);  // week 10
  Ber().sngP2O5Bedarf = Ber().sngK2OBedarf = 0;
  RestBedarfBerechnen();
  auto* s = Seite();
  Klicken("Du1001");
  auto* info = qobject_cast<frmDuengerInfo*>(GeladenesFormular("frmDuengerInfo"));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->lblTitel->text(), "Bitte beachten Sie:");
  EXPECT_TRUE(info->lblText->text().startsWith("Hornmehl kann"));
  EXPECT_EQ(info->windowTitle(), "Beetrat ");
  EXPECT_EQ(info->Tag(), "Horn");
  EXPECT_EQ(Liste(), QStringList{"Du1001"});
  EXPECT_TRUE(s->isVisible());
}

TEST_F(DuengerSeiteTest, EditAndDeleteAUsersFertiliserFromTheMenu) {
  auto* s = Seite();
  Klicken("Du1005", Qt::RightButton);
  MenueEintrag("mnuDuengerEdit")->trigger();
  auto* e = qobject_cast<frmDuengerEingabe*>(GeladenesFormular("frmDuengerEingabe"));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->txtName->text(), "Mein Dünger");
  EXPECT_EQ(e->txtN->text(), "10");
  for (QLineEdit* null : {e->txtP, e->txtK, e->txtMg}) EXPECT_EQ(null->text(), "");
  EXPECT_TRUE(Ber().strDuengerNr.isEmpty());  // opening chooses nothing
  // now a phosphate fertiliser: it suits the open phosphate need and is taken
  e->txtN->clear();
  e->txtP->setText("20");
  QTest::mouseClick(e->cmdOK, Qt::LeftButton);
  EXPECT_FALSE(FormularGeladen("frmDuengerEingabe"));
  EXPECT_EQ(Liste(), QStringList{"Du1005"});
  EXPECT_EQ(ZeilenDerListe(), QStringList{"Du1005"});
  EXPECT_EQ(s->txtMenge->text(), "50");
  EXPECT_EQ(s->trvDuenger[2]->topLevelItem(0)->text(0), "Mein Dünger (0+20+0+0)");
  QSqlQuery q(cnKep());
  q.exec("SELECT Typ, Eingabe, N, P2O5 FROM DuengerID WHERE DuengerNr = 'Du1005'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), "P");
  EXPECT_EQ(q.value(1).toString(), "Nutzer");
  EXPECT_EQ(q.value(2).toDouble(), 0);
  EXPECT_EQ(q.value(3).toDouble(), 20);

  // deleting asks first; "Nein" (the default) keeps it
  Ber().sngP2O5Saldo = 10;
  s->KatalogAufbauen();
  Klicken("Du1005", Qt::RightButton);
  GezeigteMeldungen().clear();
  MenueEintrag("mnuDuengerLoeschen")->trigger();
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(GezeigteMeldungen()[0].vorgabe, MeldungAntwort::Nein);
  EXPECT_TRUE(DuengerLesenOk("Du1005"));
  // "Ja": gone from the table, from the chosen list and its rows; the rests follow
  NaechsteAntwortSetzen(MeldungAntwort::Ja);
  MenueEintrag("mnuDuengerLoeschen")->trigger();
  EXPECT_FALSE(DuengerLesenOk("Du1005"));
  EXPECT_TRUE(Liste().isEmpty());
  EXPECT_TRUE(ZeilenDerListe().isEmpty());
  EXPECT_FLOAT_EQ(Ber().sngP2O5Saldo, 10);
  EXPECT_FALSE(Knoten(s->trvDuenger[1], "Du1005"));
}

TEST_F(DuengerSeiteTest, MethodDialogOpensOverThePageAndRebuildsOnce) {
  Einst().blnImmerOptimal = false;
  Ber().blnOptimal = true;
  auto* s = Seite();
  // optimal for good: never offered
  Einst().blnImmerOptimal = true;
  EXPECT_FALSE(VerfahrenDialogAnbieten());
  EXPECT_FALSE(FormularGeladen("frmVerfahren"));
  Einst().blnImmerOptimal = false;
  ASSERT_TRUE(VerfahrenDialogAnbieten());
  auto* d = qobject_cast<frmVerfahren*>(GeladenesFormular("frmVerfahren"));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->windowTitle(), "Anpassung der Düngerauswahl");
  EXPECT_EQ(d->focusWidget(), d->cmdImmerOptimal);
  EXPECT_EQ(d->lblMeldung[0]->text(),
            "Sie haben zwei Möglichkeiten die notwendige Düngermenge zu berechnen");

  QSignalSpy aufgebaut(s, &frmNPK3::KatalogAufgebaut);
  QTest::mouseClick(d->cmdIgnorant, Qt::LeftButton);
  EXPECT_FALSE(FormularGeladen("frmVerfahren"));
  EXPECT_EQ(aufgebaut.count(), 1);
  EXPECT_FALSE(Ber().blnOptimal);
  EXPECT_FALSE(Einst().blnImmerOptimal);
  EXPECT_EQ(s->lblDuenger->text(),
            "Wählen Sie den Dünger aus, den Sie zur Deckung des Stickstoffbedarfs nutzen wollen.");

  // closed by its close box: once more, with the flags as they were
  ASSERT_TRUE(VerfahrenDialogAnbieten());
  d = qobject_cast<frmVerfahren*>(GeladenesFormular("frmVerfahren"));
  aufgebaut.clear();
  d->close();
  QApplication::processEvents();
  EXPECT_FALSE(FormularGeladen("frmVerfahren"));
  EXPECT_EQ(aufgebaut.count(), 1);
  EXPECT_FALSE(Ber().blnOptimal);

  ASSERT_TRUE(VerfahrenDialogAnbieten());
  d = qobject_cast<frmVerfahren*>(GeladenesFormular("frmVerfahren"));
  QTest::mouseClick(d->cmdImmerOptimal, Qt::LeftButton);
  EXPECT_TRUE(Ber().blnOptimal);
  EXPECT_TRUE(Einst().blnImmerOptimal);
  EXPECT_FALSE(VerfahrenDialogAnbieten());
}

TEST_F(DuengerSeiteTest, BackAndCancel) {
  auto* s = Seite();
  Klicken("Du1002");
  QTest::mouseClick(s->cmbZurueck, Qt::LeftButton);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK2b");
  EXPECT_FALSE(Ber().rsDuenger.has_value());
  EXPECT_EQ(Ber().sngP2O5Duenger, 0);
  EXPECT_EQ(Ber().strKulturNr, "Ku1010");  // the crop stays
  EXPECT_TRUE(FormularGeladen("frmTitel"));
  EXPECT_FALSE(FormularGeladen("frmNPK3"));

  DuengerListeKopieren();
  s = Seite();
  QTest::mouseClick(s->cmbAbbruch, Qt::MiddleButton);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK");
  EXPECT_TRUE(Ber().strKulturNr.isEmpty());
  EXPECT_TRUE(Ber().strFlaechenNr.isEmpty());
}

// The catalogue can change under the page (an update, the settings window beside it): on
// Next a chosen product or the chosen lime that is gone or has other contents leaves the
// list, named as it was chosen, the rests open again and the page stays for a new choice,
// with compost applied too. The amount box and its sentence then show the last product left.
TEST_F(DuengerSeiteTest, NextDropsProductsDeletedOrChangedSinceTheirChoice) {
  const QString kalkWeg =
      "Der gewählte Kalk „Kohlensaurer Kalk“ ist nicht mehr im Düngerverzeichnis vorhanden.";
  const QString kalkGeaendert =
      "Die Karbonatgehalte des gewählten Kalks „Kohlensaurer Kalk“ wurden geändert.";
  const QString einer = "Er wurde aus der Liste der gewählten Dünger entfernt.";
  const QString mehrere = "Sie wurden aus der Liste der gewählten Dünger entfernt.";
  const QString neuWaehlen =
      "Der Nährstoffbedarf wurde neu berechnet. Bitte wählen Sie die Dünger für den offenen "
      "Bedarf erneut aus.";
  const QString kalkNeuWaehlen = "Bitte wählen Sie erneut einen Kalk aus.";
  const struct {
    const char* fall;
    QStringList sql;
    QStringList bleibt;  // the chosen list afterwards, lime included
    QStringList meldung;
    float p2o5Saldo, k2oSaldo;
    QString nochmal{};  // chosen again afterwards: the list then goes on to the plan
  } faelle[] = {
      {"one deleted",
       {"DELETE FROM DuengerID WHERE DuengerNr = 'Du1002'"},
       {"Du1003", "Du1000", "Ka1000"},
       {"Der gewählte Dünger „Superphosphat“ ist nicht mehr im Düngerverzeichnis vorhanden.",
        einer, neuWaehlen},
       10,
       0},
      {"all deleted",
       {"DELETE FROM DuengerID WHERE DuengerNr IN ('Du1000', 'Du1002', 'Du1003')"},
       {"Ka1000"},
       {"Der gewählte Dünger „Superphosphat“ ist nicht mehr im Düngerverzeichnis vorhanden.",
        "Der gewählte Dünger „Kaliumsulfat“ ist nicht mehr im Düngerverzeichnis vorhanden.",
        "Der gewählte Dünger „Kalkammonsalpeter“ ist nicht mehr im Düngerverzeichnis vorhanden.",
        mehrere, neuWaehlen},
       10,
       16},
      {"contents changed",
       {"UPDATE DuengerID SET K2O = 40 WHERE DuengerNr = 'Du1003'"},
       {"Du1002", "Du1000", "Ka1000"},
       {"Die Nährstoffgehalte des gewählten Düngers „Kaliumsulfat“ wurden geändert.", einer,
        neuWaehlen},
       0,
       16,
       "Du1003"},
      {"two changed, the third not",
       {"UPDATE DuengerID SET P2O5 = 20 WHERE DuengerNr = 'Du1002'",
        "UPDATE DuengerID SET K2O = 40 WHERE DuengerNr = 'Du1003'"},
       {"Du1000", "Ka1000"},
       {"Die Nährstoffgehalte des gewählten Düngers „Superphosphat“ wurden geändert.",
        "Die Nährstoffgehalte des gewählten Düngers „Kaliumsulfat“ wurden geändert.", mehrere,
        neuWaehlen},
       10,
       16},
      {"lime deleted",
       {"DELETE FROM KalkID WHERE KalkNr = 'Ka1000'"},
       {"Du1002", "Du1003", "Du1000"},
       {kalkWeg, einer, kalkNeuWaehlen},
       0,
       0},
      {"lime without CaCO3",
       {"UPDATE KalkID SET CaCO3 = 0 WHERE KalkNr = 'Ka1000'"},
       {"Du1002", "Du1003", "Du1000"},
       {kalkGeaendert, einer, kalkNeuWaehlen},
       0,
       0},
      {"lime with other MgCO3 only",
       {"UPDATE KalkID SET MgCO3 = 10 WHERE KalkNr = 'Ka1000'"},
       {"Du1002", "Du1003", "Du1000"},
       {kalkGeaendert, einer, kalkNeuWaehlen},
       0,
       0},
      {"lime renamed and changed",
       {"UPDATE KalkID SET Bezeichnung = 'Gartenkalk', CaCO3 = 90 WHERE KalkNr = 'Ka1000'"},
       {"Du1002", "Du1003", "Du1000"},
       {kalkGeaendert, einer, kalkNeuWaehlen},
       0,
       0,
       "Ka1000"},
      {"a fertiliser and the lime deleted",
       {"DELETE FROM DuengerID WHERE DuengerNr = 'Du1002'",
        "DELETE FROM KalkID WHERE KalkNr = 'Ka1000'"},
       {"Du1003", "Du1000"},
       {"Der gewählte Dünger „Superphosphat“ ist nicht mehr im Düngerverzeichnis vorhanden.",
        kalkWeg, mehrere,
        "Der Nährstoffbedarf wurde neu berechnet. Bitte wählen Sie die Dünger für den offenen "
        "Bedarf und danach einen Kalk erneut aus."},
       10,
       0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    Sql(cnKep(), "DELETE FROM DuengerID");
    Sql(cnKep(), "DELETE FROM KalkID");
    DuengerAnlegen("Du1000", "N", 27, 0, 0, 0, "Korlam", "Kalkammonsalpeter");
    DuengerAnlegen("Du1002", "P", 0, 18, 0, 0, "Korlam", "Superphosphat");
    DuengerAnlegen("Du1003", "K", 0, 0, 50, 0, "Korlam", "Kaliumsulfat");
    DuengerAnlegen("Du1004", "NPK", 12, 8, 16, 2, "Korlam", "Blaukorn");
    // one more for each need, so that the need of a product that left can be chosen again
    DuengerAnlegen("Du1006", "N", 21, 0, 0, 0, "Korlam", "Schwefelsaures Ammoniak");
    DuengerAnlegen("Du1007", "P", 0, 26, 0, 0, "Korlam", "Rohphosphat");
    DuengerAnlegen("Du1008", "K", 0, 0, 40, 0, "Korlam", "Kornkali");
    Sql(cnKep(),
        "INSERT INTO KalkID (KalkNr, Eingabe, Bezeichnung, CaCO3, MgCO3) VALUES "
        "('Ka1000','Korlam','Kohlensaurer Kalk',85,5), ('Ka1001','Nutzer','Algenkalk',75,10)");
    Ber().sngOrgSubMenge = 3;  // compost alone would let Next go on
    auto* s = Seite();
    // the amount box and its sentence as each choice left them
    QMap<QString, std::pair<QString, QString>> mengen;
    for (const char* nr : {"Du1002", "Du1003", "Du1000", "Ka1000"}) {
      Klicken(nr);
      mengen[nr] = {s->txtMenge->text(), s->lblMenge->text()};
    }
    ASSERT_EQ(Liste(), (QStringList{"Du1002", "Du1003", "Du1000", "Ka1000"}));
    ASSERT_EQ(mengen["Ka1000"].second, "Es werden 390 g Kohlensaurer Kalk je m² benötigt.");
    for (const QString& sql : f.sql) Sql(cnKep(), sql);
    DuengerInfoZeigen("KEP", "Bitte beachten Sie:", "Ein Hinweis zu einem gewählten Dünger.", "");
    GezeigteMeldungen().clear();
    QTest::mouseClick(s->cmbWeiter, Qt::LeftButton);
    EXPECT_FALSE(FormularGeladen("frmDuengerInfo"));  // its product may be the one dropped
    EXPECT_EQ(Einst().strFensterZeigen, "NPK3");
    EXPECT_TRUE(FormularGeladen("frmNPK3"));
    EXPECT_EQ(Liste(), f.bleibt);
    QStringList duenger = f.bleibt;
    duenger.removeAll("Ka1000");
    EXPECT_EQ(ZeilenDerListe(), duenger);
    EXPECT_EQ(Ber().strKalkNr, f.bleibt.contains("Ka1000") ? "Ka1000" : "x");
    ASSERT_EQ(GezeigteMeldungen().size(), 1);
    EXPECT_EQ(GezeigteMeldungen()[0].text, f.meldung.join('\n'));
    EXPECT_EQ(GezeigteMeldungen()[0].titel, kTitel);
    EXPECT_NEAR(Ber().sngP2O5Saldo, f.p2o5Saldo, 0.1);
    EXPECT_NEAR(Ber().sngK2OSaldo, f.k2oSaldo, 0.1);
    // nothing left shows the amount of a product that is gone: the box holds the last
    // fertiliser's, the sentence speaks of the last entry, the lime when it stays
    EXPECT_EQ(s->txtMenge->text(), duenger.isEmpty() ? "" : mengen[duenger.last()].first);
    EXPECT_EQ(s->lblMenge->text(), mengen[f.bleibt.last()].second);
    // the catalogue offers the open need again, or the lime list, and Next waits for a choice
    EXPECT_NE(s->lblDuenger->text(), "Der Nährstoffbedarf Ihrer Kultur ist vollständig gedeckt.");
    EXPECT_FALSE(s->cmbWeiter->isEnabled());
    if (duenger.size() == 3 && !f.bleibt.contains("Ka1000")) {
      // only the lime left: the nutrients stay covered and a lime is to be chosen first
      EXPECT_EQ(s->lblDuenger->text(),
                "Wählen Sie einen Kalk zur Deckung des Kalkbedarfs des Bodens.");
      EXPECT_FALSE(s->cmbWeiter->isEnabled());
    }
    if (!f.nochmal.isEmpty()) {
      Klicken(f.nochmal);
      QStringList erwartet = duenger;
      if (f.nochmal != "Ka1000") erwartet << f.nochmal;
      erwartet << "Ka1000";
      EXPECT_EQ(Liste(), erwartet);
      if (f.nochmal == "Du1003") {
        EXPECT_EQ(s->txtMenge->text(), "40");
      }
      if (f.nochmal == "Ka1000") {
        EXPECT_EQ(s->lblMenge->text(), "Es werden 370 g Gartenkalk je m² benötigt.");
      }
      GezeigteMeldungen().clear();
      QTest::mouseClick(s->cmbWeiter, Qt::LeftButton);
      EXPECT_TRUE(GezeigteMeldungen().isEmpty());
      EXPECT_EQ(Einst().strFensterZeigen, "NPK4");
    }
    FormulareZuruecksetzen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Ber().sngOrgSubMenge = 0;
    BerechnungZuruecksetzen(4);
    DuengerListeKopieren();
    RestBedarfBerechnen();
  }
}

// A need the catalogue holds no usable product for (here potash, its only product deleted)
// does not hold up the others: the page names it, offers the next need, then the lime, and
// lets the user on once nothing is left to choose. The status line keeps the open need.
TEST_F(DuengerSeiteTest, ANeedWithoutProductIsNamedAndPassedOver) {
  const QString ohneKalium =
      "Für den Kaliumbedarf enthält der Düngerkatalog keinen geeigneten Dünger.";
  Sql(cnKep(), "DELETE FROM DuengerID WHERE DuengerNr = 'Du1003'");
  auto* s = Seite();
  Klicken("Du1002");
  EXPECT_EQ(s->lblDuenger->text(),
            ohneKalium +
                " Wählen Sie den Dünger aus, den Sie zur Deckung des Stickstoffbedarfs "
                "nutzen wollen.");
  ASSERT_TRUE(Knoten(s->trvDuenger[1], "Du1000"));
  EXPECT_EQ(KnotenTag(Knoten(s->trvDuenger[1], "Du1000")->parent()), "Gruen");
  EXPECT_FALSE(s->cmbWeiter->isEnabled());  // a product for the nitrogen is there to choose
  Klicken("Du1000");
  EXPECT_EQ(s->lblDuenger->text(),
            ohneKalium + " Wählen Sie einen Kalk zur Deckung des Kalkbedarfs des Bodens.");
  EXPECT_FALSE(s->cmbWeiter->isEnabled());  // and a lime
  Klicken("Ka1000");
  EXPECT_EQ(s->lblDuenger->text(), ohneKalium + " Er bleibt in der Düngeempfehlung offen.");
  EXPECT_EQ(s->trvDuenger[1]->topLevelItemCount(), 0);
  EXPECT_TRUE(s->cmbWeiter->isEnabled());
  EXPECT_EQ(s->lblVersorgung[3]->text(), "Die Kultur hat einen Kaliumbedarf von 16,0 g/m².");
  // the bin takes the lime: a lime is to be chosen again
  s->cmbReset->click();
  EXPECT_FALSE(s->cmbWeiter->isEnabled());
  Klicken("Ka1000");
  QTest::mouseClick(s->cmbWeiter, Qt::LeftButton);
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
  EXPECT_EQ(Einst().strFensterZeigen, "NPK4");
}

// Nothing in the catalogue serves the need and nothing is chosen: Next leads on to the plan,
// which names the open need, instead of claiming that the plot needs no fertiliser.
TEST_F(DuengerSeiteTest, NoProductForAnyNeedLeadsOn) {
  Sql(cnKep(), "DELETE FROM DuengerID");
  Sql(cnKep(), "DELETE FROM Kalkbedarf");
  auto* s = Seite();
  EXPECT_EQ(s->lblDuenger->text(),
            "Für den Phosphat-, Kalium- und Stickstoffbedarf enthält der Düngerkatalog keinen "
            "geeigneten Dünger. Er bleibt in der Düngeempfehlung offen.");
  ASSERT_TRUE(s->cmbWeiter->isEnabled());
  QTest::mouseClick(s->cmbWeiter, Qt::LeftButton);
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
  EXPECT_EQ(Einst().strFensterZeigen, "NPK4");
}

// Every lime deleted from the menu: the heading no longer asks for one, Next leads on and
// the plan gives plain carbonate lime; also when nothing else was chosen.
TEST_F(DuengerSeiteTest, WithoutAnyLimeTheHeadingSaysSo) {
  const QString keinKalk =
      "Es steht kein Kalk zur Auswahl. Die Düngeempfehlung gibt den "
      "Kalkbedarf des Bodens als kohlensauren Kalk an.";
  auto* s = Seite();
  for (const char* nr : {"Du1002", "Du1003", "Du1000"}) Klicken(nr);
  for (const char* kalk : {"Ka1000", "Ka1001"}) {
    EXPECT_EQ(s->lblDuenger->text(),
              "Wählen Sie einen Kalk zur Deckung des Kalkbedarfs des Bodens.");
    EXPECT_FALSE(s->cmbWeiter->isEnabled());
    Klicken(kalk, Qt::RightButton);
    NaechsteAntwortSetzen(MeldungAntwort::Ja);
    MenueEintrag("mnuKalkLoeschen")->trigger();
  }
  EXPECT_EQ(s->lblDuenger->text(), keinKalk);
  EXPECT_TRUE(s->cmbWeiter->isEnabled());

  // nothing chosen, the nutrients covered, the soil still wanting lime
  for (int i = 0; i < 3; ++i) s->cmbReset->click();
  Ber().sngP2O5Bedarf = Ber().sngK2OBedarf = 0;
  Ber().sngNBedarfGD = Ber().sngNBedarfKD1 = Ber().sngNBedarfKD2 = 0;
  RestBedarfBerechnen();
  s->KatalogAufbauen();
  EXPECT_EQ(s->lblDuenger->text(), keinKalk);
  ASSERT_TRUE(s->cmbWeiter->isEnabled());
  GezeigteMeldungen().clear();
  QTest::mouseClick(s->cmbWeiter, Qt::LeftButton);
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
  EXPECT_EQ(Einst().strFensterZeigen, "NPK4");
}

// The amount box and its sentence speak of the product just chosen, also where a lime that
// stays chosen is entered again behind it: after a product left the list and is chosen
// anew, and after a lime entered while a need was open (the lime editor, the way back from
// the plan page).
TEST_F(DuengerSeiteTest, TheAmountLineSpeaksOfTheProductJustChosen) {
  const auto zuruecksetzen = [] {
    FormulareZuruecksetzen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BerechnungZuruecksetzen(4);
    DuengerListeKopieren();
    RestBedarfBerechnen();
  };
  auto* s = Seite();
  for (const char* nr : {"Du1002", "Du1003", "Du1000", "Ka1000"}) Klicken(nr);
  Sql(cnKep(), "UPDATE DuengerID SET N = 26 WHERE DuengerNr = 'Du1000'");
  QTest::mouseClick(s->cmbWeiter, Qt::LeftButton);
  ASSERT_EQ(Liste(), (QStringList{"Du1002", "Du1003", "Ka1000"}));
  const float nRest = Ber().sngNSaldo;
  Klicken("Du1000");
  EXPECT_EQ(Liste(), (QStringList{"Du1002", "Du1003", "Du1000", "Ka1000"}));
  EXPECT_EQ(s->txtMenge->text(), Menge(nRest, 26));
  EXPECT_EQ(s->lblMenge->text(), DuengerMengeSatz(Menge(nRest, 26).toFloat(), 10));
  EXPECT_TRUE(s->cmbWeiter->isEnabled());

  zuruecksetzen();
  s = Seite();
  s->KalkDuengerEintragen("Ka1000");
  EXPECT_EQ(s->lblMenge->text(), "Es werden 390 g Kohlensaurer Kalk je m² benötigt.");
  Klicken("Du1002");
  EXPECT_EQ(s->lblMenge->text(), "Es werden 560 g Dünger für 10 m² benötigt.");
  Klicken("Du1003");
  Klicken("Du1000");  // the last need: the lime is entered again
  EXPECT_EQ(Liste(), (QStringList{"Du1002", "Du1003", "Du1000", "Ka1000"}));
  ASSERT_FALSE(s->txtMenge->text().isEmpty());
  EXPECT_EQ(s->lblMenge->text(), DuengerMengeSatz(s->txtMenge->text().toFloat(), 10));
  EXPECT_TRUE(s->cmbWeiter->isEnabled());
  zuruecksetzen();
}

// The box that says no fertilisation is needed is wide enough for its whole caption.
TEST_F(DuengerSeiteTest, NoFertilisationBoxShowsItsWholeCaption) {
  Sql(cnKep(), "DELETE FROM Kalkbedarf");
  Ber().sngP2O5Bedarf = Ber().sngK2OBedarf = 0;
  Ber().sngNBedarfGD = Ber().sngNBedarfKD1 = Ber().sngNBedarfKD2 = 0;
  RestBedarfBerechnen();
  auto* s = Seite();
  MeldungsFensterEinrichten(TitelMindestbreite);
  QString titel, text;
  int breite = 0, noetig = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    titel = box->windowTitle();
    text = box->text();
    breite = box->width();
    noetig = TitelMindestbreite(box);
    box->accept();
  });
  QTest::mouseClick(s->cmbWeiter, Qt::LeftButton);
  MeldungsAnzeigeSetzen(nullptr);
  SignaltonSetzen(nullptr);
  EXPECT_EQ(text, "Ihre Fläche benötigt keine Düngung.");
  EXPECT_EQ(titel, kTitel);
  EXPECT_GT(noetig, 0);
  EXPECT_GE(breite, noetig);
}
