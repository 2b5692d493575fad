/*
 * Builds and runs the dialog in which one plot is created or edited: name, length, width, area,
 * compost use, main use and the current-record mark. Form_Load fills the lists and defaults, the
 * first show event queues Form_Activate, and that either prepares an empty entry or copies the
 * stored row into the boxes. Saving checks the entry, writes it and unloads the dialog;
 * Form_Unload then rebuilds the plots tree and refreshes the analysis page. The plot number in
 * Ber() links these steps, and the option states live in "tag" properties of labels, from which
 * saving reads them.
 */
#include "plots/ui/frmFlaeche.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

#include "calc/Berechnungszustand.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Fehler.h"
#include "data/ui/ZahlFilter.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Klartext.h"
#include "layout/ui/Knopf.h"
#include "layout/ui/Tastenwahl.h"
#include "platform/Dialoge.h"
#include "data/Zahlen.h"
#include "plots/Flaechen.h"
#include "plots/Flaechenauswahl.h"
#include "plots/ui/Baumanzeige.h"
#include "plots/ui/EditorKnoepfe.h"
#include "plots/ui/frmAnalysenWerte.h"
#include "plots/ui/frmFlaecheGruppe.h"
#include "shell/Shellzustand.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/ui/Formulare.h"

namespace {
// A QLabel has no click signal, so the object given as filter must recognise the label in its
// eventFilter, by pointer or by object name.
QLabel* klickbar(QWidget* p, const QString& name, QObject* filter, const QString& text = QString()) {
  auto* l = new QLabel(text, p);
  l->setObjectName(name);
  l->installEventFilter(filter);
  l->setCursor(Qt::PointingHandCursor);
  return l;
}
QLineEdit* zahlFeld(QWidget* p, const QString& name) {
  auto* t = new QLineEdit(p);
  t->setObjectName(name);
  t->setAlignment(Qt::AlignRight);
  t->setMaximumWidth(90);
  ZahlFilter::Anbringen(t);
  return t;
}
}  // namespace

// Plot or group editor closed: rebuild, then select the edited node with its ancestors open.
void EditorBaumAuswahl(bool knotenAufklappen) {
  // The node is looked up only after the rebuild, by the number in Ber().strFlaechenNr, so that
  // number must already name the edited or new plot. If the rebuilt tree has no such node, nothing
  // is selected or expanded here.
  auto* seite = Formular<frmAnalysenWerte>("frmAnalysenWerte");
  if (!seite) return;
  FlaechenTreeviewAufbauen(seite, Einst().blnAnzeigeAktuellFl);
  QTreeWidgetItem* k = KnotenSuchen(seite->trvFlaechen, Ber().strFlaechenNr);
  if (!k) return;
  seite->trvFlaechen->setCurrentItem(k);
  if (knotenAufklappen) k->setExpanded(true);
  for (QTreeWidgetItem* p = k->parent(); p; p = p->parent()) p->setExpanded(true);
}

