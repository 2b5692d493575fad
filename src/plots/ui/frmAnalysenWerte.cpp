/*
 * Runs the page on which a plot is picked in a tree and its soil analysis is entered, rated and
 * stored. Choosing a node writes the plot, group and analysis numbers into the shared calculation
 * state and then refills or empties the page from the database. Edits pass through the list,
 * picture and text handlers, which update that state and rate the values again. Saving checks the
 * input, stores it, copies the numbers into the calculation state and rebuilds the tree, after
 * which the page may go on to the calculation or the upload. Signals are blocked wherever code,
 * not the user, sets a date or fills a list.
 */
#include "plots/ui/frmAnalysenWerte.h"

#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTreeWidget>

#include "calc/Berechnungszustand.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Fehler.h"
#include "data/Kalender.h"
#include "data/Zahlen.h"
#include "data/ui/ZahlFilter.h"
#include "layout/ui/Baumwahl.h"
#include "layout/ui/Klartext.h"
#include "layout/ui/Knopf.h"
#include "layout/ui/Tastenwahl.h"
#include "platform/Dialoge.h"
#include "platform/Uhr.h"
#include "plots/Analysen.h"
#include "plots/AnalysenBewertung.h"
#include "plots/Flaechen.h"
#include "plots/FlaechenBaum.h"
#include "plots/Flaechenauswahl.h"
#include "plots/ui/Baumanzeige.h"
#include "shell/Shellzustand.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/KontextMenues.h"
#include "shell/ui/Navigation.h"
#include "shell/ui/frmToolbar.h"

namespace {
// Whether the last build found plots and analyses (the wizard button follows it).
bool& assistentMoeglich() {
  static bool b = false;
  return b;
}
// Empty until AnalysenSendenSetzen supplies a function, so cmbSenden_Click tests it before the
// call.
std::function<bool()>& sendenFunktion() {
  static std::function<bool()> f;
  return f;
}
}  // namespace

// While the toolbar is loaded, its button is the authority, since its state can change apart from
// the tree. Without a toolbar the result of the last tree build answers.
bool AssistentMoeglich() {
  if (auto* t = qobject_cast<frmToolbar*>(GeladenesFormular("frmToolbar")))
    if (t->cmbMenu[2]) return t->cmbMenu[2]->isEnabled();
  return assistentMoeglich();
}

namespace {
QLabel* label(QWidget* p, const QString& name, const QString& text = QString()) {
  auto* l = NurText(new QLabel(text, p));
  l->setObjectName(name);
  return l;
}
const QString kEingebenFuer = QStringLiteral("Geben Sie rechts die Analysenwerte ein für: ");
const QString kWertefuer = QStringLiteral("Analysenwerte für die Fläche: ");
}  // namespace

void AnalysenSendenSetzen(std::function<bool()> senden) { sendenFunktion() = std::move(senden); }

