/*
 * Asks whether organic substance was spread and, if so, which one, and records both in the shared
 * calculation state. A yes or no fills the list of substances through OrgSubAnzeigen; picking one
 * runs OrgSubMengeBerechnen, which shows the resulting sentence and releases Next. Form_Load
 * replays these two steps from the stored answer, so a return visit ends up in the same state as
 * the clicks did. Next recalculates the need and prepares the fertiliser list before it opens
 * NPK3, while Back looks up which page came before.
 */
#include "calc/ui/frmNPK2b.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>

#include "calc/Bedarf.h"
#include "calc/Berechnungszustand.h"
#include "calc/DuengerZufuhr.h"
#include "calc/OrgSub.h"
#include "calc/OrgSubLayout.h"
#include "calc/OrgSubSeite.h"
#include "calc/RestBedarf.h"
#include "calc/ui/AssistentSeite.h"
#include "calc/ui/CalcFenster.h"
#include "calc/ui/Lexikonverweis.h"
#include "calc/ui/SeitenTeile.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "layout/Layoutzustand.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Geometrie.h"
#include "layout/ui/Klartext.h"
#include "layout/ui/Knopf.h"
#include "layout/ui/Tastenwahl.h"
#include "platform/Dialoge.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/Navigation.h"

namespace {
// The parent p owns the label and deletes it, so callers keep a plain pointer.
QLabel* label(QWidget* p, const QString& name, const QString& text = QString()) {
  auto* l = NurText(new QLabel(text, p));
  l->setObjectName(name);
  return l;
}
QLabel* optionBild(QWidget* p, const QString& name) {
  auto* l = label(p, name);
  l->resize(kOptionBildPixel, kOptionBildPixel);
  OptionBildSetzen(l, false);
  return l;
}
}  // namespace

frmNPK2b::frmNPK2b() {
  setObjectName("frmNPK2b");
  // the page takes the keyboard when shown, but is no stop of its own for the Tab key
  setFocusPolicy(Qt::ClickFocus);

  lblUeberschrift = label(this, "lblUeberschrift");
  lblUeberschrift->setWordWrap(true);
  lblUeberschrift->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LinkStilSetzen(lblUeberschrift);
  BeiKlick(lblUeberschrift, [this] { lblUeberschrift_Click(); });

  const char* antworten[] = {"   Ja", "   Nein"};
  // Index 0 is "Ja" and 1 is "Nein", the same coding as intOrgSubAusgebracht. The tag "1" marks
  // the chosen answer, and imgOS_Click reads it back.
  for (int i = 0; i < 2; ++i) {
    imgJaNein[i] = optionBild(this, QString("imgJaNein_%1").arg(i));
    imgJaNein[i]->setProperty("tag", "0");
    BeiKlick(imgJaNein[i], [this, i] { imgJaNein_Click(i); });
    MitTasteWaehlbar(imgJaNein[i], [this, i] { imgJaNein_Click(i); });
    lblJaNein[i] = label(this, QString("lblJaNein_%1").arg(i), antworten[i]);
    BeiKlick(lblJaNein[i], [this, i] { lblJaNein_Click(i); });
  }
  linTrennung = new QFrame(this);
  linTrennung->setObjectName("linTrennung");
  linTrennung->setFrameShape(QFrame::HLine);
  linTrennung->setFrameShadow(QFrame::Plain);
  linTrennung->setStyleSheet("color: #3c3c3c;");

  lblArtMenge = label(this, "lblArtMenge");
  lblArtMenge->setWordWrap(true);
  lblArtMenge->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Substances count from 1, unlike the answers above, so that the index equals the last digit of
  // strOrgSubNr.
  for (int i = 1; i <= 6; ++i) {
    imgOS[i] = optionBild(this, QString("imgOS_%1").arg(i));
    BeiKlick(imgOS[i], [this, i] { imgOS_Click(i); });
    MitTasteWaehlbar(imgOS[i], [this, i] { imgOS_Click(i); });
    lblOS[i] = label(this, QString("lblOS_%1").arg(i));
    BeiKlick(lblOS[i], [this, i] { lblOS_Click(i); });
  }
  lblMeldung = label(this, "lblMeldung");
  lblMeldung->setWordWrap(true);
  lblMeldung->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  cmbAbbruch =
      AssistentKnopf(this, "cmbAbbruch", "Berechnung abbrechen", [this] { cmbAbbruch_MouseUp(); });
  cmbBack = AssistentKnopf(this, "cmbBack", "Zurück zur Flächen- und Kulturauswahl",
                           [this] { cmbBack_MouseUp(); });
  cmbNext =
      AssistentKnopf(this, "cmbNext", "Weiter zum nächsten Schritt", [this] { cmbNext_MouseUp(); });
  HoverRegelEinrichten(this);
  PartnerHoverEinrichten(cmbNext, cmbBack);
}

