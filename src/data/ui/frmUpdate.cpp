#include "data/ui/frmUpdate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <memory>

#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/ServerZugang.h"
#include "data/ui/frmMaerkte.h"
#include "layout/UpdateFensterGeometrie.h"
#include "shell/lexikon/Verknuepfungen.h"

namespace {
// The designed sizes in twips, as the layout routine converts them.
int px(double twips) { return static_cast<int>(twips / kTwipsProPixel + 0.5); }
QRect pxRechteck(const TwipsRechteck& r) { return QRect(px(r.left), px(r.top), px(r.width), px(r.height)); }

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
    f_->TextSetzen(text);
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
  lblUpdate = new QTextBrowser(this);
  lblUpdate->setObjectName("lblUpdate");
  // a label to look at: no frame, no margin, the window's background
  lblUpdate->setFrameShape(QFrame::NoFrame);
  lblUpdate->document()->setDocumentMargin(0);
  lblUpdate->viewport()->setAutoFillBackground(false);
  lblUpdate->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // a name or a server's value without a blank breaks where it must, never cut off
  lblUpdate->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  lblUpdate->setOpenLinks(false);
  lblUpdate->setFocusPolicy(Qt::TabFocus);
  connect(lblUpdate, &QTextBrowser::anchorClicked, this,
          [](const QUrl& url) { InternetSeiteOeffnen(url.toString()); });
  cmdOK = new Knopf(this);
  cmdOK->setObjectName("cmdOK");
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
  cmdOK->BildSetzen("OK");
  cmdOK->BackColorSetzen(hell);
  cmdOK->hide();
  anordnen();
}

void frmUpdate::TextSetzen(const QString& text) {
  if (text == Text()) return;
  lblUpdate->clear();
  QTextCursor c(lblUpdate->document());
  // the text as it stands (a server's names and values included), only the download page of
  // the notice of a newer version as a link
  const qsizetype stelle = text.lastIndexOf(kDownloadSeite);
  if (stelle < 0) {
    c.insertText(text);
  } else {
    QTextCharFormat verweis;
    verweis.setAnchor(true);
    verweis.setAnchorHref(kDownloadSeite);
    verweis.setForeground(QColor(0, 0, 255));
    verweis.setFontUnderline(true);
    c.insertText(text.left(stelle), QTextCharFormat());
    c.insertText(kDownloadSeite, verweis);
    c.insertText(text.mid(stelle + kDownloadSeite.size()), QTextCharFormat());
  }
  anordnen();
}

QString frmUpdate::Text() const { return lblUpdate->document()->toPlainText(); }

// The designed window while the text fits; a longer one makes the window as large as the
// whole text needs, within the screen's work area, and keeps it centred on its owner.
void frmUpdate::anordnen() {
  const QScreen* s = parentWidget() ? parentWidget()->screen() : screen();
  const QRect frei = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
  const QMargins rahmen = isVisible() ? QMargins(geometry().left() - frameGeometry().left(),
                                                 geometry().top() - frameGeometry().top(),
                                                 frameGeometry().right() - geometry().right(),
                                                 frameGeometry().bottom() - geometry().bottom())
                                      : QMargins();
  const std::unique_ptr<QTextDocument> probe(lblUpdate->document()->clone());
  const auto hoehe = [&probe](double breite) {
    probe->setTextWidth(px(breite));
    // a pixel spare: the twips of the layout round each edge to a pixel
    return (std::ceil(probe->size().height()) + 1) * kTwipsProPixel;
  };
  const UpdateFensterLage l = UpdateFensterBerechnen(
      hoehe, (frei.width() - rahmen.left() - rahmen.right()) * kTwipsProPixel,
      (frei.height() - rahmen.top() - rahmen.bottom()) * kTwipsProPixel);
  ancKopieren->setGeometry(pxRechteck(l.anc));
  lblUpdate->setGeometry(pxRechteck(l.lbl));
  lblUpdate->setVerticalScrollBarPolicy(l.rollen ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  cmdOK->setGeometry(pxRechteck(l.ok));
  const QSize groesse(px(l.breite), px(l.hoehe));
  if (groesse == size() && minimumSize() == maximumSize()) return;
  // it opens centred on its owner; grown later, it keeps its centre where the user left it,
  // its frame inside the work area
  const QPoint mitte = isVisible() || !parentWidget() ? frameGeometry().center()
                                                      : parentWidget()->frameGeometry().center();
  setFixedSize(groesse);
  const QSize aussen = groesse.grownBy(rahmen);
  QPoint oben = mitte - QPoint(aussen.width() / 2, aussen.height() / 2);
  oben.setX(std::clamp(oben.x(), frei.left(), std::max(frei.left(), frei.right() + 1 - aussen.width())));
  oben.setY(std::clamp(oben.y(), frei.top(), std::max(frei.top(), frei.bottom() + 1 - aussen.height())));
  move(oben);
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

// The close box (or Alt+F4) while the update runs asks the program to end, as on every
// window of the program (platform/Eingabesperre): the window stays until the update has
// stopped. Here only what a close after the update does.
void frmUpdate::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  if (e->isAccepted()) EinstellungenAktivieren();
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
