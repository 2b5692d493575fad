// The main menu: hover rules, hints and the seven commands.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "ShellFixture.h"
#include "data/Datenbank.h"
#include "calc/Berechnungszustand.h"
#include "data/Einstellungen.h"
#include "layout/ui/Knopf.h"
#include "shell/Menuetexte.h"
#include "shell/Shellzustand.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/frmBrotkrume.h"
#include "shell/ui/frmToolbar.h"
#include "shell/ui/mdiZentral.h"

namespace {
// Delivers the move straight to the widget and returns once its handler has run, so a test can
// check colours and hints on the next line. No mouse button is held, and the real pointer stays
// where it is.
void mausBewegen(QWidget* w) {
  QMouseEvent e(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Looks the menu up afresh at each call and gives null while it isn't loaded, so a test that
// restarts the window in a loop never works with the old one.
frmToolbar* menue() { return qobject_cast<frmToolbar*>(GeladenesFormular("frmToolbar")); }
}  // namespace

TEST_F(ShellTest, HoverWechseltBildUndHinweis) {
  StartenMitSeite("Analysenwerte");
  auto* m = menue();
  ASSERT_TRUE(m);
  QStringList bilder, hinweise;
  // Going to 7 and away again covers both changes of its picture: Ende1 while 4 is lit, Ende2
  // while 7 is, then Ende1 again. The inner loop checks that the button left behind loses its
  // light colour.
  for (int i : {4, 7, 4}) {
    mausBewegen(m->cmbMenu[i]);
    bilder << m->cmbMenu[7]->BildSchluessel();
    hinweise << StatusText();
    for (int k = 1; k <= 7; ++k)
      EXPECT_EQ(m->cmbMenu[k]->BackColor(), k == i ? HelleFarbe() : Hauptfarbe()) << k;
  }
  EXPECT_EQ(bilder, (QStringList{"Ende1", "Ende2", "Ende1"}));
  EXPECT_EQ(hinweise, (QStringList{MenueKnopf(4).hinweis, MenueKnopf(7).hinweis,
                                   MenueKnopf(4).hinweis}));
  // moving within the highlighted button does not write the hint again
  StatusTextSetzen("anders");
  // Button 4 is still lit from the last round above, so this move changes no highlight. The marker
  // text would be gone if the handler wrote its hint at every move.
  mausBewegen(m->cmbMenu[4]);
  EXPECT_EQ(StatusText(), "anders");
  // the menu's background gives every button the main colour and the web hint
  mausBewegen(m);
  EXPECT_EQ(m->cmbMenu[4]->BackColor(), Hauptfarbe());
  EXPECT_EQ(StatusText(), kWebHinweis);
}

TEST_F(ShellTest, GesperrtesMenueReagiertNurAufKlicks) {
  StartenMitSeite("NPK");
  auto* m = menue();
  ASSERT_TRUE(m);
  mausBewegen(m->cmbMenu[2]);
  // Switched off only after button 2 is lit, so that there is a highlight which must stay frozen:
  // button 5 may not take it, nor may 2 lose it.
  Shell().blnMenueAktiv = false;  // a plot editor is open
  StatusTextSetzen("vorher");
  mausBewegen(m->cmbMenu[5]);
  EXPECT_EQ(m->cmbMenu[5]->BackColor(), Hauptfarbe());
  EXPECT_EQ(m->cmbMenu[2]->BackColor(), HelleFarbe());
  EXPECT_EQ(StatusText(), "vorher");
  mausBewegen(m);  // background: no colour change, but the web hint
  EXPECT_EQ(m->cmbMenu[2]->BackColor(), HelleFarbe());
  EXPECT_EQ(StatusText(), kWebHinweis);
  // the breadcrumb resets the highlight whatever the menu's state
  mausBewegen(GeladenesFormular("frmBrotkrume"));
  EXPECT_EQ(m->cmbMenu[2]->BackColor(), Hauptfarbe());
  // The menu is still switched off here, which shows that the flag holds back the hover effects
  // but not the commands.
  QTest::mouseClick(m->cmbMenu[1], Qt::LeftButton);
  Aufraeumen();
  EXPECT_EQ(Einst().strFensterZeigen, "Analysenwerte");
  EXPECT_TRUE(FormularGeladen("frmAnalysenWerte"));
  EXPECT_FALSE(FormularGeladen("frmNPK"));
}

TEST_F(ShellTest, KnopfZweiSetztDieBerechnungStufenweiseZurueck) {
  struct Fall {
    QString seite;
    QString flaecheDanach;
  };
  // From the analysis page only the crop is dropped and the area Fl1000 stays. Pressed on the NPK
  // page itself, the button goes one step further back and clears the area too.
  const Fall faelle[] = {{"Analysenwerte", "Fl1000"}, {"NPK", ""}};
  ProgrammordnerAnlegen();
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.seite.toStdString());
    StartenMitSeite(f.seite);
    // Set after the page is up, so that an emptied number can only come from the click.
    Ber().strFlaechenNr = "Fl1000";
    Ber().strAnalysenNr = "An1000";
    Ber().strKulturNr = "Ku1001";
    QTest::mouseClick(menue()->cmbMenu[2], Qt::LeftButton);
    Aufraeumen();
    EXPECT_EQ(Ber().strFlaechenNr, f.flaecheDanach);
    EXPECT_EQ(Ber().strKulturNr, "");
    EXPECT_EQ(Einst().strFensterZeigen, "NPK");
    EXPECT_TRUE(FormularGeladen("frmNPK"));
    EXPECT_EQ(fenster_->windowTitle(),
              QString::fromUtf8("Korlam - Ziraderivuzi Beetrat - Düngerbedarfsberechnung - Flächenauswahl"));
    // The window goes first, then the forms, then the databases, so that the next round starts
    // from nothing. The program folder was made before the loop and serves both rounds.
    delete fenster_.data();
    FormulareZuruecksetzen();
    Aufraeumen();
    DatenbankenSchliessen();
  }
}