void frmNPK2b::Form_Load() {
  Einst().strFensterZeigen = "NPK2b";
  TitelSetzen();
  if (FormularRegistriert("frmBrotkrume")) Formular("frmBrotkrume")->show();
  BrotkrumeAktualisieren("NPK2b");
  // Marks and list are cleared first, since the widgets may still show an earlier visit; the
  // stored answer then brings back what applies.
  for (QLabel* l : imgJaNein) OptionBildSetzen(l, false);
  for (int i = 1; i <= 6; ++i) {
    imgOS[i]->hide();
    lblOS[i]->hide();
    OptionBildSetzen(imgOS[i], false);
  }
  lblArtMenge->hide();
  lblMeldung->hide();
  FormulareGestalten(objectName());

  // the answer and the substance of an earlier visit, with their credits computed afresh
  const auto& b = Ber();
  const int a = b.intOrgSubAusgebracht;
  // With any other value no answer has been given, and the list stays hidden.
  if (a == 0 || a == 1) {
    OptionBildSetzen(imgJaNein[a], true);
    imgJaNein[a]->setProperty("tag", "1");
    imgJaNein[1 - a]->setProperty("tag", "0");
    // The list of the answer and its rule for Next, as when the answer was clicked: a "Ja"
    // without its substance must not lead on as if none had been spread.
    const QString nr = b.strOrgSubNr;
    // This call also clears the substance marks, so it has to come before the stored one is
    // marked. Both a and nr are copies and keep their values whatever happens to the record behind
    // b.
    OrgSubAnzeigen(a);
    if (nr != "x" && !nr.isEmpty()) {
      // A number ending in 3 gives n = 3 and marks imgOS[3]. toInt() yields 0 for a character that
      // is no digit, which the range check rejects along with 7 to 9.
      const int n = nr.right(1).toInt();
      if (n >= 1 && n <= 6) {
        OptionBildSetzen(imgOS[n], true);
        OrgSubMengeBerechnen(n, a);
      }
    }
  }
  setFocus();
}

// Expects 0 or 1, as 1 - index is used to reach the other answer. Picture and tag must change
// together, because later steps read the tag and not the picture.
void frmNPK2b::JaNeinSetzen(int index) {
  OptionBildSetzen(imgJaNein[index], true);
  OptionBildSetzen(imgJaNein[1 - index], false);
  imgJaNein[index]->setProperty("tag", "1");
  imgJaNein[1 - index]->setProperty("tag", "0");
}

void frmNPK2b::imgJaNein_Click(int index) {
  if (index < 0 || index > 1) return;
  JaNeinSetzen(index);
  // "Nein" may lead on at once, "Ja" only after a substance is chosen. OrgSubAnzeigen comes
  // afterwards and can override this setting.
  cmbNext->setEnabled(index == 1);
  OrgSubAnzeigen(index);
}

void frmNPK2b::lblJaNein_Click(int index) { imgJaNein_Click(index); }

void frmNPK2b::OrgSubAnzeigen(int a) {
  // The leading :: picks the free function; without it the member of the same name would hide it.
  const OrgSubListeAnzeige anz = ::OrgSubAnzeigen(Ber(), a, cnKep());
  for (int i = 1; i <= 6; ++i) {
    imgOS[i]->setVisible(anz.sichtbar[i]);
    lblOS[i]->setVisible(anz.sichtbar[i]);
    OptionBildSetzen(imgOS[i], false);
    lblOS[i]->setText(anz.lblOS[i]);
  }
  lblArtMenge->setText(anz.lblArtMenge);
  // An empty value leaves the button as it is.
  if (anz.cmbNextAktiv) cmbNext->setEnabled(*anz.cmbNextAktiv);
  lblArtMenge->show();
  lblMeldung->hide();
}

void frmNPK2b::imgOS_Click(int index) {
  if (index < 1 || index > 6) return;
  for (int i = 1; i <= 6; ++i) OptionBildSetzen(imgOS[i], i == index);
  // Turns the tag of "Ja" back into the answer's index: "1" gives |1 - 1| = 0 for "Ja", "0" gives
  // |0 - 1| = 1 for "Nein".
  const int a = std::abs(imgJaNein[0]->property("tag").toString().toInt() - 1);
  OrgSubMengeBerechnen(index, a);
}

void frmNPK2b::lblOS_Click(int index) { imgOS_Click(index); }

