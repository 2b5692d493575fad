// Page navigation: first page after the intro, captions, breadcrumb, unloading, the
// restart after a failed page, and the frame's layout on the real windows.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <stdexcept>

#include "ShellFixture.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "layout/Rahmengeometrie.h"
#include "layout/Twips.h"
#include "shell/Fensterregeln.h"
#include "layout/ui/Geometrie.h"
#include "layout/ui/Knopf.h"
#include "platform/Dialoge.h"
#include "shell/Menuetexte.h"
#include "shell/Shellzustand.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/Navigation.h"
#include "shell/ui/frmBrotkrume.h"
#include "shell/ui/frmIntro.h"
#include "shell/ui/frmTitel.h"
#include "shell/ui/frmToolbar.h"
#include "shell/ui/mdiZentral.h"

namespace {
// False also for a form that isn't loaded, so a test can ask for any name without checking first.
bool sichtbar(const QString& name) {
  QWidget* w = GeladenesFormular(name);
  return w && w->isVisible();
}
}  // namespace

TEST_F(ShellTest, ErsteSeiteNachDemIntro) {
  struct Fall {
    QString gespeichert;
    QString fenster;
    QString schluessel;
    QString titel;
  };
  const QString t = "Korlam - Ziraderivuzi Beetrat";
  // Stored keys from within the fertiliser calculation lead back to its first step, since NPK4 and
  // MKEditor both become NPK. Lexikon is replaced by the analysis page. Kein opens that page as
  // well but stays the key, so the caption has no page part.
  const Fall faelle[] = {
      {"NPK4", "frmNPK", "NPK", t + QString::fromUtf8(" - Düngerbedarfsberechnung - Flächenauswahl")},
      {"MKEditor", "frmNPK", "NPK", t + QString::fromUtf8(" - Düngerbedarfsberechnung - Flächenauswahl")},
      {"Lexikon", "frmAnalysenWerte", "Analysenwerte", t + " - Ergebnis der Bodenuntersuchung eintragen"},
      {"Kein", "frmAnalysenWerte", "Kein", t},
      {"Analysenwerte", "frmAnalysenWerte", "Analysenwerte", t + " - Ergebnis der Bodenuntersuchung eintragen"},
  };
  ProgrammordnerAnlegen();
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.gespeichert.toStdString());
    // Both values are written anew in each round and before the start, because the start takes the
    // centre and the page from them.
    RegistrySetzen("Markt", "MarktID", "5");
    RegistrySetzen("Fenster", "strFensterZeigen", f.gespeichert);
    Starten();
    ASSERT_TRUE(FormularGeladen("frmIntro"));
    TitelSetzen();  // while the intro is up the caption stays
    EXPECT_EQ(fenster_->windowTitle(), "Kep - Beetrat");
    // The double click on the picture ends the intro at once, so the test need not wait for its
    // timer.
    QTest::mouseDClick(qobject_cast<frmIntro*>(GeladenesFormular("frmIntro"))->picIntro,
                       Qt::LeftButton);
    Aufraeumen();
    EXPECT_FALSE(FormularGeladen("frmIntro"));
    EXPECT_TRUE(sichtbar(f.fenster));
    EXPECT_TRUE(sichtbar("frmToolbar"));
    EXPECT_TRUE(Shell().blnMenueAktiv);
    EXPECT_EQ(Einst().strFensterZeigen, f.schluessel);
    EXPECT_EQ(fenster_->windowTitle(), f.titel);
    auto* brotkrume = qobject_cast<frmBrotkrume*>(GeladenesFormular("frmBrotkrume"));
    ASSERT_TRUE(brotkrume);
    EXPECT_TRUE(brotkrume->isVisible());
    // Whatever key was stored, the program opens on a first step, so the first breadcrumb entry is
    // the active one.
    EXPECT_EQ(brotkrume->BildSchluessel(0), "Aktiv");
    delete fenster_.data();
    FormulareZuruecksetzen();
    Aufraeumen();
    DatenbankenSchliessen();
  }
}

TEST_F(ShellTest, UnbekannterSchluesselZeigtKeineSeite) {
  ProgrammordnerAnlegen();
  RegistrySetzen("Markt", "MarktID", "5");
  Starten();
  // Set after the start, so the key reaches ProgrammStarten as it stands, without the replacement
  // that stored keys such as NPK4 undergo.
  Einst().strFensterZeigen = "NPK1";
  ProgrammStarten();
  Aufraeumen();
  // The intro is gone though no page took its place, and the breadcrumb, which comes with a page,
  // isn't loaded either.
  EXPECT_EQ(GeladeneFormulare(), (QStringList{"mdiZentral", "frmToolbar"}));
  EXPECT_EQ(Einst().strFensterZeigen, "NPK1");
}