// Builds the widgets and their connections only. The lists stay empty and the tree unfilled until
// Form_Load, which needs the databases.
frmAnalysenWerte::frmAnalysenWerte() {
  setObjectName("frmAnalysenWerte");
  // Qt then reports mouse moves without a pressed button, which mouseMoveEvent depends on.
  setMouseTracking(true);
  // the page takes the keyboard when shown, but is no stop of its own for the Tab key
  setFocusPolicy(Qt::ClickFocus);

  lblFlaeche = label(this, "lblFlaeche");
  lblFlaeche->setWordWrap(true);
  lblFlaeche->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  trvFlaechen = new QTreeWidget(this);
  trvFlaechen->setObjectName("trvFlaechen");
  trvFlaechen->setHeaderHidden(true);
  trvFlaechen->setToolTip("Zur Neueingabe oder zum Bearbeiten einer Fläche Rechtsklick");
  // The filter sits on both objects because key presses reach the tree widget itself, while mouse
  // events go to its viewport.
  trvFlaechen->installEventFilter(this);
  trvFlaechen->viewport()->installEventFilter(this);

  const char* werte[] = {"Datum Probennahme:", "Bodenart:", "Humusgehalt:", "Phosphat-Gehalt:",
                         "Kalium-Gehalt:", "Magnesium-Gehalt:", "pH-Wert:"};
  // The index is shared by the captions, the value boxes and the lexicon terms: 3 is phosphate in
  // all of them. The date at 0 has no term, so it gets no help cursor.
  for (int i = 0; i < 7; ++i) {
    lblWert[i] = label(this, QString("lblWert_%1").arg(i), werte[i]);
    lblWert[i]->installEventFilter(this);
    if (i >= 1) lblWert[i]->setCursor(Qt::WhatsThisCursor);
  }
  dtpProbenahme = new QDateEdit(this);
  dtpProbenahme->setObjectName("dtpProbenahme");
  dtpProbenahme->setCalendarPopup(true);
  dtpProbenahme->setDisplayFormat(DatumsMusterNachQt(Einst().strDatumsformat.isEmpty()
                                                         ? QStringLiteral("dd.mm.yyyy")
                                                         : Einst().strDatumsformat));
  dtpProbenahme->setDate(Heute());
  // Connected after the first setDate, so that filling in today's date does not already look up an
  // analysis.
  connect(dtpProbenahme, &QDateEdit::dateChanged, this, &frmAnalysenWerte::dtpProbenahme_Change);

  const char* gruppen[] = {"  leicht", "  mittel", "  schwer"};
  for (int i = 0; i < 3; ++i) {
    imgBodenart[i] = label(this, QString("imgBodenart_%1").arg(i));
    imgBodenart[i]->setPixmap(imlTrvBild("opb0"));
    // Records which picture is shown; the layout pass reads it to repaint the same one in another
    // size.
    imgBodenart[i]->setProperty("bild", "opb0");
    imgBodenart[i]->installEventFilter(this);
    MitTasteWaehlbar(imgBodenart[i], [this, i] { imgBodenart_Click(i); });
    lblBodenart[i] = label(this, QString("lblBodenart_%1").arg(i), gruppen[i]);
    lblBodenart[i]->installEventFilter(this);
  }
  cobBodenart = new QComboBox(this);
  cobBodenart->setObjectName("cobBodenart");
  connect(cobBodenart, &QComboBox::currentIndexChanged, this, &frmAnalysenWerte::cobBodenart_Click);
  cobHumus = new QComboBox(this);
  cobHumus->setObjectName("cobHumus");
  connect(cobHumus, &QComboBox::currentIndexChanged, this, &frmAnalysenWerte::cobHumus_Click);

  // Only indexes 3 to 6 have a text box. The date and the two lists take the place of 0 to 2, so
  // loops over txtWert must keep to this range.
  for (int i = 3; i <= 6; ++i) {
    txtWert[i] = new QLineEdit(this);
    txtWert[i]->setObjectName(QString("txtWert_%1").arg(i));
    txtWert[i]->setAlignment(Qt::AlignRight);
    ZahlFilter::Anbringen(txtWert[i]);
    txtWert[i]->installEventFilter(this);  // runs before the number filter: Enter moves on
  }
  // Rates as soon as the pH value has three characters, as in "6,5". A shorter entry such as "7"
  // waits until the box loses the focus or the mouse moves over the page.
  connect(txtWert[6], &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.size() == 3) AnalysenWerteBewerten();
  });
  const char* einheiten[] = {"%", "mg P2O5/ 100g", "mg K2O/ 100g", "mg Mg/ 100g"};
  for (int i = 0; i < 4; ++i) lblEinheit[i] = label(this, QString("lblEinheit_%1").arg(i), einheiten[i]);
  for (int i = 0; i < 5; ++i) {
    lblEinstufung[i] = label(this, QString("lblEinstufung_%1").arg(i));
    lblEinstufung[i]->setWordWrap(true);
    lblEinstufung[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

  auto knopf = [this](const QString& name, const QString& tip) {
    auto* k = new Knopf(this);
    k->setObjectName(name);
    k->setToolTip(tip);
    return k;
  };
  cmbSpeichern = knopf("cmbSpeichern", "Analysenwerte abspeichern und Berechnung beginnen");
  cmbSenden = knopf("cmbSenden", "Analysenwerte abspeichern und an die VEK senden");
  cmbWeiter = knopf("cmbWeiter", "Werte speichern und Düngeberechnung starten");
  auto klick = [](Knopf* k, auto* seite, void (frmAnalysenWerte::*f)()) {
    QObject::connect(k, &Knopf::MouseUp, seite, [seite, f](Qt::MouseButton b) {
      if (b == Qt::LeftButton) (seite->*f)();
    });
  };
  klick(cmbSpeichern, this, &frmAnalysenWerte::cmbSpeichern_Click);
  klick(cmbSenden, this, &frmAnalysenWerte::cmbSenden_Click);
  klick(cmbWeiter, this, &frmAnalysenWerte::cmbWeiter_Click);
  // Tab in reading order: sending stands above saving
  setTabOrder(txtWert[6], cmbSenden);
  HoverRegelEinrichten(this);

  // A click also arrives for the node that is already current, so clicking it again reloads its
  // values.
  connect(trvFlaechen, &QTreeWidget::itemClicked, this, [this] { NodeClick(); });
  BaumWahlEinrichten(trvFlaechen, Baumwahl::Bewegung, [this] { NodeClick(); });
  // "*" marks every node below as open, an analysis or an empty group too: only a node that
  // holds something really opens or closes
  connect(trvFlaechen, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem* k) {
    if (k->childCount() > 0) KnotenBildSetzen(k, "Flaeche");
  });
  connect(trvFlaechen, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* k) {
    if (k->childCount() > 0) KnotenBildSetzen(k, "FlaecheGrp");
  });
}

