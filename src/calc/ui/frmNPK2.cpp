/*
 * Keeps the chosen one of six answers solely as its credit, sngZuschlagGD in the shared
 * calculation state. A click on an answer's picture or text ends in AntwortMarkieren, which marks
 * the picture and writes the credit; Form_Load goes the other way and finds the picture from the
 * credit. Next recalculates the need and moves on only if that succeeds, while Back and cancel
 * reset the state before they leave. GruenduengungSeiteGestalten measures the texts, has the
 * positions computed from them and applies the result.
 */
#include "calc/ui/frmNPK2.h"

#include <QKeyEvent>
#include <QLabel>

#include "calc/Bedarf.h"
#include "calc/Berechnungszustand.h"
#include "calc/Gruenduengung.h"
#include "calc/GruenduengungLayout.h"
#include "calc/RestBedarf.h"
#include "calc/ui/AssistentSeite.h"
#include "calc/ui/Lexikonverweis.h"
#include "calc/ui/SeitenTeile.h"
#include "data/Einstellungen.h"
#include "layout/Layoutzustand.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Geometrie.h"
#include "layout/ui/Knopf.h"
#include "layout/ui/Tastenwahl.h"
#include "platform/Dialoge.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/Navigation.h"

frmNPK2::frmNPK2() {
  setObjectName("frmNPK2");
  // the page takes the keyboard when shown, but is no stop of its own for the Tab key
  setFocusPolicy(Qt::ClickFocus);

  lblFrageGD = new QLabel(
      "Haben Sie vor kurzem frische Gründüngungspflanzen bzw. Erntereste auf dieser Fläche "
      "eingearbeitet?",
      this);
  lblFrageGD->setObjectName("lblFrageGD");
  lblFrageGD->setWordWrap(true);
  lblFrageGD->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LinkStilSetzen(lblFrageGD);
  BeiKlick(lblFrageGD, [this] { lblFrageGD_Click(); });

  // Picture and text of one answer share the index i. Only the picture is registered for the
  // keyboard, so an answer is not offered twice there. The handlers capture i by value because the
  // loop variable is gone when they run.
  for (int i = 0; i < 6; ++i) {
    imbGruenduengung[i] = new QLabel(this);
    imbGruenduengung[i]->setObjectName(QString("imbGruenduengung_%1").arg(i));
    imbGruenduengung[i]->resize(kOptionBildPixel, kOptionBildPixel);
    OptionBildSetzen(imbGruenduengung[i], false);
    BeiKlick(imbGruenduengung[i], [this, i] { imbGruenduengung_Click(i); });
    MitTasteWaehlbar(imbGruenduengung[i], [this, i] { imbGruenduengung_Click(i); });
    lblGruenduengung[i] = new QLabel(GruenduengungAntworten()[i].Text, this);
    lblGruenduengung[i]->setObjectName(QString("lblGruenduengung_%1").arg(i));
    BeiKlick(lblGruenduengung[i], [this, i] { lblGruenduengung_Click(i); });
  }

  cmbAbbruch =
      AssistentKnopf(this, "cmbAbbruch", "Berechnung abbrechen", [this] { cmbAbbruch_MouseUp(); });
  cmbBack = AssistentKnopf(this, "cmbBack", "Zurück zur Flächen- und Kulturauswahl",
                           [this] { cmbBack_MouseUp(); });
  cmbNext =
      AssistentKnopf(this, "cmbNext", "Weiter zum nächsten Schritt", [this] { cmbNext_MouseUp(); });
  HoverRegelEinrichten(this);
  PartnerHoverEinrichten(cmbNext, cmbBack);
}

void frmNPK2::Form_Load() {
  Einst().strFensterZeigen = "NPK2";
  if (FormularRegistriert("frmBrotkrume")) Formular("frmBrotkrume")->show();
  BrotkrumeAktualisieren("NPK2");
  TitelSetzen();
  FormulareGestalten(objectName());
  // the answer given before, from the credit (after a reset: "Nein")
  const std::optional<int> index = GruenduengungIndex(Ber().sngZuschlagGD);
  // A credit that matches no answer gives an empty index, and then all six pictures stay unmarked.
  for (int i = 0; i < 6; ++i) OptionBildSetzen(imbGruenduengung[i], index && *index == i);
  setFocus();
}

// Clears the other five marks in the same pass, so a click on 2 after 4 leaves only 2 marked and
// its credit in place of that of 4.
void frmNPK2::AntwortMarkieren(int index) {
  for (int i = 0; i < 6; ++i) OptionBildSetzen(imbGruenduengung[i], i == index);
  // the calculation runs on Next
  Ber().sngZuschlagGD = GruenduengungZuschlag(index);
}

void frmNPK2::imbGruenduengung_Click(int index) { AntwortMarkieren(index); }
void frmNPK2::lblGruenduengung_Click(int index) { AntwortMarkieren(index); }

void frmNPK2::lblFrageGD_Click() { LexikonZeigen("Gruenduengung"); }

void frmNPK2::cmbNext_MouseUp() {
  // On failure the page stays open with its answer still marked.
  if (!BedarfNeuBerechnen()) return;
  AssistentSeiteWechseln("NPK2b", true);
}

void frmNPK2::cmbBack_MouseUp() {
  // The answers stay for the way forward again (each is set, never added, and the need is
  // computed from zero on every Next); only the choice of fertilisers goes.
  BerechnungZuruecksetzen(4);
  AssistentSeiteWechseln("NPK1", true);
}

void frmNPK2::cmbAbbruch_MouseUp() {
  BerechnungZuruecksetzen(0);
  AssistentSeiteWechseln("NPK", false);
}

// Qt passes a key that a child widget ignores up to its parent, so F1 can also arrive here while
// an answer has the focus.
void frmNPK2::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) HilfeAufrufen("frmNPK2");
  QWidget::keyReleaseEvent(e);
}

void GruenduengungSeiteGestalten(QWidget* w) {
  auto* s = qobject_cast<frmNPK2*>(w);
  if (!s) return;
  const auto& e = Einst();
  const int B = LayoutZustand().intSchriftGroesse;
  SchriftSetzen(s->lblFrageGD, B, true);
  GruenduengungLayoutEingabe in;
  in.rahmen = SeitenrahmenBerechnen(e.sngSeitenHoehe, e.sngSeitenBreite);
  in.bildBreite = in.bildHoehe = TwipsAusPixel(kOptionBildPixel);
  // The font must be set before sizeHint() is read, or the layout would be computed from the old
  // text size. All six sizes have to be known before the positions are calculated, hence the
  // second loop below.
  for (int i = 0; i < 6; ++i) {
    // the answers size themselves to their text
    SchriftSetzen(s->lblGruenduengung[i], B);
    const QSize text = s->lblGruenduengung[i]->sizeHint();
    in.textBreite[i] = TwipsAusPixel(text.width());
    in.textHoehe[i] = TwipsAusPixel(text.height());
  }
  const GruenduengungLayout g = GruenduengungSeiteBerechnen(in);
  TwipsSetzen(s, g.seite);
  TwipsSetzen(s->lblFrageGD, g.lblFrageGD);
  for (int i = 0; i < 6; ++i) {
    TwipsSetzen(s->imbGruenduengung[i], g.imbGruenduengung[i]);
    TwipsSetzen(s->lblGruenduengung[i], g.lblGruenduengung[i]);
  }
  // Both lists must keep the same order: cancel, back, next.
  AssistentKnoepfeGestalten(s->cmbAbbruch, s->cmbBack, s->cmbNext,
                            {g.cmbAbbruch, g.cmbBack, g.cmbNext});
  FarbverlaufZeichnen(s);
}