TEST_F(ShellTest, KnopfEinsOeffnetDieAnalyseUndSetztAllesZurueck) {
  StartenMitSeite("NPK");
  Ber().strFlaechenNr = "Fl1000";
  QTest::mouseClick(menue()->cmbMenu[1], Qt::LeftButton);
  // Checked directly after the click: the numbers are cleared and the caption is set within the
  // command itself.
  EXPECT_EQ(Ber().strFlaechenNr, "");
  EXPECT_EQ(fenster_->windowTitle(),
            "Korlam - Ziraderivuzi Beetrat - Ergebnis der Bodenuntersuchung eintragen");
}

TEST_F(ShellTest, LexikonZumThemaSchliesstUndZeigtDieSeiteWieder) {
  StartenMitSeite("NPK");
  // Builds by hand the state of a user on NPK2: the key, the title and the page have to agree,
  // because the button must lead back to exactly this page.
  Einst().strFensterZeigen = "NPK2";
  FormularEntladen("frmNPK");
  Formular("frmTitel")->show();
  Formular("frmNPK2")->show();
  // a page opens the glossary on a topic
  Shell().blnLexikonThema = true;
  Formular("frmLexikon")->show();
  QTest::mouseClick(menue()->cmbMenu[3], Qt::LeftButton);
  Aufraeumen();
  // With the flag set the button closes the glossary instead of opening it, and clears the flag.
  // The page key was never changed, so NPK2 is still the current page.
  EXPECT_FALSE(Shell().blnLexikonThema);
  EXPECT_FALSE(FormularGeladen("frmLexikon"));
  ASSERT_TRUE(FormularGeladen("frmNPK2"));
  EXPECT_TRUE(GeladenesFormular("frmNPK2")->isVisible());
  EXPECT_TRUE(FormularGeladen("frmTitel"));
  EXPECT_EQ(Einst().strFensterZeigen, "NPK2");
  // pressed again: the glossary as a page
  QTest::mouseClick(menue()->cmbMenu[3], Qt::LeftButton);
  Aufraeumen();
  EXPECT_TRUE(FormularGeladen("frmLexikon"));
  EXPECT_FALSE(FormularGeladen("frmNPK2"));
  EXPECT_EQ(Einst().strFensterZeigen, "Lexikon");
  EXPECT_TRUE(fenster_->windowTitle().endsWith(" - Lexikon"));
}

