/*
 * Runs the glossary window: a term box with its list, the chapter text with links, a strip of
 * preview pictures and the full-screen view that opens from it. Typing, list choices, link clicks
 * and the Back button all end in LexikonKapitelAnzeigen, which loads the chapter and arranges the
 * strip. LexikonGestalten has to place the controls first, because the chapter display reads their
 * rectangles and the slot count back. History, chosen picture and the flag for an open picture
 * view are shared through LexZustand().
 */
#include "shell/lexikon/ui/frmLexikon.h"

#include <QAbstractTextDocumentLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>

#include "data/Einstellungen.h"
#include "layout/Layoutzustand.h"
#include "layout/Rahmengeometrie.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Geometrie.h"
#include "layout/ui/Knopf.h"
#include "shell/Shellzustand.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/lexikon/LexikonDaten.h"
#include "shell/lexikon/LexikonGeometrie.h"
#include "shell/lexikon/LexikonHistorie.h"
#include "shell/lexikon/LexikonKapitel.h"
#include "shell/lexikon/LexikonText.h"
#include "shell/lexikon/LexikonZustand.h"
#include "shell/lexikon/Verknuepfungen.h"
#include "shell/lexikon/ui/frmVollbild.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/frmToolbar.h"

namespace {
constexpr int kScrollBreitePixel = 17;  // the scroll bar keeps its designed width
// Tag of a slot that holds no picture; hovering over it opens nothing.
const QString kUnsichtbar = QStringLiteral("Unsichtbar");

TwipsRechteck twips(const QRectF& r) { return {r.left(), r.top(), r.width(), r.height()}; }

// Null while the window is not loaded; the free functions below then do nothing.
frmLexikon* geladen() { return qobject_cast<frmLexikon*>(GeladenesFormular("frmLexikon")); }

void vorschauSetzen(QLabel* slot, const LexikonBild& bild) {
  const QSize platz = slot->contentsRect().size();
  QPixmap p = QPixmap::fromImage(bild.vorschau);
  // A slot without a usable size keeps the unscaled preview, since scaling to an empty size would
  // yield an empty pixmap.
  if (platz.width() > 4 && platz.height() > 4)
    p = p.scaled(platz, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  slot->setPixmap(p);
  // The tag carries the picture's file, which imgLexikon_MouseMove hands to the full-screen view.
  slot->setProperty("Tag", bild.datei);
  slot->setToolTip(QString());
}
}  // namespace

// Only builds and connects the controls. Positions come from LexikonGestalten, the list and the
// first chapter from Form_Load.
frmLexikon::frmLexikon(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAutoFillBackground(true);

  lblUeberschrift = new QLabel(this);
  lblUeberschrift->setObjectName("lblUeberschrift");
  lblUeberschrift->setMouseTracking(true);
  // Markup in a heading is shown as typed.
  lblUeberschrift->setTextFormat(Qt::PlainText);
  lblUeberschrift->installEventFilter(this);

  rtfBegriff = new QLineEdit(this);
  rtfBegriff->setObjectName("rtfBegriff");
  rtfBegriff->installEventFilter(this);
  // Fires for text set by code as well as for typing, which is why rtfBegriff_Change guards
  // itself.
  connect(rtfBegriff, &QLineEdit::textChanged, this, &frmLexikon::rtfBegriff_Change);

  lstBegriff = new QListWidget(this);
  lstBegriff->setObjectName("lstBegriff");
  lstBegriff->setSelectionMode(QAbstractItemView::SingleSelection);
  lstBegriff->installEventFilter(this);
  // Fires for every change of the current row, by mouse, key or setCurrentRow, but not for a click
  // on the row already current.
  connect(lstBegriff, &QListWidget::currentRowChanged, this, &frmLexikon::lstBegriff_Click);

  cmdZurueck = new Knopf(this);
  cmdZurueck->setObjectName("cmdZurueck");
  cmdZurueck->setToolTip(QStringLiteral("Ein Kapitel zurück blättern"));
  connect(cmdZurueck, &Knopf::MouseUp, this, [this](Qt::MouseButton b) {
    if (b == Qt::LeftButton) cmdZurueck_Click();
  });
  connect(cmdZurueck, &Knopf::MouseMove, this, &frmLexikon::cmdZurueck_MouseMove);

  rtfLexikon = new QTextBrowser(this);
  rtfLexikon->setObjectName("rtfLexikon");
  rtfLexikon->setOpenLinks(false);
  // The browser's own document would load pictures named in the text; this one answers such
  // requests through its loadResource.
  dokLexikon = new KapitelDokument(rtfLexikon);
  rtfLexikon->setDocument(dokLexikon);
  rtfLexikon->setFrameShape(QFrame::Box);
  rtfLexikon->installEventFilter(this);
  // Mouse events of the text arrive at the viewport, so tracking and filter belong there; without
  // tracking, moves come only with a button held down.
  rtfLexikon->viewport()->setMouseTracking(true);
  rtfLexikon->viewport()->installEventFilter(this);
  rtfLexikon->viewport()->setCursor(Qt::ArrowCursor);
  // the keyboard reads search, list, text, and then the button, as on every page
  setTabOrder(rtfLexikon, cmdZurueck);

  shpBilder = new QFrame(this);
  shpBilder->setObjectName("shpBilder");
  shpBilder->setFrameShape(QFrame::Box);
  shpBilder->setStyleSheet(QStringLiteral("QFrame#shpBilder { border: 1px solid black; }"));
  // a shape takes no mouse: moving across it counts as the window's free surface
  shpBilder->setAttribute(Qt::WA_TransparentForMouseEvents);
  shpBilder->hide();

  // Slots count from 1, as do their object names. The Index property is also what tells a slot
  // from other labels in eventFilter.
  for (int i = 1; i <= kBildPlaetze; ++i) {
    auto* slot = new QLabel(this);
    slot->setObjectName(QStringLiteral("imgLexikon%1").arg(i));
    slot->setAlignment(Qt::AlignCenter);
    slot->setFrameShape(QFrame::Box);
    slot->setMouseTracking(true);
    slot->setProperty("Tag", kUnsichtbar);
    slot->setProperty("Index", i);
    slot->installEventFilter(this);
    slot->hide();
    imgLexikon[i] = slot;
  }

  vscBilder = new QScrollBar(Qt::Vertical, this);
  vscBilder->setObjectName("vscBilder");
  vscBilder->setRange(0, 10000);
  vscBilder->setSingleStep(1);
  vscBilder->setPageStep(1);
  // Set before the signal is connected, so building the window does not choose a picture.
  vscBilder->setValue(5000);
  vscBilder->resize(kScrollBreitePixel, 100);
  vscBilder->hide();
  connect(vscBilder, &QScrollBar::valueChanged, this, &frmLexikon::vscBilder_Change);
}

QString frmLexikon::SlotTag(int i) const {
  // An index out of range gives an empty tag, which the caller treats as no picture.
  if (i < 1 || i > kBildPlaetze) return {};
  return imgLexikon[i]->property("Tag").toString();
}

int frmLexikon::ZeichenUnterPunkt(const QPoint& p) const {
  QTextDocument* doc = rtfLexikon->document();
  // The point is relative to the viewport, the layout counts from the document's top: y 40 with
  // the bar at 300 is y 340 in the document.
  const QPointF imDokument(p.x() + rtfLexikon->horizontalScrollBar()->value(),
                           p.y() + rtfLexikon->verticalScrollBar()->value());
  // An exact hit is asked for, so a point beside the text gives -1 and not the nearest character.
  const int pos = doc->documentLayout()->hitTest(imDokument, Qt::ExactHit);
  if (pos < 0) return -1;
  // the gap before `pos` lies right of the point: the character under it is the one before
  QTextCursor c(doc);
  c.setPosition(pos);
  const QRect luecke = rtfLexikon->cursorRect(c);
  // The hit test returns the nearest gap. On the right half of character 5 that is gap 6, which
  // lies right of the point, so 5 is returned; on the left half it is gap 5 itself.
  return p.x() < luecke.x() ? pos - 1 : pos;
}

void frmLexikon::Form_Load() {
  // Layout comes first: showing a chapter reads the control sizes and the slot count that it sets.
  FormulareGestalten(QStringLiteral("frmLexikon"));
  lstBegriff->clear();
  lstBegriff->addItems(BegriffListe());
  auto& e = Einst();
  // Without a remembered chapter the introduction opens.
  if (e.strLexikonAnzeige.isEmpty()) e.strLexikonAnzeige = QStringLiteral("Einleitung");
  LexikonKapitelAnzeigen(e.strLexikonAnzeige, true);
  show();
  raise();
  rtfBegriff->setFocus();
}

void frmLexikon::Form_Unload() {
  // The history lasts as long as the window; the next opening starts with the one chapter it
  // shows.
  LexZustand().strLexikonHistorie.clear();
  // the picture view belongs to the glossary and goes with it
  FormularEntladen(QStringLiteral("frmVollbild"));
  // Left set, the flag would keep the slots from opening a picture the next time.
  LexZustand().blnVollbildOffen = false;
}

void frmLexikon::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  raise();  // opened over a page, it lies on top of it
}