// Brings the page into its starting state: tree built, lists filled, nothing chosen, input locked.
// The lock comes last, and NodeClick lifts it once a plot has been read.
void frmAnalysenWerte::Form_Load() {
  FlaechenTreeviewAufbauen(this, Einst().blnAnzeigeAktuellFl);
  // nothing is chosen yet, whatever soil group the calculation state still holds
  for (QLabel* bild : imgBodenart) {
    bild->setPixmap(imlTrvBild("opb0", bild->height() > 0 ? bild->height() : 16));
    bild->setProperty("bild", "opb0");
  }
  {
    // Clearing and filling change the current entry, and the handlers would then write a soil
    // group and a humus class nobody chose into the calculation state.
    const QSignalBlocker b1(cobBodenart), b2(cobHumus);
    cobBodenart->clear();
    for (const Katalogeintrag& e : BodenartenLesen(cnKep())) cobBodenart->addItem(e.text, e.id);
    cobHumus->clear();
    for (const Katalogeintrag& e : HumusklassenLesen(cnKep())) cobHumus->addItem(e.text, e.id);
    // A combo box selects its first entry when it is filled from empty, so the selection has to be
    // removed explicitly.
    cobBodenart->setCurrentIndex(-1);
    cobHumus->setCurrentIndex(-1);
  }
  // The blocked humus handler could not do this. It would have stored the same value, as position
  // -1 plus 1 is 0.
  Ber().sngOS = 0;
  Einst().strFensterZeigen = "Analysenwerte";
  Einst().strLexikonAnzeige = "Einleitung";
  if (FormularRegistriert("frmBrotkrume")) Formular("frmBrotkrume")->show();
  BrotkrumeAktualisieren("Analysenwerte");
  FormulareGestalten(objectName());
  EingabeEnable(false);
}

// The enabled state of cobBodenart also tells the layout pass whether a plot is chosen: while it
// is disabled, that pass replaces the heading with the hint.
void frmAnalysenWerte::EingabeEnable(bool blnEnable) {
  const QList<QWidget*> eingabe = {cobBodenart, dtpProbenahme, cmbSpeichern, cmbSenden, cmbWeiter,
                                   imgBodenart[0], imgBodenart[1], imgBodenart[2], lblBodenart[0],
                                   lblBodenart[1], lblBodenart[2], lblEinheit[0], lblEinheit[1],
                                   lblEinheit[2], lblEinheit[3], txtWert[3], txtWert[4],
                                   txtWert[5], txtWert[6]};
  for (QWidget* w : eingabe) w->setEnabled(blnEnable);
}

// Marks the picture whose index equals the soil group. With a group outside 0 to 2, such as the 4
// set for no selection, all three stay unmarked. A label without a height yet gets a 16-pixel
// picture.
void frmAnalysenWerte::BodenartBilderSetzen() {
  for (int i = 0; i < 3; ++i) {
    const QString bild = i == Ber().intBodenart ? "opb1" : "opb0";
    imgBodenart[i]->setPixmap(imlTrvBild(bild, imgBodenart[i]->height() > 0 ? imgBodenart[i]->height() : 16));
    imgBodenart[i]->setProperty("bild", bild);
  }
}

void frmAnalysenWerte::WerteLeeren() {
  for (int i = 3; i <= 6; ++i) txtWert[i]->clear();
  for (QLabel* l : lblEinstufung) l->clear();
}

void frmAnalysenWerte::AuswahlEntfernen(QComboBox* liste) {
  // removing a selection runs the list's handler, also when there was none
  if (liste->currentIndex() == -1) {
    // Qt reports an index change only when the index really changes, so at -1 the handler has to
    // be called directly. Both branches thus reset the calculation state.
    if (liste == cobBodenart) cobBodenart_Click();
    else cobHumus_Click();
  } else {
    liste->setCurrentIndex(-1);
  }
}

