#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>

#include "LexikonFixture.h"
#include "data/Einstellungen.h"
#include "layout/Layoutzustand.h"
#include "layout/ui/Geometrie.h"
#include "layout/ui/Knopf.h"
#include "platform/Desktop.h"
#include "platform/Dialoge.h"
#include "shell/Shellzustand.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/lexikon/LexikonBilder.h"
#include "shell/lexikon/LexikonGeometrie.h"
#include "shell/lexikon/LexikonZustand.h"
#include "shell/lexikon/Verknuepfungen.h"
#include "shell/lexikon/ui/LexikonFenster.h"
#include "shell/lexikon/ui/frmGPL.h"
#include "shell/lexikon/ui/frmHilfe.h"
#include "shell/lexikon/ui/frmLexikon.h"
#include "shell/lexikon/ui/frmUeberKep.h"
#include "shell/lexikon/ui/frmVollbild.h"
#include "shell/ui/Fensterrahmen.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/ShellFenster.h"

class LexikonFensterTest : public LexikonFixture {
 protected:
  void SetUp() override {
    LexikonFixture::SetUp();
    ShellzustandZuruecksetzen();
    LayoutzustandZuruecksetzen();
    auto& e = Einst();
    e.intRot = 150;
    e.intGruen = 204;
    e.intBlau = 0;
    HelleFarbeAbleiten();
    e.sngSeitenBreite = 15000;
    e.sngSeitenHoehe = 9000;
    // a main window 9000 twips high
    haupt_ = new QWidget;
    haupt_->setGeometry(40, 30, 1000, 600);
    flaeche_ = new QWidget(haupt_);
    flaeche_->setGeometry(0, 0, 1000, 600);
    FormularGastgeberSetzen(flaeche_, haupt_);
    LexikonFensterRegistrieren();
    HilfeAnzeigeSetzen([this](const QString&, const QString& thema) { themen_ << thema; });
    DesktopOeffnerSetzen([this](const QUrl& u) {
      geoeffnet_ << u;
      return true;
    });
  }
  void TearDown() override {
    FormulareZuruecksetzen();
    delete haupt_;
    HilfeAnzeigeSetzen({});
    DesktopOeffnerSetzen({});
    ShellzustandZuruecksetzen();
    LayoutzustandZuruecksetzen();
    LexikonFixture::TearDown();
  }

  frmLexikon* lexikonOeffnen(const QString& seite = "Lexikon") {
    Einst().strFensterZeigen = seite;
    auto* f = Formular<frmLexikon>("frmLexikon");
    haupt_->show();
    f->show();
    return f;
  }
  // five pictures for chapter 5 ("Kalk"), in this order
  void fuenfBilder() {
    for (int i = 1; i <= 5; ++i)
      bild(i, QStringLiteral("k%1.png").arg(i), 5, i, QStringLiteral("Foto %1").arg(i));
  }
  int sichtbareSlots(frmLexikon* f) {
    int n = 0;
    for (int i = 1; i <= kBildPlaetze; ++i) n += f->imgLexikon[i]->isVisibleTo(f) ? 1 : 0;
    return n;
  }
  // A point in the viewport over the middle of the character at `pos`.
  QPoint punktAuf(frmLexikon* f, int pos) {
    QTextCursor c(f->rtfLexikon->document());
    c.setPosition(pos);
    const QRect a = f->rtfLexikon->cursorRect(c);
    c.setPosition(pos + 1);
    const QRect b = f->rtfLexikon->cursorRect(c);
    return QPoint((a.x() + b.x()) / 2, a.center().y());
  }
  int positionVon(frmLexikon* f, const QString& text) {
    return int(f->rtfLexikon->document()->toPlainText().indexOf(text));
  }

  QWidget* haupt_ = nullptr;
  QWidget* flaeche_ = nullptr;
  QStringList themen_;
  QList<QUrl> geoeffnet_;
};

TEST_F(LexikonFensterTest, OeffnetMitEinleitungUndBegriffsliste) {
  frmLexikon* f = lexikonOeffnen();
  EXPECT_EQ(Einst().strLexikonAnzeige, "Einleitung");
  EXPECT_EQ(f->lblUeberschrift->text(), "Willkommen im Lexikon");
  EXPECT_EQ(LexZustand().strLexikonHistorie, "01-");
  QStringList liste;
  for (int i = 0; i < f->lstBegriff->count(); ++i) liste << f->lstBegriff->item(i)->text();
  EXPECT_EQ(liste, (QStringList{"Ähre", "Gärtner", "Kalium", "Kalk", "Lexikon"}));
  // the window lies under the main menu, across the page room
  EXPECT_EQ(TwipsLesen(f).width, 15000);
  EXPECT_GT(LayoutZustand().intBilderAnzahl, 0);
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
  // F1 asks for the glossary's topic
  QTest::keyClick(f->rtfBegriff, Qt::Key_F1);
  EXPECT_EQ(themen_, QStringList{"Lexikon.htm"});
}

