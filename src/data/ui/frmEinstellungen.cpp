/*
 * Builds the settings dialog and writes each choice straight into the shared settings, with no OK
 * or Cancel step. The constructor creates the controls on two pages that lie over a tab widget and
 * connects them to their handlers. EinstellungenGestalten then places and colours them and fills
 * in the stored values, including the Tag texts from which the two on/off switches toggle.
 * RegisterkarteZeigen swaps the pages on a click or shortcut. The colour palette, the layout pass
 * and the steps after a restore are reached through DatenDienste.
 */
#include "data/ui/frmEinstellungen.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

#include "calc/Berechnungszustand.h"
#include "data/Datenuebertragung.h"
#include "data/Einstellungen.h"
#include "data/Einstellungsfenster.h"
#include "data/StammdatenHochladen.h"
#include "data/Wiederherstellung.h"
#include "data/ui/DatenFenster.h"
#include "data/ui/KlickLabel.h"
#include "data/ui/ZahlFilter.h"
#include "data/ui/frmMaerkte.h"
#include "data/ui/frmUpdate.h"
#include "layout/EinstellungenGestaltung.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Geometrie.h"
#include "platform/Eingabesperre.h"
#include "shell/Shellzustand.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/lexikon/Verknuepfungen.h"

namespace {
// The keyboard goes to the tab's first choice, not to the tab's background where it would
// lie without a mark and the first Tab would seem to do nothing.
void ErsteWahlFokussieren(QWidget* seite) {
  // The focus chain is a ring through the whole window, so the walk ends when it is back at the
  // page, and isAncestorOf skips the controls of the other page. isVisibleTo asks whether w would
  // show if the page did, so a choice is also found before the window is on screen. A page without
  // a usable tab stop takes the focus itself.
  for (QWidget* w = seite->nextInFocusChain(); w && w != seite; w = w->nextInFocusChain())
    if (seite->isAncestorOf(w) && w->isVisibleTo(seite) && w->isEnabled() &&
        (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  seite->setFocus();
}

// Designed sizes in twips.
constexpr double kBreite = 6000, kHoehe = 5085;
// The tab strip fills the window but for a small margin; its tab row lies under the
// header boxes, its content area under the pages.
constexpr TwipsRechteck kRegister{60, 60, 5850, 4965};

// The rectangle is left, top, width and height in twips, relative to the page. The label wraps, so
// a caption longer than the width needs a height with room for its lines.
QLabel* beschriftung(QWidget* seite, const char* name, const QString& text, const TwipsRechteck& r,
                     bool fett) {
  auto* l = new QLabel(text, seite);
  l->setObjectName(name);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SchriftSetzen(l, 8, fett);
  TwipsSetzen(l, r);
  return l;
}

KlickLabel* klickText(QWidget* seite, const QString& name, const QString& text,
                      const TwipsRechteck& r, bool fett) {
  auto* l = new KlickLabel(seite);
  l->setObjectName(name);
  l->setText(text);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SchriftSetzen(l, 8, fett);
  TwipsSetzen(l, r);
  return l;
}

// Starts without a picture; bildSetzen supplies it during the layout pass. The switch takes the
// Tab key while its caption from klickText does not, so picture and caption together are one stop
// for the keyboard.
KlickLabel* schalter(QWidget* seite, const QString& name, double left, double top) {
  auto* s = new KlickLabel(seite);
  s->setObjectName(name);
  s->setAlignment(Qt::AlignCenter);
  s->setFocusPolicy(Qt::TabFocus);
  TwipsSetzen(s, {left, top, 255, 255});
  return s;
}

// A designed line: one pixel, from x1 to x2 at height y.
QFrame* linie(QWidget* seite, const char* name, double x1, double y, double x2) {
  auto* l = new QFrame(seite);
  l->setObjectName(name);
  // Without a frame shape the line consists of its background alone, which is why it needs the
  // autofill and the black Window colour.
  l->setFrameShape(QFrame::NoFrame);
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, Qt::black);
  l->setPalette(p);
  const QRect r = PixelRechteck({x1, y, x2 - x1, 0});
  // The height is zero in twips and set to one pixel here, so the rounding of the conversion
  // cannot make the line vanish or grow thicker.
  l->setGeometry(r.x(), r.y(), r.width(), 1);
  return l;
}

Knopf* knopf(QWidget* seite, const char* name, const QString& text, const TwipsRechteck& r,
             bool fett) {
  auto* k = new Knopf(seite);
  k->setObjectName(name);
  k->setToolButtonStyle(Qt::ToolButtonTextOnly);
  SchriftSetzen(k, 8, fett);
  TwipsSetzen(k, r);
  k->CaptionSetzen(text);
  return k;
}

// The key stays readable on the label as the property "bild", since a pixmap does not tell which
// picture it holds.
void bildSetzen(KlickLabel* l, const QString& schluessel) {
  l->setPixmap(imlEinstellungenBild(schluessel));
  l->setProperty("bild", schluessel);
}

// The second rule repeats fill and text colour for the disabled state, as txtHintergrund is
// disabled and would otherwise be free to take the style's grey. The border is the same colour
// darkened by the factor 1.35: a brightness of 200 falls to about 148.
QString kastenStil(const QColor& farbe) {
  return QStringLiteral("QLineEdit { background-color: %1; border: 1px solid %2; color: #1e1e1e; }"
                        "QLineEdit:disabled { background-color: %1; color: #1e1e1e; }")
      .arg(farbe.name(), farbe.darker(135).name());
}

// One market window for the whole program, whichever settings window opened it. The QPointer turns
// null by itself when that window is destroyed, so cmdMaerkte_Click can tell a living window from
// one that has to be built again.
QPointer<frmMaerkte>& maerkteFenster() {
  static QPointer<frmMaerkte> f;
  return f;
}
}  // namespace

QPixmap imlEinstellungenBild(const QString& schluessel) {
  const QPixmap bild = IconBild(schluessel);
  if (bild.isNull()) return bild;
  const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
  // Scaled to physical pixels and then marked with the screen's ratio: at a ratio of 2 the pixmap
  // has up to 32 x 32 pixels but still takes 16 x 16 in the layout, and stays sharp. Without the
  // ratio set below it would be drawn twice as large.
  QPixmap klein = bild.scaled(QSize(16, 16) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  klein.setDevicePixelRatio(dpr);
  return klein;
}

// The order of creation is also the stacking order, as Qt puts a later sibling above an earlier
// one: tab widget, coloured background, header boxes, pages. A control created in another place
// may end up covered. No stored setting is read here; that is left to EinstellungenGestalten.
frmEinstellungen::frmEinstellungen(QWidget* parent) : QDialog(parent) {
  SchwebendesFensterEinrichten(this, "frmEinstellungen", "Einstellungen");

  tbsEinstellungen = new QTabWidget(this);
  tbsEinstellungen->setObjectName("tbsEinstellungen");
  // The tabs' own pages stay empty. The tab widget supplies the captions and tab sizes that the
  // layout pass reads, while the controls live on pcbStrip1 and pcbStrip2 above it.
  tbsEinstellungen->addTab(new QWidget, "Programm");
  tbsEinstellungen->addTab(new QWidget, "Datenbank");
  tbsEinstellungen->setFocusPolicy(Qt::NoFocus);
  tbsEinstellungen->tabBar()->setFocusPolicy(Qt::NoFocus);
  // the user switches tabs through the header boxes, never through the strip itself
  tbsEinstellungen->setAttribute(Qt::WA_TransparentForMouseEvents);
  // the tabs are as wide as the header boxes' captions need
  QFont tabSchrift = tbsEinstellungen->font();
  tabSchrift.setPointSize(10);
  tabSchrift.setBold(true);
  tbsEinstellungen->setFont(tabSchrift);
  TwipsSetzen(tbsEinstellungen, kRegister);

  txtHintergrund = new QLineEdit(this);
  txtHintergrund->setObjectName("txtHintergrund");
  txtHintergrund->setFocusPolicy(Qt::NoFocus);
  txtHintergrund->setFrame(false);
  // Read-only line edits serve as tab headers. Focus, cursor and context menu are set so that they
  // do not behave like input boxes, and eventFilter turns their clicks into a change of page.
  for (auto [kasten, name] : {std::pair{&txtStrip1, "txtStrip1"}, std::pair{&txtStrip2, "txtStrip2"}}) {
    auto* t = new QLineEdit(this);
    t->setObjectName(name);
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    t->setAlignment(Qt::AlignCenter);
    t->setCursor(Qt::ArrowCursor);
    t->setContextMenuPolicy(Qt::NoContextMenu);
    *kasten = t;
  }

  pcbStrip1 = new QWidget(this);
  pcbStrip1->setObjectName("pcbStrip1");
  pcbStrip2 = new QWidget(this);
  pcbStrip2->setObjectName("pcbStrip2");

  // page "Programm"
  QWidget* s1 = pcbStrip1;
  lblVerfahren = beschriftung(s1, "lblVerfahren", "Düngerberechnung:", {480, 240, 3135, 495}, true);
  Line5 = linie(s1, "Line5", 480, 600, 3480);
  const QString optimalText[2] = {
      "immer das optimale Verfahren anwenden (ohne Überhänge)",
      "vor der Düngerauswahl abfragen, welches Verfahren diesesmal angewendet werden soll"};
  const TwipsRechteck optimalRahmen[2] = {{960, 720, 2745, 555}, {960, 1320, 2985, 795}};
  // Index 0 stands for always taking the optimal method, 1 for asking each time. Picture and
  // caption share one handler; i is captured by value, since the loop variable is gone by the time
  // a click arrives.
  for (int i = 0; i < 2; ++i) {
    imgOptimal[i] = schalter(s1, QString("imgOptimal%1").arg(i), 480, i == 0 ? 840 : 1440);
    lblOptimal[i] = klickText(s1, QString("lblOptimal%1").arg(i), optimalText[i], optimalRahmen[i], false);
    for (KlickLabel* l : {imgOptimal[i], lblOptimal[i]})
      connect(l, &KlickLabel::Click, this, [this, i] { imgOptimal_Click(i); });
  }
  lblFarbe = beschriftung(s1, "lblFarbe", "Farbeinstellungen", {480, 2280, 3135, 375}, true);
  Line2 = linie(s1, "Line2", 480, 2640, 3480);
  cmbHintergrund = knopf(s1, "cmbHintergrund", "Hintergrund", {480, 2760, 1935, 375}, false);
  lblMarkt = klickText(s1, "lblMarkt", "Mein Korlam Markt", {480, 3360, 3375, 375}, true);
  lblMarkt->setStyleSheet("color: #0000ff;");
  lblMarkt->setCursor(Qt::PointingHandCursor);
  lblMarkt->setFocusPolicy(Qt::TabFocus);
  lblMarkt->setToolTip(kMaerkteSeite);
  Line1 = linie(s1, "Line1", 480, 3720, 3480);
  cmdMaerkte = knopf(s1, "cmdMaerkte", "Markt auswählen", {480, 3840, 1935, 375}, false);

  // page "Datenbank"
  QWidget* s2 = pcbStrip2;
  lblIntervall = beschriftung(s2, "lblIntervall", "Intervall für die Datensicherung:",
                              {240, 240, 1815, 495}, true);
  txtIntervall = new QLineEdit(s2);
  txtIntervall->setObjectName("txtIntervall");
  txtIntervall->setMaxLength(kIntervallZeichen);
  SchriftSetzen(txtIntervall, 8, true);
  TwipsSetzen(txtIntervall, {2400, 360, 375, 375});
  // The interval has its own key rule and whole-text check in place of the general number rule. Qt
  // calls the filter installed last first, so the window's own filter, installed at the end of
  // this constructor, sees the box's events earlier and passes the key presses on to this one.
  ZahlFilter::Anbringen(txtIntervall, {IntervallTastePruefen, IntervallTextGueltig});
  lblTage = beschriftung(s2, "lblTage", "Tage", {2880, 400, 1095, 375}, true);
  cmbRepair = knopf(s2, "cmbRepair", "Letzte Datensicherung wieder herstellen",
                    {240, 1080, 5295, 375}, true);
  Line3 = linie(s2, "Line3", 240, 1680, 5640);
  imgUpdate = schalter(s2, "imgUpdate", 360, 1920);
  lblUpdate = klickText(s2, "lblUpdate",
                        "bei jedem Programmstart prüfen, ob Aktualisierungen vorhanden sind",
                        {720, 1800, 4935, 495}, true);
  cmbUpdate = knopf(s2, "cmbUpdate", "jetzt auf Aktualisierungen prüfen", {360, 2400, 5295, 375}, true);
  Line4 = linie(s2, "Line4", 240, 3000, 5640);
  imgSQL = schalter(s2, "imgSQL", 360, 3120);
  lblSQL = klickText(s2, "lblSQL", "Analysenergebnisse weitergeben", {720, 3120, 3495, 375}, true);
  cmdDatenSenden = knopf(s2, "cmdDatenSenden", "jetzt Analysenwerte senden", {240, 3600, 5295, 375}, true);

  for (KlickLabel* l : {imgSQL, lblSQL}) connect(l, &KlickLabel::Click, this, &frmEinstellungen::imgSQL_Click);
  for (KlickLabel* l : {imgUpdate, lblUpdate})
    connect(l, &KlickLabel::Click, this, &frmEinstellungen::imgUpdate_Click);
  connect(lblMarkt, &KlickLabel::Click, this, &frmEinstellungen::lblMarkt_Click);
  // textChanged also fires when the program sets the text, not just on typing. That is why
  // EinstellungenGestalten blocks the box's signals while it shows the stored interval.
  connect(txtIntervall, &QLineEdit::textChanged, this, &frmEinstellungen::txtIntervall_Change);
  connect(cmbHintergrund, &QAbstractButton::clicked, this, &frmEinstellungen::cmbHintergrund_Click);
  connect(cmdMaerkte, &QAbstractButton::clicked, this, &frmEinstellungen::cmdMaerkte_Click);
  connect(cmbRepair, &QAbstractButton::clicked, this, &frmEinstellungen::cmbRepair_Click);
  connect(cmbUpdate, &QAbstractButton::clicked, this, &frmEinstellungen::cmbUpdate_Click);
  connect(cmdDatenSenden, &QAbstractButton::clicked, this, &frmEinstellungen::cmdDatenSenden_Click);

  // keyboard order within each page as the controls stand from top to bottom
  setTabOrder(imgOptimal[0], imgOptimal[1]);
  setTabOrder(imgOptimal[1], cmbHintergrund);
  setTabOrder(cmbHintergrund, lblMarkt);
  setTabOrder(lblMarkt, cmdMaerkte);
  // A new chain begins here without a link from cmdMaerkte: after the layout pass one page is
  // hidden, and the Tab key passes over hidden controls.
  setTabOrder(txtIntervall, cmbRepair);
  setTabOrder(cmbRepair, imgUpdate);
  setTabOrder(imgUpdate, cmbUpdate);
  setTabOrder(cmbUpdate, imgSQL);
  setTabOrder(imgSQL, cmdDatenSenden);

  HoverRegelEinrichten(pcbStrip1);
  HoverRegelEinrichten(pcbStrip2);
  // the keyboard reaches the other tab as in any tabbed dialog
  for (const QKeySequence& taste :
       {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
        QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
    connect(new QShortcut(taste, this), &QShortcut::activated, this,
            [this] { RegisterkarteZeigen(pcbStrip1->isVisible() ? 2 : 1); });
  // F1 from any control asks for the window's topic (a text box keeps its key release)
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// Expects a constructed window and gives it size, position, look and first page. The fixed size
// has to come before the centring, which uses width() and height().
void frmEinstellungen::Form_Load() {
  Shell().strFensterOffen = "frmEinstellungen";
  setFixedSize(PixelAusTwips(kBreite), PixelAusTwips(kHoehe));
  setWindowIcon(QIcon(IconBild("Einstellungen")));
  // Centred over the main window wherever it stands (not over the screen's corner).
  if (QWidget* haupt = parentWidget()) {
    const QRect h = haupt->frameGeometry();
    // Half the main window's width minus half of this one's: with the main window at 100 and 1000
    // wide, a dialog 400 wide goes to 100 + 500 - 200 = 400. The main window is measured with its
    // frame.
    move(h.left() + h.width() / 2 - width() / 2, h.top() + h.height() / 2 - height() / 2);
  }
  EinstellungenGestalten(this);
  RegisterkarteAnzeigen(1);
}

void frmEinstellungen::Form_Unload() {
  // Cleared only while the entry is still this window's, so that the name of another window
  // entered meanwhile survives.
  if (Shell().strFensterOffen == QLatin1String("frmEinstellungen")) Shell().strFensterOffen.clear();
  if (QWidget* haupt = parentWidget()) haupt->activateWindow();
}

// The index counts from 1, the tab widget from 0. This changes the strip, the stacking order and
// the focus, but neither the visibility of the pages nor the bold header; those belong to
// RegisterkarteZeigen. An index such as 0 or 3 leaves strip and stacking alone and still puts the
// focus on the first page.
void frmEinstellungen::RegisterkarteAnzeigen(qint16 index) {
  if (tbsEinstellungen->currentIndex() + 1 != index && index >= 1 &&
      index <= tbsEinstellungen->count())
    tbsEinstellungen->setCurrentIndex(index - 1);
  if (index == 1) pcbStrip1->raise();
  else if (index == 2) pcbStrip2->raise();
  ErsteWahlFokussieren(index == 2 ? pcbStrip2 : pcbStrip1);
}

// Shows one page, hides the other and makes the matching header bold. A value of 2 means the
// second page, and whatever else is passed means the first. With n = 2, i is 1 and 1 - i is 0, so
// the first header turns normal and its page is hidden.
void frmEinstellungen::RegisterkarteZeigen(int n) {
  QLineEdit* kopf[2] = {txtStrip1, txtStrip2};
  QWidget* seite[2] = {pcbStrip1, pcbStrip2};
  const int i = n == 2 ? 1 : 0;
  SchriftSetzen(kopf[i], 10, true);
  SchriftSetzen(kopf[1 - i], 10, false);
  seite[i]->setVisible(true);
  seite[1 - i]->setVisible(false);
  ErsteWahlFokussieren(seite[i]);
  tbsEinstellungen->setCurrentIndex(i);
}

void frmEinstellungen::txtStrip1_Click() { RegisterkarteZeigen(1); }
void frmEinstellungen::txtStrip2_Click() { RegisterkarteZeigen(2); }

bool frmEinstellungen::eventFilter(QObject* o, QEvent* e) {
  // The filter sits on the child widgets, so F1 is caught whichever control has the focus.
  // Returning true ends the event here; it does not travel up to keyReleaseEvent, which would open
  // the help a second time.
  if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
    HilfeAufrufen("frmEinstellungen");
    return true;
  }
  // The header boxes act as tabs: a click or double click shows the tab, the text stays
  // unselected.
  if ((o == txtStrip1 || o == txtStrip2) &&
      (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick ||
       e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseMove)) {
    // Qt sends a double click in place of the second press, so both switch the page. Release and
    // move are merely swallowed, which keeps the line edit from starting a selection.
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
      o == txtStrip1 ? txtStrip1_Click() : txtStrip2_Click();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

// The two pictures work as a pair of option buttons: choosing one clears the other, and a click on
// the chosen one changes nothing. Other indexes are ignored. The choice goes into the settings and
// into the calculation state, which have to agree.
void frmEinstellungen::imgOptimal_Click(int index) {
  if (index != 0 && index != 1) return;
  const bool immer = index == 0;
  imgOptimal[0]->Tag = immer ? "1" : "0";
  bildSetzen(imgOptimal[0], immer ? "opb1" : "opb0");
  bildSetzen(imgOptimal[1], immer ? "opb0" : "opb1");
  Einst().blnImmerOptimal = immer;
  Ber().blnOptimal = immer;
}

void frmEinstellungen::imgSQL_Click() {
  const auto an = SchalterUmschalten(imgSQL->Tag);
  // Without a result from the old Tag there is no new state, and picture, Tag and setting all stay
  // as they are.
  if (!an) return;
  bildSetzen(imgSQL, *an ? "opb1" : "opb0");
  imgSQL->Tag = *an ? "1" : "0";
  // Has to be stored before the layout pass below, which reads the setting to decide about the
  // buttons.
  Einst().strDatenAufServer = WahrFalsch(*an);
  // The open pages' layout hides or shows their send and save buttons from the setting.
  if (DatenDienste().formulareGestalten) DatenDienste().formulareGestalten(objectName());
}

// Picture, Tag and setting change together, so the next click toggles from the state the user
// sees. Unlike imgSQL_Click, this one starts no layout pass.
void frmEinstellungen::imgUpdate_Click() {
  const auto an = SchalterUmschalten(imgUpdate->Tag);
  if (!an) return;
  bildSetzen(imgUpdate, *an ? "opb1" : "opb0");
  imgUpdate->Tag = *an ? "1" : "0";
  Einst().strUpdatebeiStart = WahrFalsch(*an);
}

void frmEinstellungen::txtIntervall_Change() {
  // Runs at each change of the text. While the text cannot be read as an interval, the last
  // readable value stays in the settings.
  if (const auto tage = IntervallLesen(txtIntervall->text())) Einst().intDS = *tage;
}

void frmEinstellungen::cmbHintergrund_Click() {
  // An open palette only comes to the front: its opening colour stays the one it had.
  QWidget* palette = DatenDienste().formular ? DatenDienste().formular("frmFarbWahl") : nullptr;
  // Nothing happens if the service was not supplied or returned no window.
  if (!palette) return;
  palette->show();
  // show() has no effect on a palette that is already visible, so raising and activating are what
  // bring it to the front.
  palette->raise();
  palette->activateWindow();
}

void frmEinstellungen::cmdMaerkte_Click() {
  auto& m = maerkteFenster();
  if (!m) {
    // The main window is preferred as parent, so the market window does not go down with the
    // settings window. With this dialog as the fallback parent it does, and the QPointer is then
    // null again.
    m = new frmMaerkte(parentWidget() ? parentWidget() : this);
    m->setModal(false);
  }
  m->show();
  m->raise();
  m->activateWindow();
}

void frmEinstellungen::cmbRepair_Click() {
  // The files are replaced without a look at the window: what the user does meanwhile is
  // dropped, a close request ends the program once the restore is through.
  const WiederherstellungsBericht b = [] {
    // The lock lives inside the lambda alone, so it is released as soon as the restore returns and
    // before the callbacks below run.
    const Eingabesperre sperre;
    return LetzteSicherungWiederherstellen();
  }();
  // may unload this window: nothing of it is used afterwards
  if (b.beenden) {
    // A request to end the program takes precedence, even over a restore that succeeded. The
    // follow-up step runs after a successful restore only; with other results the window simply
    // stays. The report is a local copy and the services are static, so both remain usable if a
    // callback destroys this window.
    if (DatenDienste().programmBeenden) DatenDienste().programmBeenden();
  } else if (b.ergebnis == WiederherstellungsErgebnis::Wiederhergestellt &&
             DatenDienste().nachWiederherstellung) {
    DatenDienste().nachWiederherstellung();
  }
}

void frmEinstellungen::cmbUpdate_Click() { DatenAktualisieren(); }

void frmEinstellungen::cmdDatenSenden_Click() {
  // Qt keeps override cursors on a stack, so each one set needs its own restore. A return added
  // between these lines would leave the wait cursor standing in the whole program.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  DatenSenden(Einst().strProgrammID);
  QApplication::restoreOverrideCursor();
}

void frmEinstellungen::lblMarkt_Click() { InternetSeiteOeffnen(kMaerkteSeite); }

void frmEinstellungen::StammdatenUebertragen() { StammdatenHochladen(); }

void frmEinstellungen::keyPressEvent(QKeyEvent* e) {
  // Esc closes as the close box does (the window then unloads)
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    // QDialog itself answers Esc with reject(); close() goes through the close event instead. Esc
    // together with a modifier is left to QDialog.
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmEinstellungen::keyReleaseEvent(QKeyEvent* e) {
  // Covers the case that the window itself has the focus, as eventFilter is installed on its
  // children and not on the window.
  if (e->key() == Qt::Key_F1) HilfeAufrufen("frmEinstellungen");
  else QDialog::keyReleaseEvent(e);
}

// Brings an existing window in line with the current settings and main colour and can be repeated
// whenever these change. The strip is measured first, the geometry and switch states are computed
// from that and the settings, and the controls are filled last. It ends with the first page
// visible and its header bold; a null window is ignored.
void EinstellungenGestalten(frmEinstellungen* f) {
  if (!f) return;
  const auto& e = Einst();
  const QColor haupt = Hauptfarbe();
  FarbverlaufZeichnen(f);

  Registerstreifen t;
  const TwipsRechteck r = TwipsLesen(f->tbsEinstellungen);
  t.left = r.left;
  t.top = r.top;
  t.width = r.width;
  t.height = r.height;
  QTabBar* reiter = f->tbsEinstellungen->tabBar();
  for (int i = 0; i < reiter->count(); ++i) {
    // The real tab sizes are measured, as they depend on the captions and the font set in the
    // constructor. They come in pixels and are converted, since the geometry is computed in twips.
    const QRect tab = reiter->tabRect(i);
    t.tabBreite << TwipsAusPixel(tab.width());
    t.tabHoehe << TwipsAusPixel(tab.height());
  }
  const EinstellungenGeometrie g = EinstellungenGeometrieBerechnen(t);
  const EinstellungenSchalter s =
      EinstellungenSchalterBerechnen(e.blnImmerOptimal, e.strUpdatebeiStart, e.strDatenAufServer, e.intDS);

  f->txtHintergrund->setStyleSheet(kastenStil(haupt));
  f->txtHintergrund->setText(QString());
  // Just a coloured area beneath the headers and pages; disabled, it takes neither clicks nor
  // text.
  f->txtHintergrund->setEnabled(false);
  TwipsSetzen(f->txtHintergrund, g.txtHintergrund);

  const auto kopf = [&](QLineEdit* kasten, int tab, const TwipsRechteck& r, bool fett) {
    // The header takes its caption from the tab, so a caption is changed in one place, the addTab
    // call.
    kasten->setText(f->tbsEinstellungen->tabText(tab));
    TwipsSetzen(kasten, r);
    SchriftSetzen(kasten, 10, fett);
    kasten->setStyleSheet(kastenStil(haupt));
  };
  const auto seite = [&](QWidget* s, bool sichtbar) {
    // Both pages get the rectangle of pcbStrip1 and lie exactly on top of each other; which one is
    // seen depends on the visibility set next.
    TwipsSetzen(s, g.pcbStrip1);
    s->setVisible(sichtbar);
    FarbverlaufZeichnen2(s, e.intRot, e.intGruen, e.intBlau, e.intRotHell, e.intGruenHell,
                         e.intBlauHell);
  };
  kopf(f->txtStrip1, 0, g.txtStrip1, true);
  seite(f->pcbStrip1, true);
  bildSetzen(f->imgOptimal[0], s.imgOptimal0);
  bildSetzen(f->imgOptimal[1], s.imgOptimal1);
  f->cmdMaerkte->BackColorSetzen(haupt);
  f->cmbHintergrund->BackColorSetzen(haupt);
  kopf(f->txtStrip2, 1, g.txtStrip2, false);
  seite(f->pcbStrip2, false);

  {
    // showing the interval is no change of it
    const QSignalBlocker sperre(f->txtIntervall);
    f->txtIntervall->setText(s.txtIntervall);
  }
  f->cmbRepair->BackColorSetzen(haupt);
  f->cmbUpdate->BackColorSetzen(haupt);
  bildSetzen(f->imgUpdate, s.imgUpdate);
  // Tag and picture come from the same computed state, so the first click on the switch starts
  // from what is shown.
  f->imgUpdate->Tag = s.tagUpdate;
  f->cmdDatenSenden->BackColorSetzen(haupt);
  bildSetzen(f->imgSQL, s.imgSQL);
  f->imgSQL->Tag = s.tagSQL;
}