// Carries the tree's current node over into the shared state and the page. The tag tells groups,
// plots and analyses apart, and the root is known by its key. Plot and analysis nodes return early
// once their plot row has been read; every other path ends in KeineAuswahlZeigen.
void frmAnalysenWerte::NodeClick() {
  QTreeWidgetItem* k = trvFlaechen->currentItem();
  auto& b = Ber();
  const QString key = KnotenKey(k);
  const QString tag = KnotenTag(k);
  bool keineAuswahl = true;
  if (k && key == "Fl0") {
    b.strFlaechenNr = "Fl0";
    FlAuswahl().strGruppierungNr = "0";
    EingabeEnable(false);
  } else if (k && tag.startsWith("Ebene")) {
    EingabeEnable(false);
    FlAuswahl().strGruppierungNr = SchluesselNummer(key);
    b.strFlaechenNr = key;
    // "x" stands for no stored analysis: AnalysenWerteEintragen then reads nothing, and a save
    // treats the values as a new entry.
    b.strAnalysenNr = "x";
  } else if (k && (tag == "Flaeche" || tag == "Analyse")) {
    const bool analyse = tag == "Analyse";
    // An analysis hangs below its plot, so the parent supplies the key for reading the plot row.
    QTreeWidgetItem* flaecheKnoten = analyse ? k->parent() : k;
    const auto f = flaecheKnoten ? FlaecheLesen(cnDaten(), KnotenKey(flaecheKnoten)) : std::nullopt;
    if (f) {
      EingabeEnable(true);
      strFlaechenName = f->Bezeichnung;
      lblFlaeche->setText(kEingebenFuer + f->Bezeichnung);
      b.sngFlaeche = f->Flaeche;
      b.strFlaechenNr = f->FlaechenNr;
      // The group comes from the plot's parent node. KnotenKey gives an empty key for a null
      // parent, so a plot at the very top does not crash here.
      FlAuswahl().strGruppierungNr = SchluesselNummer(KnotenKey(flaecheKnoten->parent()));
      b.intNutzung = static_cast<qint16>(f->Nutzung.value_or(0));
      if (analyse) {
        const QDate d = DatumLesen(k->text(0));
        if (d.isValid()) {
          // A date signal would run dtpProbenahme_Change, which picks an analysis by date. Here
          // the clicked node decides, through its key below.
          const QSignalBlocker sperre(dtpProbenahme);
          dtpProbenahme->setDate(d);
        }
        b.strAnalysenNr = key;
        AnalysenWerteEintragen();
        return;
      }
      b.intKompost = static_cast<qint16>(f->kompost.value_or(0));
      // a new entry starts empty but for the date, like any other: a humus class left from
      // the entry before would be stored for a plot it was never chosen for
      b.strAnalysenNr = AnalyseAmDatum(cnDaten(), b.strFlaechenNr, dtpProbenahme->date());
      AnalysenWerteEintragen();
      return;
    }
    // the plot row is gone: nothing to show for it
  }
  if (keineAuswahl) KeineAuswahlZeigen();
}

void frmAnalysenWerte::KeineAuswahlZeigen() {
  lblFlaeche->setText(AssistentMoeglich()
                          ? "Wählen Sie eine Fläche aus oder geben Sie eine neue Fläche ein."
                          : "Geben Sie eine neue Fläche ein.");
  // 4 lies outside the picture indexes 0 to 2, so no soil group appears chosen.
  Ber().intBodenart = 4;
  BodenartBilderSetzen();
  AuswahlEntfernen(cobBodenart);
  AuswahlEntfernen(cobHumus);
  // after the lists: their handlers re-run the interpretation with the old humus choice
  WerteLeeren();
}

// Empties the page first and then enters the stored analysis, so nothing of the previous plot
// remains where the new record has no value. It expects strFlaechenName and the analysis number to
// be set already.
void frmAnalysenWerte::AnalysenWerteEintragen() {
  auto& b = Ber();
  b.intBodenart = 4;
  BodenartBilderSetzen();
  AuswahlEntfernen(cobBodenart);
  AuswahlEntfernen(cobHumus);
  // after the lists: their handlers re-run the interpretation with the old humus choice
  WerteLeeren();
  const auto w = b.strAnalysenNr == "x" ? std::nullopt : AnalyseLesen(cnDaten(), b.strAnalysenNr);
  if (w) {
    lblFlaeche->setText(kWertefuer + strFlaechenName);
    if (w->Datum.isValid()) {
      // Otherwise a differing date would run dtpProbenahme_Change, which calls this method again
      // before it has finished.
      const QSignalBlocker sperre(dtpProbenahme);
      dtpProbenahme->setDate(w->Datum);
    }
    b.intBodenart = w->Bodenart;
    BodenartBilderSetzen();
    if (w->BodenartKuerzel >= 1 && w->BodenartKuerzel <= cobBodenart->count())
      cobBodenart->setCurrentIndex(w->BodenartKuerzel - 1);
    // the stored group stands, also where the soil-type position would give another
    b.intBodenart = w->Bodenart;
    BodenartBilderSetzen();
    // Stored classes count from 1 and list positions from 0: class 3 selects position 2, and
    // cobHumus_Click turns that back into 3 for the calculation state. A class outside the list
    // leaves it without a selection.
    if (w->Humus >= 1 && w->Humus <= cobHumus->count()) cobHumus->setCurrentIndex(w->Humus - 1);
    txtWert[3]->setText(AnalysenZahlText(w->P2O5));
    txtWert[4]->setText(AnalysenZahlText(w->K2O));
    txtWert[5]->setText(MagnesiumText(w->Mg));
    txtWert[6]->setText(AnalysenZahlText(w->pH));
  } else {
    lblFlaeche->setText(kEingebenFuer + strFlaechenName);
  }
  // One readable number is enough to start the rating. A single call covers all the boxes, hence
  // the break.
  for (int i = 3; i <= 6; ++i)
    if (ZahlLesen(txtWert[i]->text())) {
      AnalysenWerteBewerten();
      break;
    }
}