// The glossary lies over the breadcrumb and the title strip, as a page and over a page; a later
// layout pass (a colour chosen, the main window resized) must not bring them over its heading
// and its Back button.
TEST_F(LexikonFensterTest, BleibtNachDemGestaltenUeberBrotkrumeUndTitel) {
  ShellFensterRegistrieren();
  for (const char* seite : {"Lexikon", "NPK2"}) {
    SCOPED_TRACE(seite);
    Formular("frmBrotkrume")->show();
    if (QString(seite) != "Lexikon") Formular("frmTitel")->show();
    frmLexikon* f = lexikonOeffnen(seite);
    FormulareGestalten();
    for (QWidget* teil : std::initializer_list<QWidget*>{f->cmdZurueck, f->lblUeberschrift}) {
      QWidget* oben = haupt_->childAt(teil->mapTo(haupt_, teil->rect().center()));
      EXPECT_TRUE(oben == teil || teil->isAncestorOf(oben))
          << teil->objectName().toStdString() << " unter "
          << (oben ? oben->objectName().toStdString() : std::string("nichts"));
    }
    for (const char* name : {"frmLexikon", "frmTitel", "frmBrotkrume"}) FormularEntladen(name);
  }
}

TEST_F(LexikonFensterTest, TippenErgaenztUndZeigtKapitel) {
  frmLexikon* f = lexikonOeffnen();
  QTest::keyClicks(f->rtfBegriff, "kal");
  EXPECT_EQ(f->rtfBegriff->text(), "Kalium");
  EXPECT_EQ(f->rtfBegriff->selectedText(), "ium");
  EXPECT_EQ(f->lstBegriff->currentItem()->text(), "Kalium");
  EXPECT_EQ(f->lblUeberschrift->text(), "Kalium");
  // typing on replaces the completion
  QTest::keyClick(f->rtfBegriff, 'k');
  EXPECT_EQ(f->rtfBegriff->text(), "Kalk");
  EXPECT_EQ(f->lblUeberschrift->text(), "Kalk und Kalkung");
  // Up and Down wrap around, End and Home jump
  f->lstBegriff->setCurrentRow(4);
  QTest::keyClick(f->rtfBegriff, Qt::Key_Down);
  EXPECT_EQ(f->lstBegriff->currentRow(), 0);
  EXPECT_EQ(f->rtfBegriff->text(), "Ähre");
  EXPECT_EQ(f->lblUeberschrift->text(), "Die Ähre");
  QTest::keyClick(f->rtfBegriff, Qt::Key_Up);
  EXPECT_EQ(f->lstBegriff->currentRow(), 4);
  QTest::keyClick(f->rtfBegriff, Qt::Key_Home);
  EXPECT_EQ(f->lstBegriff->currentRow(), 0);
  QTest::keyClick(f->rtfBegriff, Qt::Key_End);
  EXPECT_EQ(f->lstBegriff->currentRow(), 4);
  // no match: the entry still selected stays
  f->rtfBegriff->clear();
  QTest::keyClicks(f->rtfBegriff, "xy");
  EXPECT_EQ(f->lstBegriff->currentRow(), 4);
  EXPECT_EQ(f->lblUeberschrift->text(), "Willkommen im Lexikon");
}

TEST_F(LexikonFensterTest, HistorieUndZurueck) {
  frmLexikon* f = lexikonOeffnen();
  LexikonKapitelAnzeigen("Kalium", true);
  LexikonKapitelAnzeigen("ähre", true);
  EXPECT_EQ(LexZustand().strLexikonHistorie, "01-07-12-");
  LexikonKapitelAnzeigen("ähre", true);
  EXPECT_EQ(LexZustand().strLexikonHistorie, "01-07-12-");
  f->cmdZurueck_Click();
  EXPECT_EQ(f->lblUeberschrift->text(), "Kalium");
  f->cmdZurueck_Click();
  EXPECT_EQ(f->lblUeberschrift->text(), "Willkommen im Lexikon");
  EXPECT_EQ(LexZustand().strLexikonHistorie, "01-");
  // on the glossary page a further Back does nothing
  f->cmdZurueck_Click();
  EXPECT_TRUE(FormularGeladen("frmLexikon"));
  EXPECT_EQ(LexZustand().strLexikonHistorie, "01-");
  // after Back the next chapter is appended again
  LexikonKapitelAnzeigen("Kalk", true);
  EXPECT_EQ(LexZustand().strLexikonHistorie, "01-05-");
}

