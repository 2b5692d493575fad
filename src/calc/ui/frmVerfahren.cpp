/*
 * Asks which dosing method the calculation should use and stores the answer as flags in shared
 * state. VerfahrenDialogAnbieten decides whether the question is put at all, then shows the form.
 * Each button handler writes its flags and unloads the form by its object name. The fertiliser
 * page is refreshed in the unload handler, not in the buttons, so the flags must be set before the
 * unload.
 */
#include "calc/ui/frmVerfahren.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "calc/Berechnungszustand.h"
#include "calc/DuengerWahl.h"
#include "calc/ui/CalcFenster.h"
#include "calc/ui/frmNPK3.h"
#include "data/Einstellungen.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Knopf.h"
#include "shell/ui/Formulare.h"

frmVerfahren::frmVerfahren() : SchwebeDialog(QStringLiteral("frmVerfahren")) {
  setWindowTitle(QStringLiteral("Anpassung der Düngerauswahl"));
  auto* spalte = new QVBoxLayout(this);
  spalte->setContentsMargins(18, 16, 18, 16);
  spalte->setSpacing(10);
  // Names run from lblMeldung_0 to lblMeldung_2, matching the array index that Form_Load uses to
  // fill in the texts.
  for (int i = 0; i < 3; ++i) {
    lblMeldung[i] = new QLabel(this);
    lblMeldung[i]->setObjectName(QStringLiteral("lblMeldung_%1").arg(i));
    lblMeldung[i]->setWordWrap(true);
    spalte->addWidget(lblMeldung[i]);
  }
  // font() hands out a read-only font, so a copy is made bold and set back; only the heading label
  // changes.
  QFont fett = lblMeldung[0]->font();
  fett.setBold(true);
  lblMeldung[0]->setFont(fett);
  // Each call appends to the column, so the order of the calls is the order on screen.
  auto knopf = [this, spalte](const QString& name, const QString& text) {
    auto* k = new Knopf(this);
    k->setObjectName(name);
    k->setText(text);
    k->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A tool button keeps to its text width by default; Expanding makes all three fill the column.
    k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    k->setMinimumHeight(34);
    k->setFocusPolicy(Qt::StrongFocus);
    spalte->addWidget(k);
    return k;
  };
  spalte->addSpacing(4);
  cmdEinmalOptimal =
      knopf("cmdEinmalOptimal", QStringLiteral("Diesesmal Optimierung bzgl. Pflanzenbedarf"));
  cmdImmerOptimal =
      knopf("cmdImmerOptimal", QStringLiteral("Immer Optimierung bzgl. Pflanzenbedarf"));
  cmdIgnorant = knopf("cmdIgnorant", QStringLiteral("Diesesmal Optimierung bzgl. Düngeranzahl"));
  connect(cmdEinmalOptimal, &Knopf::clicked, this, &frmVerfahren::cmdEinmalOptimal_Click);
  connect(cmdImmerOptimal, &Knopf::clicked, this, &frmVerfahren::cmdImmerOptimal_Click);
  connect(cmdIgnorant, &Knopf::clicked, this, &frmVerfahren::cmdIgnorant_Click);
  // With 18 pixels of margin on either side, 484 remain for the wrapped texts and the buttons.
  setFixedWidth(520);
}

void frmVerfahren::Form_Load() {
  FarbverlaufZeichnen(this);
  lblMeldung[0]->setText(
      QStringLiteral("Sie haben zwei Möglichkeiten die notwendige Düngermenge zu berechnen"));
  lblMeldung[1]->setText(QStringLiteral(
      "1. Die Düngung wird optimal an den Pflanzenbedarf angepasst, dies hat aber zur Folge, dass "
      "Sie zur Deckung des Stickstoff, Phosphat und Kali-Bedarfs i.d.R. jeweils einen Dünger "
      "benötigen."));
  lblMeldung[2]->setText(QStringLiteral(
      "2. Die Düngung wird hinsichtlich der Anzahl notwendiger Düngemittel optimiert. Um dies zu "
      "erreichen wird akzeptiert, dass eventuell etwas mehr Phosphat und Kalium gedüngt wird, als "
      "die Pflanze benötigt. Diese akzeptierten Nährstoffüberhänge sind sowohl aus Sicht der "
      "Pflanzenernährung als auch aus ökologischer Sicht unproblematisch."));
  for (Knopf* k : {cmdEinmalOptimal, cmdImmerOptimal, cmdIgnorant})
    k->BackColorSetzen(Hauptfarbe());
}

// However the dialog goes, the catalogue follows the method now in force.
void frmVerfahren::Form_Unload() {
  // The cast gives null when the page is not loaded, and then there is nothing to refresh.
  if (auto* seite = qobject_cast<frmNPK3*>(GeladenesFormular(QStringLiteral("frmNPK3")))) {
    seite->KatalogAufbauen();
    seite->MeldungenAnzeigen();
  }
}

void frmVerfahren::cmdEinmalOptimal_Click() {
  Ber().blnOptimal = true;
  FormularEntladen(objectName());
}

void frmVerfahren::cmdImmerOptimal_Click() {
  Einst().blnImmerOptimal = true;
  // The lasting setting alone would leave the current calculation on its old method, so both flags
  // are set.
  Ber().blnOptimal = true;
  FormularEntladen(objectName());
}

void frmVerfahren::cmdIgnorant_Click() {
  // blnImmerOptimal stays untouched: this choice concerns the current calculation only.
  Ber().blnOptimal = false;
  FormularEntladen(objectName());
}

bool VerfahrenDialogAnbieten() {
  // False means no dialog was shown, either because none is due or because the form could not be
  // had.
  if (!VerfahrenAnbieten(Ber(), Einst().blnImmerOptimal)) return false;
  auto* d = Formular<frmVerfahren>(QStringLiteral("frmVerfahren"));
  if (!d) return false;
  SchwebendZeigen(d);
  d->cmdImmerOptimal->setFocus();
  return true;
}
