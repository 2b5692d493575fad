#include "data/ui/frmUpdate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>

#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/ServerZugang.h"
#include "data/ui/frmMaerkte.h"
#include "layout/ui/Klartext.h"
#include "platform/Signale.h"

namespace {
// The designed sizes in twips, as the layout routine converts them.
constexpr int kTwipsProPixel = 15;
int px(double twips) { return static_cast<int>(twips / kTwipsProPixel + 0.5); }
constexpr int kBreite = 4395;
constexpr int kAncLinks = 240, kAncOben = 120, kAncBreite = 3855, kAncHoehe = 615;
constexpr int kOKBreite = 735, kOKHoehe = 495;

QPointer<frmUpdate>& fenster() {
  static QPointer<frmUpdate> f;
  return f;
}

QWidget* hauptfenster() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "mdiZentral") return w;
  return nullptr;
}

// What the logic shows goes into the window, as long as it is open.
class FensterAnzeige : public AktualisierungsAnzeige {
 public:
  explicit FensterAnzeige(frmUpdate* f) : f_(f) {}
  void Zeigen() override {
    if (!f_) return;
    f_->show();
    f_->raise();
  }
  void Clip(const QString& datei) override {
    if (f_) f_->ancKopieren->Oeffnen(datei);
  }
  void Status(const QString& text) override {
    if (!f_) return;
    f_->lblUpdate->setText(text);
    f_->repaint();
  }
  void OKZeigen() override {
    if (f_) f_->cmdOK->show();
  }
  void Schliessen() override {
    if (f_) f_->close();
  }

 private:
  QPointer<frmUpdate> f_;
};
}  // namespace

frmUpdate::frmUpdate(QWidget* besitzer) : QWidget(besitzer, Qt::Dialog) {
  setObjectName("frmUpdate");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(" Datenbank Update");
  ancKopieren = new Warteanzeige(this);
  ancKopieren->setGeometry(px(kAncLinks), px(kAncOben), px(kAncBreite), px(kAncHoehe));
  lblUpdate = NurText(new QLabel(this));
  lblUpdate->setObjectName("lblUpdate");
  lblUpdate->setWordWrap(true);
  lblUpdate->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  cmdOK = new Knopf(this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->resize(px(kOKBreite), px(kOKHoehe));
  connect(cmdOK, &Knopf::MouseUp, this, [this](Qt::MouseButton k) {
    if (k == Qt::LeftButton) cmdOK_Click();
  });
  Form_Load();
}

void frmUpdate::Form_Load() {
  const QColor hell = HelleFarbe();
  QPalette pal = palette();
  pal.setColor(QPalette::Window, hell);
  setPalette(pal);
  setAutoFillBackground(true);
  ancKopieren->setPalette(pal);
  // placed in twips as designed: the clip centred, the text two clip heights below it,
  // the button under the text with right edges flush
  const int ancLinks = (kBreite - kAncBreite) / 2;
  ancKopieren->setGeometry(px(ancLinks), px(kAncOben), px(kAncBreite), px(kAncHoehe));
  const int lblOben = kAncOben + 2 * kAncHoehe;
  lblUpdate->setGeometry(px(ancLinks), px(lblOben), px(kAncBreite), px(kAncHoehe));
  const int okLinks = ancLinks + kAncBreite - kOKBreite;
  const int okOben = lblOben + kAncHoehe + 50;
  cmdOK->setGeometry(px(okLinks), px(okOben), px(kOKBreite), px(kOKHoehe));
  cmdOK->BildSetzen("OK");
  cmdOK->BackColorSetzen(hell);
  cmdOK->hide();
  setFixedSize(px(kBreite), px(okOben + 2 * kOKHoehe));
  if (parentWidget()) {
    const QRect b = parentWidget()->frameGeometry();
    move(b.center() - QPoint(width() / 2, height() / 2));
  }
}

void frmUpdate::cmdOK_Click() {
  ServerVerbindungTrennen(kDBUpdate);
  close();
}

namespace {
// The settings window the update was started from gets the keyboard back where the user
// left it (its own focus widget), not on the window itself.
void EinstellungenAktivieren() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "frmEinstellungen" && w->isVisible()) w->activateWindow();
}
}  // namespace

// Once the update has ended the window is read and closed from the keyboard too: Enter
// presses the OK button where it stands, Esc closes as the OK button or, without one, as
// the close box does. While the update runs, the keys wait.
void frmUpdate::keyPressEvent(QKeyEvent* e) {
  const int taste = e->key();
  const bool ende = taste == Qt::Key_Escape ||
                    ((taste == Qt::Key_Return || taste == Qt::Key_Enter) && !cmdOK->isHidden());
  if (!ende || (e->modifiers() & ~Qt::KeypadModifier) || AktualisierungLaeuft()) {
    QWidget::keyPressEvent(e);
    return;
  }
  if (cmdOK->isHidden())
    close();
  else
    cmdOK_Click();
}

// The close box (or Alt+F4) while the update runs asks the program to end, as closing the
// main window does: the window stays until the update has stopped. The update's own closing
// of the window is no such request.
void frmUpdate::closeEvent(QCloseEvent* e) {
  if (!e->spontaneous() || !AktualisierungLaeuft()) {
    QWidget::closeEvent(e);
    if (e->isAccepted()) EinstellungenAktivieren();
    return;
  }
  e->ignore();
  if (QWidget* h = hauptfenster()) h->close();
  else EndeAnfordern();
}

frmUpdate* UpdateFenster() { return fenster(); }

AktualisierungsBericht DatenAktualisieren(const AktualisierungsOptionen& optionen) {
  if (AktualisierungLaeuft()) {
    if (fenster()) {
      fenster()->raise();
      fenster()->activateWindow();
    }
    return {};
  }
  if (!fenster()) fenster() = new frmUpdate(hauptfenster());
  FensterAnzeige anzeige(fenster());
  const QString markt = GewaehlterMarktText(Einst().strMarktID, cnKep());  // named as it was
  AktualisierungsBericht b = DatenAktualisierenMit(anzeige, optionen);
  switch (b.ergebnis) {
    case AktualisierungsErgebnis::NichtErreichbar:
    case AktualisierungsErgebnis::KeineVerbindung:
    case AktualisierungsErgebnis::Beendet:
      if (fenster()) fenster()->close();  // never shown, or the program is ending
      break;
    default:
      break;
  }
  if (b.ergebnis != AktualisierungsErgebnis::Beendet) MarktwahlNachAktualisierungPruefen(markt);
  return b;
}