// Returns true only when the analysis is stored. The values in the calculation state are written
// after that, so a rejected input or a failed store leaves the earlier ones in place. With
// blnMeldung false the failure shows in the return value alone.
bool frmAnalysenWerte::AnalysenWerteSpeichern(bool blnMeldung) {
  auto& b = Ber();
  AnalysenEingabe e;
  e.intBodenart = b.intBodenart;
  e.bodenartPosition = cobBodenart->currentIndex();
  e.humusPosition = cobHumus->currentIndex();
  e.P2O5 = txtWert[3]->text();
  e.K2O = txtWert[4]->text();
  e.Mg = txtWert[5]->text();
  e.pH = txtWert[6]->text();
  e.Datum = dtpProbenahme->date();
  // Today's date is passed along only for a new entry; for an analysis already stored the field
  // stays unset.
  if (b.strAnalysenNr == "x") e.heute = Heute();
  const AnalysenUebernahme u = AnalysenEingabeUebernehmen(e);
  if (!u.werte) {
    if (blnMeldung) {
      if (u.fehler.fehlt)
        FehlerMelden("Analysenwerte");
      else
        MeldungZeigen(u.fehler.text, "Beetrat - Analysenwerte eintragen", MeldungSymbol::Information);
      // Follows the message, so the focus ends up on the field to correct once the user has closed
      // it.
      FeldZeigen(u.fehler.feld);
    }
    return false;
  }
  const auto& werte = u.werte;
  QString fehler;
  // An empty number means that storing failed; the reason is then in fehler.
  const QString nr = AnalyseSpeichern(cnDaten(), b.strAnalysenNr, b.strFlaechenNr, *werte, &fehler);
  if (nr.isEmpty()) {
    if (blnMeldung)
      MeldungZeigen("Die Analysenwerte konnten nicht gespeichert werden. Gespeicherte Werte "
                    "bleiben unverändert.\n\r\n\r" + fehler,
                    "Beetrat - Analysenwerte eintragen", MeldungSymbol::Kritisch);
    return false;
  }
  // From here on the page works on the stored record: another save passes this number instead of
  // "x".
  b.strAnalysenNr = nr;
  // The position turned into a class again: the third entry, position 2, gives 3.
  b.sngOS = static_cast<float>(cobHumus->currentIndex() + 1);
  b.sngP2O5 = static_cast<float>(werte->P2O5);
  b.sngK2O = static_cast<float>(werte->K2O);
  b.sngMg = static_cast<float>(werte->Mg);
  b.sngPH = static_cast<float>(werte->pH);
  FlaechenTreeviewAufbauen(this, Einst().blnAnzeigeAktuellFl);
  // The rebuild just before has locked the input and may have replaced the heading, so both are
  // put right after it, not before.
  EingabeEnable(true);
  lblFlaeche->setText(kWertefuer + strFlaechenName);
  return true;
}

void frmAnalysenWerte::FeldZeigen(AnalysenFeld feld) {
  QWidget* ziel = nullptr;
  switch (feld) {
    case AnalysenFeld::Bodenart: ziel = cobBodenart; break;
    case AnalysenFeld::Humus: ziel = cobHumus; break;
    case AnalysenFeld::P2O5: ziel = txtWert[3]; break;
    case AnalysenFeld::K2O: ziel = txtWert[4]; break;
    case AnalysenFeld::Mg: ziel = txtWert[5]; break;
    case AnalysenFeld::pH: ziel = txtWert[6]; break;
    case AnalysenFeld::Datum: ziel = dtpProbenahme; break;
    case AnalysenFeld::Flaeche: ziel = trvFlaechen; break;
  }
  // A disabled widget cannot take the focus, so the call then ends without effect.
  if (!ziel || !ziel->isEnabled()) return;
  ziel->setFocus(Qt::OtherFocusReason);
  // With the whole text selected, the next key typed replaces the faulty value.
  if (auto* box = qobject_cast<QLineEdit*>(ziel)) box->selectAll();
}