void frmLexikon::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    HilfeAufrufen(QStringLiteral("frmLexikon"));
    return;
  }
  QWidget::keyReleaseEvent(e);
}

void frmLexikon::mouseMoveEvent(QMouseEvent* e) {
  // Moves arrive here without a pressed button only because the constructor turned tracking on.
  Form_MouseMove();
  QWidget::mouseMoveEvent(e);
}

// The result tells the caller whether a view was there, and so whether Esc has been used up.
bool frmLexikon::VollbildSchliessen() {
  auto* v = qobject_cast<frmVollbild*>(GeladenesFormular(QStringLiteral("frmVollbild")));
  if (!v) return false;
  v->imgEnde_Click();
  return true;
}

void frmLexikon::keyPressEvent(QKeyEvent* e) {
  // With no picture view open, Esc goes on to the base class.
  if (e->key() == Qt::Key_Escape && VollbildSchliessen()) return;
  QWidget::keyPressEvent(e);
}

// Returning true ends an event here; otherwise the control still receives it. The order matters
// for Esc, which must be tried on the picture view before the term box sees the key.
bool frmLexikon::eventFilter(QObject* o, QEvent* e) {
  // The picture view opens under a resting mouse and never takes the keyboard: Esc in the
  // glossary closes it as its close image does.
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
      (o == rtfBegriff || o == lstBegriff || o == rtfLexikon) && VollbildSchliessen())
    return true;
  // F1 from any control of the window asks for the window's topic
  if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1 &&
      (o == rtfBegriff || o == lstBegriff || o == rtfLexikon)) {
    HilfeAufrufen(QStringLiteral("frmLexikon"));
    return true;
  }
  if (o == rtfBegriff && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Both Enter keys are passed on as character 13; other keys may move the list selection before
    // the box handles them.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) rtfBegriff_KeyPress(13);
    else rtfBegriff_KeyDown(k->key());
    return false;  // the key still does its usual work in the box
  }
  if (o == lblUeberschrift && e->type() == QEvent::MouseMove) {
    lblUeberschrift_MouseMove();
    // Ending the move here keeps it from reaching the window, whose Form_MouseMove would close the
    // picture view.
    return true;
  }
  if (o == rtfLexikon->viewport()) {
    if (e->type() == QEvent::MouseMove) {
      rtfLexikon_MouseMove(static_cast<QMouseEvent*>(e)->position().toPoint());
    } else if (e->type() == QEvent::MouseButtonRelease) {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() == Qt::LeftButton) {
        // Showing another chapter changes the tag, so comparing it before and after tells whether
        // the click led there.
        const QString vorher = rtfLexikonTag;
        rtfLexikon_Click(m->position().toPoint());
        // a followed link has replaced the text: the old click is done
        if (rtfLexikonTag != vorher) return true;
      }
    }
    return false;
  }
  // The heading is a label too, but has no Index and falls through.
  if (auto* slot = qobject_cast<QLabel*>(o); slot && slot->property("Index").isValid()) {
    const int i = slot->property("Index").toInt();
    if (e->type() == QEvent::MouseMove) {
      imgLexikon_MouseMove(i);
      // Passed on to the window, this move would close the view it has just opened.
      return true;
    }
    if (e->type() == QEvent::MouseButtonPress) {
      imgLexikon_Click(i);
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

// --- term box and list ---

void frmLexikon::lstBegriff_Click() {
  QListWidgetItem* eintrag = lstBegriff->currentItem();
  if (!eintrag) return;
  // Setting the text calls rtfBegriff_Change, which shows the chapter. If that is where the row
  // change came from, its guard ends the nested call at once.
  if (rtfBegriff->text() != eintrag->text()) rtfBegriff->setText(eintrag->text());
  rtfBegriff->setFocus();
}

// Completes the typed text from the list and shows the matching chapter. Typing "Bu" with an entry
// "Burg" selects its row, puts "Burg" into the box and highlights "rg", so the next letter typed
// replaces the proposed rest.
void frmLexikon::rtfBegriff_Change() {
  const QString getippt = rtfBegriff->text();
  // An emptied box leaves the list selection and the chapter as they are.
  if (getippt.isEmpty()) return;
  // the list puts its entry into the box, which comes back here: the outer call finishes
  if (imAendern_) return;
  imAendern_ = true;
  QStringList eintraege;
  for (int i = 0; i < lstBegriff->count(); ++i) eintraege << lstBegriff->item(i)->text();
  const int treffer = ErsterPassenderEintrag(eintraege, getippt);
  if (treffer >= 0) {
    // Taken from the typed text, because the box holds the longer entry by the time the selection
    // is set.
    const int laenge = int(getippt.size());
    // A new row brings its text into the box through lstBegriff_Click. A row already current
    // raises no signal, so there the text is set directly.
    if (lstBegriff->currentRow() != treffer) lstBegriff->setCurrentRow(treffer);
    else if (rtfBegriff->text() != eintraege.at(treffer)) rtfBegriff->setText(eintraege.at(treffer));
    rtfBegriff->setSelection(laenge, int(rtfBegriff->text().size()) - laenge);
  }
  // Runs without a match too, and then shows the chapter of the row still selected.
  SuchbegriffAnzeigen();
  imAendern_ = false;
}

void frmLexikon::rtfBegriff_KeyDown(int taste) {
  const int neu = ListenTaste(taste, lstBegriff->currentRow(), lstBegriff->count());
  // The row change carries the entry into the box and from there to its chapter.
  if (neu >= 0 && neu != lstBegriff->currentRow()) lstBegriff->setCurrentRow(neu);
}

void frmLexikon::rtfBegriff_KeyPress(int zeichen) {
  if (zeichen == 13) SuchbegriffAnzeigen();
}

void frmLexikon::SuchbegriffAnzeigen() {
  QListWidgetItem* eintrag = lstBegriff->currentItem();
  if (!eintrag) return;
  // Several terms may lead to one chapter, so the entry is first translated into a chapter key;
  // without one the shown chapter stays.
  const std::optional<QString> kapitel = KapitelZuBegriff(eintrag->text());
  if (kapitel) LexikonKapitelAnzeigen(*kapitel, true);
}

// --- links in the chapter text ---

void frmLexikon::rtfLexikon_MouseMove(const QPoint& p) {
  const int pos = ZeichenUnterPunkt(p);
  // Position -1, a point beside the text, counts as no link and brings the arrow back.
  if (pos >= 0 && IstLinkZeichen(*rtfLexikon->document(), pos)) {
    rtfLexikon->viewport()->setCursor(Qt::PointingHandCursor);
    blnZeigerGesetzt_ = true;
  } else {
    rtfLexikon->viewport()->setCursor(Qt::ArrowCursor);
  }
}

void frmLexikon::rtfLexikon_Click(const QPoint& p) {
  // While the mouse has not yet met a link, a click in the text only returns the keyboard to the
  // term box.
  if (!blnZeigerGesetzt_) {
    rtfBegriff->setFocus();
    return;
  }
  QTextDocument* doc = rtfLexikon->document();
  const int pos = ZeichenUnterPunkt(p);
  // For a point beside the text pos is -1, and LinkLauf answers with an empty run.
  const auto [anfang, ende] = LinkLauf(*doc, pos);
  if (ende <= anfang) return;
  QTextCursor c(doc);
  c.setPosition(anfang);
  c.setPosition(ende, QTextCursor::KeepAnchor);
  rtfLexikon->setTextCursor(c);
  // The link text itself is the search key, so blanks at its ends must go before the lookup.
  const QString text = c.selectedText().trimmed();
  // Such a link opens the browser; chapter and history stay unchanged.
  if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
    InternetSeiteOeffnen(text);
    return;
  }
  const std::optional<QString> kapitel = KapitelZuBegriff(text);
  if (!kapitel) return;
  Einst().strLexikonAnzeige = *kapitel;
  LexikonKapitelAnzeigen(*kapitel, true);
  rtfBegriff->setFocus();
}

// --- Back ---

void frmLexikon::cmdZurueck_Click() {
  auto& z = LexZustand();
  const QList<int> eintraege = HistorieEintraege(z.strLexikonHistorie);
  // A single entry is the chapter on display, so there is nothing to go back to. Back then closes
  // the window, unless the glossary is itself the page set to be shown.
  if (eintraege.size() <= 1) {
    if (Einst().strFensterZeigen != QLatin1String("Lexikon")) {
      Shell().blnLexikonThema = false;
      hide();
      FormularEntladen(QStringLiteral("frmLexikon"));
    }
    return;
  }
  z.strLexikonHistorie = HistorieLetzteEntfernen(z.strLexikonHistorie);
  // From "01-07-12-" the removal leaves "01-07-", and index 3 - 2 = 1 of the old list is chapter
  // 7. Showing it with history on adds nothing, because 7 is already the last entry.
  if (const auto kapitel = KapitelNachNummer(eintraege.at(eintraege.size() - 2)))
    LexikonKapitelAnzeigen(kapitel->kapitel, true);
}

// --- hover colours and the full-screen view ---

void frmLexikon::cmdZurueck_MouseMove() { KnopfHervorheben(cmdZurueck); }

void frmLexikon::lblUeberschrift_MouseMove() {
  // The button's colour itself records the hover state; no separate flag is kept.
  if (cmdZurueck->BackColor() == HelleFarbe()) cmdZurueck->BackColorSetzen(Hauptfarbe());
}

void frmLexikon::Form_MouseMove() {
  if (cmdZurueck->BackColor() == HelleFarbe()) {
    cmdZurueck->BackColorSetzen(Hauptfarbe());
    // One move undoes one thing: after resetting Back, the menu and the picture view wait for the
    // next move.
    return;
  }
  if (auto* menue = qobject_cast<frmToolbar*>(GeladenesFormular(QStringLiteral("frmToolbar")))) {
    for (int i = 1; i <= 7; ++i) {
      Knopf* k = menue->cmbMenu[i];
      if (k && k->BackColor() == HelleFarbe()) {
        k->BackColorSetzen(Hauptfarbe());
        // One highlighted menu button is reset per move.
        break;
      }
    }
  }
  if (LexZustand().blnVollbildOffen) FormularEntladen(QStringLiteral("frmVollbild"));
  // Cleared even when no view was open, so the slots can open one again.
  LexZustand().blnVollbildOffen = false;
}

// With the flag cleared, the next move over a slot gets as far as vollbildZeigen again, which
// refreshes a loaded view with that slot's picture.
void frmLexikon::imgLexikon_Click(int) { LexZustand().blnVollbildOffen = false; }

void frmLexikon::imgLexikon_MouseMove(int i) {
  const QString tag = SlotTag(i);
  if (LexZustand().blnVollbildOffen || tag.isEmpty() || tag == kUnsichtbar || tag == kKeinBild)
    return;
  // The view is created by name without arguments, so its picture has to be in the shared state
  // beforehand.
  LexZustand().strBildDatei = tag;
  vollbildZeigen();
}

void frmLexikon::vscBilder_Change() {
  const int n = int(imlBilderLexikon.size());
  // With no pictures there is no valid index for the access below.
  if (n == 0) return;
  const int k = ErstesBildAusScrollwert(vscBilder->value(), n);
  LexikonBilderAnordnen(k);
  // k counts from 1, the list from 0: k = 3 reads entry 2.
  LexZustand().strBildDatei = imlBilderLexikon.at(k - 1).datei;
  // The strip has moved already; a placeholder is just not opened in full size.
  if (LexZustand().strBildDatei == kKeinBild) return;
  vollbildZeigen();
}

void frmLexikon::vollbildZeigen() {
  // A loaded view is updated in place, so a second one is never built beside it.
  if (auto* offen = qobject_cast<frmVollbild*>(GeladenesFormular(QStringLiteral("frmVollbild")))) {
    offen->AnzeigeAktualisieren();
    if (offen->BildGeladen()) offen->show();
    return;
  }
  auto* ansicht = qobject_cast<frmVollbild*>(Formular(QStringLiteral("frmVollbild")));
  if (!ansicht) return;
  // A new view without a picture is unloaded again, so that the next attempt starts afresh.
  if (!ansicht->BildGeladen()) {
    FormularEntladen(QStringLiteral("frmVollbild"));
    return;
  }
  ansicht->show();
  ansicht->raise();
}

// --- chapter display, strip, layout block ---

void LexikonKapitelAnzeigen(const QString& begriff, bool blnHistorie) {
  frmLexikon* f = geladen();
  if (!f) return;
  // Remembered so that a later layout pass can show the same chapter again.
  f->rtfLexikonTag = begriff;
  // One fiftieth of the text width on each side: 600 pixels give 12.
  const double einzug = f->rtfLexikon->width() / 50.0;
  const std::optional<KapitelAnsicht> a =
      KapitelLaden(begriff, blnHistorie, *f->dokLexikon, einzug);
  // An unknown key leaves heading, text and pictures as they were.
  if (!a) return;
  f->lblUeberschrift->setText(a->ueberschrift);
  f->imlBilderLexikon = a->bilder;

  const int c = int(f->imlBilderLexikon.size());
  const int plaetze = LayoutZustand().intBilderAnzahl;
  // Picture count, slots and the two widths decide together how wide the text may be and which
  // parts of the strip appear.
  const StreifenZustand s =
      StreifenBerechnen(c, plaetze, TwipsLesen(f).width, TwipsLesen(f->vscBilder).width);
  f->vscBilder->setVisible(s.scrollSichtbar);
  f->shpBilder->setVisible(s.rahmenSichtbar);
  for (int i = 1; i <= kBildPlaetze; ++i) f->imgLexikon[i]->setVisible(i <= s.sichtbareSlots);

  TwipsRechteck text = TwipsLesen(f->rtfLexikon);
  text.width = s.textBreite;
  TwipsSetzen(f->rtfLexikon, text);
  TwipsRechteck rahmen = TwipsLesen(f->shpBilder);
  // The frame begins where the text ends, so the new text width has to be known first; the slots
  // below follow the frame in turn.
  rahmen.left = text.left + text.width;
  TwipsSetzen(f->shpBilder, rahmen);
  for (int i = 1; i <= kBildPlaetze; ++i) {
    TwipsRechteck r = TwipsLesen(f->imgLexikon[i]);
    // Slots sit a twelfth of the frame's width inside it: 2400 twips give 200.
    r.left = rahmen.left + rahmen.width / 12;
    TwipsSetzen(f->imgLexikon[i], r);
  }

  LexikonBilderAnordnen(1);
  // Cursor and scroll bar go back to the top, whatever place the previous chapter was left at.
  QTextCursor anfang(f->rtfLexikon->document());
  anfang.setPosition(0);
  f->rtfLexikon->setTextCursor(anfang);
  f->rtfLexikon->verticalScrollBar()->setValue(0);
}

void LexikonBilderAnordnen(int start) {
  frmLexikon* f = geladen();
  if (!f) return;
  // Holds one picture number per slot, counted from 1: a first value of 3 puts list entry 2 into
  // slot 1.
  const QVector<int> belegung = BilderAnordnen(start, int(f->imlBilderLexikon.size()),
                                               LayoutZustand().intBilderAnzahl);
  for (int i = 1; i <= belegung.size() && i <= kBildPlaetze; ++i)
    vorschauSetzen(f->imgLexikon[i], f->imlBilderLexikon.at(belegung.at(i - 1) - 1));
}

// Gathers sizes from settings, menu and font, has LexikonLayoutBerechnen turn them into rectangles
// without touching a window, and then applies those to the controls. The chapter is shown again
// last, since it builds on the new sizes.
void LexikonGestalten(QWidget* fenster) {
  auto* f = qobject_cast<frmLexikon*>(fenster);
  if (!f) return;
  const auto& e = Einst();
  const TwipsRechteck menue = MenueRechteck(e.sngSeitenHoehe, e.sngSeitenBreite);
  LexikonLayoutEingabe ein;
  ein.seitenBreite = e.sngSeitenBreite;
  ein.seitenHoehe = e.sngSeitenHoehe;
  ein.menueHoehe = menue.height;
  // The calculated menu sizes serve only until a loaded toolbar supplies its real ones.
  TwipsRechteck knopf2 = MenueKnopfRechteck(2, menue);
  if (auto* tb = qobject_cast<frmToolbar*>(GeladenesFormular(QStringLiteral("frmToolbar")))) {
    ein.menueHoehe = TwipsLesen(tb).height;
    if (tb->cmbMenu[2]) knopf2 = TwipsLesen(tb->cmbMenu[2]);
  }
  ein.knopf2Left = knopf2.left;
  ein.knopf2Breite = knopf2.width;
  ein.schriftGroesse = LayoutZustand().intSchriftGroesse;
  // At 15 twips per pixel, 17 pixels make the 255 twips that scrollBreite has by default.
  ein.scrollBreite = TwipsAusPixel(kScrollBreitePixel);
  const LexikonLayout l = LexikonLayoutBerechnen(ein);

  TwipsSetzen(f, twips(l.fenster));
  TwipsSetzen(f->lblUeberschrift, twips(l.ueberschrift));
  SchriftSetzen(f->lblUeberschrift, l.ueberschriftSchrift, true);
  TwipsSetzen(f->rtfBegriff, twips(l.begriff));
  SchriftSetzen(f->rtfBegriff, l.schrift);
  TwipsSetzen(f->lstBegriff, twips(l.liste));
  SchriftSetzen(f->lstBegriff, l.schrift);
  TwipsSetzen(f->rtfLexikon, twips(l.text));
  SchriftSetzen(f->rtfLexikon, l.schrift);
  TwipsSetzen(f->shpBilder, twips(l.rahmen));
  // A new layout also ends a hover highlight on the button.
  f->cmdZurueck->BackColorSetzen(Hauptfarbe());
  TwipsSetzen(f->cmdZurueck, twips(l.zurueck));
  f->cmdZurueck->BildSetzen(QStringLiteral("Zurueck"));
  TwipsSetzen(f->vscBilder, twips(l.scroll));

  for (int i = 1; i <= kBildPlaetze; ++i) {
    QLabel* slot = f->imgLexikon[i];
    // The loop touches every slot, so the layout must deliver at least kBildPlaetze rectangles,
    // including those for slots that stay hidden.
    TwipsSetzen(slot, twips(l.bilder.at(i - 1)));
    slot->setVisible(false);
    // Drops the old file name, so a slot opens nothing until a chapter has filled it again.
    slot->setProperty("Tag", QStringLiteral("Unsichtbar"));
  }
  f->shpBilder->setVisible(false);
  for (int k = 1; k <= l.anzahl; ++k) f->imgLexikon[k]->setVisible(true);
  // Has to be written before the chapter is shown, because both the strip calculation and
  // LexikonBilderAnordnen read the slot count from here.
  LayoutZustand().intBilderAnzahl = qint16(l.anzahl);

  // History is off: a new layout is no new visit. On the first load the tag is still empty, and
  // Form_Load shows the chapter afterwards.
  if (!f->rtfLexikonTag.isEmpty()) LexikonKapitelAnzeigen(f->rtfLexikonTag, false);
  FarbverlaufZeichnen(f);
}
