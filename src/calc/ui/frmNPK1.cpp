/*
 * Takes the crop, bed area, start date and Nmin value and leads on to the requirement calculation
 * or the mixed-culture planner. The tree click stores the crop's key in Ber(), and DauerKultur
 * derives from it which groups of controls are visible. The calendar and month buttons set the
 * start date and load the Nmin value stored for that day. Next checks and stores what was entered,
 * computes the requirement and opens the following page; for a plan it goes to the planner
 * instead. sendestand_ remembers which Nmin values were already transmitted.
 */
#include "calc/ui/frmNPK1.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "calc/AssistentSeitenLayout.h"
#include "calc/Bedarf.h"
#include "calc/Berechnungszustand.h"
#include "calc/Nmin.h"
#include "calc/RestBedarf.h"
#include "calc/ui/AssistentSeite.h"
#include "calc/ui/CalcFenster.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Fehler.h"
#include "data/Kalender.h"
#include "data/Programmordner.h"
#include "data/Zahlen.h"
#include "data/ui/ZahlFilter.h"
#include "layout/Kontrast.h"
#include "layout/Layoutzustand.h"
#include "layout/ui/Baumwahl.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Geometrie.h"
#include "layout/ui/Knopf.h"
#include "plan/ui/PlanFenster.h"
#include "platform/Dialoge.h"
#include "platform/Gebietsschema.h"
#include "platform/Uhr.h"
#include "plots/Flaechen.h"
#include "plots/ui/Baumanzeige.h"
#include "plots/ui/PlotsFenster.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/Navigation.h"

namespace {
const QString kTitelBerechnung = QStringLiteral("Beetrat - Düngeberechnung");

// Qt asks the filter installed last first, so the page's filter must be added after ZahlFilter. In
// the opposite order the number filter would get the Enter key before the page could move the
// focus.
QLineEdit* zahlFeld(QWidget* p, const QString& name, QObject* filter) {
  auto* t = new QLineEdit(p);
  t->setObjectName(name);
  t->setAlignment(Qt::AlignRight);
  ZahlFilter::Anbringen(t);
  t->installEventFilter(filter);  // runs before the number filter: Enter moves on
  return t;
}

Knopf* knopf(QWidget* p, const QString& name, const QString& tip) {
  auto* k = new Knopf(p);
  k->setObjectName(name);
  k->setToolTip(tip);
  return k;
}

// Key_Return is the main key, Key_Enter the one on the number pad; both move on.
bool istEnter(QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const int t = static_cast<QKeyEvent*>(e)->key();
  return t == Qt::Key_Return || t == Qt::Key_Enter;
}

// The crop groups' pictures come from the main window's list ("Ku1001" ...).
void KulturBilderSetzen(QTreeWidget* baum) {
  // Items without a picture of that name keep the icon they have.
  for (QTreeWidgetItemIterator it(baum); *it; ++it) {
    const QPixmap bild = IconBild((*it)->data(0, kRolleBild).toString());
    if (!bild.isNull()) (*it)->setIcon(0, QIcon(bild));
  }
}
}  // namespace