// Passes the current choice and the raw box texts to the free function of the same name, which the
// leading :: selects over this method. It changes labels only, so it can be called as often as
// needed.
void frmAnalysenWerte::AnalysenWerteBewerten() {
  const auto& b = Ber();
  const Bewertung w = ::AnalysenWerteBewerten(BewertungsEingabe{b.intBodenart, b.sngOS, cobHumus->currentIndex(),
                                             txtWert[3]->text(), txtWert[4]->text(),
                                             txtWert[5]->text(), txtWert[6]->text()});
  // Without a humus text the label keeps what it shows; the other four are overwritten on every
  // call.
  if (w.humus) lblEinstufung[0]->setText(*w.humus);
  lblEinstufung[1]->setText(w.phosphat);
  lblEinstufung[2]->setText(w.kalium);
  lblEinstufung[3]->setText(w.magnesium);
  // the pH sentence carries LF CR; the label shows one line break
  QString ph = w.ph;
  lblEinstufung[4]->setText(ph.replace("\n\r", "\n"));
  // Keeps the sentence with its original line breaks, as the label's text has been altered for
  // display.
  lblEinstufung[4]->setProperty("satz", w.ph);
}

// The soil type settles the soil group, so a new choice in the list replaces a group that was
// picked by picture.
void frmAnalysenWerte::cobBodenart_Click() {
  Ber().intBodenart = BodenartGruppe(cobBodenart->currentIndex());
  BodenartBilderSetzen();
  AnalysenWerteBewerten();
}

void frmAnalysenWerte::cobHumus_Click() {
  // Without a selection this gives -1 + 1 = 0, the same value that Form_Load sets.
  Ber().sngOS = static_cast<float>(cobHumus->currentIndex() + 1);
  AnalysenWerteBewerten();
}

// The picture's index is itself the group number. The list keeps its entry, so group and soil type
// can differ; AnalysenWerteEintragen preserves such a stored group.
void frmAnalysenWerte::imgBodenart_Click(int index) {
  Ber().intBodenart = static_cast<qint16>(index);
  BodenartBilderSetzen();
  AnalysenWerteBewerten();
}

// Another date means another analysis of the same plot: the page is refilled from the record
// found, or emptied for a new entry. Code that merely displays a date must therefore block this
// signal.
void frmAnalysenWerte::dtpProbenahme_Change() {
  Ber().strAnalysenNr = AnalyseAmDatum(cnDaten(), Ber().strFlaechenNr, dtpProbenahme->date());
  AnalysenWerteEintragen();
}

// Opens the node and all its ancestors, since a node is visible only when everything above it is
// open. It does nothing when the key is not in the tree.
void frmAnalysenWerte::PfadAufklappen(const QString& key) {
  QTreeWidgetItem* k = KnotenSuchen(trvFlaechen, key);
  if (!k) return;
  k->setExpanded(true);
  for (QTreeWidgetItem* p = k->parent(); p; p = p->parent()) p->setExpanded(true);
}

void frmAnalysenWerte::cmbSpeichern_Click() {
  // Locked during the save against a second click. The last line unlocks it on the failure path
  // too, where AnalysenWerteSpeichern does not reach its own EingabeEnable.
  cmbSpeichern->setEnabled(false);
  AnalysenWerteSpeichern(true);
  PfadAufklappen(Ber().strFlaechenNr);
  cmbSpeichern->setEnabled(true);
}

// Leaves the page only after a successful save, since the next form calculates with the stored
// values. The unload stays last so that nothing of this object is used after it.
void frmAnalysenWerte::cmbWeiter_Click() {
  if (!AnalysenWerteSpeichern(true)) return;
  Einst().strFensterZeigen = "NPK1";
  Formular("frmNPK1")->show();
  TitelSetzen();
  FormularEntladen(objectName());
}