// Serves both a click and the restoring in Form_Load, so either way a computed amount shows its
// sentence and releases Next.
void frmNPK2b::OrgSubMengeBerechnen(int n, int a) {
  const std::optional<QString> satz = ::OrgSubMengeBerechnen(Ber(), n, a, cnKep());
  if (!satz) {  // the substance's row is gone: nothing chosen
    for (int i = 1; i <= 6; ++i) OptionBildSetzen(imgOS[i], false);
    lblMeldung->hide();
    return;
  }
  lblMeldung->setText(*satz);
  lblMeldung->show();
  cmbNext->setEnabled(true);
}

void frmNPK2b::lblUeberschrift_Click() { LexikonZeigen("WirtschaftsduengerAllgemein"); }

void frmNPK2b::LexikonOrgSubAnzeigen() { LexikonZeigen("Organische Substanz"); }

void frmNPK2b::cmbNext_MouseUp() {
  auto& b = Ber();
  // Has to run before the need is calculated, so that the calculation starts from the record
  // without an incomplete answer. If the calculation fails, the fertiliser list and the page stay
  // as they are.
  OrgSubOhneWahlLoeschen(b);
  if (!BedarfNeuBerechnen()) return;
  // the fertiliser page opens on an empty list of its own
  DuengerListeKopieren();
  AssistentSeiteWechseln("NPK3", true);
  VerfahrenDialogAnbieten();
}

void frmNPK2b::cmbBack_MouseUp() {
  // the answer and the substance stay for the way forward again; the load computes the
  // credits afresh, so nothing counts twice
  BerechnungZuruecksetzen(4);
  // The page before is not fixed, since the crop page can lead here directly. The crop's number
  // and permanent flag are read after the reset, so BerechnungZuruecksetzen(4) must leave both
  // intact.
  const auto& b = Ber();
  AssistentSeiteWechseln(OrgSubZurueckSchluessel(cnKep(), b.strKulturNr, b.blnDauerKultur), true);
}

void frmNPK2b::cmbAbbruch_MouseUp() {
  BerechnungZuruecksetzen(0);
  AssistentSeiteWechseln("NPK", false);
}

void frmNPK2b::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) HilfeAufrufen("frmNPK2b");
  QWidget::keyReleaseEvent(e);
}

void OrgSubSeiteGestalten(QWidget* w) {
  auto* s = qobject_cast<frmNPK2b*>(w);
  if (!s) return;
  const auto& e = Einst();
  OrgSubLayoutEingabe in;
  in.rahmen = SeitenrahmenBerechnen(e.sngSeitenHoehe, e.sngSeitenBreite);
  in.F = LayoutZustand().intSchriftGroesse;
  in.bildBreite = in.bildHoehe = TwipsAusPixel(kOptionBildPixel);
  SchriftSetzen(s->lblJaNein[0], in.F);
  // The row is at least as high as the option picture, even with a small font. Only the "Ja" label
  // is measured, after its font is set, and its height is the one text height the layout receives.
  in.textHoehe = TwipsAusPixel(std::max(s->lblJaNein[0]->sizeHint().height(), kOptionBildPixel));
  const OrgSubLayout g = OrgSubSeiteBerechnen(in);

  TwipsSetzen(s, g.seite);
  TwipsSetzen(s->lblUeberschrift, g.lblUeberschrift);
  SchriftSetzen(s->lblUeberschrift, g.schriftUeberschrift, true);
  s->lblUeberschrift->setText(g.ueberschrift);
  for (int i = 0; i < 2; ++i) {
    TwipsSetzen(s->imgJaNein[i], g.imgJaNein[i]);
    TwipsSetzen(s->lblJaNein[i], g.lblJaNein[i]);
    SchriftSetzen(s->lblJaNein[i], g.schriftText);
  }
  const TrennLinie& l = g.linTrennung;
  // The frame is 30 twips high and starts 15 above the line, which puts the rule drawn in its
  // middle on y1: for y1 = 3000 it reaches from 2985 to 3015.
  TwipsSetzen(s->linTrennung, {l.x1, l.y1 - 15, l.x2 - l.x1, 30});
  TwipsSetzen(s->lblArtMenge, g.lblArtMenge);
  SchriftSetzen(s->lblArtMenge, g.schriftText, true);
  for (int i = 1; i <= 6; ++i) {
    TwipsSetzen(s->imgOS[i], g.imgOS[i]);
    TwipsSetzen(s->lblOS[i], g.lblOS[i]);
    SchriftSetzen(s->lblOS[i], g.schriftText);
  }
  TwipsSetzen(s->lblMeldung, g.lblMeldung);
  SchriftSetzen(s->lblMeldung, g.schriftMeldung, true);
  AssistentKnoepfeGestalten(s->cmbAbbruch, s->cmbBack, s->cmbNext,
                            {g.cmbAbbruch, g.cmbBack, g.cmbNext});
  FarbverlaufZeichnen(s);
}