// Signals of the calendar and the unit list are connected only after their starting values are
// set, because their handlers write to the shared state and use widgets that are created later.
frmNPK1::frmNPK1() {
  setObjectName("frmNPK1");
  // the page takes the keyboard when shown, but is no stop of its own for the Tab key
  setFocusPolicy(Qt::ClickFocus);

  lblTitel = SeitenLabel(this, "lblTitel", kKulturWaehlen);
  lblTitel->setWordWrap(true);
  lblTitel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  trvNPK = AssistentBaum(this);
  connect(trvNPK, &QTreeWidget::itemClicked, this, [this] { trvNPK_Click(); });
  connect(trvNPK, &QTreeWidget::itemDoubleClicked, this, [this] { trvNPK_Click(); });
  BaumWahlEinrichten(trvNPK, Baumwahl::Bewegung, [this] { trvNPK_Click(); });
  txtNPK = new QPlainTextEdit(this);
  txtNPK->setObjectName("txtNPK");
  txtNPK->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txtNPK->setTabChangesFocus(true);

  lblFlaeche = SeitenLabel(this, "lblFlaeche", "Flächengröße");
  txtFlaeche = zahlFeld(this, "txtFlaeche", this);
  lblQM = SeitenLabel(this, "lblQM", "m²");
  imgBeet = SeitenLabel(this, "imgBeet");
  imgBeet->setScaledContents(true);
  txtLaenge = zahlFeld(this, "txtLaenge", this);
  txtBreite = zahlFeld(this, "txtBreite", this);

  lblDatum = SeitenLabel(this, "lblDatum", "Kulturbeginn");
  // the frame first, so that the calendar and its buttons lie on it
  shpCal = new QFrame(this);
  shpCal->setObjectName("shpCal");
  shpCal->setAutoFillBackground(true);
  calStart = new QCalendarWidget(this);
  calStart->setObjectName("calStart");
  calStart->setToolTip("Datum durch anklicken auswählen");
  calStart->setNavigationBarVisible(false);  // the page has its own month buttons
  calStart->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calStart->setFirstDayOfWeek(Programmsprache().firstDayOfWeek());
  // Set ahead of the connection: calStart_Click clears txtNmin, which is still null at this point.
  calStart->setSelectedDate(Heute());
  connect(calStart, &QCalendarWidget::selectionChanged, this, &frmNPK1::calStart_Click);
  // Keeps the month caption in step when the user turns the page. KalenderSetzen blocks this
  // signal and writes the caption itself.
  connect(calStart, &QCalendarWidget::currentPageChanged, this,
          [this](int jahr, int monat) { lblCal->setText(MonatsText(QDate(jahr, monat, 1))); });
  lblCal = SeitenLabel(this, "lblCal", MonatsText(Heute()));
  lblCal->setAlignment(Qt::AlignCenter);
  cmbPrevious = new QToolButton(this);
  cmbPrevious->setObjectName("cmbPrevious");
  cmbPrevious->setToolTip("Einen Monat zurück");
  cmbForward = new QToolButton(this);
  cmbForward->setObjectName("cmbForward");
  cmbForward->setToolTip("Einen Monat weiter");
  connect(cmbPrevious, &QToolButton::clicked, this, &frmNPK1::cmbPrevious_Click);
  connect(cmbForward, &QToolButton::clicked, this, &frmNPK1::cmbForward_Click);

  lblNmin[0] = SeitenLabel(this, "lblNmin_0", "Nmin-Wert");
  lblNmin[1] = SeitenLabel(this, "lblNmin_1", "zu Kulturbeginn:");
  for (QLabel* l : lblNmin) {
    l->setCursor(Qt::WhatsThisCursor);
    l->installEventFilter(this);
  }
  txtNmin = zahlFeld(this, "txtNmin", this);
  comNmin = new QComboBox(this);
  comNmin->setObjectName("comNmin");
  // The index is stored as the item's data, and comNmin_Click reads the unit from there.
  for (int i = 0; i < kNminEinheiten.size(); ++i) comNmin->addItem(kNminEinheiten[i], i);
  // Connected after filling: the first added item changes the index from -1 to 0, and the handler
  // would overwrite the unit kept in Ber() before Form_Load can restore it.
  connect(comNmin, &QComboBox::currentIndexChanged, this, &frmNPK1::comNmin_Click);

  cmbSenden =
      knopf(this, "cmbSenden",
            "Nmin-Wert an die zentrale Datenbank übertragen (Internetverbindung erforderlich)");
  connect(cmbSenden, &Knopf::clicked, this, &frmNPK1::cmbSenden_Click);
  cmbAbbruch = knopf(this, "cmbAbbruch", "Berechnung abbrechen");
  cmbBack = knopf(this, "cmbBack", "Zurück zur Flächenauswahll");
  cmbNext = knopf(this, "cmbNext", "Weiter zum nächsten Schritt");
  // Stays off until a crop or a plan is chosen.
  cmbNext->setEnabled(false);
  connect(cmbNext, &Knopf::MouseUp, this, [this](Qt::MouseButton) { cmbNext_MouseUp(); });
  connect(cmbBack, &Knopf::MouseUp, this, [this](Qt::MouseButton) { cmbBack_MouseUp(); });
  connect(cmbAbbruch, &Knopf::MouseUp, this, [this](Qt::MouseButton b) {
    if (b == Qt::LeftButton) cmbAbbruch_Click();
  });
  // Next and Back stand side by side: the one under the mouse gives its partner back its colour
  connect(cmbNext, &Knopf::MouseMove, this, [this] { cmbBack->BackColorSetzen(Hauptfarbe()); });
  connect(cmbBack, &Knopf::MouseMove, this, [this] { cmbNext->BackColorSetzen(Hauptfarbe()); });
  HoverRegelEinrichten(this);
}

// Worked out afresh from the page's present values, so no flag has to be reset when a box or the
// date changes.
bool frmNPK1::blnNminGesendet() const { return !sendestand_.NochZuSenden(NminWerteDerSeite()); }