frmFlaeche::frmFlaeche() {
  setObjectName("frmFlaeche");
  setWindowTitle("Neue Fläche");
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* raster = new QGridLayout(this);
  raster->setContentsMargins(16, 16, 16, 16);
  raster->setVerticalSpacing(8);

  // The prefix "lblBezeichnung_" matters: eventFilter recognises these captions by it and sets the
  // lexicon topic on a click.
  auto* name = klickbar(this, "lblBezeichnung_1", this, "Name der Fläche:");
  txtBezeichnung = new QLineEdit(this);
  txtBezeichnung->setObjectName("txtBezeichnung");
  txtBezeichnung->setMaxLength(20);
  auto* max = new QLabel("[maximal 20 Zeichen]", this);
  max->setObjectName("lblMax");
  raster->addWidget(name, 0, 0);
  raster->addWidget(txtBezeichnung, 0, 1, 1, 3);
  raster->addWidget(max, 0, 4);

  txtLaenge = zahlFeld(this, "txtLaenge");
  txtBreite = zahlFeld(this, "txtBreite");
  txtFlaeche = zahlFeld(this, "txtFlaeche");
  txtFlaeche->installEventFilter(this);  // before the number filter: sees the typed key
  // a pasted area discards length and width as a typed one does
  connect(txtFlaeche->findChild<ZahlFilter*>(), &ZahlFilter::Eingefuegt, this, [this] {
    // Clearing a box fires textChanged and so runs FlaecheNeuBerechnen. The pasted area stays as
    // it is only when FlaecheAusMassen returns no value for the emptied box.
    txtLaenge->clear();
    txtBreite->clear();
  });
  auto* masse = new QHBoxLayout;
  masse->setSpacing(6);
  // The captions are used up strictly in this order through t, from 0 to 7, as the row is filled
  // from left to right. A caption added or moved here needs the matching lbl(t++) call below, or
  // the later texts and the lblFlaeche_ names shift.
  const QStringList texte = {"Länge  ", "m", "×", "Breite", "m", "=", "Fläche", "m²"};
  int t = 0;
  auto lbl = [&](int i) {
    auto* l = new QLabel(texte[i], this);
    l->setObjectName(QString("lblFlaeche_%1").arg(i));
    return l;
  };
  masse->addWidget(lbl(t++));
  masse->addWidget(txtLaenge);
  masse->addWidget(lbl(t++));
  masse->addWidget(lbl(t++));
  masse->addWidget(lbl(t++));
  masse->addWidget(txtBreite);
  masse->addWidget(lbl(t++));
  masse->addWidget(lbl(t++));
  masse->addWidget(lbl(t++));
  masse->addWidget(txtFlaeche);
  masse->addWidget(lbl(t++));
  masse->addStretch();
  raster->addLayout(masse, 1, 0, 1, 5);
  // Connected for length and width but not for the area, so setting the area never triggers
  // another calculation.
  connect(txtLaenge, &QLineEdit::textChanged, this, &frmFlaeche::txtLaenge_Change);
  connect(txtBreite, &QLineEdit::textChanged, this, &frmFlaeche::txtBreite_Change);

  raster->addWidget(klickbar(this, "lblBezeichnung_2", this, "Einsatz von Kompost, Stallmist o.ä.:"), 2, 0, 1, 5);
  const char* kompost[] = {
      "Auf der Fläche wurde in den letzten Jahren regelmäßig Kompost o.ä. ausgebracht",
      "Auf der Fläche wurde in den letzten Jahren kein Kompost o.ä. ausgebracht"};
  // Index 0 means compost was used and index 1 that it was not; loading and saving both convert
  // between this index and the stored value.
  for (int i = 0; i < 2; ++i) {
    imgKompost[i] = klickbar(this, QString("imgKompost_%1").arg(i), this);
    lblKompost[i] = klickbar(this, QString("lblKompost_%1").arg(i), this, kompost[i]);
    raster->addWidget(imgKompost[i], 3 + i, 0, Qt::AlignRight);
    raster->addWidget(lblKompost[i], 3 + i, 1, 1, 4);
  }
  auto* nutzung = new QLabel("Überwiegende Nutzung der Fläche:", this);
  nutzung->setObjectName("lblNutzung");
  comNutzung = new QComboBox(this);
  comNutzung->setObjectName("comNutzung");
  raster->addWidget(nutzung, 5, 0, 1, 2);
  raster->addWidget(comNutzung, 5, 2, 1, 3);

  imgAktuellerDatensatz = klickbar(this, "imgAktuellerDatensatz", this);
  lblAktuellerDatensatz = klickbar(this, "lblAktuellerDatensatz", this, "  Aktueller Datensatz");
  raster->addWidget(imgAktuellerDatensatz, 6, 0, Qt::AlignRight);
  raster->addWidget(lblAktuellerDatensatz, 6, 1, 1, 2);

  raster->addLayout(EditorKnoepfeAnlegen(this, cmbSpeichern, cmbAbbruch, cmbHilfe,
                                       [this] { cmbSpeichern_Click(); },
                                       [this] { cmbAbbruch_Click(); }),
                   7, 0, 1, 5);
  // the option pictures are choices of their own for the keyboard, in reading order
  for (int i = 0; i < 2; ++i) MitTasteWaehlbar(imgKompost[i], [this, i] { imgKompost_Click(i); });
  MitTasteWaehlbar(imgAktuellerDatensatz, [this] { imgAktuellerDatensatz_Click(); });
  HoverRegelEinrichten(this);
}

