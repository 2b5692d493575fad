/*
 * Lets the user pick a plot and shows its newest soil analysis before the wizard moves on. A click
 * in the tree and the restoring in Form_Load both go through AnalyseZeigen, which reads the
 * analysis, fills the boxes and writes key values into the shared calculation state of Ber(). Next
 * reads the boxes back, validates them as a whole, stores them in Ber() and starts the
 * remaining-requirement calculation before changing the page. The humus class travels in the
 * property "Tag" of txtWert[1], which Next and the compost window both read. An empty txtNPK means
 * that no analysis is shown, and the buttons follow it.
 */
#include "calc/ui/frmNPK.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "calc/AssistentSeitenLayout.h"
#include "calc/Berechnungszustand.h"
#include "calc/FlaechenSeite.h"
#include "calc/RestBedarf.h"
#include "calc/ui/AssistentSeite.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Fehler.h"
#include "layout/Layoutzustand.h"
#include "layout/ui/Baumwahl.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Geometrie.h"
#include "layout/ui/Knopf.h"
#include "platform/Uhr.h"
#include "plots/Analysen.h"
#include "plots/ui/Baumanzeige.h"
#include "plots/ui/PlotsFenster.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/Navigation.h"

namespace {
// Index i ties a caption to lblWert[i], txtWert[i] and the glossary topic kBegriffe[i], so the two
// arrays must keep the same order. kEinheiten is shifted by one, since the soil type has no unit:
// kEinheiten[1], "mg P2O5/ 100g", belongs to kWerte[2].
const char* kWerte[] = {"Bodenart:",      "Humusgehalt:",      "Phosphat-Gehalt:",
                        "Kalium-Gehalt:", "Magnesium-Gehalt:", "pH-Wert:"};
const char* kBegriffe[] = {"Bodenart",
                           "organischeSubstanz",
                           "GehaltsklassenPhosphat",
                           "GehaltsklassenKalium",
                           "GehaltsklassenMagnesium",
                           "pHundKalk"};
const char* kEinheiten[] = {"%", "mg P2O5/ 100g", "mg K2O/ 100g", "mg Mg/ 100g"};
}  // namespace

frmNPK::frmNPK() {
  setObjectName("frmNPK");
  // the page takes the keyboard when shown, but is no stop of its own for the Tab key
  setFocusPolicy(Qt::ClickFocus);

  lblTitel = SeitenLabel(this, "lblTitel",
                         "Wählen Sie die zu düngende Fläche aus der untenstehenden Liste aus:");
  lblTitel->setWordWrap(true);
  lblTitel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  trvNPK = AssistentBaum(this);
  txtNPK = new QPlainTextEdit(this);
  txtNPK->setObjectName("txtNPK");
  txtNPK->setReadOnly(true);
  txtNPK->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txtNPK->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int i = 0; i < 6; ++i) {
    lblWert[i] = SeitenLabel(this, QString("lblWert_%1").arg(i), kWerte[i]);
    lblWert[i]->setCursor(Qt::WhatsThisCursor);
    lblWert[i]->installEventFilter(this);
    // the values come from the stored analysis; the soil-analysis page is where they change
    txtWert[i] = new QLineEdit(this);
    txtWert[i]->setObjectName(QString("txtWert_%1").arg(i));
    txtWert[i]->setReadOnly(true);
    // The soil type and humus boxes at index 0 and 1 read as text; the numbers from index 2 on
    // line up at the right.
    txtWert[i]->setAlignment(i >= 2 ? Qt::AlignRight : Qt::AlignLeft);
  }
  for (int i = 0; i < 4; ++i)
    lblEinheit[i] = SeitenLabel(this, QString("lblEinheit_%1").arg(i), kEinheiten[i]);

  cmbKompost = new Knopf(this);
  cmbKompost->setObjectName("cmbKompost");
  cmbKompost->setToolTip("Empfehlung zur Ausbringung von Bodenverbesserungsmitteln");
  cmbWeiter = new Knopf(this);
  cmbWeiter->setObjectName("cmbWeiter");
  cmbWeiter->setToolTip("Weiter zum nächsten Schritt");
  // Needs both buttons to exist, so it cannot move further up.
  KnoepfeFreigeben(false);
  connect(cmbKompost, &Knopf::clicked, this, &frmNPK::cmbKompost_Click);
  connect(cmbWeiter, &Knopf::MouseUp, this, [this](Qt::MouseButton) { cmbWeiter_MouseUp(); });
  HoverRegelEinrichten(this);

  connect(trvNPK, &QTreeWidget::itemClicked, this, [this] { trvNPK_Click(); });
  BaumWahlEinrichten(trvNPK, Baumwahl::Bewegung, [this] { trvNPK_Click(); });
}

