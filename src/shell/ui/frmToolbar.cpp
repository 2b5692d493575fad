/*
 * Runs the main menu: its buttons open pages, help and shared windows or close the main window,
 * and hovering moves the highlight and the status hint. The constructor ties each button to
 * cmbMenu_Click and cmbMenu_MouseMove with its number, 1 to 7. Highlighting works only while
 * Shell().blnMenueAktiv is set, which the intro does when it shows the menu. The hint of buttons 4
 * to 6 is taken back by an object attached to the opened window.
 */
#include "shell/ui/frmToolbar.h"

#include <QKeyEvent>

#include "calc/Berechnungszustand.h"
#include "data/Einstellungen.h"
#include "layout/ui/Knopf.h"
#include "shell/Menuetexte.h"
#include "shell/Seitentabelle.h"
#include "shell/Shellzustand.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/ui/Bilder.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Navigation.h"
#include "shell/ui/mdiZentral.h"

namespace {
// A button's hint speaks of the window it opens; once that window closes, the web hint comes
// back, unless another hint has taken its place meanwhile.
class HinweisNachSchliessen : public QObject {
 public:
  static constexpr const char* kName = "HinweisNachSchliessen";
  // The watched window is the parent, so the watcher is deleted with it.
  HinweisNachSchliessen(QWidget* fenster, const QString& hinweis)
      : QObject(fenster), hinweis_(hinweis) {
    setObjectName(kName);
    fenster->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide && StatusText() == hinweis_) StatusTextSetzen(kWebHinweis);
    return false;
  }

 private:
  QString hinweis_;
};

// Does nothing for a null window, as when no help viewer is found. A window can be opened
// repeatedly, so a watcher already attached is kept; it is found by object name, because without
// Q_OBJECT findChild could not tell its class.
void hinweisBeimSchliessenZuruecknehmen(QWidget* fenster, int index) {
  if (!fenster ||
      fenster->findChild<QObject*>(HinweisNachSchliessen::kName, Qt::FindDirectChildrenOnly))
    return;
  new HinweisNachSchliessen(fenster, MenueKnopf(index).hinweis);
}
}  // namespace

frmToolbar::frmToolbar(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  // A click on the bar gives it the keyboard, so that it sees F1, but Tab does not stop on the bar
  // itself.
  setFocusPolicy(Qt::ClickFocus);
  for (int i = 1; i <= 7; ++i) {
    auto* k = new Knopf(this);
    k->setObjectName(QStringLiteral("cmbMenu%1").arg(i));
    k->CaptionSetzen(MenueKnopf(i).text);
    k->setToolTip(MenueKnopf(i).text);
    k->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    k->BildSetzen(MenueKnopf(i).bild);
    connect(k, &QAbstractButton::clicked, this, [this, i] { cmbMenu_Click(i); });
    connect(k, &Knopf::MouseMove, this, [this, i] { cmbMenu_MouseMove(i); });
    cmbMenu[i] = k;
  }
}

void frmToolbar::MenuHervorheben(int index) {
  if (index < 1 || index > 7) return;
  // Mouse moves arrive in quick succession; a button that is already light needs no further work.
  if (cmbMenu[index]->BackColor() == HelleFarbe()) return;
  for (int i = 1; i <= 7; ++i) cmbMenu[i]->BackColorSetzen(Hauptfarbe());
  cmbMenu[index]->BackColorSetzen(HelleFarbe());
  // Button 7 has a second picture for its highlighted state, which goes back when another button
  // is lit.
  cmbMenu[7]->BildSetzen(index == 7 ? "Ende2" : "Ende1");
  StatusTextSetzen(MenueKnopf(index).hinweis);
}

void frmToolbar::cmbMenu_MouseMove(int index) {
  if (Shell().blnMenueAktiv) MenuHervorheben(index);
}

void frmToolbar::Form_MouseMove() {
  if (Shell().blnMenueAktiv)
    for (int i = 1; i <= 7; ++i) cmbMenu[i]->BackColorSetzen(Hauptfarbe());
  StatusTextSetzen(kWebHinweis);
}

void frmToolbar::mouseMoveEvent(QMouseEvent* e) {
  QWidget::mouseMoveEvent(e);
  Form_MouseMove();
}

void frmToolbar::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) HilfeAufrufen("frmToolbar");
  else QWidget::keyReleaseEvent(e);
}

void frmToolbar::cmbMenu_Click(int index) {
  auto& e = Einst();
  // Buttons 1 to 3 change the page, so the old windows go first; 4 to 6 leave the current page in
  // place.
  if (index >= 1 && index <= 3) FormulareEntladen();
  switch (index) {
    case 1:
      SeiteZeigen("Analysenwerte");
      e.strFensterZeigen = "Analysenwerte";
      BerechnungZuruecksetzen(0);
      break;
    case 2:
      // The old key must be read before it is overwritten below: coming from the soil-analysis
      // page passes 1, from elsewhere 0.
      BerechnungZuruecksetzen(e.strFensterZeigen == "Analysenwerte" ? 1 : 0);
      SeiteZeigen("NPK");
      e.strFensterZeigen = "NPK";
      break;
    case 3:
      if (Shell().blnLexikonThema) {
        // The glossary opened on a page's topic closes; the page of the current key comes
        // back instead of leaving the main window empty.
        Shell().blnLexikonThema = false;
        FormularEntladen("frmLexikon");
        SeiteWiederZeigen();
      } else {
        e.strFensterZeigen = "Lexikon";
        SeiteZeigen("Lexikon");
      }
      break;
    case 4:
      // A window recorded as open decides the help topic; without one the topic follows from the
      // page key.
      HilfeAufrufen(!Shell().strFensterOffen.isEmpty() ? Shell().strFensterOffen
                                                       : HilfeFensterFuer(e.strFensterZeigen));
      // the help viewer, a window of the main window that outlives its topics
      if (QWidget* haupt = Hauptfenster())
        hinweisBeimSchliessenZuruecknehmen(
            haupt->findChild<QWidget*>(QStringLiteral("frmHilfe"), Qt::FindDirectChildrenOnly),
            index);
      break;
    case 5:
    case 6: {
      QWidget* fenster = Formular(index == 5 ? "frmEinstellungen" : "frmUeberKep");
      fenster->show();
      // For a window that is already open, show changes nothing; these calls bring it to the front
      // and ask for the keyboard.
      fenster->raise();
      fenster->activateWindow();
      hinweisBeimSchliessenZuruecknehmen(fenster, index);
      break;
    }
    case 7:
      if (QWidget* haupt = GeladenesFormular("mdiZentral")) haupt->close();
      // Skips TitelSetzen, since the main window may be closing.
      return;
    default:
      return;
  }
  // Runs after the switch because the caption is derived from the page key, which the cases may
  // have changed.
  TitelSetzen();
}