// Has to run before Form_Activate, which searches the use list filled here for the stored id and
// overwrites these defaults.
void frmFlaeche::Form_Load() {
  Shell().strFensterOffen = "frmFlaeche";
  for (auto [k, bild] : {std::pair{cmbAbbruch, "Abbruch"}, std::pair{cmbHilfe, "Hilfe"},
                         std::pair{cmbSpeichern, "Speichern"}}) {
    k->BackColorSetzen(Hauptfarbe());
    k->BildSetzen(bild);
  }
  FarbverlaufZeichnen(this);
  comNutzung->clear();
  // The id travels as item data, so loading and saving don't depend on the order of the catalogue.
  for (const Katalogeintrag& e : NutzungenLesen(cnKep())) comNutzung->addItem(e.text, e.id);
  if (comNutzung->count() > 0) comNutzung->setCurrentIndex(0);
  KompostAnzeigen(0);
  lblAktuellerDatensatz->setProperty("tag", "1");
  FlaecheAktuellAnzeigen(1);
}

void frmFlaeche::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Later show events stop here, so the position is set and the row is read once per dialog
  // object.
  if (aktiviert_) return;
  aktiviert_ = true;
  adjustSize();
  // beside the plots tree, vertically centred
  if (auto* seite = qobject_cast<frmAnalysenWerte*>(GeladenesFormular("frmAnalysenWerte"))) {
    const QPoint baum = seite->trvFlaechen->mapToGlobal(QPoint(seite->trvFlaechen->width() / 2, 0));
    // With 1080 pixels available and a dialog 400 high, the top edge lands at 340. Without a
    // screen the height counts as 0, and max keeps the result from going negative.
    const int hoehe = screen() ? screen()->availableGeometry().height() : 0;
    move(baum.x(), std::max(0, (hoehe - height()) / 2));
  }
  // the menu sets the mode after showing the dialog: read it once that handler is done
  QTimer::singleShot(0, this, &frmFlaeche::Form_Activate);
  txtBezeichnung->setFocus();  // the name is what the user types first
}

// Reads the row once when the dialog opens; later activations keep what the user typed.
void frmFlaeche::Form_Activate() {
  if (FlAuswahl().blnNeuerDatensatz) {
    txtFlaeche->clear();
    lblAktuellerDatensatz->setProperty("tag", "1");
    FlaecheAktuellAnzeigen(1);
    return;
  }
  const auto f = FlaecheLesen(cnDaten(), Ber().strFlaechenNr);
  if (!f) {
    MeldungZeigen("Die gewählte Fläche ist nicht mehr vorhanden.", "Beetrat", MeldungSymbol::Information);
    FormularEntladen(objectName());
    return;
  }
  txtBezeichnung->setText(f->Bezeichnung);
  setWindowTitle(NurTextTitel("Änderungen an " + f->Bezeichnung + " vornehmen"));
  // Width and length come before the area because each setText can recalculate it through
  // textChanged. With length 10, width 5 and a stored area of 48, the last line makes 48 stand
  // whatever was calculated before. Setting the area by code sends no key event, so the two
  // measures are kept.
  txtBreite->setText(MassText(f->Breite, true));
  txtLaenge->setText(MassText(f->Laenge, true));
  txtFlaeche->setText(MassText(f->Flaeche, false));
  // the use list is found by its item data, not by position
  const int pos = f->Nutzung ? comNutzung->findData(*f->Nutzung) : -1;
  // Index -1, for a missing or unknown use, leaves the list without a choice, and saving then
  // doesn't set Nutzung.
  comNutzung->setCurrentIndex(pos);
  // A stored 1 gives index 0 and a stored 0 gives index 1. A row without a value is shown like a
  // stored 1.
  const int kompost = f->kompost.value_or(1);
  KompostAnzeigen(std::abs(kompost - 1));
  const int aktuell = f->AktuellerDatensatz ? 1 : 0;
  lblAktuellerDatensatz->setProperty("tag", QString::number(aktuell));
  FlaecheAktuellAnzeigen(aktuell);
  Ber().intKompost = static_cast<qint16>(std::abs(kompost - 1));
}

