/*
 * Connects the shell's windows to the form registry and lays out the main window, menu,
 * breadcrumb, title strip and intro. ShellFensterRegistrieren hands over factories and layout
 * functions under window names. Each layout function casts the widget it gets to its own type and
 * returns when that fails, then turns the page size in Einst() into rectangles in twips, which
 * TwipsSetzen applies. Breadcrumb and title strip are derived from the menu's rectangle, so a
 * change there moves them too.
 */
#include "shell/ui/ShellFenster.h"

#include <QFrame>
#include <QLabel>
#include <QStatusBar>

#include "data/Einstellungen.h"
#include "data/Programmordner.h"
#include "data/ui/DatenFenster.h"
#include "layout/Layoutzustand.h"
#include "layout/Rahmengeometrie.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Geometrie.h"
#include "layout/ui/Knopf.h"
#include "shell/Menuetexte.h"
#include "shell/ui/Bilder.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/frmBrotkrume.h"
#include "shell/ui/frmIntro.h"
#include "shell/ui/frmTitel.h"
#include "shell/ui/frmToolbar.h"
#include "shell/ui/mdiZentral.h"

namespace {
// Main window, its status bar and the main menu.
void hauptfensterGestalten(QWidget* w) {
  auto* haupt = qobject_cast<mdiZentral*>(w);
  if (!haupt) return;
  const auto& e = Einst();
  const int schrift = LayoutZustand().intSchriftGroesse;
  haupt->seitenflaeche->setStyleSheet(QString());
  // The bar's own height is added back in, so the sum stays the same when the bar grows at the
  // page area's expense. The bar gets a 25th of it but at least 18 pixels: 1000 pixels give about
  // 40, while 400 would give 16 and end at 18.
  const double innenHoehe = TwipsAusPixel(haupt->seitenflaeche->height() + haupt->stbZentral->height());
  haupt->stbZentral->setFixedHeight(std::max(PixelAusTwips(innenHoehe / 25.0), 18));
  // The panel's width follows the window without holding it at its size: a minimum width
  // taken from the window would forbid ever making the window narrower again.
  haupt->stbPanel1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // 3000 twips stay free beside the panel. In a narrower window the difference turns negative, and
  // the clamp keeps the maximum width at 0.
  haupt->stbPanel1->setMaximumWidth(std::max(0, PixelAusTwips(haupt->BreiteTwips() - 3000)));
  SchriftSetzen(haupt->stbZentral, schrift - 1);
  SchriftSetzen(haupt->stbPanel1, schrift - 1);
  FarbverlaufZeichnen(haupt->seitenflaeche);

  // The menu gets no layout function of its own below; its place, colour and buttons are set in
  // the main window's pass.
  auto* menue = Formular<frmToolbar>("frmToolbar");
  if (!menue) return;
  const TwipsRechteck m = MenueRechteck(e.sngSeitenHoehe, e.sngSeitenBreite);
  TwipsSetzen(menue, m);
  // A plain child widget does not fill its background by itself; without this the Window colour
  // set below would not show.
  menue->setAutoFillBackground(true);
  QPalette pal = menue->palette();
  pal.setColor(QPalette::Window, Hauptfarbe());
  menue->setPalette(pal);
  // The captions get the largest font, at most the base size, at which none is elided and
  // every picture keeps its designed size.
  const QRect knopf = PixelRechteck(MenueKnopfRechteck(1, m));
  // One font size is chosen for all seven buttons, measured against the rectangle of button 1.
  QStringList captions;
  for (int i = 1; i <= 7; ++i) captions << MenueKnopf(i).text;
  const QFont basis = menue->cmbMenu[1]->font();
  // Measured in bold because the captions are set bold below; widths of the regular face would
  // usually come out too small.
  auto fett = [&](int punkte) {
    QFont f = basis;
    f.setPointSize(punkte);
    f.setBold(true);
    return QFontMetrics(f);
  };
  // The two callbacks give text width and line height for a size being tried, so the choice itself
  // needs no font objects.
  const int punkte = MenueSchriftWaehlen(
      knopf.width(), knopf.height(), schrift, captions,
      [&](int p, const QString& t) { return fett(p).horizontalAdvance(t); },
      [&](int p) { return fett(p).height(); });
  for (int i = 1; i <= 7; ++i) {
    Knopf* k = menue->cmbMenu[i];
    k->BackColorSetzen(Hauptfarbe());
    SchriftSetzen(k, punkte, true);
    TwipsSetzen(k, MenueKnopfRechteck(i, m));
    k->BildSetzen(MenueKnopf(i).bild);
  }
}

void brotkrumeGestalten(QWidget* w) {
  auto* b = qobject_cast<frmBrotkrume*>(w);
  if (!b) return;
  const auto& e = Einst();
  const TwipsRechteck streifen = BrotkrumeRechteck(MenueRechteck(e.sngSeitenHoehe, e.sngSeitenBreite));
  TwipsSetzen(b, streifen);
  b->setAutoFillBackground(true);
  QPalette pal = b->palette();
  pal.setColor(QPalette::Window, Hauptfarbe());
  b->setPalette(pal);
  const double y = BrotkrumenLinieY(streifen);
  // The coordinates count from the strip's own corner. y is the middle of the line, so a height of
  // 30 starts 15 higher: y = 600 gives 585 to 615.
  TwipsSetzen(b->linTrennung, {0, y - 15, streifen.width, 30});
  b->linTrennung->setVisible(true);
  const auto schritte = BrotkrumenGeometrie(streifen, streifen.width);
  for (int i = 0; i < 6; ++i) {
    TwipsSetzen(b->imgBrotkrume[i], schritte[i].bild);
    b->imgBrotkrume[i]->setVisible(true);
    TwipsSetzen(b->lblBrotkrume[i], schritte[i].text);
    // The label's present bold state is passed back in, because SchrittSetzen marks the current
    // step with it and a layout pass must not wipe that mark.
    SchriftSetzen(b->lblBrotkrume[i], LayoutZustand().intSchriftGroesse - 2,
                  b->lblBrotkrume[i]->font().bold());
    b->lblBrotkrume[i]->setVisible(true);
  }
  b->setVisible(true);
  b->raise();
}

void titelGestalten(QWidget* w) {
  auto* t = qobject_cast<frmTitel*>(w);
  if (!t) return;
  const auto& e = Einst();
  const TwipsRechteck streifen =
      TitelRechteck(MenueRechteck(e.sngSeitenHoehe, e.sngSeitenBreite), e.sngSeitenBreite);
  TwipsSetzen(t, streifen);
  t->setAutoFillBackground(true);
  QPalette pal = t->palette();
  pal.setColor(QPalette::Window, Hauptfarbe());
  t->setPalette(pal);
  const auto eintraege = TitelGeometrie(streifen, streifen.width);
  for (int i = 1; i <= 3; ++i) {
    // The geometry counts its entries from 0, the strip's labels from 1.
    TwipsSetzen(t->imgTitel[i], eintraege[i - 1].bild);
    TwipsSetzen(t->lblTitel[i], eintraege[i - 1].text);
    SchriftSetzen(t->lblTitel[i], LayoutZustand().intSchriftGroesse, true);
  }
  // Unlike the breadcrumb, the title strip is not made visible by its layout: a hidden strip stays
  // hidden.
  if (t->isVisible()) t->raise();
}

void introGestalten(QWidget* w) {
  auto* intro = qobject_cast<frmIntro*>(w);
  if (!intro) return;
  const auto& e = Einst();
  const IntroGeometrie g = IntroBerechnen(e.sngSeitenHoehe, e.sngSeitenBreite);
  TwipsSetzen(intro, g.seite);
  // Path and size must both be in place before LogoZeichnen runs: it appends the file name
  // directly to strBilderPfad, hence the slash, and scales the picture to the current size of
  // picIntro.
  LayoutZustand().strBilderPfad = ProgrammPfad("Bilder") + "/";
  TwipsSetzen(intro->picIntro, g.logo);
  intro->LogoZeichnen();
  intro->picIntro->setVisible(true);
  TwipsSetzen(intro->shpRahmen, g.logo);
  intro->shpRahmen->setVisible(true);
  // The frame has the same rectangle as the logo and must lie on top of it to be seen.
  intro->shpRahmen->raise();
  TwipsSetzen(intro->lblIntro, g.text);
  SchriftSetzen(intro->lblIntro, LayoutZustand().intSchriftGroesse + 2, true);
  intro->lblIntro->setText(kIntroText);
  StatusTextSetzen(kWebHinweis);
  // TitelSetzen does nothing while the intro is loaded, so the caption for this time is set here.
  if (QWidget* haupt = GeladenesFormular("mdiZentral"))
    haupt->setWindowTitle("Korlam - Ziraderivuzi Beetrat");
  FarbverlaufZeichnen(intro);
}
}  // namespace

