/*
 * Lets the user name a plot group and mark it as current, for a new group as well as for a stored
 * one. Form_Load sets the defaults, the first showEvent places the dialog and queues
 * Form_Activate, and that reads the stored row when an existing group is edited. The flag lives as
 * the text "0" or "1" in the tag property of lblAktuellerDatensatz; the picture only mirrors it,
 * and saving reads the tag. Saving and cancelling both end in FormularEntladen.
 */
#include "plots/ui/frmFlaecheGruppe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>

#include "calc/Berechnungszustand.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Klartext.h"
#include "layout/ui/Knopf.h"
#include "platform/Dialoge.h"
#include "plots/Flaechen.h"
#include "plots/Flaechenauswahl.h"
#include "plots/ui/Baumanzeige.h"
#include "plots/ui/EditorKnoepfe.h"
#include "plots/ui/frmAnalysenWerte.h"
#include "shell/Shellzustand.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/ui/Formulare.h"

frmFlaecheGruppe::frmFlaecheGruppe() {
  setObjectName("frmFlaecheGruppe");
  setWindowTitle("Gruppe");
  auto* raster = new QGridLayout(this);
  raster->setContentsMargins(16, 16, 16, 16);
  auto* lbl = new QLabel("Bezeichnung:", this);
  lbl->setObjectName("lblBezeichnung");
  txtBezeichnung = new QLineEdit(this);
  txtBezeichnung->setObjectName("txtBezeichnung");
  txtBezeichnung->setMaxLength(20);
  txtBezeichnung->setMinimumWidth(180);
  auto* max = new QLabel("[max. 20 Zeichen]", this);
  max->setObjectName("lblMax");
  raster->addWidget(lbl, 0, 0);
  raster->addWidget(txtBezeichnung, 0, 1);
  raster->addWidget(max, 0, 2);
  imgAktuellerDatensatz = new QLabel(this);
  imgAktuellerDatensatz->setObjectName("imgAktuellerDatensatz");
  lblAktuellerDatensatz = new QLabel("  Aktueller Datensatz", this);
  lblAktuellerDatensatz->setObjectName("lblAktuellerDatensatz");
  // Labels have no click signal, so the event filter turns a left-button release on the picture or
  // its caption into a toggle of the flag.
  for (QLabel* l : {imgAktuellerDatensatz, lblAktuellerDatensatz}) {
    l->installEventFilter(this);
    l->setCursor(Qt::PointingHandCursor);
  }
  raster->addWidget(imgAktuellerDatensatz, 1, 0, Qt::AlignRight);
  raster->addWidget(lblAktuellerDatensatz, 1, 1);
  raster->addLayout(EditorKnoepfeAnlegen(this, cmbSpeichern, cmbAbbruch, cmbHilfe,
                                       [this] { cmbSpeichern_Click(); },
                                       [this] { cmbAbbruch_Click(); }),
                   2, 0, 1, 3);
}

// Must run before the dialog is shown: Form_Activate relies on the tag set here when the group is
// new, so a new group starts out as current. The dialog registers under the plot editor's name,
// the one it also uses for its help topic.
void frmFlaecheGruppe::Form_Load() {
  Shell().strFensterOffen = "frmFlaeche";
  cmbAbbruch->BildSetzen("Abbruch");
  cmbHilfe->BildSetzen("Hilfe");
  cmbSpeichern->BildSetzen("Speichern");
  lblAktuellerDatensatz->setProperty("tag", "1");
  GruppeAktuellAnzeigen(1);
  FarbverlaufZeichnen(this);
}

// Only the first show sizes and places the dialog. Its corner goes to the middle of the tree's
// width, a quarter of the way down: a tree at (100, 50) that is 300 wide and 400 high gives (250,
// 150). If the soil-analysis page is not loaded, no position is set here.
void frmFlaecheGruppe::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (aktiviert_) return;
  aktiviert_ = true;
  adjustSize();
  if (auto* seite = qobject_cast<frmAnalysenWerte*>(GeladenesFormular("frmAnalysenWerte"))) {
    const QPoint baum = seite->trvFlaechen->mapToGlobal(QPoint(seite->trvFlaechen->width() / 2, 0));
    move(baum.x(), baum.y() + seite->trvFlaechen->height() / 4);
  }
  // The zero timer lets this event finish first. Form_Activate may show a message and unload the
  // dialog, which must not happen in the middle of showing it.
  QTimer::singleShot(0, this, &frmFlaecheGruppe::Form_Activate);
  txtBezeichnung->setFocus();  // the name is what the user types first
}