void frmNPK::KnoepfeFreigeben(bool frei) {
  cmbWeiter->setEnabled(frei);
  // the compost advice needs its dialog; without it the button stays there, disabled
  cmbKompost->setEnabled(frei && FormularRegistriert("frmKompost"));
}

// Builds the page and, if the shared state still holds an analysis, restores the plot it belongs
// to, for instance after coming back from the crop page.
void frmNPK::Form_Load() {
  auto& b = Ber();
  Einst().strFensterZeigen = "NPK";
  if (FormularRegistriert("frmBrotkrume")) Formular("frmBrotkrume")->show();
  BrotkrumeAktualisieren("NPK");
  FormulareGestalten(objectName());
  if (!KulturTreeviewAufbauen(1, trvNPK)) return;  // back at the intro page; this page is gone

  if (!b.strAnalysenNr.isEmpty()) {
    QString name;
    if (QTreeWidgetItem* k = KnotenSuchen(trvNPK, b.strFlaechenNr)) {
      // If the key leads to a node of another kind, name stays empty and no analysis is loaded
      // below.
      if (KnotenTag(k) == "Flaeche") {
        name = k->text(0);
        // The text is filled before the item becomes current: should trvNPK_Click run for this
        // plot now, it finds the same key and a non-empty text and returns at once.
        txtNPK->setPlainText(name);
        trvNPK->setCurrentItem(k);
      }
      // Opens all ancestors so that the restored plot is visible in the tree.
      for (QTreeWidgetItem* p = k->parent(); p; p = p->parent()) p->setExpanded(true);
    }
    if (!name.isEmpty() && AnalyseZeigen(b.strFlaechenNr, name, true)) {
      b.intKompost = 3;
      KnoepfeFreigeben(true);
    }
  }
  Einst().strLexikonAnzeige = "Bodenuntersuchung";
}

// Returns false before touching the page or the shared state. The caller therefore has to clear
// old contents beforehand and decide about the buttons itself. beimLaden separates restoring from
// a fresh click, and only the click brings up or closes the notice about an old analysis.
bool frmNPK::AnalyseZeigen(const QString& flaechenNr, const QString& name, bool beimLaden) {
  const auto a = NeuesteAnalyseLesen(cnDaten(), flaechenNr);
  if (!a) return false;
  auto& b = Ber();
  b.strAnalysenNr = a->AnalysenNr;
  const AnalyseAnzeige z =
      AnalyseAnzeigeBilden(name, *a, beimLaden ? AnzeigeAnlass::Laden : AnzeigeAnlass::Klick);
  txtNPK->setPlainText(z.txtNPK);
  // An analysis without a soil type counts as 4.
  b.intBodenart = a->Bodenart.value_or(4);
  if (a->Humus) b.sngOS = *a->Humus;
  // Tag and boxes are written only where the display has a value; anything else keeps what stood
  // there, which is why trvNPK_Click empties them first.
  if (z.humusTag) txtWert[1]->setProperty("Tag", *z.humusTag);
  for (int i = 0; i < 6; ++i)
    if (z.txtWert[i]) txtWert[i]->setText(*z.txtWert[i]);
  // the notice speaks of "this plot": a plot with a recent analysis must not stand under it
  if (!beimLaden) {
    if (AlteAnalyseHinweisNoetig(a->Datum, Jetzt().date()))
      AlteAnalyseZeigen();
    else
      AlteAnalyseSchliessen();
  }
  return true;
}

void frmNPK::trvNPK_Click() {
  QTreeWidgetItem* k = trvNPK->currentItem();
  auto& b = Ber();
  if (k && KnotenTag(k) == "Flaeche") {
    const QString key = KnotenKey(k);
    // A second click on the plot already shown would only read the same data again.
    if (key == b.strFlaechenNr && !txtNPK->toPlainText().isEmpty()) return;
    // The emptied text is also the signal for the last line of this method: it stays empty if no
    // analysis is found.
    txtNPK->clear();
    for (QLineEdit* t : txtWert) t->clear();
    // a humus class left from the plot before must not pass for this plot's
    txtWert[1]->setProperty("Tag", QString());
    b.strFlaechenNr = key;
    // A plot whose record cannot be read leaves area, use and compost in the shared state
    // unchanged.
    if (const auto f = FlaechenAngabenLesen(cnDaten(), key)) {
      b.sngFlaeche = f->Flaeche;
      b.intNutzung = f->Nutzung;
      b.intKompost = f->Kompost;
    }
    if (AnalyseZeigen(key, k->text(0), false)) KnoepfeFreigeben(true);
  }
  // Covers two cases. A plot without analysis has just had its text cleared, so the buttons go
  // off; a click on a group while a plot is shown leaves its text, so they stay on.
  if (txtNPK->toPlainText().isEmpty()) KnoepfeFreigeben(false);
}