TEST_F(ShellTest, HilfeFuerDialogOderSeite) {
  StartenMitSeite("Analysenwerte");
  QStringList themen;
  // A recorder takes the place of the help viewer, so the test sees the topic asked for and no
  // window opens.
  HilfeAnzeigeSetzen([&](const QString&, const QString& thema) { themen << thema; });
  QTest::mouseClick(menue()->cmbMenu[4], Qt::LeftButton);
  // An open dialog goes before the page: the first click asked for the topic of frmAnalysenWerte,
  // this one asks for that of frmEinstellungen.
  Shell().strFensterOffen = "frmEinstellungen";
  QTest::mouseClick(menue()->cmbMenu[4], Qt::LeftButton);
  // The recorder refers to the local list, so it has to be taken out before the test ends.
  HilfeAnzeigeSetzen({});
  EXPECT_EQ(themen, (QStringList{HilfeThema("frmAnalysenWerte"), HilfeThema("frmEinstellungen")}));
}

TEST_F(ShellTest, EinstellungenUndInfoSchwebenUeberDerSeite) {
  StartenMitSeite("Analysenwerte");
  for (int i : {5, 6}) {
    QTest::mouseClick(menue()->cmbMenu[i], Qt::LeftButton);
    QWidget* w = GeladenesFormular(i == 5 ? "frmEinstellungen" : "frmUeberKep");
    ASSERT_TRUE(w) << i;
    // Both at once: a window of its own, yet a child of the main window, which therefore owns it.
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->parentWidget(), fenster_.data());
  }
  EXPECT_TRUE(FormularGeladen("frmAnalysenWerte"));  // the page stays
}

// The hint of the settings, about and help buttons speaks of their window: when it closes
// the web hint comes back, but not over a hint that took its place meanwhile.
TEST_F(ShellTest, HinweisEinesFenstersGehtMitDemFenster) {
  StartenMitSeite("Analysenwerte");
  // the help viewer stands in as the real one lives: a window of the main window, kept
  HilfeAnzeigeSetzen([this](const QString&, const QString&) {
    auto* h = fenster_->findChild<QWidget*>("frmHilfe");
    // Made once only. Closing merely hides it, so the second opening finds the same widget again
    // by its object name.
    if (!h) {
      h = new QWidget(fenster_, Qt::Window);
      h->setObjectName("frmHilfe");
    }
    h->show();
  });
  // An empty name stands for the help viewer, which is not among the loaded forms: it is found as
  // a child of the main window and closed with close() instead of being unloaded.
  const struct {
    int knopf;
    QString fenster;
  } faelle[] = {{5, "frmEinstellungen"}, {6, "frmUeberKep"}, {4, QString()}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.knopf);
    mausBewegen(menue()->cmbMenu[f.knopf]);
    QTest::mouseClick(menue()->cmbMenu[f.knopf], Qt::LeftButton);
    QWidget* w = f.fenster.isEmpty() ? fenster_->findChild<QWidget*>("frmHilfe")
                                     : GeladenesFormular(f.fenster);
    ASSERT_TRUE(w);
    EXPECT_EQ(StatusText(), MenueKnopf(f.knopf).hinweis);
    if (f.fenster.isEmpty())
      w->close();
    else
      FormularEntladen(f.fenster);
    EXPECT_EQ(StatusText(), kWebHinweis);

    // another hint since: it stays
    mausBewegen(menue()->cmbMenu[f.knopf]);
    QTest::mouseClick(menue()->cmbMenu[f.knopf], Qt::LeftButton);
    w = f.fenster.isEmpty() ? fenster_->findChild<QWidget*>("frmHilfe")
                            : GeladenesFormular(f.fenster);
    ASSERT_TRUE(w);
    // Button 1 writes its hint while the window is still open. Closing the window must then leave
    // that hint alone.
    mausBewegen(menue()->cmbMenu[1]);
    if (f.fenster.isEmpty())
      w->close();
    else
      FormularEntladen(f.fenster);
    EXPECT_EQ(StatusText(), MenueKnopf(1).hinweis);
    // Leaves no button lit and the web hint showing, so each case begins alike.
    mausBewegen(menue());
  }
  HilfeAnzeigeSetzen({});
}

TEST_F(ShellTest, KnopfSiebenBeendet) {
  StartenMitSeite("Analysenwerte");
  QTest::mouseClick(menue()->cmbMenu[7], Qt::LeftButton);
  Aufraeumen();
  EXPECT_FALSE(fenster_->isVisible());
  // The main window is hidden but still counts as loaded; the page, the menu and the breadcrumb
  // are gone. The page key has been stored for the next start.
  EXPECT_EQ(GeladeneFormulare(), QStringList{"mdiZentral"});
  EXPECT_EQ(RegistryLesen("Fenster", "strFensterZeigen"), "Analysenwerte");
}