// Builds the page and restores the crop, date, unit and Nmin value from Ber(). The steps depend on
// each other: styling first, then the tree, then everything that searches it.
void frmNPK1::Form_Load() {
  auto& b = Ber();
  Einst().strFensterZeigen = "NPK1";
  if (FormularRegistriert("frmBrotkrume")) Formular("frmBrotkrume")->show();
  BrotkrumeAktualisieren("NPK1");
  // Must run before the restoring below, since the first styling pass sets the calendar to today
  // and empties the Nmin box.
  FormulareGestalten(objectName());
  if (!KulturTreeviewAufbauen(2, trvNPK)) return;  // back at the intro page; this page is gone
  KulturBilderSetzen(trvNPK);
  // Searches the tree, which therefore has to be built by now. With no crop chosen it still hides
  // the groups that do not apply.
  DauerKultur();
  txtFlaeche->setText(ZahlText(b.sngFlaeche));
  if (!b.strKulturNr.isEmpty()) {
    KulturWiederherstellen();
    cmbNext->setEnabled(true);
    if (!DauerKultur()) {
      // A null date means that no start was chosen yet, and today takes its place.
      KalenderSetzen(IstNullDatum(b.datKulturbeginn) ? Heute() : b.datKulturbeginn);
      // KalenderSetzen works silently, so the date has to be carried into the shared state by
      // hand.
      b.datKulturbeginn = calStart->selectedDate();
      const int einheit = b.intNminEinheit;
      // A unit outside 0 to 2 falls back to the first entry; 5, for example, becomes 0.
      comNmin->setCurrentIndex(einheit >= 0 && einheit <= 2 ? einheit : 0);
      // -1 stands for no value, and the box stays empty instead of showing it.
      if (b.sngNmin != -1) txtNmin->setText(ZahlText(b.sngNmin));
    }
  } else {
    txtNPK->clear();
  }
  // DauerKultur has put an instruction for the restored crop here, and this replaces it. For a
  // plan, FlaechenMasseEinlesen below sets its own text, so it has to come later.
  lblTitel->setText(kKulturWaehlen);
  // A newly loaded page starts without any memory of transmitted values.
  sendestand_ = NminSendestand{};
  if (KulturWegBestimmen(b.strKulturNr) == KulturWeg::NeuerPlan ||
      KulturWegBestimmen(b.strKulturNr) == KulturWeg::GespeicherterPlan)
    FlaechenMasseEinlesen();
  Einst().strLexikonAnzeige = "NaehrstoffbedarfAllgemein";
}

// Applies the visibility worked out elsewhere; no other rule about crops is decided here.
void frmNPK1::GruppenZeigen(const KulturSeitenGruppen& g) {
  for (QWidget* w : {static_cast<QWidget*>(calStart), static_cast<QWidget*>(shpCal),
                     static_cast<QWidget*>(cmbPrevious), static_cast<QWidget*>(cmbForward),
                     static_cast<QWidget*>(lblCal), static_cast<QWidget*>(lblDatum)})
    w->setVisible(g.kalender);
  for (QWidget* w : {static_cast<QWidget*>(lblNmin[0]), static_cast<QWidget*>(lblNmin[1]),
                     static_cast<QWidget*>(txtNmin), static_cast<QWidget*>(comNmin)})
    w->setVisible(g.nmin);
  cmbSenden->setVisible(g.senden);
  txtFlaeche->setVisible(g.flaeche);
  lblQM->setVisible(g.flaeche);
  for (QWidget* w : {static_cast<QWidget*>(txtLaenge), static_cast<QWidget*>(txtBreite),
                     static_cast<QWidget*>(imgBeet)})
    w->setVisible(g.beet);
}

// More than a query: besides returning whether the crop is permanent, it opens the crop's
// ancestors, switches the control groups, sets the instruction and stores the flag in Ber().
// Callers that only want the answer get these effects too.
bool frmNPK1::DauerKultur() {
  auto& b = Ber();
  QTreeWidgetItem* k = b.strKulturNr.isEmpty() ? nullptr : KnotenSuchen(trvNPK, b.strKulturNr);
  // Stays empty when the crop is not in the tree, which the check can tell apart from a known
  // parent.
  std::optional<QString> eltern;
  if (k) eltern = KnotenKey(k->parent());
  const bool dauer = DauerKulturPruefen(b.strKulturNr, eltern);
  if (k)
    for (QTreeWidgetItem* p = k->parent(); p; p = p->parent()) p->setExpanded(true);
  // No crop at all shows the same controls as a permanent one.
  GruppenZeigen(KulturSeitenGruppenFuer(dauer ? KulturArt::DauerOderKeine : KulturArt::Einjaehrig,
                                        Einst().strDatenAufServer == "Wahr"));
  lblTitel->setText(KulturAnweisung(dauer, k ? k->text(0) : QString()));
  b.blnDauerKultur = dauer;
  return dauer;
}

