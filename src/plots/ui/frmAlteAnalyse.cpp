/*
 * Shows a short notice with a single OK button, and closes it by unloading the form, whichever way
 * the user ends it.
 */
#include "plots/ui/frmAlteAnalyse.h"

#include <QLabel>
#include <QVBoxLayout>

#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Knopf.h"
#include "plots/Analysen.h"
#include "shell/ui/Formulare.h"

frmAlteAnalyse::frmAlteAnalyse() {
  // The unload in cmdOK_Click looks the form up by this name, so it must equal the name used at
  // registration.
  setObjectName("frmAlteAnalyse");
  setWindowTitle("Auswahl Bodenuntersuchung");
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(18, 18, 18, 18);
  lblMeldung = new QLabel(this);
  lblMeldung->setObjectName("lblMeldung");
  lblMeldung->setWordWrap(true);
  lblMeldung->setMinimumWidth(320);
  cmdOK = new Knopf(this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setFixedSize(56, 40);
  cmdOK->BildSetzen("OK");
  l->addWidget(lblMeldung);
  l->addWidget(cmdOK, 0, Qt::AlignHCenter);
  connect(cmdOK, &Knopf::MouseUp, this, [this](Qt::MouseButton b) { if (b == Qt::LeftButton) cmdOK_Click(); });
}

void frmAlteAnalyse::Form_Load() {
  FarbverlaufZeichnen(this);
  cmdOK->BackColorSetzen(HelleFarbe());
  lblMeldung->setText(kAlteAnalyseText);
}

void frmAlteAnalyse::cmdOK_Click() { FormularEntladen(objectName()); }

// QDialog's own reject would only hide the window; this way the form is unloaded as after OK.
void frmAlteAnalyse::reject() { cmdOK_Click(); }