// Saves first and uploads second, so a failed upload still leaves the values stored locally.
void frmAnalysenWerte::cmbSenden_Click() {
  cmbSenden->setEnabled(false);
  if (!AnalysenWerteSpeichern(true)) {
    // nothing was stored and nothing goes out; the user corrects the values here
    cmbSenden->setEnabled(true);
    EingabeEnable(true);
    // Going on stays locked after a failed save until the input is enabled again, for instance by
    // choosing a plot.
    cmbWeiter->setEnabled(false);
    return;
  }
  EingabeEnable(true);
  // the save rebuilt the tree: the plot stays in view as after the save button, also when
  // the upload fails
  PfadAufklappen(Ber().strFlaechenNr);
  // the tree is rebuilt only when the analysis reached the server
  if (sendenFunktion() && sendenFunktion()()) {
    FlaechenTreeviewAufbauen(this, Einst().blnAnzeigeAktuellFl);
    // The rebuild has replaced all the nodes, so the path opened above has to be opened once more.
    PfadAufklappen(Ber().strFlaechenNr);
  }
  cmbSenden->setEnabled(true);
}

void frmAnalysenWerte::lblWert_Click(int index) {
  static const char* begriffe[] = {nullptr, "Bodenart", "organischeSubstanz", "GehaltsklassenPhosphat",
                                   "GehaltsklassenKalium", "GehaltsklassenMagnesium", "pHundKalk"};
  // The date caption, index 0, has no term of its own: the lexicon still opens, with the topic set
  // last.
  if (index >= 1 && index <= 6) Einst().strLexikonAnzeige = begriffe[index];
  Shell().blnLexikonThema = true;
  QWidget* lexikon = Formular("frmLexikon");
  if (lexikon) {
    lexikon->show();
    lexikon->raise();
  }
}

// Prepares the context menu for the current node. The group, plot and analysis numbers are stored
// before the menu appears, because its handlers read them from the shared state. Other buttons,
// and a tree without a current node, do nothing.
void frmAnalysenWerte::trvFlaechen_MouseUp(Qt::MouseButton knopf, std::optional<QPoint> ort) {
  if (knopf != Qt::RightButton) return;
  QTreeWidgetItem* k = trvFlaechen->currentItem();
  if (!k) return;
  auto& b = Ber();
  const QString key = KnotenKey(k);
  const QString tag = KnotenTag(k);
  // 0 means no menu and remains when the node fits none of the cases below.
  int menue = 0;
  if (key == "Fl0") {
    FlAuswahl().strGruppierungNr = "0";
    b.strFlaechenNr = "Fl0";
    // The caption names what the entry will do next: while the tree is reduced it offers to show
    // everything.
    if (QAction* a = MenueEintrag("mnuUmschalt"))
      a->setText(Einst().blnAnzeigeAktuellFl ? "Alles Anzeigen" : "Anzeige reduzieren");
    menue = 1;
  } else if (tag.startsWith("Ebene")) {
    FlAuswahl().strGruppierungNr = SchluesselNummer(key);
    b.strFlaechenNr = "Fl" + SchluesselNummer(key);
    // groups go on two levels only: no new group under a level-2 group
    if (QAction* a = MenueEintrag("mnuGruEbene2")) a->setVisible(tag == "Ebene1");
    menue = 2;
  } else if (tag == "Flaeche") {
    FlAuswahl().strGruppierungNr = SchluesselNummer(KnotenKey(k->parent()));
    b.strFlaechenNr = "Fl" + SchluesselNummer(key);
    menue = 3;
  } else if (tag == "Analyse" && k->parent()) {
    FlAuswahl().strGruppierungNr = SchluesselNummer(KnotenKey(k->parent()->parent()));
    b.strFlaechenNr = "Fl" + SchluesselNummer(KnotenKey(k->parent()));
    b.strAnalysenNr = key;
    menue = 7;
  }
  // popup() returns at once, and the choice arrives later through the menu handlers. Without a
  // given place the menu opens at the mouse pointer.
  if (QMenu* m = menue ? PopUpMenue(menue) : nullptr) m->popup(ort.value_or(QCursor::pos()));
}