void frmNPK1::FlaechenMasseEinlesen() {
  // a plan is no permanent crop: the flag must not keep what an earlier click left in it
  DauerKultur();
  // Has to follow DauerKultur, which shows the groups of an ordinary crop; these are replaced here
  // by the mixed-culture set, and the title further down likewise.
  GruppenZeigen(
      KulturSeitenGruppenFuer(KulturArt::Mischkultur, Einst().strDatenAufServer == "Wahr"));
  const BeetMasse m = BeetMasseLesen(cnDaten(), Ber().strFlaechenNr);
  txtBreite->setText(m.breite);
  txtLaenge->setText(m.laenge);
  lblTitel->setText(kBeetAnweisung);
}

// A node without children is described by its own text. For one with children the single crops are
// read from the catalogue database and joined to the name.
QString frmNPK1::Beschreibung(QTreeWidgetItem* k) const {
  if (k->childCount() == 0) return k->text(0);
  return GruppenBeschreibung(k->text(0), EinzelkulturenLesen(cnKep(), KnotenKey(k)));
}

// Only selects and describes the crop and leaves the shared state alone. A key that is no longer
// in the tree changes nothing.
void frmNPK1::KulturWiederherstellen() {
  QTreeWidgetItem* k = KnotenSuchen(trvNPK, Ber().strKulturNr);
  if (!k) return;
  k->setExpanded(true);
  trvNPK->setCurrentItem(k);
  trvNPK->scrollToItem(k);
  txtNPK->setPlainText(Beschreibung(k));
}

// Distinguishes new or stored plans, crops, single crops below a crop, and headings. Only a
// heading leaves the previous choice and the Next button as they were.
void frmNPK1::trvNPK_Click() {
  QTreeWidgetItem* k = trvNPK->currentItem();
  if (!k) return;
  auto& b = Ber();
  const QString key = KnotenKey(k);
  // Stored plans are recognised by their place: their parent node carries the number of the
  // current plot.
  const bool plan = k->parent() && KnotenKey(k->parent()) == b.strFlaechenNr;
  if (key == kNeueMischkultur || plan) {
    txtNPK->setPlainText(plan ? k->text(0) : NeuePlanungText(Heute()));
    // Has to be set before FlaechenMasseEinlesen, because DauerKultur in there evaluates the key.
    b.strKulturNr = key;
    b.sngFlaeche = FlaechenZahl(txtFlaeche->text());
    cmbNext->setEnabled(true);
    FlaechenMasseEinlesen();
    comNmin->setCurrentIndex(0);
    return;
  }
  const QString tag = KnotenTag(k);
  if (tag == "Kultur") {
    b.strKulturNr = key;
    if (k->childCount() > 0) k->setExpanded(true);
    txtNPK->setPlainText(Beschreibung(k));
  } else if (tag == "Einzel" && k->parent()) {
    // a single crop stands for its crop: the requirement is that of the group
    b.strKulturNr = KnotenKey(k->parent());
    txtNPK->setPlainText(Beschreibung(k->parent()));
  } else {
    return;  // a group or the plans' heading chooses nothing
  }
  // The check needs the new key in Ber(). For a crop that is not permanent, the Nmin box is then
  // reloaded for the day selected in the calendar.
  if (!DauerKultur()) NminDesTagesZeigen(calStart->selectedDate());
  cmbNext->setEnabled(true);
}

// Moves the calendar without running calStart_Click. A caller that wants the new day's Nmin value
// or start date must call NminEinlesen afterwards.
void frmNPK1::KalenderSetzen(const QDate& d) {
  {
    const QSignalBlocker sperre(calStart);
    calStart->setSelectedDate(d);
    // Selected day and displayed month are set together, so that the caption below is true of
    // both.
    calStart->setCurrentPage(d.year(), d.month());
  }
  lblCal->setText(MonatsText(d));
}