TEST_F(ShellTest, TitelJeSeitenschluessel) {
  StartenMitSeite("Analysenwerte");
  // Only the key changes while the analysis page stays loaded: the caption follows the key, not
  // the form on show.
  Einst().strFensterZeigen = "NPK2b";
  TitelSetzen();
  EXPECT_EQ(fenster_->windowTitle(),
            QString::fromUtf8("Korlam - Ziraderivuzi Beetrat - Düngerbedarfsberechnung - Kompost, Mist"));
  Einst().strFensterZeigen = "Kein";
  FormulareGestalten();  // the pass ends with the caption
  EXPECT_EQ(fenster_->windowTitle(), "Korlam - Ziraderivuzi Beetrat");
}

TEST_F(ShellTest, BrotkrumeZeigtDieSchritte) {
  StartenMitSeite("Analysenwerte");
  auto* b = qobject_cast<frmBrotkrume*>(GeladenesFormular("frmBrotkrume"));
  ASSERT_TRUE(b);
  BrotkrumeAktualisieren("NPK3");
  // NPK3 is the fifth step, index 4: the four before it are done, it alone is active and bold, and
  // the last has neither state nor picture.
  const char* npk3[6] = {"OK", "OK", "OK", "OK", "Aktiv", ""};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(b->BildSchluessel(i), npk3[i]) << i;
    EXPECT_EQ(b->lblBrotkrume[i]->font().bold(), i == 4) << i;
    EXPECT_EQ(b->imgBrotkrume[i]->pixmap().isNull(), i == 5) << i;
  }
  EXPECT_EQ(b->lblBrotkrume[3]->text(), "4. Kompost,Mist");
  // loaded again by a page between two passes, it is in its place at once
  FormularEntladen("frmBrotkrume");
  BrotkrumeAktualisieren("NPK1");
  b = qobject_cast<frmBrotkrume*>(GeladenesFormular("frmBrotkrume"));
  ASSERT_TRUE(b);
  // The expected place comes from the menu's rectangle for the current page size. No layout pass
  // is called for in between, so the breadcrumb must have placed itself.
  const TwipsRechteck menue = MenueRechteck(Einst().sngSeitenHoehe, Einst().sngSeitenBreite);
  EXPECT_EQ(b->geometry(), PixelRechteck(BrotkrumeRechteck(menue)));
  EXPECT_TRUE(b->isVisible());
  // An unknown key counts as the first step. The other five entries must come out empty each time,
  // so nothing may be left over from the key before.
  for (const char* schluessel : {"Analysenwerte", "NPK", "Unbekannt"}) {
    BrotkrumeAktualisieren(schluessel);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(b->BildSchluessel(i), i == 0 ? "Aktiv" : "") << i;
  }
}

TEST_F(ShellTest, FormulareEntladenBehaeltRahmen) {
  StartenMitSeite("Analysenwerte");
  Formular("frmTitel")->show();
  Formular("frmNPK1")->show();
  Formular("frmEinstellungen")->show();
  Formular("frmLexikon")->show();
  EXPECT_TRUE(GeladenesFormular("frmEinstellungen")->isWindow());
  FormulareEntladen();
  // The list is right as soon as the call returns, and the floating settings window has gone with
  // the pages. The widgets themselves are looked for only after Aufraeumen.
  EXPECT_EQ(GeladeneFormulare(), (QStringList{"mdiZentral", "frmToolbar", "frmBrotkrume"}));
  Aufraeumen();
  EXPECT_EQ(fenster_->seitenflaeche->findChildren<QWidget*>("frmNPK1").size(), 0);
}

// The keyboard stays with the pages: when the page that held it goes, the page shown next
// takes it, not the main menu's first button, where a Space would open the soil-analysis
// page and throw the whole calculation away.
TEST_F(ShellTest, NeueSeiteUebernimmtDieTastatur) {
  StartenMitSeite("Analysenwerte");
  fenster_->activateWindow();
  // Qt reports a focus widget only while a window of the program is active, so the focus checks
  // mean nothing before this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(fenster_, MitZeitfaktor(5000)));
  QWidget* vorher = GeladenesFormular("frmAnalysenWerte");
  ASSERT_TRUE(vorher);
  // A child of the page, so it is destroyed together with the page while it holds the keyboard.
  auto* box = new QLineEdit(vorher);
  box->show();
  box->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), box);
  // The new key has to be in place first: SeiteWiederZeigen chooses the page by it.
  Einst().strFensterZeigen = "NPK1";
  FormulareEntladen();
  SeiteWiederZeigen();
  Aufraeumen();
  QWidget* seite = GeladenesFormular("frmNPK1");
  ASSERT_TRUE(seite);
  QWidget* f = QApplication::focusWidget();
  // Either the page itself or something inside it may hold the keyboard. With no focus widget at
  // all the check fails and prints an empty name.
  EXPECT_TRUE(f == seite || seite->isAncestorOf(f)) << (f ? f->objectName().toStdString() : "");
  // The proof by effect: had the menu's first button the keyboard, this Space would change the key
  // to Analysenwerte.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  Aufraeumen();
  EXPECT_EQ(Einst().strFensterZeigen, "NPK1");
}