void ShellFensterRegistrieren() {
  IconQuelleSetzen([](const QString& schluessel) { return imlIconBild(schluessel); });
  FormularRegistrieren("frmToolbar", [] { return new frmToolbar; }, FormularArt::Seite);
  FormularRegistrieren("frmBrotkrume", [] { return new frmBrotkrume; }, FormularArt::Seite);
  FormularRegistrieren("frmTitel", [] { return new frmTitel; }, FormularArt::Seite);
  FormularRegistrieren("frmIntro", [] { return new frmIntro; }, FormularArt::Seite);
  LayoutBlockRegistrieren("mdiZentral", hauptfensterGestalten);
  LayoutBlockRegistrieren("frmBrotkrume", brotkrumeGestalten);
  LayoutBlockRegistrieren("frmTitel", titelGestalten);
  LayoutBlockRegistrieren("frmIntro", introGestalten);
  // the settings window and the palette float over the main window as shared windows
  DatenFensterRegistrieren(
      {[](const QString& name, std::function<QWidget*()> fabrik) {
         FormularRegistrieren(name, std::move(fabrik), FormularArt::Fenster);
       },
       [](const QString& name) { return Formular(name); }, GeladenesFormular,
       [](const QString& name) { FormulareGestalten(name); },
       // restored data: every window of the old data goes, the soil-analysis page comes anew
       [] {
         // While the intro is loaded the call ends without opening a page. Otherwise it acts like
         // a click on menu button 1, which unloads the open windows, shows the soil-analysis page
         // and resets the calculation.
         if (FormularGeladen("frmIntro")) return;
         if (auto* menue = Formular<frmToolbar>("frmToolbar")) menue->cmbMenu_Click(1);
       },
       // after the click that asked for it has returned: its window goes with the others
       [] {
         // A direct close would run inside the calling window's own handler and could destroy that
         // window beneath it; the queued call waits for the event loop.
         if (QWidget* haupt = Hauptfenster())
           QMetaObject::invokeMethod(haupt, &QWidget::close, Qt::QueuedConnection);
       }});
}
