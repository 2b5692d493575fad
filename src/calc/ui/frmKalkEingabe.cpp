/*
 * Fills, checks and stores one lime product in a floating window. KalkEditorOeffnen drops an
 * editor left open, gets a new one, lets KalkAnzeigen fill it from the catalogue row and shows it
 * only if that row exists. cmdOK_Click then checks the name and both contents, hands them to
 * KalkSpeichern under the key in strKalkNr and passes the resulting key to the frmNPK3 page, if
 * that is loaded. The window takes itself down through FormularEntladen, so code after that call
 * relies on locals and shared state.
 */
#include "calc/ui/frmKalkEingabe.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "calc/DuengerDatensatz.h"
#include "calc/DuengerWahl.h"
#include "calc/ui/EditorTeile.h"
#include "calc/ui/Lexikonverweis.h"
#include "calc/ui/frmNPK3.h"
#include "data/Datenbank.h"
#include "data/Zahlen.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Knopf.h"
#include "platform/Dialoge.h"
#include "shell/ui/Formulare.h"

namespace {
const QString kName = QStringLiteral("frmKalkEingabe");
}  // namespace

frmKalkEingabe::frmKalkEingabe() : SchwebeDialog(kName) {
  setWindowTitle(QStringLiteral("Neuen Kalkdünger eingeben"));
  QVBoxLayout* spalte = EditorKopfAnlegen(this, lblName, shpName, txtName, lblVerhaeltnis,
                                          QStringLiteral("Karbonatgehalte:"));
  auto* raster = new QGridLayout;
  raster->setHorizontalSpacing(6);
  lblCaCO3 = new QLabel(QStringLiteral("CaCO3  :"), this);
  lblCaCO3->setObjectName("lblCaCO3");
  lblMgCO3 = new QLabel(QStringLiteral("MgCO3"), this);
  lblMgCO3->setObjectName("lblMgCO3");
  txtCaCO3 = ZahlBoxAnlegen(this, "txtCaCO3");
  txtMgCO3 = ZahlBoxAnlegen(this, "txtMgCO3");
  // Qt calls the filter installed last first, so this has to come after ZahlBoxAnlegen for the
  // window to get Enter ahead of the box's own handling.
  for (QLineEdit* t : {txtCaCO3, txtMgCO3}) {
    t->setToolTip(QStringLiteral("Gehalt in Prozent"));
    t->installEventFilter(this);  // before the number filter: Enter moves on
  }
  lblZu1 = new QLabel(QStringLiteral(":"), this);
  lblZu1->setObjectName("lblZu1");
  auto* mgName = new QHBoxLayout;
  mgName->setSpacing(0);
  mgName->addWidget(lblMgCO3);
  mgName->addWidget(lblZu1);
  mgName->addStretch();
  raster->addWidget(lblCaCO3, 0, 0);
  raster->addWidget(txtCaCO3, 0, 1);
  raster->addWidget(new QLabel(QStringLiteral("%"), this), 0, 2);
  raster->addLayout(mgName, 1, 0);
  raster->addWidget(txtMgCO3, 1, 1);
  raster->addWidget(new QLabel(QStringLiteral("%"), this), 1, 2);
  raster->setColumnStretch(3, 1);
  spalte->addLayout(raster);
  spalte->addLayout(EditorKnoepfe(this, cmdOK, cmdAbbruch));
  connect(cmdOK, &Knopf::clicked, this, &frmKalkEingabe::cmdOK_Click);
  connect(cmdAbbruch, &Knopf::clicked, this, &frmKalkEingabe::cmdAbbruch_Click);
  setTabOrder(txtName, txtCaCO3);
  setTabOrder(txtCaCO3, txtMgCO3);
  setTabOrder(txtMgCO3, cmdOK);
  setTabOrder(cmdOK, cmdAbbruch);
}

void frmKalkEingabe::Form_Load() {
  FarbverlaufZeichnen(this);
  cmdOK->BackColorSetzen(HelleFarbe());
  cmdAbbruch->BackColorSetzen(HelleFarbe());
}

// The key is taken over before the row is read. On false the boxes are still unfilled while
// strKalkNr already names the row that was not found, so the caller has to drop the window.
bool frmKalkEingabe::KalkAnzeigen(const QString& kalkNr) {
  strKalkNr = kalkNr;
  const auto k = KalkLesen(cnKep(), kalkNr);
  if (!k) return false;
  txtName->setText(k->Bezeichnung);
  txtCaCO3->setText(GehaltText(k->CaCO3));
  txtMgCO3->setText(GehaltText(k->MgCO3));
  return true;
}