// Box and unit are reset first, so a day without a stored value does not show the one of the day
// before. Changing the index also runs comNmin_Click, which keeps the unit in Ber() in step.
void frmNPK1::NminDesTagesZeigen(const QDate& tag) {
  txtNmin->clear();
  comNmin->setCurrentIndex(0);
  // The leading :: reaches the free function; without it the member of the same name would be
  // found.
  if (const auto w = ::NminEinlesen(cnDaten(), Ber().strFlaechenNr, tag)) {
    txtNmin->setText(w->text);
    comNmin->setCurrentIndex(w->einheit);
    Ber().sngNmin = w->sngNmin;
  }
}

void frmNPK1::NminEinlesen(const QDate& datum) {
  Ber().datKulturbeginn = datum;
  NminDesTagesZeigen(datum);
}

// True means that the caller may go on, and that includes an empty box, since the value is
// optional. On false the user has already been told why, so callers need no message of their own.
bool frmNPK1::NminSpeichern() {
  auto& b = Ber();
  const NminSpeicherung s = ::NminSpeichern(cnDaten(), b.strFlaechenNr, calStart->selectedDate(),
                                            txtNmin->text(), comNmin->currentIndex());
  switch (s.ergebnis) {
    case NminSpeicherErgebnis::Leer:
    case NminSpeicherErgebnis::Gespeichert:
      b.sngNmin = s.sngNmin;
      return true;
    case NminSpeicherErgebnis::KeineZahl:
      MeldungZeigen(kNminKeineZahl, kTitelBerechnung, MeldungSymbol::Information);
      // setFocus is left out where the current crop hides the box.
      if (txtNmin->isVisible()) txtNmin->setFocus();
      return false;
    case NminSpeicherErgebnis::Fehler:
      MeldungZeigen(kNminNichtGespeichert + "\n\n" + s.fehler, kTitelBerechnung,
                    MeldungSymbol::Kritisch);
      return false;
  }
  return false;
}

// One snapshot serves both for sending and for comparing with sendestand_, so that the two look at
// the same fields.
NminWerte frmNPK1::NminWerteDerSeite() const {
  const auto& b = Ber();
  NminWerte w;
  w.strProgrammID = Einst().strProgrammID;
  w.strFlaechenNr = b.strFlaechenNr;
  w.strNmin = txtNmin->text();
  w.intEinheit = comNmin->currentIndex();
  w.datDatum = calStart->selectedDate();
  w.intNutzung = b.intNutzung;
  w.intKompost = b.intKompost;
  return w;
}

// Tries to transmit the value and keeps it locally as well; the sole outcome that stores nothing
// is the empty box. It returns nothing, so a failed transfer does not hold up the caller.
void frmNPK1::NminUebertragen() {
  const NminWerte w = NminWerteDerSeite();
  switch (NminHochladen(w)) {
    case UploadErgebnis::Gesendet:
      // Remembers the snapshot that was sent, not the boxes as they are after the transfer.
      sendestand_.Merken(w);
      NminSpeichern();
      break;
    case UploadErgebnis::Leer:
      break;  // nothing to send and nothing to store
    case UploadErgebnis::Ungueltig:
      // no number: the store says so; a number too large to send is kept here
      if (NminSpeichern())
        MeldungZeigen(kNminNichtUebertragbar, "Beetrat - Daten aktualisieren",
                      MeldungSymbol::Information);
      break;
    case UploadErgebnis::NichtErreichbar:
    case UploadErgebnis::KeineVerbindung:
    case UploadErgebnis::Fehlgeschlagen:
      NminSpeichern();  // not sent: at least kept on this computer
      break;
  }
}

// Reached by a choice in the calendar itself; the month buttons take the same path by an explicit
// call.
void frmNPK1::calStart_Click() { NminEinlesen(calStart->selectedDate()); }

void frmNPK1::cmbPrevious_Click() {
  // The step is silent, hence the call below that brings start date and Nmin value to the new day.
  KalenderSetzen(KalenderSchritt(calStart->selectedDate(), false));
  NminEinlesen(calStart->selectedDate());
}

void frmNPK1::cmbForward_Click() {
  KalenderSetzen(KalenderSchritt(calStart->selectedDate(), true));
  NminEinlesen(calStart->selectedDate());
}

void frmNPK1::comNmin_Click() {
  // Without a selected entry the data is invalid, toInt gives 0, and the first unit applies.
  Ber().intNminEinheit = static_cast<qint16>(std::max(0, comNmin->currentData().toInt()));
}

void frmNPK1::txtFlaeche_LostFocus() { Ber().sngFlaeche = FlaechenZahl(txtFlaeche->text()); }

void frmNPK1::lblNmin_Click() { LexikonZeigen("Nitratschnelltest"); }