// The tag is set together with the picture because saving and unloading read the tag of picture 0,
// not the pixmap.
void frmFlaeche::KompostAnzeigen(int index) {
  for (int k = 0; k < 2; ++k) {
    imgKompost[k]->setPixmap(imlTrvBild(k == index ? "opb1" : "opb0"));
    imgKompost[k]->setProperty("tag", k == index ? "1" : "0");
  }
}

// Changes only the picture. The state itself is the tag of lblAktuellerDatensatz, which the
// callers set first.
void frmFlaeche::FlaecheAktuellAnzeigen(int wert) {
  imgAktuellerDatensatz->setPixmap(imlTrvBild(wert == 1 ? "chb1" : "chb0"));
}

void frmFlaeche::imgKompost_Click(int index) {
  Ber().intKompost = static_cast<qint16>(index);
  KompostAnzeigen(index);
}

void frmFlaeche::imgAktuellerDatensatz_Click() {
  const QString neu = lblAktuellerDatensatz->property("tag").toString() == "1" ? "0" : "1";
  lblAktuellerDatensatz->setProperty("tag", neu);
  FlaecheAktuellAnzeigen(neu.toInt());
}

// When FlaecheAusMassen returns no value, the area keeps its present text.
void frmFlaeche::FlaecheNeuBerechnen(const QString& geaendert) {
  if (const auto f = FlaecheAusMassen(txtLaenge->text(), txtBreite->text(), geaendert))
    txtFlaeche->setText(*f);
}
void frmFlaeche::txtLaenge_Change() { FlaecheNeuBerechnen(txtLaenge->text()); }
void frmFlaeche::txtBreite_Change() { FlaecheNeuBerechnen(txtBreite->text()); }

// Each failed step returns with the dialog still open, so the entries remain for correction;
// unloading happens only after a successful write.
void frmFlaeche::cmbSpeichern_Click() {
  FlaechenEingabe e;
  e.Bezeichnung = txtBezeichnung->text();
  if (!MassLesen(txtLaenge->text(), &e.Laenge) || !MassLesen(txtBreite->text(), &e.Breite) ||
      !MassLesen(txtFlaeche->text(), &e.Flaeche)) {
    FehlerMelden("Flaechenmaße");
    return;
  }
  // The reverse of the conversion in Form_Activate: picture 0 chosen is stored as 1, otherwise 0.
  e.kompost = imgKompost[0]->property("tag").toString() == "1" ? 1 : 0;
  if (comNutzung->currentIndex() >= 0) e.Nutzung = comNutzung->currentData().toInt();
  e.AktuellerDatensatz = lblAktuellerDatensatz->property("tag").toString() == "1";
  if (const auto f = FlaechenEingabePruefen(e)) {
    MeldungZeigen(f->text, "Beetrat", MeldungSymbol::Information);
    // Any field other than length or width leads to the area box.
    QLineEdit* box = f->feld == FlaechenFeld::Laenge   ? txtLaenge
                     : f->feld == FlaechenFeld::Breite ? txtBreite
                                                       : txtFlaeche;
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    return;
  }
  QString fehler;
  bool ok;
  if (FlAuswahl().blnNeuerDatensatz) {
    // An empty number signals failure. On success it goes into Ber() before the unloading, so that
    // EditorBaumAuswahl can find the new plot's node.
    const QString nr = FlaecheNeuSpeichern(cnDaten(), FlAuswahl().strGruppierungNr.toInt(), e, &fehler);
    ok = !nr.isEmpty();
    if (ok) {
      Ber().strFlaechenNr = nr;
      Ber().sngFlaeche = e.Flaeche;
    }
  } else {
    ok = FlaecheAendernSpeichern(cnDaten(), Ber().strFlaechenNr, e, &fehler);
  }
  if (!ok) {
    MeldungZeigen("Die Fläche konnte nicht gespeichert werden.\n\r\n\r" + fehler, "Beetrat",
                  MeldungSymbol::Kritisch);
    return;
  }
  gespeichert_ = true;
  FormularEntladen(objectName());
  // only for a plot the tree still shows: one that left it keeps the no-selection display
  if (auto* seite = qobject_cast<frmAnalysenWerte*>(GeladenesFormular("frmAnalysenWerte")))
    if (seite->trvFlaechen->currentItem()) seite->AnalysenWerteEintragen();
}

