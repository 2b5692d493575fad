/*
 * Ties the plots page and its dialogs to the shell. PlotsFensterRegistrieren hands over form
 * factories, the layout routine and the menu handlers, and the shell works with them by name from
 * then on. The handlers act on the plot, group or analysis number that the page's tree left in the
 * shared state, so a node has to be chosen before they run. Deletions share one follow-up that
 * rebuilds the tree and empties the page, while the layout routine measures the page's texts, has
 * the rectangles computed and applies them.
 */
#include "plots/ui/PlotsFenster.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QTreeWidget>

#include "calc/Berechnungszustand.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "layout/Layoutzustand.h"
#include "layout/Rahmengeometrie.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Geometrie.h"
#include "layout/ui/Knopf.h"
#include "platform/Uhr.h"
#include "plots/AnalysenSeiteLayout.h"
#include "plots/Flaechenauswahl.h"
#include "plots/KulturBaum.h"
#include "plots/Loeschen.h"
#include "plots/ui/Baumanzeige.h"
#include "plots/ui/frmAlteAnalyse.h"
#include "plots/ui/frmAnalysenWerte.h"
#include "plots/ui/frmFlaeche.h"
#include "plots/ui/frmFlaecheGruppe.h"
#include "shell/Shellzustand.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/KontextMenues.h"
#include "shell/ui/Navigation.h"
#include "shell/ui/frmIntro.h"
#include "shell/ui/frmToolbar.h"