TEST_F(LexikonFensterTest, ZurueckSchliesstDasLexikonUeberEinerSeite) {
  Einst().strLexikonAnzeige = "Kalk";
  Shell().blnLexikonThema = true;
  frmLexikon* f = lexikonOeffnen("NPK");
  EXPECT_EQ(f->lblUeberschrift->text(), "Kalk und Kalkung");
  LexikonKapitelAnzeigen("Kalium", true);
  f->cmdZurueck_Click();
  EXPECT_EQ(f->lblUeberschrift->text(), "Kalk und Kalkung");
  f->cmdZurueck_Click();
  EXPECT_FALSE(FormularGeladen("frmLexikon"));
  EXPECT_FALSE(Shell().blnLexikonThema);
  EXPECT_EQ(LexZustand().strLexikonHistorie, "");
}

TEST_F(LexikonFensterTest, LinksImTextFuehrenZumKapitelOderZurSeite) {
  frmLexikon* f = lexikonOeffnen();
  QApplication::processEvents();
  const int kalium = positionVon(f, "Kalium");
  ASSERT_GT(kalium, 0);
  // before the pointer has been over a link a click only moves the focus
  f->rtfLexikon_Click(punktAuf(f, kalium));
  EXPECT_EQ(f->lblUeberschrift->text(), "Willkommen im Lexikon");
  EXPECT_FALSE(f->ZeigerGesetzt());
  // plain text keeps the arrow, a link changes the pointer
  f->rtfLexikon_MouseMove(punktAuf(f, 2));
  EXPECT_EQ(f->rtfLexikon->viewport()->cursor().shape(), Qt::ArrowCursor);
  f->rtfLexikon_MouseMove(punktAuf(f, kalium + 2));
  EXPECT_EQ(f->rtfLexikon->viewport()->cursor().shape(), Qt::PointingHandCursor);
  // after that a click on plain text does nothing
  f->rtfLexikon_Click(punktAuf(f, 2));
  EXPECT_EQ(f->lblUeberschrift->text(), "Willkommen im Lexikon");
  // a web address opens the browser, the chapter stays
  const int www = positionVon(f, "www.");
  f->rtfLexikon_Click(punktAuf(f, www + 5));
  ASSERT_EQ(geoeffnet_.size(), 1);
  EXPECT_EQ(geoeffnet_[0], QUrl("http://www.korlam.example"));
  EXPECT_EQ(f->lblUeberschrift->text(), "Willkommen im Lexikon");
  // a term opens its chapter and is recorded
  f->rtfLexikon_Click(punktAuf(f, kalium + 3));
  EXPECT_EQ(f->lblUeberschrift->text(), "Kalium");
  EXPECT_EQ(Einst().strLexikonAnzeige, "Kalium");
  EXPECT_EQ(LexZustand().strLexikonHistorie, "01-07-");
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
}