void frmFlaeche::cmbAbbruch_Click() { FormularEntladen(objectName()); }

void frmFlaeche::Form_Unload() {
  Shell().strFensterOffen.clear();
  Shell().blnMenueAktiv = true;
  Ber().intKompost = imgKompost[0]->property("tag").toString() == "1" ? 1 : 0;
  // Must precede NodeClick, which is meant to act on the selection in the rebuilt tree.
  EditorBaumAuswahl(true);
  // also without a selected node: a plot that left the filtered tree must not stay on the page
  if (auto* seite = qobject_cast<frmAnalysenWerte*>(GeladenesFormular("frmAnalysenWerte")))
    seite->NodeClick();
}

bool frmFlaeche::eventFilter(QObject* ziel, QEvent* e) {
  if (ziel == txtFlaeche && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // only a typed character; the number filter behind decides on it and beeps
    const bool befehl = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Keys without text and shortcuts with Ctrl, Alt or Meta count as 0 and so never discard the
    // measures.
    const int taste = k->text().isEmpty() || befehl ? 0 : k->text().at(0).unicode();
    const auto [von, bis] = EingabeBereich(txtFlaeche);
    const int gefiltert = taste ? ZahlEingabePruefen(taste, txtFlaeche->text(), von, bis, false) : 0;
    // MasseVerwerfen is given the text as it will be after the key: "50" with the cursor at the
    // end and a typed 7 gives "507", but with both digits selected it gives "7". Character 8 is
    // Backspace and is left out, as it inserts nothing.
    if (gefiltert && gefiltert != 8 &&
        MasseVerwerfen(QString(txtFlaeche->text()).replace(von, bis - von, QChar(gefiltert)))) {
      txtLaenge->clear();
      txtBreite->clear();
    }
    // The key is passed on, since the number filter still has to accept or refuse it.
    return false;
  }
  // Picture and caption of an option act alike. The event isn't consumed here but goes on to
  // QDialog.
  if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    for (int i = 0; i < 2; ++i)
      if (ziel == imgKompost[i] || ziel == lblKompost[i]) imgKompost_Click(i);
    if (ziel == imgAktuellerDatensatz || ziel == lblAktuellerDatensatz) imgAktuellerDatensatz_Click();
    if (ziel->objectName().startsWith("lblBezeichnung_"))
      Einst().strLexikonAnzeige = "WirtschaftsduengerAllgemein";
  }
  return QDialog::eventFilter(ziel, e);
}

void frmFlaeche::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) HilfeAufrufen("frmFlaeche");
  QDialog::keyReleaseEvent(e);
}

// QDialog calls this for Escape and when the window is closed, so both take the same unloading
// path as the cancel button.
void frmFlaeche::reject() { cmbAbbruch_Click(); }