void frmKalkEingabe::lblVerhaeltnis_Click() { LexikonZeigen(QStringLiteral("pHundKalk")); }

// Refusals that the user can mend (name, contents, no carbonate) and a failed store return with
// the window still open and its input intact. A vanished row closes it without choosing a lime;
// the remaining results close it and choose the lime under r.Nr.
void frmKalkEingabe::cmdOK_Click() {
  if (!NameVorhanden(txtName, shpName)) return;
  const QString name = txtName->text();
  // Both numbers are read ahead of the plausibility check but go no further than this method until
  // it has passed.
  const double ca = GehaltLesen(txtCaCO3);
  const double mg = GehaltLesen(txtMgCO3);
  // a mistyped content would give a false amount in the plan
  if (!GehalteMoeglich({{txtCaCO3, QStringLiteral("CaCO3")}, {txtMgCO3, QStringLiteral("MgCO3")}}))
    return;
  const SpeicherErgebnis r = KalkSpeichern(cnKep(), strKalkNr, name, ca, mg);
  switch (r.status) {
    case SpeicherStatus::KeinCarbonat:
      MeldungZeigen(
          QStringLiteral("Bitte geben Sie den Karbonatgehalt des Kalkes ein: CaCO3 und MgCO3 "
                         "zusammen müssen mehr als 0 % ergeben."),
          QStringLiteral("Beetrat"), MeldungSymbol::Information);
      txtCaCO3->setFocus();
      return;
    case SpeicherStatus::Fehler:
      MeldungZeigen(
          QStringLiteral("Der Kalkdünger konnte nicht gespeichert werden. Gespeicherte Werte "
                         "bleiben unverändert.\n\r\n\r") +
              r.fehler,
          QStringLiteral("Beetrat"), MeldungSymbol::Kritisch);
      return;
    case SpeicherStatus::Fehlt:
      MeldungZeigen(QStringLiteral("Der Kalkdünger ist nicht mehr vorhanden."),
                    QStringLiteral("Beetrat"), MeldungSymbol::Information);
      FormularEntladen(objectName());
      return;
    // A duplicate is announced but does not end the method: r.Nr is chosen below just as after a
    // normal store.
    case SpeicherStatus::Doppelt:
      MeldungZeigen(KalkDoppeltText(name, txtCaCO3->text(), txtMgCO3->text()));
      break;
    case SpeicherStatus::Unmoeglich:  // refused above, with its message
      return;
    case SpeicherStatus::KeinTyp:
    case SpeicherStatus::Gespeichert:
      break;
  }
  strKalkNr = r.Nr;
  // From here on no member is used, only r and shared state, because the window may already be
  // gone.
  FormularEntladen(objectName());
  // what the user stored here is chosen as it stands now, even where it was the chosen lime
  if (Ber().strKalkNr == r.Nr) KalkWahlAufheben(Ber());
  // The cast gives null when the page is not loaded; the product is then stored without being
  // entered anywhere.
  if (auto* s = qobject_cast<frmNPK3*>(GeladenesFormular(QStringLiteral("frmNPK3"))))
    s->KalkDuengerEintragen(r.Nr);
}

void frmKalkEingabe::cmdAbbruch_Click() { FormularEntladen(objectName()); }

// Returning true swallows the Enter key, so that it only moves the focus: CaCO3 to MgCO3, MgCO3 to
// OK. It does not store anything by itself.
bool frmKalkEingabe::eventFilter(QObject* ziel, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int taste = static_cast<QKeyEvent*>(e)->key();
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
      if (ziel == txtCaCO3) {
        txtMgCO3->setFocus();
        return true;
      }
      if (ziel == txtMgCO3) {
        cmdOK->setFocus();
        return true;
      }
    }
  }
  if (ziel == lblVerhaeltnis && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    lblVerhaeltnis_Click();
    return true;
  }
  return SchwebeDialog::eventFilter(ziel, e);
}

// Returns null if the window cannot be created or the row no longer exists; callers have to test
// for it.
frmKalkEingabe* KalkEditorOeffnen(const QString& kalkNr) {
  // Unloading first keeps half-typed values of an earlier product out of the new editor.
  FormularEntladen(kName);
  auto* f = Formular<frmKalkEingabe>(kName);
  if (!f) return nullptr;
  if (!f->KalkAnzeigen(kalkNr)) {
    FormularEntladen(kName);
    MeldungZeigen(QStringLiteral("Der Kalkdünger ist nicht mehr vorhanden."),
                  QStringLiteral("Beetrat"), MeldungSymbol::Information);
    return nullptr;
  }
  SchwebendZeigen(f);
  f->txtName->setFocus();
  return f;
}