TEST_F(LexikonFensterTest, StreifenDrehtSichUndTextbreiteFolgt) {
  fuenfBilder();
  frmLexikon* f = lexikonOeffnen();
  const double W = TwipsLesen(f).width;
  const double S = TwipsLesen(f->vscBilder).width;
  // no picture: strip hidden, wide text
  EXPECT_FALSE(f->shpBilder->isVisibleTo(f));
  EXPECT_FALSE(f->vscBilder->isVisibleTo(f));
  EXPECT_EQ(sichtbareSlots(f), 0);
  EXPECT_NEAR(TwipsLesen(f->rtfLexikon).width, W * 0.68 + S, 15);

  LayoutZustand().intBilderAnzahl = 4;
  LexikonKapitelAnzeigen("Kalk", true);
  EXPECT_TRUE(f->vscBilder->isVisibleTo(f));
  EXPECT_TRUE(f->shpBilder->isVisibleTo(f));
  EXPECT_EQ(sichtbareSlots(f), 4);
  EXPECT_NEAR(TwipsLesen(f->rtfLexikon).width, W * 0.58, 15);
  EXPECT_EQ(f->SlotTag(1), "k1.png");
  EXPECT_EQ(f->SlotTag(4), "k4.png");

  f->vscBilder->setValue(4998);
  QStringList tags;
  for (int i = 1; i <= 4; ++i) tags << f->SlotTag(i);
  EXPECT_EQ(tags, (QStringList{"k4.png", "k5.png", "k1.png", "k2.png"}));
  EXPECT_EQ(LexZustand().strBildDatei, "k4.png");
  // turning the strip opens the full-screen view
  auto* v = qobject_cast<frmVollbild*>(GeladenesFormular("frmVollbild"));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GezeigteDatei(), "k4.png");
  EXPECT_EQ(v->lblQuelle->text(), "Foto 4");
  f->vscBilder->setValue(4999);
  EXPECT_EQ(v->GezeigteDatei(), "k5.png");

  // all pictures fit: no scroll bar, text 0.58 W plus the scroll bar
  LayoutZustand().intBilderAnzahl = 6;
  LexikonKapitelAnzeigen("Kalk", false);
  EXPECT_FALSE(f->vscBilder->isVisibleTo(f));
  EXPECT_EQ(sichtbareSlots(f), 5);
  EXPECT_NEAR(TwipsLesen(f->rtfLexikon).width, W * 0.58 + S, 15);
}

TEST_F(LexikonFensterTest, LayoutVerteiltDieSlotsUndZeigtDasKapitelNeu) {
  fuenfBilder();
  frmLexikon* f = lexikonOeffnen();
  LexikonKapitelAnzeigen("Kalk", true);
  for (const QSize groesse : {QSize(1000, 600), QSize(1200, 900), QSize(800, 420)}) {
    Einst().sngSeitenBreite = groesse.width() * 15;
    Einst().sngSeitenHoehe = groesse.height() * 15;
    LexikonGestalten(f);
    const int n = LayoutZustand().intBilderAnzahl;
    const double rahmen = TwipsLesen(f->shpBilder).height;
    const double bildH = TwipsLesen(f->imgLexikon[1]).height;
    EXPECT_EQ(n, BilderAnzahlBerechnen(rahmen, bildH, 10)) << groesse.width();
    EXPECT_EQ(sichtbareSlots(f), std::min(n, 5));
    // the pictures lie one below the other with equal gaps inside the frame
    if (n >= 2) {
      const double g1 = TwipsLesen(f->imgLexikon[1]).top - TwipsLesen(f->shpBilder).top;
      const double g2 = TwipsLesen(f->imgLexikon[2]).top - TwipsLesen(f->imgLexikon[1]).top - bildH;
      EXPECT_NEAR(g1, g2, 30);
    }
    EXPECT_EQ(f->lblUeberschrift->text(), "Kalk und Kalkung");
  }
  EXPECT_EQ(LexZustand().strLexikonHistorie, "01-05-");
}