void frmNPK1::cmbSenden_Click() {
  // Disabled for the duration of the transfer, so that a second click cannot start another.
  cmbSenden->setEnabled(false);
  NminUebertragen();
  cmbSenden->setEnabled(true);
}

// Two ways lead out. A plan needs only length and width and goes to the planner. A crop needs an
// area, has its Nmin value stored and perhaps sent, and goes on once the requirement is valid.
// Each failed check returns with the page unchanged and before anything is computed.
void frmNPK1::cmbNext_MouseUp() {
  // a button takes no focus here: the area box gives its value as if it had lost it
  if (txtFlaeche->hasFocus()) txtFlaeche_LostFocus();
  auto& b = Ber();
  // Copied now because showing the planner unloads this page.
  const QString name = txtNPK->toPlainText();
  const KulturWeg weg = KulturWegBestimmen(b.strKulturNr);
  if (weg == KulturWeg::NeuerPlan || weg == KulturWeg::GespeicherterPlan) {
    const float breite = FlaechenZahl(txtBreite->text()), laenge = FlaechenZahl(txtLaenge->text());
    if (breite <= 0 || laenge <= 0) {
      FehlerMelden(QStringLiteral("Flaechenmaße"));
      return;
    }
    // The area is passed as 0 because a plan is bounded by its two sides; the call for a crop
    // further down does the reverse.
    if (!MasseImBereich(0, laenge, breite)) return;
    b.sngLaenge = laenge;
    b.sngBreite = breite;
    Einst().strFensterZeigen = "MKEditor";
    // An empty key tells the planner to start a new plan.
    MischkulturPlanerZeigen(name, weg == KulturWeg::GespeicherterPlan ? b.strKulturNr : QString());
    // after the planner: showing it unloads every other window, the notice included
    MischkulturHinweisZeigen();
    TitelSetzen();
    return;
  }
  if (weg == KulturWeg::KeineKultur) {
    FehlerMelden("Kultur");
    return;
  }
  // A bed without area turns every amount into 0 g, and the plan would say that no dressing
  // is needed however much the crop needs.
  if (!(b.sngFlaeche > 0)) {
    FehlerMelden(QStringLiteral("Flaeche"));
    txtFlaeche->setFocus();
    return;
  }
  if (!MasseImBereich(b.sngFlaeche, 0, 0)) return;
  // Unchanged values that were already transmitted are neither stored nor sent again. Otherwise
  // storing comes first, and a value that cannot be stored stops the step.
  if (sendestand_.NochZuSenden(NminWerteDerSeite())) {
    if (!NminSpeichern()) return;
    if (Einst().strDatenAufServer == "Wahr") NminUebertragen();
  }
  b.datKulturbeginn = calStart->selectedDate();
  // "Ku1009" needs no look at its group
  const auto gruppe =
      b.strKulturNr == "Ku1009" ? std::nullopt : KulturGruppeLesen(cnKep(), b.strKulturNr);
  const QString ziel = FolgeseiteFuerKultur(b.strKulturNr, gruppe, b.blnDauerKultur);
  // a green-manure answer kept from an earlier crop counts only where the question is asked
  if (ziel != QLatin1String("NPK2")) b.sngZuschlagGD = 0;
  // Runs after the start date and the supplement have been settled, so that it does not work with
  // those of an earlier crop.
  const BedarfErgebnis e = BedarfBerechnen(b.strKulturNr, b.strAnalysenNr);
  // A message does not by itself end the step: a valid result may come with a note, and only
  // gueltig decides whether to go on.
  if (!e.meldung.isEmpty()) MeldungZeigen(e.meldung, kTitelBerechnung, MeldungSymbol::Information);
  if (!e.gueltig) return;
  // Follows the requirement because what remains is derived from it.
  RestBedarfBerechnen();
  AssistentSeiteWechseln(ziel, true);
}

// The plot editor's ceilings: a bed no garden reaches would give amounts past reading on the
// page, in the plan and in the document.
bool frmNPK1::MasseImBereich(float flaeche, float laenge, float breite) {
  // Returns true when the values may stand. Otherwise it shows the message, puts the focus into
  // the box concerned and selects its text so that typing replaces it. Callers pass 0 for measures
  // they do not ask for.
  FlaechenEingabe e;
  e.Flaeche = flaeche;
  e.Laenge = laenge;
  e.Breite = breite;
  const auto f = FlaechenEingabePruefen(e);
  if (!f) return true;
  MeldungZeigen(f->text, kTitelBerechnung, MeldungSymbol::Information);
  // Anything that is neither length nor width is put down to the area box.
  QLineEdit* box = f->feld == FlaechenFeld::Laenge   ? txtLaenge
                   : f->feld == FlaechenFeld::Breite ? txtBreite
                                                     : txtFlaeche;
  box->setFocus(Qt::OtherFocusReason);
  box->selectAll();
  return false;
}