// Nothing is written to the shared state until all values have been read successfully, so a
// refused step leaves no mixture of old and new numbers.
void frmNPK::cmbWeiter_MouseUp() {
  auto& b = Ber();
  if (!FlaecheGewaehlt(b.strFlaechenNr)) {
    FehlerMelden("Flaeche");
    return;
  }
  // Humus comes from the class in the Tag, not from the text the box displays.
  const auto w = FlaechenWerteLesen(txtWert[1]->property("Tag").toString(), txtWert[2]->text(),
                                    txtWert[3]->text(), txtWert[4]->text(), txtWert[5]->text());
  if (!w) {
    FehlerMelden("Analysenwerte");
    return;
  }
  b.sngOS = w->sngOS;
  b.sngP2O5 = w->sngP2O5;
  b.sngK2O = w->sngK2O;
  b.sngMg = w->sngMg;
  b.sngPH = w->sngPH;
  // It takes no arguments, so the values above have to be in Ber() first.
  RestBedarfBerechnen();
  AssistentSeiteWechseln("NPK1");
}

void frmNPK::cmbKompost_Click() {
  if (!FormularRegistriert("frmKompost")) return;
  // An advice window still open from another plot is dropped instead of being raised with its old
  // tree.
  FormularEntladen("frmKompost");
  if (QWidget* d = Formular("frmKompost")) {
    d->show();
    d->raise();
  }
}

// An index outside 0 to 5 falls back to the glossary topic currently set for the page.
void frmNPK::lblWert_Click(int index) {
  LexikonZeigen(index >= 0 && index <= 5 ? QString(kBegriffe[index]) : Einst().strLexikonAnzeige);
}

bool frmNPK::eventFilter(QObject* ziel, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
    for (int i = 0; i < 6; ++i)
      if (ziel == lblWert[i]) {
        lblWert_Click(i);
        return true;
      }
  return QWidget::eventFilter(ziel, e);
}

void frmNPK::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) HilfeAufrufen("frmNPK");
  QWidget::keyReleaseEvent(e);
}

// The order is fixed: fonts, then measured widths, then the calculation in twips, then placing. w
// must be a frmNPK, because the cast is unchecked.
void FlaechenSeiteGestalten(QWidget* w) {
  auto* s = static_cast<frmNPK*>(w);
  const int B = LayoutZustand().intSchriftGroesse;

  // fonts first: the widths below are those of the texts at this font
  SchriftSetzen(s->lblTitel, B + 2, true);
  for (QWidget* x : {static_cast<QWidget*>(s->trvNPK), static_cast<QWidget*>(s->txtNPK)})
    SchriftSetzen(x, B);
  for (int i = 0; i < 6; ++i) {
    SchriftSetzen(s->lblWert[i], B);
    SchriftSetzen(s->txtWert[i], B);
  }
  for (QLabel* l : s->lblEinheit) SchriftSetzen(l, B);

  AssistentLayoutEingabe in = AssistentRaumLesen();
  int breitester = 0;
  // The widest caption sets the column for all six: with 110 pixels as the largest hint, the
  // column gets 114.
  for (QLabel* l : s->lblWert) breitester = std::max(breitester, l->sizeHint().width());
  in.lblWertBreite = TwipsAusPixel(breitester + 4);
  for (int i = 0; i < 4; ++i)
    in.lblEinheitBreite[i] = TwipsAusPixel(s->lblEinheit[i]->sizeHint().width() + 4);
  const FlaechenSeitenLayout l = FlaechenSeiteBerechnen(in);

  TwipsSetzen(s, l.rahmen.seite);
  TwipsSetzen(s->lblTitel, l.rahmen.lblTitel);
  TwipsSetzen(s->trvNPK, l.rahmen.trvNPK);
  TwipsSetzen(s->txtNPK, l.txtNPK);
  for (int i = 0; i < 6; ++i) {
    TwipsSetzen(s->lblWert[i], l.lblWert[i]);
    s->lblWert[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    TwipsSetzen(s->txtWert[i], l.txtWert[i]);
  }
  for (int i = 0; i < 4; ++i) {
    TwipsSetzen(s->lblEinheit[i], l.lblEinheit[i]);
    s->lblEinheit[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }

  KnoepfeGestalten({{s->cmbKompost, l.cmbKompost, "orgSub", "Kompost"},
                    {s->cmbWeiter, l.cmbWeiter, "Weiter", "Weiter"}},
                   B);
  // the second picture stands for the advice that cannot be given yet
  QIcon kompost(IconBild("orgSub"));
  // Qt picks this picture by itself while the button is disabled, so KnoepfeFreigeben needs no
  // code for the icon.
  kompost.addPixmap(IconBild("orgSub-"), QIcon::Disabled);
  // Comes after KnoepfeGestalten, which is handed the same button with a single picture.
  s->cmbKompost->setIcon(kompost);
  FarbverlaufZeichnen(s);
}