TEST_F(LexikonFensterTest, VollbildOeffnenSchliessenUndPlatzhalter) {
  bild(1, "KeinBild.jpg", 7, 1, "Platzhalter");
  bild(2, "b.png", 5, 1, "Foto B", true, true, QSize(400, 300));
  bild(3, "c.png", 5, 2, QString(), true, false);  // no full-size picture
  frmLexikon* f = lexikonOeffnen();
  LayoutZustand().intBilderAnzahl = 4;

  LexikonKapitelAnzeigen("Kalium", true);
  EXPECT_EQ(f->SlotTag(1), "KeinBild.jpg");
  f->imgLexikon_MouseMove(1);
  EXPECT_FALSE(FormularGeladen("frmVollbild"));

  LexikonKapitelAnzeigen("Kalk", true);
  f->imgLexikon_MouseMove(1);
  auto* v = qobject_cast<frmVollbild*>(GeladenesFormular("frmVollbild"));
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(LexZustand().blnVollbildOffen);
  EXPECT_EQ(v->lblQuelle->text(), "Foto B");
  EXPECT_FALSE(v->lblQuelle->isHidden());
  // 400 × 300 pixels at 96 dpi in a main window 15000 × 9000 twips: the height rule
  // shrinks it to 6750 twips high
  EXPECT_NEAR(TwipsLesen(v->imgVollbild).height, 6750, 15);
  EXPECT_NEAR(TwipsLesen(v).width, TwipsLesen(v->imgVollbild).width * 1.02, 15);

  // closed by its close image, or by Esc in the glossary, which keeps the keyboard: the
  // previews stay quiet until a click re-arms them
  for (QWidget* w : std::initializer_list<QWidget*>{nullptr, f->rtfBegriff, f->lstBegriff, f->rtfLexikon}) {
    if (!w) {
      v->imgEnde_Click();
    } else {
      f->imgLexikon_Click(2);
      f->imgLexikon_MouseMove(2);
      ASSERT_TRUE(FormularGeladen("frmVollbild"));
      const QString begriff = f->rtfBegriff->text();
      QTest::keyClick(w, Qt::Key_Escape);
      EXPECT_EQ(f->rtfBegriff->text(), begriff);
    }
    EXPECT_FALSE(FormularGeladen("frmVollbild")) << (w ? w->objectName().toStdString() : "Bild");
    EXPECT_TRUE(LexZustand().blnVollbildOffen);
    f->imgLexikon_MouseMove(2);
    EXPECT_FALSE(FormularGeladen("frmVollbild"));
  }
  f->imgLexikon_Click(2);
  f->imgLexikon_MouseMove(2);
  v = qobject_cast<frmVollbild*>(GeladenesFormular("frmVollbild"));
  ASSERT_NE(v, nullptr);
  // a missing full-size picture shows its preview; a source row without text stays empty
  EXPECT_EQ(v->GezeigteDatei(), "c.png");
  EXPECT_TRUE(v->BildGeladen());
  EXPECT_EQ(v->lblQuelle->text(), "");
  // double click closes; resting right afterwards does not reopen
  v->imgVollbild_DblClick();
  EXPECT_FALSE(FormularGeladen("frmVollbild"));
  f->imgLexikon_MouseMove(1);
  EXPECT_FALSE(FormularGeladen("frmVollbild"));
  // crossing the free surface re-arms the previews
  f->Form_MouseMove();
  EXPECT_FALSE(LexZustand().blnVollbildOffen);
  f->imgLexikon_MouseMove(1);
  EXPECT_TRUE(FormularGeladen("frmVollbild"));
  f->Form_MouseMove();
  EXPECT_FALSE(FormularGeladen("frmVollbild"));

  // a picture without a row has no source line
  bildDatei("Lexikon/Bilder/Vollbild/fremd.png", QSize(50, 40), 3);
  LexZustand().strBildDatei = "fremd.png";
  v = Formular<frmVollbild>("frmVollbild");
  EXPECT_TRUE(v->lblQuelle->isHidden());
  FormularEntladen("frmVollbild");
  // nothing to show at all: the view does not stay
  LexZustand().blnVollbildOffen = false;
  QFile::remove(ProgrammPfad("Lexikon/Bilder/Vorschau/c.png"));
  QFile::remove(ProgrammPfad("Lexikon/Bilder/Vollbild/KeinBild.jpg"));
  LexZustand().strBildDatei = "c.png";
  f->imgLexikon_MouseMove(2);
  EXPECT_FALSE(FormularGeladen("frmVollbild"));
}

TEST_F(LexikonFensterTest, UeberKepUndLizenz) {
  auto* u = Formular<frmUeberKep>("frmUeberKep");
  EXPECT_EQ(Shell().strFensterOffen, "frmUeberKep");
  EXPECT_EQ(u->windowTitle(), "Über Beetrat...");
  EXPECT_TRUE(u->lblVersion->text().contains(KEP_VERSION));
  EXPECT_EQ(u->cmbOK->toolTip(), "Fenster schließen");
  u->cmbEmail_Click();
  ASSERT_EQ(geoeffnet_.size(), 1);
  EXPECT_EQ(geoeffnet_[0].toString(), EmailAdresseBilden(kKundendienstEmail));
  u->lblInternet_Click();
  ASSERT_EQ(geoeffnet_.size(), 2);
  EXPECT_EQ(geoeffnet_[1].scheme(), "http");
  QTest::keyClick(u, Qt::Key_F1);
  EXPECT_EQ(themen_, QStringList{"UeberKep.htm"});

  QFile::remove(ProgrammPfad("Daten/GNU_GPL.html"));  // the notice instead of the text
  // as high as the main window with the frame it is going to get
  const QMargins rahmen = FensterRahmen(nullptr);
  u->lblVersion_Click();
  auto* g = qobject_cast<frmGPL*>(GeladenesFormular("frmGPL"));
  ASSERT_NE(g, nullptr);
  EXPECT_NEAR(TwipsLesen(g).height + TwipsAusPixel(rahmen.top() + rahmen.bottom()), 9000, 1);
  EXPECT_NEAR(TwipsLesen(g->rtfGPL).height, 8280, 1);
  EXPECT_TRUE(g->rtfGPL->toPlainText().contains("nicht gefunden"));
  const QString vorher = g->rtfGPL->toHtml();
  const int caret = g->rtfGPL->textCursor().position();
  QTest::keyClicks(g->rtfGPL, "abc");
  for (auto taste : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Down, Qt::Key_End, Qt::Key_Return})
    QTest::keyClick(g->rtfGPL, taste);
  EXPECT_EQ(g->rtfGPL->toHtml(), vorher);
  EXPECT_EQ(g->rtfGPL->textCursor().position(), caret);

  u->cmbOK_Click();
  EXPECT_FALSE(FormularGeladen("frmUeberKep"));
  EXPECT_EQ(Shell().strFensterOffen, "");
  EXPECT_TRUE(FormularGeladen("frmGPL"));
  // Esc closes the licence window also from inside its text, which takes no other key
  QTest::keyClick(g->rtfGPL, Qt::Key_Escape);
  EXPECT_FALSE(FormularGeladen("frmGPL"));
}