// Going back resets with level 1 and unloads nothing itself, whereas cmbAbbruch_Click unloads the
// forms and resets with level 0.
void frmNPK1::cmbBack_MouseUp() {
  BerechnungZuruecksetzen(1);
  AssistentSeiteWechseln("NPK");
}

void frmNPK1::cmbAbbruch_Click() {
  // Only free functions follow, since this page may be among the unloaded forms.
  FormulareEntladen();
  BerechnungZuruecksetzen(0);
  AssistentSeiteWechseln("NPK");
}

bool frmNPK1::eventFilter(QObject* ziel, QEvent* e) {
  // Enter moves on; the number filter never sees it
  if (istEnter(e)) {
    if (ziel == txtNmin) {
      comNmin->setFocus();
      return true;
    }
    if (ziel == txtLaenge) {
      txtBreite->setFocus();
      return true;
    }
    if (ziel == txtBreite) {
      cmbNext->setFocus();
      return true;
    }
    if (ziel == txtFlaeche) {
      // A permanent crop goes straight to Next; the others pass through the calendar. The call
      // also refreshes the visible groups.
      if (DauerKultur())
        cmbNext->setFocus();
      else
        calStart->setFocus();
      return true;
    }
  }
  // Takes over the area but does not return true, because the box has to see the loss of focus
  // itself as well.
  if (ziel == txtFlaeche && e->type() == QEvent::FocusOut) txtFlaeche_LostFocus();
  if (e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
      (ziel == lblNmin[0] || ziel == lblNmin[1])) {
    lblNmin_Click();
    return true;
  }
  return QWidget::eventFilter(ziel, e);
}

void frmNPK1::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) HilfeAufrufen("frmNPK1");
  QWidget::keyReleaseEvent(e);
}