// Returning true ends the event here, before the widget sees it. Whatever is not handled goes to
// the base class and on to the widget, so the tree, the labels and the boxes keep their normal
// behaviour.
bool frmAnalysenWerte::eventFilter(QObject* ziel, QEvent* e) {
  // The right button makes the node under the pointer current the way a click does, with
  // its NodeClick, so that the menu and the page always act on the same plot. The press
  // alone would move the current node behind the page's back.
  if (ziel == trvFlaechen->viewport() &&
      (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) &&
      static_cast<QMouseEvent*>(e)->button() == Qt::RightButton)
    return true;
  if (ziel == trvFlaechen->viewport() && e->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() == Qt::RightButton) {
      QTreeWidgetItem* k = trvFlaechen->itemAt(m->position().toPoint());
      // A node that is already current is not loaded again: NodeClick would empty the boxes and
      // discard values typed but not saved.
      if (k && k != trvFlaechen->currentItem()) {
        trvFlaechen->setCurrentItem(k);
        NodeClick();
      }
      trvFlaechen_MouseUp(Qt::RightButton);
      return true;
    }
  }
  if (ziel == trvFlaechen && e->type() == QEvent::KeyPress &&
      KontextMenueTaste(static_cast<QKeyEvent*>(e))) {
    // Opened by keyboard, the menu belongs at the node; the mouse pointer may be anywhere.
    trvFlaechen_MouseUp(Qt::RightButton, KnotenMenueOrt(trvFlaechen));
    return true;
  }
  if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    // A picture and the caption beside it act as one choice, and both are ignored while the input
    // is locked.
    for (int i = 0; i < 3; ++i)
      if ((ziel == imgBodenart[i] || ziel == lblBodenart[i]) && imgBodenart[i]->isEnabled()) {
        imgBodenart_Click(i);
        return true;
      }
    // The captions are not part of EingabeEnable, so the lexicon can be opened before a plot is
    // chosen.
    for (int i = 0; i < 7; ++i)
      if (ziel == lblWert[i]) {
        lblWert_Click(i);
        return true;
      }
  }
  for (int i = 3; i <= 6; ++i) {
    if (ziel != txtWert[i]) continue;
    if (e->type() == QEvent::KeyPress) {
      const int taste = static_cast<QKeyEvent*>(e)->key();
      if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
        // Enter walks through the boxes 3, 4, 5 and 6 and then to the save button.
        if (i < 6)
          txtWert[i + 1]->setFocus();
        else
          cmbSpeichern->setFocus();
        return true;
      }
    } else if (e->type() == QEvent::FocusOut) {
      // Not swallowed: the box still needs the event to end its own editing state.
      AnalysenWerteBewerten();
    } else if (e->type() == QEvent::MouseButtonDblClick) {
      // Selects the whole value; the box's own double click would select only a word.
      txtWert[i]->selectAll();
      return true;
    }
  }
  return QWidget::eventFilter(ziel, e);
}

void frmAnalysenWerte::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) HilfeAufrufen("frmAnalysenWerte");
  QWidget::keyReleaseEvent(e);
}

// Catches up on a rating that is still missing, such as for a one-character pH value whose box has
// kept the focus. It holds back while one of the three buttons is highlighted, and does nothing
// once the pH label has text.
void frmAnalysenWerte::mouseMoveEvent(QMouseEvent* e) {
  const QColor hell = HelleFarbe();
  bool hervorgehoben = false;
  for (Knopf* k : {cmbWeiter, cmbSpeichern, cmbSenden})
    if (k->BackColor() == hell) hervorgehoben = true;
  if (!hervorgehoben && lblEinstufung[4]->text().isEmpty() && !txtWert[6]->text().isEmpty())
    AnalysenWerteBewerten();
  QWidget::mouseMoveEvent(e);
}

// Rebuilds the tree from the database and sets everything that depends on its result. The input is
// locked at the end because the new tree has no chosen node; callers that stay on a plot must
// enable it again. A null page is looked up through the shell first.
void FlaechenTreeviewAufbauen(frmAnalysenWerte* seite, bool blnAnzeigeAktuellFl) {
  if (!seite) seite = Formular<frmAnalysenWerte>("frmAnalysenWerte");
  if (!seite) return;
  const FlaechenBaumErgebnis e = FlaechenBaumAufbauen(cnDaten(), blnAnzeigeAktuellFl);
  // Kept even when the toolbar is loaded, as AssistentMoeglich falls back on it when there is
  // none.
  assistentMoeglich() = e.vollstaendig;
  if (auto* t = qobject_cast<frmToolbar*>(GeladenesFormular("frmToolbar")))
    if (t->cmbMenu[2]) t->cmbMenu[2]->setEnabled(e.vollstaendig);
  BaumAnzeigen(seite->trvFlaechen, e.baum);
  if (!e.vollstaendig) seite->lblFlaeche->setText(kUeberschriftKeineDaten);
  seite->EingabeEnable(false);
}

// Rebuilds the tree and keeps open what was open. The state has to be saved before the rebuild
// deletes the old nodes. It is matched by key, so nodes that are new keep the state the model
// gives them.
void FlaechenBaumAuffrischen() {
  auto* seite = Formular<frmAnalysenWerte>("frmAnalysenWerte");
  if (!seite) return;
  TreeviewZustandSpeichern(seite->trvFlaechen);
  FlaechenTreeviewAufbauen(seite, Einst().blnAnzeigeAktuellFl);
  TreeviewZustandWiederherstellen(seite->trvFlaechen);
}
