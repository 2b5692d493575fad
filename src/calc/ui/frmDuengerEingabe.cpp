/*
 * Runs the editor for one fertiliser, from the database row to the fertiliser page.
 * DuengerEditorOeffnen loads a fresh window and fills it through DuengerAnzeigen; eventFilter then
 * handles Enter in the number boxes and clicks on the labels. cmdOK_Click checks the input, stores
 * it, rates the stored product against the current requirement and, if it is accepted, hands it to
 * the frmNPK3 page. strDuengerNr decides which row is written, and the organic nitrogen choice
 * lives in the "tag" property of imgNorg.
 */
#include "calc/ui/frmDuengerEingabe.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "calc/Berechnungszustand.h"
#include "calc/DuengerBewertung.h"
#include "calc/DuengerDatensatz.h"
#include "calc/ui/EditorTeile.h"
#include "calc/ui/Lexikonverweis.h"
#include "calc/ui/frmDuengerInfo.h"
#include "calc/ui/frmNPK3.h"
#include "data/Datenbank.h"
#include "data/Zahlen.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Knopf.h"
#include "platform/Dialoge.h"
#include "shell/ui/Bilder.h"
#include "shell/ui/Formulare.h"

namespace {
const QString kName = QStringLiteral("frmDuengerEingabe");

frmNPK3* seite() { return qobject_cast<frmNPK3*>(GeladenesFormular(QStringLiteral("frmNPK3"))); }
}  // namespace

frmDuengerEingabe::frmDuengerEingabe() : SchwebeDialog(kName) {
  setWindowTitle(QStringLiteral("Neuen Dünger hinzufügen"));
  QVBoxLayout* spalte = EditorKopfAnlegen(this, lblName, shpName, txtName, lblVerhaeltnis,
                                          QStringLiteral("Nährstoffverhältnis:"));
  auto* raster = new QGridLayout;
  raster->setHorizontalSpacing(6);
  lblN = new QLabel(QStringLiteral("N      :"), this);
  lblP = new QLabel(QStringLiteral("P2O5   :"), this);
  lblK = new QLabel(QStringLiteral("K2O    :"), this);
  lblMg = new QLabel(QStringLiteral("MgO"), this);
  txtN = ZahlBoxAnlegen(this, "txtN");
  txtP = ZahlBoxAnlegen(this, "txtP");
  txtK = ZahlBoxAnlegen(this, "txtK");
  txtMg = ZahlBoxAnlegen(this, "txtMg");
  const std::array<QLabel*, 4> namen{lblN, lblP, lblK, lblMg};
  const std::array<QLineEdit*, 4> boxen{txtN, txtP, txtK, txtMg};
  const char* objekte[] = {"lblN", "lblP", "lblK", "lblMg"};
  // Boxes take the even columns 0, 2, 4 and 6 of the grid, and the colons between them the odd
  // ones. For i = 2 the K2O box stands in column 4 and its colon in column 5; the last box has
  // none.
  for (int i = 0; i < 4; ++i) {
    namen[i]->setObjectName(objekte[i]);
    raster->addWidget(namen[i], 0, 2 * i, Qt::AlignLeft);
    raster->addWidget(boxen[i], 1, 2 * i);
    boxen[i]->setToolTip(QStringLiteral("Gehalt in Prozent"));
    boxen[i]->installEventFilter(this);  // before the number filter: Enter moves on
    if (i < 3) {
      lblZu1[i] = new QLabel(QStringLiteral(":"), this);
      lblZu1[i]->setObjectName(QStringLiteral("lblZu1_%1").arg(i));
      raster->addWidget(lblZu1[i], 1, 2 * i + 1, Qt::AlignCenter);
    }
  }
  // The empty column 8 takes up spare width, so the boxes stay together on the left.
  raster->setColumnStretch(8, 1);
  spalte->addLayout(raster);

  auto* norgReihe = new QHBoxLayout;
  imgNorg = new QLabel(this);
  imgNorg->setObjectName("imgNorg");
  imgNorg->setFixedSize(20, 20);
  imgNorg->setCursor(Qt::PointingHandCursor);
  imgNorg->installEventFilter(this);
  lblNorg = VerweisAnlegen(this, "lblNorg",
                           QStringLiteral("Dünger enthält Stickstoff in organischer Form"), this);
  norgReihe->addWidget(imgNorg);
  norgReihe->addWidget(lblNorg, 1);
  spalte->addLayout(norgReihe);
  spalte->addLayout(EditorKnoepfe(this, cmdOK, cmdAbbruch));
  connect(cmdOK, &Knopf::clicked, this, &frmDuengerEingabe::cmdOK_Click);
  connect(cmdAbbruch, &Knopf::clicked, this, &frmDuengerEingabe::cmdAbbruch_Click);
  // Tab follows the same way through the number boxes to OK as Enter does in eventFilter; keep the
  // two in step when a box is added.
  setTabOrder(txtName, txtN);
  setTabOrder(txtN, txtP);
  setTabOrder(txtP, txtK);
  setTabOrder(txtK, txtMg);
  setTabOrder(txtMg, cmdOK);
  setTabOrder(cmdOK, cmdAbbruch);
}