// Styles the page and can run repeatedly while it is open, for example after a change of settings.
// Fonts come first, because sizes are measured from them, then the layout calculation, then
// placing and colours. User input survives later passes, since only the first one sets date and
// Nmin box. w must be a frmNPK1.
void KulturSeiteGestalten(QWidget* w) {
  auto* s = static_cast<frmNPK1*>(w);
  const int B = LayoutZustand().intSchriftGroesse;

  SchriftSetzen(s->lblTitel, B + 2, true);
  for (QWidget* x : std::initializer_list<QWidget*>{
           s->trvNPK, s->txtNPK, s->lblFlaeche, s->txtFlaeche, s->lblQM, s->txtLaenge, s->txtBreite,
           s->lblDatum, s->lblNmin[0], s->lblNmin[1], s->comNmin, s->txtNmin, s->lblCal})
    SchriftSetzen(x, B);

  AssistentLayoutEingabe in = AssistentRaumLesen();
  // Measured only now, because the list's height depends on the font set above.
  in.comboHoehe = TwipsAusPixel(s->comNmin->sizeHint().height());
  const KulturSeitenLayout l = KulturSeiteBerechnen(in);

  TwipsSetzen(s, l.rahmen.seite);
  TwipsSetzen(s->lblTitel, l.rahmen.lblTitel);
  TwipsSetzen(s->trvNPK, l.rahmen.trvNPK);
  TwipsSetzen(s->txtNPK, l.txtNPK);
  TwipsSetzen(s->lblFlaeche, l.lblFlaeche);
  TwipsSetzen(s->txtFlaeche, l.txtFlaeche);
  TwipsSetzen(s->lblQM, l.lblQM);
  TwipsSetzen(s->imgBeet, l.imgBeet);
  const QPixmap beet(ProgrammPfad("Bilder/Beet.jpg"));
  // Without the picture file the label simply stays empty and the page remains usable.
  if (!beet.isNull()) s->imgBeet->setPixmap(beet);
  TwipsSetzen(s->txtLaenge, l.txtLaenge);
  TwipsSetzen(s->txtBreite, l.txtBreite);
  TwipsSetzen(s->lblDatum, l.lblDatum);
  for (QLabel* x : {s->lblFlaeche, s->lblQM, s->lblDatum, s->lblNmin[0], s->lblNmin[1]})
    x->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  const QColor hell = HelleFarbe();
  // the switch in the settings works both ways on an open page: the button comes back
  // where the chosen crop shows a calendar (the only kind with a day to send)
  s->cmbSenden->setVisible(!l.cmbSendenVerbergen && s->calStart->isVisibleTo(s));
  KnoepfeGestalten({{s->cmbAbbruch, l.cmbAbbruch, "Abbruch", "Abbrechen"},
                    {s->cmbSenden, l.cmbSenden, "Senden", "Senden"},
                    {s->cmbBack, l.cmbBack, "Zurueck", "Zurück"},
                    {s->cmbNext, l.cmbNext, "Weiter", "Weiter"}},
                   B);

  for (int i = 0; i < 2; ++i) TwipsSetzen(s->lblNmin[i], l.lblNmin[i]);
  TwipsSetzen(s->comNmin, l.comNmin);
  TwipsSetzen(s->txtNmin, l.txtNmin);

  TwipsSetzen(s->shpCal, l.shpCal);
  QPalette rahmen = s->shpCal->palette();
  rahmen.setColor(QPalette::Window, hell);
  s->shpCal->setPalette(rahmen);
  // the calendar stands on the highlight colour too, not only its frame; its days take a
  // text colour that reads on it (weekends as well: red would not), those of the
  // neighbouring months a readable grey
  QPalette kalender = s->calStart->palette();
  for (auto rolle : {QPalette::Window, QPalette::Base, QPalette::AlternateBase})
    kalender.setColor(rolle, hell);
  // The better contrast wins and a tie goes to black: with 15 against black and 1.4 against white,
  // the days are written in black.
  const QColor text = Kontrast(hell, Qt::black) >= Kontrast(hell, Qt::white) ? QColor(Qt::black)
                                                                            : QColor(Qt::white);
  for (auto rolle : {QPalette::Text, QPalette::WindowText}) kalender.setColor(rolle, text);
  kalender.setColor(QPalette::Disabled, QPalette::Text, LesbaresGrau({hell}));
  s->calStart->setPalette(kalender);
  // Starts from the existing Saturday format so that only the text colour changes.
  QTextCharFormat wochenende = s->calStart->weekdayTextFormat(Qt::Saturday);
  wochenende.setForeground(text);
  for (Qt::DayOfWeek tag : {Qt::Saturday, Qt::Sunday})
    s->calStart->setWeekdayTextFormat(tag, wochenende);
  // The size has to be fixed before the loop below, which compares it with what each font needs.
  TwipsSetzen(s->calStart, l.calStart);
  // the calendar takes the largest font up to B at which its seven columns fit its square
  for (int punkte = B; punkte >= 6; --punkte) {
    // With B at 12 and room for 10 points, it tries 12, 11 and 10 and stops there. If nothing
    // fits, the calendar keeps 6 points.
    SchriftSetzen(s->calStart, punkte);
    const QSize noetig = s->calStart->minimumSizeHint();
    if (noetig.width() <= s->calStart->width() && noetig.height() <= s->calStart->height()) break;
  }
  TwipsSetzen(s->lblCal, l.lblCal);
  TwipsSetzen(s->cmbPrevious, l.cmbPrevious);
  TwipsSetzen(s->cmbForward, l.cmbForward);
  for (auto [k, bild] : {std::pair{s->cmbPrevious, "hoch"}, std::pair{s->cmbForward, "runter"}}) {
    k->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; border: 1px solid %2;"
                                    " border-radius: 3px; }")
                         .arg(hell.name(), hell.darker(135).name()));
    const QPixmap p = IconBild(bild);
    if (!p.isNull()) k->setIcon(QIcon(p));
    // The icon leaves 6 pixels of the shorter side free but never goes below 8: a 24 by 20 button
    // gets 14, a 12 by 12 one gets 8.
    const int seite = std::max(8, std::min(k->width(), k->height()) - 6);
    k->setIconSize(QSize(seite, seite));
  }
  // the start date and the Nmin box are set once; later passes keep what the user chose
  if (s->blnErsteGestaltung) {
    {
      // Unblocked, the change would run calStart_Click and write today over the start date in
      // Ber() that Form_Load still wants to restore.
      const QSignalBlocker sperre(s->calStart);
      s->calStart->setSelectedDate(Heute());
      s->calStart->setCurrentPage(Heute().year(), Heute().month());
    }
    s->lblCal->setText(MonatsText(Heute()));
    s->txtNmin->clear();
  }
  // Cleared at the end of the first pass; from then on the block above is skipped.
  s->blnErsteGestaltung = false;
  FarbverlaufZeichnen(s);
}