TEST_F(ShellTest, PlatzhalterNenntFensterUndSchluessel) {
  StartenMitSeite("NPK");
  QWidget* seite = GeladenesFormular("frmNPK");
  ASSERT_TRUE(seite);
  EXPECT_TRUE(seite->property("platzhalter").toBool());
  auto* text = seite->findChild<QLabel*>("lblPlatzhalter");
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->text().contains("frmNPK"));
  EXPECT_TRUE(text->text().contains("NPK"));
  // Pages are children of the page area and not of the main window directly.
  EXPECT_EQ(seite->parentWidget(), fenster_->seitenflaeche);
}

TEST_F(ShellTest, FehlgeschlageneSeiteStartetEinmalNeu) {
  ProgrammordnerAnlegen();
  // Stands in for a page that fails while it is being built: the exception comes out of the
  // factory, before there is any widget.
  auto kaputt = [] () -> QWidget* { throw std::runtime_error("Seite fehlt"); };
  // With only NPK broken, the restart lands on the analysis page and no message appears. With both
  // broken, the second failure ends the attempts: no page and exactly one message.
  for (bool analyseKaputt : {false, true}) {
    SCOPED_TRACE(analyseKaputt);
    FormularRegistrieren("frmNPK", kaputt);
    if (analyseKaputt) FormularRegistrieren("frmAnalysenWerte", kaputt);
    RegistrySetzen("Markt", "MarktID", "5");
    RegistrySetzen("Fenster", "strFensterZeigen", "NPK");
    GezeigteMeldungen().clear();
    StartenMitSeite("NPK");
    // Kein is the key that opens the analysis page and stays as it is, so the restart doesn't run
    // into the broken page again.
    EXPECT_EQ(Einst().strFensterZeigen, "Kein");
    EXPECT_FALSE(FormularGeladen("frmIntro"));
    EXPECT_EQ(FormularGeladen("frmAnalysenWerte"), !analyseKaputt);
    EXPECT_EQ(GezeigteMeldungen().size(), analyseKaputt ? 1 : 0);
    // Empty factories replace the throwing ones, so the failure doesn't reach the rounds and tests
    // that follow.
    FormularRegistrieren("frmNPK", {});
    FormularRegistrieren("frmAnalysenWerte", {});
    delete fenster_.data();
    FormulareZuruecksetzen();
    Aufraeumen();
    DatenbankenSchliessen();
  }
}

TEST_F(ShellTest, RahmenNachDemLayoutdurchlauf) {
  StartenMitSeite("NPK");
  Formular("frmTitel")->show();
  // Lets the event loop run, so that work queued by showing the title is done before anything is
  // measured.
  QTest::qWait(20);
  const auto& e = Einst();
  // The expected rectangles are worked out from the stored page size with the layout's own rules,
  // in twips, and turned into pixels only for the comparison.
  const TwipsRechteck menue = MenueRechteck(e.sngSeitenHoehe, e.sngSeitenBreite);
  auto* m = qobject_cast<frmToolbar*>(GeladenesFormular("frmToolbar"));
  ASSERT_TRUE(m);
  EXPECT_EQ(m->geometry(), PixelRechteck(menue));
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(m->cmbMenu[i]->geometry(), PixelRechteck(MenueKnopfRechteck(i, menue))) << i;
    EXPECT_TRUE(m->cmbMenu[i]->font().bold());
    EXPECT_EQ(m->cmbMenu[i]->BackColor(), Hauptfarbe());
    EXPECT_FALSE(m->cmbMenu[i]->icon().isNull()) << i;
  }
  EXPECT_EQ(m->cmbMenu[7]->BildSchluessel(), "Ende1");
  auto* b = qobject_cast<frmBrotkrume*>(GeladenesFormular("frmBrotkrume"));
  auto* t = qobject_cast<frmTitel*>(GeladenesFormular("frmTitel"));
  ASSERT_TRUE(b && t);
  EXPECT_EQ(b->geometry(), PixelRechteck(BrotkrumeRechteck(menue)));
  EXPECT_EQ(t->geometry(), PixelRechteck(TitelRechteck(menue, e.sngSeitenBreite)));
  // pictures keep their size over many passes
  const QRect bild = b->imgBrotkrume[3]->geometry();
  const QRect titelBild = t->imgTitel[2]->geometry();
  // A pass that scaled a picture from its present size would add a small error each time. Twelve
  // passes make such a drift visible.
  for (int i = 0; i < 12; ++i) FormulareGestalten();
  EXPECT_EQ(b->imgBrotkrume[3]->geometry(), bild);
  EXPECT_EQ(t->imgTitel[2]->geometry(), titelBild);
  // Staying the same is not enough: the picture must also be where the rules put it for the fourth
  // entry.
  EXPECT_EQ(bild, PixelRechteck(BrotkrumenGeometrie(BrotkrumeRechteck(menue), menue.width)[3].bild));
}