void frmDuengerEingabe::Form_Load() {
  NorgSetzen(QStringLiteral("0"));
  FarbverlaufZeichnen(this);
  cmdOK->BackColorSetzen(HelleFarbe());
  cmdAbbruch->BackColorSetzen(HelleFarbe());
}

// Sets the value and its picture together, so they cannot drift apart. Only 1 shows "Wahr"; any
// other tag, even one that is no number, shows "Falsch".
void frmDuengerEingabe::NorgSetzen(const QString& tag) {
  imgNorg->setProperty("tag", tag);
  const QString bild = tag.toInt() == 1 ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
  imgNorg->setProperty("bild", bild);
  imgNorg->setPixmap(
      imlIconBild(bild, 20).scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QString frmDuengerEingabe::NorgTag() const { return imgNorg->property("tag").toString(); }

bool frmDuengerEingabe::DuengerAnzeigen(const QString& duengerNr) {
  // Set before the row is read, so the key is already changed when this returns false;
  // DuengerEditorOeffnen unloads the editor in that case.
  strDuengerNr = duengerNr;
  const auto d = DuengerLesen(cnKep(), duengerNr);
  if (!d) return false;
  txtName->setText(d->Bezeichnung);
  txtN->setText(GehaltText(d->N));
  txtP->setText(GehaltText(d->P2O5));
  txtK->setText(GehaltText(d->K2O));
  txtMg->setText(GehaltText(d->Mg));
  NorgSetzen(QString::number(d->Norg));
  return true;
}

void frmDuengerEingabe::imgNorg_Click() {
  NorgSetzen(NorgTag().toInt() == 0 ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmDuengerEingabe::lblNorg_Click() { LexikonZeigen(QStringLiteral("Horn")); }
void frmDuengerEingabe::lblVerhaeltnis_Click() {
  LexikonZeigen(QStringLiteral("EinteilungDuengerNaehrstoffe"));
}

// The order matters: the name and contents are checked before anything is written, and the product
// is stored before it is rated, because the rating works with the stored key. A product rated
// unsuitable therefore stays in the catalogue and is only kept out of the chosen list.
void frmDuengerEingabe::cmdOK_Click() {
  if (!NameVorhanden(txtName, shpName)) return;
  DuengerEingabe e;
  e.Bezeichnung = txtName->text();
  // Reading also turns empty boxes into "0", which the list text further down relies on.
  e.N = GehaltLesen(txtN);
  e.P2O5 = GehaltLesen(txtP);
  e.K2O = GehaltLesen(txtK);
  e.Mg = GehaltLesen(txtMg);
  e.Norg = NorgTag().toInt() == 1 ? 1 : 0;
  // a mistyped content would give a false amount in the plan
  if (!GehalteMoeglich({{txtN, QStringLiteral("N")},
                        {txtP, QStringLiteral("P2O5")},
                        {txtK, QStringLiteral("K2O")},
                        {txtMg, QStringLiteral("MgO")}}))
    return;
  // The key "x" stands for a new product; any other key names the row to change.
  const SpeicherErgebnis r = DuengerSpeichern(cnKep(), strDuengerNr, e);
  switch (r.status) {
    case SpeicherStatus::KeinTyp:
    case SpeicherStatus::Doppelt:
    case SpeicherStatus::KeinCarbonat:
    case SpeicherStatus::Unmoeglich:
      return;  // nothing to store: the editor stays with the input
    case SpeicherStatus::Fehler:
      MeldungZeigen(QStringLiteral("Der Dünger konnte nicht gespeichert werden. Gespeicherte Werte "
                                   "bleiben unverändert.\n\r\n\r") +
                        r.fehler,
                    QStringLiteral("Beetrat"), MeldungSymbol::Kritisch);
      return;
    case SpeicherStatus::Fehlt:
      MeldungZeigen(QStringLiteral("Der Dünger ist nicht mehr im Düngerverzeichnis vorhanden."),
                    QStringLiteral("Beetrat"), MeldungSymbol::Information);
      // The row is gone, so the input has no target any more. The editor closes, whereas after a
      // failed save it stays open with what was typed.
      FormularEntladen(objectName());
      return;
    case SpeicherStatus::Gespeichert:
      break;
  }
  // From here on the key reported by the save is used, since a new product had only "x" until now.
  strDuengerNr = r.Nr;
  frmNPK3* s = seite();
  // A chosen product that was changed leaves the list first: its amount no longer holds,
  // and the rating reads the rests without it.
  if (s) s->GewaehltenDuengerEntfernen(r.Nr);
  auto& z = Ber();
  // The rating reads the shared calculation state, so the product's old amount must already be out
  // of the list.
  const DuengerBewertungErgebnis b = DuengerBewerten(z, r.Nr, z.blnOptimal, cnKep());
  if (!b.angenommen) {
    // The notice appears even without a loaded page; taking the product over needs the page.
    DuengerUngeeignetMelden();
  } else if (s) {
    s->Hornduenger(r.Nr);
    // The boxes are used as typed, in the order N, P2O5, K2O, MgO: a product "Mix" with 20, empty,
    // 10 and empty becomes "Mix (20+0+10+0)".
    const QString text = e.Bezeichnung + QStringLiteral(" (") + txtN->text() + "+" + txtP->text() +
                         "+" + txtK->text() + "+" + txtMg->text() + ")";
    s->DuengerUebernehmen(r.Nr, b.klasse, text, r.Typ);
  }
  // Last step, as the window must not be used once it is unloaded.
  FormularEntladen(objectName());
}

void frmDuengerEingabe::cmdAbbruch_Click() { FormularEntladen(objectName()); }

// However the editor closes, the catalogue shows the table as it is now.
void frmDuengerEingabe::Form_Unload() {
  if (frmNPK3* s = seite()) s->KatalogAufbauen();
}

bool frmDuengerEingabe::eventFilter(QObject* ziel, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int taste = static_cast<QKeyEvent*>(e)->key();
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
      // Enter moves from N through P2O5 and K2O to MgO and then to OK, where SchwebeDialog turns
      // the next Enter into a click. Returning true keeps the key from the number filter and the
      // dialog.
      QWidget* weiter = ziel == txtN    ? static_cast<QWidget*>(txtP)
                        : ziel == txtP  ? static_cast<QWidget*>(txtK)
                        : ziel == txtK  ? static_cast<QWidget*>(txtMg)
                        : ziel == txtMg ? static_cast<QWidget*>(cmdOK)
                                        : nullptr;
      if (weiter) {
        weiter->setFocus();
        return true;
      }
    }
  }
  // The labels have no click signal, so a released left button over them is turned into the
  // matching slot call here.
  if (e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    if (ziel == imgNorg) {
      imgNorg_Click();
      return true;
    }
    if (ziel == lblNorg) {
      lblNorg_Click();
      return true;
    }
    if (ziel == lblVerhaeltnis) {
      lblVerhaeltnis_Click();
      return true;
    }
  }
  return SchwebeDialog::eventFilter(ziel, e);
}

frmDuengerEingabe* DuengerEditorOeffnen(const QString& duengerNr) {
  // An editor still open on another product is dropped along with its unsaved input, so no old
  // value or key carries over.
  FormularEntladen(kName);
  auto* f = Formular<frmDuengerEingabe>(kName);
  if (!f) return nullptr;
  if (!f->DuengerAnzeigen(duengerNr)) {
    // Unloaded before the message, so no empty editor stands behind it.
    FormularEntladen(kName);
    MeldungZeigen(QStringLiteral("Der Dünger ist nicht mehr im Düngerverzeichnis vorhanden."),
                  QStringLiteral("Beetrat"), MeldungSymbol::Information);
    return nullptr;
  }
  SchwebendZeigen(f);
  // Only after showing, so that the window is active and typing goes straight into the name.
  f->txtName->setFocus();
  return f;
}