// Reads the row once when the dialog opens; later activations keep what the user typed.
void frmFlaecheGruppe::Form_Activate() {
  for (Knopf* k : {cmbSpeichern, cmbAbbruch, cmbHilfe}) k->BackColorSetzen(HelleFarbe());
  // A new group has no row to read, so only the picture is redrawn from the tag.
  if (FlAuswahl().blnNeuerDatensatz) {
    GruppeAktuellAnzeigen(lblAktuellerDatensatz->property("tag").toInt());
    return;
  }
  // The row can be gone by the time the dialog opens; then the dialog reports it and closes itself
  // instead of offering empty fields.
  const auto f = FlaecheLesen(cnDaten(), Ber().strFlaechenNr);
  if (!f) {
    MeldungZeigen("Die gewählte Gruppe ist nicht mehr vorhanden.", "Beetrat", MeldungSymbol::Information);
    FormularEntladen(objectName());
    return;
  }
  txtBezeichnung->setText(f->Bezeichnung);
  setWindowTitle(NurTextTitel("Änderungen an " + f->Bezeichnung + " vornehmen"));
  const int aktuell = f->AktuellerDatensatz ? 1 : 0;
  lblAktuellerDatensatz->setProperty("tag", QString::number(aktuell));
  GruppeAktuellAnzeigen(aktuell);
}

// Only 1 gives the ticked picture. The tag is not touched, so callers set it themselves to keep
// both in step.
void frmFlaecheGruppe::GruppeAktuellAnzeigen(int wert) {
  imgAktuellerDatensatz->setPixmap(imlTrvBild(wert == 1 ? "chb1" : "chb0"));
}

void frmFlaecheGruppe::imgAktuellerDatensatz_Click() {
  const QString neu = lblAktuellerDatensatz->property("tag").toString() == "1" ? "0" : "1";
  lblAktuellerDatensatz->setProperty("tag", neu);
  GruppeAktuellAnzeigen(neu.toInt());
}

// Chooses between insert and update by FlAuswahl().blnNeuerDatensatz, the same switch
// Form_Activate uses to decide whether to read a row.
void frmFlaecheGruppe::cmbSpeichern_Click() {
  QString fehler;
  bool ok;
  const bool aktuell = lblAktuellerDatensatz->property("tag").toString() == "1";
  if (FlAuswahl().blnNeuerDatensatz) {
    // a new row with its current flag as the user left it
    const QString nr = GruppeNeuSpeichern(cnDaten(), FlAuswahl().strGruppierungNr.toInt(),
                                          txtBezeichnung->text(), &fehler);
    // An empty number is how a failed insert shows itself; the reason is then in fehler.
    ok = !nr.isEmpty();
    if (ok) {
      // From here on the new group is the chosen record. GruppeNeuSpeichern takes no flag, so a
      // cleared one needs the second call, which addresses the row by its new number.
      Ber().strFlaechenNr = nr;
      if (!aktuell) GruppeAendernSpeichern(cnDaten(), nr, txtBezeichnung->text(), false);
    }
  } else {
    ok = GruppeAendernSpeichern(cnDaten(), Ber().strFlaechenNr, txtBezeichnung->text(), aktuell, &fehler);
  }
  // On failure the dialog stays open with the input intact, so the user can correct it and save
  // again.
  if (!ok) {
    MeldungZeigen("Die Gruppe konnte nicht gespeichert werden.\n\r\n\r" + fehler, "Beetrat",
                  MeldungSymbol::Kritisch);
    return;
  }
  FormularEntladen(objectName());
}

void frmFlaecheGruppe::cmbAbbruch_Click() { FormularEntladen(objectName()); }

// Undoes the strFensterOffen entry made in Form_Load and lets the main menu react to the mouse
// again before the tree is rebuilt.
void frmFlaecheGruppe::Form_Unload() {
  Shell().strFensterOffen.clear();
  Shell().blnMenueAktiv = true;
  EditorBaumAuswahl(false);
}

// The event is passed on to the base class even after a toggle, so the labels still get it.
bool frmFlaecheGruppe::eventFilter(QObject* ziel, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
      (ziel == imgAktuellerDatensatz || ziel == lblAktuellerDatensatz))
    imgAktuellerDatensatz_Click();
  return QDialog::eventFilter(ziel, e);
}

// Help is asked for under the plot editor's name because the topic table has a row for
// "frmFlaeche" but none for this dialog; its own name would give the index page.
void frmFlaecheGruppe::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) HilfeAufrufen("frmFlaeche");
  QDialog::keyReleaseEvent(e);
}

// QDialog::reject is not called, so Esc takes the same FormularEntladen route as the button.
void frmFlaecheGruppe::reject() { cmbAbbruch_Click(); }