TEST_F(ShellTest, IntroSeiteGestaltet) {
  ProgrammordnerAnlegen();
  RegistrySetzen("Markt", "MarktID", "5");
  Starten();
  QTest::qWait(20);
  auto* intro = qobject_cast<frmIntro*>(GeladenesFormular("frmIntro"));
  ASSERT_TRUE(intro);
  const auto g = IntroBerechnen(Einst().sngSeitenHoehe, Einst().sngSeitenBreite);
  EXPECT_EQ(intro->geometry(), PixelRechteck(g.seite));
  EXPECT_EQ(intro->picIntro->geometry(), PixelRechteck(g.logo));
  // The frame has the same rectangle as the picture, so the two must be moved together.
  EXPECT_EQ(intro->shpRahmen->geometry(), PixelRechteck(g.logo));
  EXPECT_FALSE(intro->picIntro->pixmap().isNull());
  EXPECT_TRUE(intro->lblIntro->text().startsWith("Beetrat entstand"));
  EXPECT_TRUE(intro->lblIntro->text().contains("In Zusammenarbeit mit der "));
  EXPECT_EQ(intro->picIntro->toolTip(), "Programm durch Doppelklick starten");
  // the intro's own pass names the full product title; the start-up's caption came first
  EXPECT_EQ(fenster_->windowTitle(), "Korlam - Ziraderivuzi Beetrat");
}

TEST_F(ShellTest, MinimiertesFensterWirdNichtGestaltet) {
  StartenMitSeite("Analysenwerte");
  fenster_->showMinimized();
  QTest::qWait(20);
  // Some platforms ignore the request to minimise, and then there is nothing to test.
  if (!fenster_->isMinimized()) GTEST_SKIP() << "platform does not minimise";
  // A pass ends by setting the caption, so this marker survives only if the pass stops before
  // that.
  fenster_->setWindowTitle("unverändert");
  FormulareGestalten();
  EXPECT_EQ(fenster_->windowTitle(), QString::fromUtf8("unverändert"));
}

// On common screens the main menu elides no caption, every picture keeps its designed size,
// and the window can still be made as narrow as its minimum.
TEST_F(ShellTest, MenueOhneAuslassungUndMitGanzenBildern) {
  StartenMitSeite("Analysenwerte");
  QTest::qWait(20);
  auto* m = qobject_cast<frmToolbar*>(GeladenesFormular("frmToolbar"));
  ASSERT_TRUE(m);
  struct Fall {
    int breite, hoehe;  // work area in pixels; the window maximised in it
  };
  for (const Fall f : {Fall{1366, 728}, Fall{1366, 768}, Fall{1226, 700}, Fall{1400, 800},
                       Fall{1920, 1040}, Fall{1024, 738}}) {
    // Sets the page size directly instead of resizing the window, at 15 twips to the pixel and
    // with 95 percent of the height. For 1366 x 728 that gives 20490 wide and 10374 high.
    Einst().sngSeitenHoehe = static_cast<float>(f.hoehe * 15 * 0.95);
    Einst().sngSeitenBreite = static_cast<float>(f.breite * 15);
    FormulareGestalten();
    for (int i = 1; i <= 7; ++i) {
      Knopf* k = m->cmbMenu[i];
      // A caption may be broken into several lines, and each line has to fit the button's width
      // less the text margin on its own.
      for (const QString& zeile : k->text().split('\n'))
        EXPECT_LE(k->fontMetrics().horizontalAdvance(zeile), k->width() - kKnopfTextRand)
            << f.breite << " x " << f.hoehe << " " << zeile.toStdString();
      EXPECT_GE(k->iconSize().width(), kMenueBildEntwurf) << f.breite << " x " << f.hoehe << " " << i;
      EXPECT_EQ(QString(k->text()).replace('\n', ' '), MenueKnopf(i).text);  // whole, only broken
    }
  }
  // neither the status bar's panel nor its longest hint holds the window at a width: the
  // window may always be made as narrow as its minimum again
  StatusTextSetzen(MenueKnopf(2).hinweis + " " + MenueKnopf(2).hinweis);
  FormulareGestalten();
  EXPECT_LT(fenster_->statusBar()->minimumSizeHint().width(), 100);
  EXPECT_LE(fenster_->minimumSizeHint().width(), PixelAusTwips(kMindestBreite));
}