namespace {
// Opens an editor without waiting for it. Both flags are written after show(), so code that runs
// while the form is being loaded or shown still sees their former values.
void editorOeffnen(const QString& form, bool neu) {
  QWidget* w = Formular(form);
  if (!w) return;
  w->show();
  w->raise();
  Shell().blnMenueAktiv = false;
  FlAuswahl().blnNeuerDatensatz = neu;
}

double twips(int pixel) { return TwipsAusPixel(pixel); }

// Runs as the layout block of frmAnalysenWerte, and the cast relies on its being registered for
// that form alone. Pixel measurements are turned into twips for the computation, and the resulting
// rectangles are set in twips again. It can run repeatedly, so it must not overwrite what the user
// has entered.
void AnalysenSeiteGestalten(QWidget* w) {
  auto* s = static_cast<frmAnalysenWerte*>(w);
  const auto& e = Einst();
  const int B = LayoutZustand().intSchriftGroesse;
  const TwipsRechteck menue = MenueRechteck(e.sngSeitenHoehe, e.sngSeitenBreite);
  const TwipsRechteck k1 = MenueKnopfRechteck(1, menue), k4 = MenueKnopfRechteck(4, menue),
                      k7 = MenueKnopfRechteck(7, menue);
  // Stays 0 when there is no main window or its status bar is hidden, so no height is reserved for
  // a bar that is not seen.
  double status = 0;
  if (auto* haupt = qobject_cast<QMainWindow*>(Hauptfenster()))
    if (haupt->statusBar() && haupt->statusBar()->isVisible())
      status = twips(haupt->statusBar()->height());

  // fonts first: the sizes below are those of the texts at this font
  SchriftSetzen(s->lblFlaeche, B, true);
  for (QLabel* l : s->lblWert) SchriftSetzen(l, B);
  for (QLabel* l : s->lblBodenart) SchriftSetzen(l, B);
  for (QLabel* l : s->lblEinstufung) SchriftSetzen(l, B);
  for (QLabel* l : s->lblEinheit) SchriftSetzen(l, B - 2);
  for (int i = 3; i <= 6; ++i) SchriftSetzen(s->txtWert[i], B);
  for (QWidget* x : {static_cast<QWidget*>(s->cobBodenart), static_cast<QWidget*>(s->cobHumus),
                     static_cast<QWidget*>(s->dtpProbenahme), static_cast<QWidget*>(s->trvFlaechen)})
    SchriftSetzen(x, B);
  s->lblWert[5]->setText("Magnesium-Gehalt:");

  AnalysenLayoutEingabe in;
  in.seitenHoehe = e.sngSeitenHoehe;
  in.seitenBreite = e.sngSeitenBreite;
  in.menueHoehe = menue.height;
  in.statusHoehe = status;
  in.w1 = k1.width;
  in.h1 = k1.height;
  in.l4 = k4.left;
  in.l7 = k7.left;
  in.w7 = k7.width;
  in.lblWert1Breite = twips(s->lblWert[1]->sizeHint().width());
  // The soil pictures grow with the font but never fall below 16 pixels: a font height of 22 gives
  // 22, one of 13 gives 16.
  const int bild = std::max(16, QFontMetrics(s->lblBodenart[0]->font()).height());
  in.bildBreite = in.bildHoehe = twips(bild);
  for (int i = 0; i < 3; ++i) in.lblBodenartBreite[i] = twips(s->lblBodenart[i]->sizeHint().width());
  in.comboHoehe = twips(s->cobBodenart->sizeHint().height());
  // Room for two lines of rating text plus 4 pixels: a line spacing of 15 gives 34 pixels.
  in.einstufungHoehe = twips(2 * QFontMetrics(s->lblEinstufung[0]->font()).lineSpacing() + 4);
  in.datenAufServer = e.strDatenAufServer == "Wahr";
  const AnalysenLayout a = AnalysenSeiteBerechnen(in);

  TwipsSetzen(s, a.seite);
  TwipsSetzen(s->lblFlaeche, a.lblFlaeche);
  // the hint only while no plot is chosen: a plot's heading stays over its values
  if (!s->cobBodenart->isEnabled())
    s->lblFlaeche->setText(AssistentMoeglich()
                               ? "Wählen Sie eine Fläche aus oder geben Sie eine neue Fläche ein."
                               : "Geben Sie eine neue Fläche ein.");
  // captions keep their own width and stand level with the text of their box
  const int luft = std::max(0, (PixelAusTwips(a.txtWert[3].height) -
                                QFontMetrics(s->lblWert[0]->font()).height()) / 2);
  // The computed width is replaced by the caption's own, so the resize has to follow TwipsSetzen.
  // The top margin centres one line against the box: a box 26 pixels high and a font height of 16
  // give a margin of 5.
  for (int i = 0; i < 7; ++i) {
    TwipsSetzen(s->lblWert[i], a.lblWert[i]);
    s->lblWert[i]->resize(s->lblWert[i]->sizeHint().width() + 4, s->lblWert[i]->height());
    s->lblWert[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    s->lblWert[i]->setContentsMargins(0, luft, 0, 0);
  }
  for (int i = 0; i < 3; ++i) {
    TwipsSetzen(s->imgBodenart[i], a.imgBodenart[i]);
    // The property names the picture being shown, which a pixmap cannot tell, so a chosen soil
    // group stays marked when it is repainted in the new size.
    s->imgBodenart[i]->setPixmap(imlTrvBild(s->imgBodenart[i]->property("bild").toString(), bild));
    TwipsSetzen(s->lblBodenart[i], a.lblBodenart[i]);
  }
  TwipsSetzen(s->cobBodenart, a.cobBodenart);
  TwipsSetzen(s->cobHumus, a.cobHumus);
  for (int i = 0; i < 5; ++i) TwipsSetzen(s->lblEinstufung[i], a.lblEinstufung[i]);
  for (int i = 3; i <= 6; ++i) TwipsSetzen(s->txtWert[i], a.txtWert[i]);
  for (int i = 0; i < 4; ++i) TwipsSetzen(s->lblEinheit[i], a.lblEinheit[i]);
  TwipsSetzen(s->dtpProbenahme, a.dtpProbenahme);
  // the sampling date is set once; later passes keep the date the user picked
  if (s->blnErsteGestaltung) {
    // Without the blocker the new date would run dtpProbenahme_Change, which looks up an analysis
    // and refills the page in the middle of the layout.
    const QSignalBlocker sperre(s->dtpProbenahme);
    s->dtpProbenahme->setDate(Heute());
  }
  s->blnErsteGestaltung = false;
  TwipsSetzen(s->trvFlaechen, a.trvFlaechen);
  // the nodes take their pictures in a changed colour scheme when they are painted next
  s->trvFlaechen->viewport()->update();

  // data sending switched on or off in the settings: the plain save button follows
  s->cmbSpeichern->setVisible(!a.cmbSpeichernVerbergen);
  KnoepfeGestalten({{s->cmbWeiter, a.cmbWeiter, "Weiter", "Weiter"},
                    {s->cmbSpeichern, a.cmbSpeichern, "Speichern", "Speichern"},
                    {s->cmbSenden, a.cmbSenden, "Senden", "Senden"}},
                   B);
  FarbverlaufZeichnen(s);
}
}  // namespace

namespace {
// After a deletion the tree has no current node: the page must not keep the values of a
// row that may be gone.
void NachLoeschen(LoeschErgebnis ergebnis) {
  // After a cancelled question the tree, the selection and the values on the page stay as they
  // are.
  if (ergebnis == LoeschErgebnis::Abgebrochen) return;
  // The tree comes first: its rebuild settles whether plots and analyses exist, and
  // KeineAuswahlZeigen picks its hint by that.
  FlaechenBaumAuffrischen();
  if (auto* seite = qobject_cast<frmAnalysenWerte*>(GeladenesFormular("frmAnalysenWerte")))
    seite->KeineAuswahlZeigen();
}
}  // namespace

// The plot number is the one that the page's tree handlers stored last, not a parameter; the same
// holds for the two deletions below.
void FlaecheLoeschen() { NachLoeschen(FlaecheLoeschenFragen(cnDaten(), Ber().strFlaechenNr)); }

void GruppeLoeschen(const QString& datenbestand) {
  NachLoeschen(GruppeLoeschenFragen(cnDaten(), Ber().strFlaechenNr, datenbestand));
}

void AnalyseLoeschen() { NachLoeschen(AnalyseLoeschenFragen(cnDaten(), Ber().strAnalysenNr)); }

// The tree is computed in any case, but it is shown only for modes 1 and 2 and only when a widget
// is given. Otherwise the result still reports whether the data could be read into a tree without
// an error.
bool KulturTreeviewAufbauen(int modus, QTreeWidget* baum) {
  const KulturBaumErgebnis e = KulturTreeviewAufbauen(modus, cnKep(), cnDaten(), Ber().strFlaechenNr);
  if (e.fehler) {
    // Set before the forms are unloaded, so that no window counts as the current one while they go
    // and the start page takes over.
    Einst().strFensterZeigen = "Kein";
    FormulareEntladen();
    if (auto* intro = qobject_cast<frmIntro*>(Formular("frmIntro"))) intro->ProgrammStarten();
    return false;
  }
  if (baum && (modus == 1 || modus == 2)) BaumAnzeigen(baum, e.baum);
  return true;
}

// Uses show() rather than exec(), so the caller carries on while the notice is open.
void AlteAnalyseZeigen() {
  if (QWidget* w = Formular("frmAlteAnalyse")) {
    w->show();
    w->raise();
  }
}

void AlteAnalyseSchliessen() {
  if (FormularGeladen("frmAlteAnalyse")) FormularEntladen("frmAlteAnalyse");
}

// The names are the keys under which forms and menu entries are found later, so they must match
// the strings used in the calls to Formular, FormularGeladen and FormularEntladen.
void PlotsFensterRegistrieren() {
  FormularRegistrieren("frmAnalysenWerte", [] { return new frmAnalysenWerte; }, FormularArt::Seite);
  FormularRegistrieren("frmFlaeche", [] { return new frmFlaeche; }, FormularArt::Fenster);
  FormularRegistrieren("frmFlaecheGruppe", [] { return new frmFlaecheGruppe; }, FormularArt::Fenster);
  FormularRegistrieren("frmAlteAnalyse", [] { return new frmAlteAnalyse; }, FormularArt::Fenster);
  LayoutBlockRegistrieren("frmAnalysenWerte", AnalysenSeiteGestalten);

  MenueEintragVerbinden("mnuAnalyseLoeschen", [] { AnalyseLoeschen(); });
  MenueEintragVerbinden("mnuFlaLoeschen", [] { FlaecheLoeschen(); });
  MenueEintragVerbinden("mnuGrpLoeschen", [] { GruppeLoeschen("Flaeche"); });
  MenueEintragVerbinden("mnuFlaAendern", [] { editorOeffnen("frmFlaeche", false); });
  MenueEintragVerbinden("mnuFlaecheE1", [] {
    // The group number that choosing the root node Fl0 sets as well. It is written before the
    // editor opens, so the new plot starts from the top level whatever group was chosen before.
    FlAuswahl().strGruppierungNr = "0";
    editorOeffnen("frmFlaeche", true);
  });
  MenueEintragVerbinden("mnuNeueFlache", [] {
    editorOeffnen("frmFlaeche", true);
    FlaechenBaumAuffrischen();
  });
  MenueEintragVerbinden("mnuGrpAendern", [] { editorOeffnen("frmFlaecheGruppe", false); });
  MenueEintragVerbinden("mnuGruEbene1", [] { editorOeffnen("frmFlaecheGruppe", true); });
  MenueEintragVerbinden("mnuGruEbene2", [] { editorOeffnen("frmFlaecheGruppe", true); });
  // Flips between the reduced and the full tree. The refresh reads the setting, so the flip has to
  // come first; nodes that were open are opened again if they are still in the new tree.
  MenueEintragVerbinden("mnuUmschalt", [] {
    Einst().blnAnzeigeAktuellFl = !Einst().blnAnzeigeAktuellFl;
    FlaechenBaumAuffrischen();
  });
}