// Every caption of the about box stands whole in its place, and each name row keeps a gap
// between its caption and the names.
TEST_F(LexikonFensterTest, UeberKepZeigtJedeBeschriftungGanz) {
  auto* u = Formular<frmUeberKep>("frmUeberKep");
  for (QLabel* l : {u->lblTitel, u->lblVersion, u->lblProjektleitung, u->lblAutorenVerzeichni,
                    u->lblMitarbeiter, u->lblInternet})
    EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
        << l->objectName().toStdString();
  const QLabel* zeilen[] = {u->lblProjektleitung, u->lblAutorenVerzeichni, u->lblMitarbeiter};
  for (int i = 0; i < 3; ++i) {
    const QLabel* l = zeilen[i];
    const int textEnde = l->x() + l->fontMetrics().horizontalAdvance(l->text());
    EXPECT_GE(u->lblAutoren[i]->x() - textEnde, 4) << l->objectName().toStdString();
    EXPECT_LE(u->lblAutoren[i]->geometry().right(), u->width() - 16);
    EXPECT_LE(u->lblAutoren[i]->fontMetrics().horizontalAdvance(u->lblAutoren[i]->text()),
              u->lblAutoren[i]->width());
  }
}

TEST_F(LexikonFensterTest, HilfefensterZeigtThemaUndFolgtLinks) {
  HilfeAnzeigeSetzen({});
  LexikonFensterRegistrieren();  // the real viewer
  QDir(ProgrammPfad("Hilfe")).removeRecursively();
  HilfeAufrufen("frmNPK2b");
  frmHilfe* h = HilfeFenster(false);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(h->txtHilfe->toPlainText().contains("Berechnung_4.htm"));
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());

  QDir().mkpath(ProgrammPfad("Hilfe"));
  auto schreiben = [](const QString& name, const QByteArray& html) {
    QFile f(ProgrammPfad("Hilfe/" + name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(html);
  };
  schreiben("Berechnung_4.htm",
            "<html><body><h1>Schritt 4</h1><a href='index.htm'>Inhalt</a> "
            "<a href='https://korlam.example/hilfe'>Web</a></body></html>");
  schreiben("index.htm", "<html><body><h1>Inhaltsverzeichnis</h1></body></html>");
  HilfeAufrufen("frmNPK2b");
  EXPECT_TRUE(h->txtHilfe->toPlainText().contains("Schritt 4"));
  Q_EMIT h->txtHilfe->anchorClicked(QUrl("index.htm"));
  EXPECT_TRUE(h->txtHilfe->toPlainText().contains("Inhaltsverzeichnis"));
  EXPECT_TRUE(h->cmdZurueck->isEnabled());
  Q_EMIT h->txtHilfe->anchorClicked(QUrl("https://korlam.example/hilfe"));
  ASSERT_EQ(geoeffnet_.size(), 1);
  EXPECT_EQ(geoeffnet_[0], QUrl("https://korlam.example/hilfe"));
  h->show();
  QTest::keyClick(h->txtHilfe, Qt::Key_Escape);  // Esc closes the help window
  EXPECT_FALSE(h->isVisible());
  delete h;
}
