/*
 * Shows one glossary picture enlarged in a frameless window placed relative to the main window.
 * The picture's name comes from the shared glossary state, so it must be set there before
 * Form_Load runs. AnzeigeAktualisieren then loads the image, sizes it, fills the source line, has
 * the layout computed in twips and applies the result in pixels. The close mark, a double click on
 * the picture and Escape all lead to unloading the form.
 */
#include "shell/lexikon/ui/frmVollbild.h"

#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Geometrie.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/lexikon/LexikonBilder.h"
#include "shell/lexikon/LexikonDaten.h"
#include "shell/lexikon/LexikonGeometrie.h"
#include "shell/lexikon/LexikonZustand.h"
#include "shell/ui/Formulare.h"

namespace {
// Returns a null image for an empty path, a missing file or one that cannot be decoded, which lets
// the caller try the next candidate. Auto transform applies the orientation stored in a photo, so
// the size measured later is that of the upright picture.
QImage bildLesen(const QString& pfad) {
  if (pfad.isEmpty() || !QFileInfo(pfad).isFile()) return {};
  QImageReader leser(pfad);
  leser.setAutoTransform(true);
  return leser.read();
}

// The circle is inset by 1 pixel so that its 1.5 pixel outline is not clipped. At 16 pixels the
// cross runs from 5.12 to 10.88.
QPixmap schliessenBild(int groesse) {
  QPixmap p(groesse, groesse);
  p.fill(Qt::transparent);
  QPainter m(&p);
  m.setRenderHint(QPainter::Antialiasing);
  m.setBrush(QColor(250, 250, 250, 230));
  m.setPen(QPen(QColor(60, 60, 60), 1.5));
  m.drawEllipse(QRectF(1, 1, groesse - 2, groesse - 2));
  m.setPen(QPen(QColor(60, 60, 60), 2.2, Qt::SolidLine, Qt::RoundCap));
  const double a = groesse * 0.32, b = groesse * 0.68;
  m.drawLine(QPointF(a, a), QPointF(b, b));
  m.drawLine(QPointF(b, a), QPointF(a, b));
  return p;
}

// Returns the main window's outer rectangle in twips and writes its size without the frame to
// innen, which must not be null. With no main window both are 12000 × 9000, or 800 × 600 pixels at
// 15 twips each.
QRectF hauptRechteck(QSizeF* innen) {
  if (QWidget* h = Hauptfenster()) {
    const QRect aussen = h->isVisible() ? h->frameGeometry() : h->geometry();
    *innen = QSizeF(TwipsAusPixel(h->width()), TwipsAusPixel(h->height()));
    return QRectF(TwipsAusPixel(aussen.x()), TwipsAusPixel(aussen.y()),
                  TwipsAusPixel(aussen.width()), TwipsAusPixel(aussen.height()));
  }
  *innen = QSizeF(12000, 9000);
  return QRectF(0, 0, 12000, 9000);
}

TwipsRechteck twips(const QRectF& r) { return {r.left(), r.top(), r.width(), r.height()}; }
}  // namespace

frmVollbild::frmVollbild(QWidget* parent) : QWidget(parent) {
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle(QStringLiteral("Vollbildansicht"));

  shpRahmen = new QFrame(this);
  shpRahmen->setObjectName("shpRahmen");
  shpRahmen->setStyleSheet(QStringLiteral("QFrame#shpRahmen { border: 1px solid black; }"));
  // The frame is raised above everything and covers the whole window, so it must let the mouse
  // through to the picture and the close mark.
  shpRahmen->setAttribute(Qt::WA_TransparentForMouseEvents);

  imgVollbild = new QLabel(this);
  imgVollbild->setObjectName("imgVollbild");
  imgVollbild->setScaledContents(true);
  imgVollbild->installEventFilter(this);

  lblQuelle = new QLabel(this);
  lblQuelle->setObjectName("lblQuelle");
  // Plain text shows any angle brackets in a source note literally instead of reading them as
  // markup.
  lblQuelle->setTextFormat(Qt::PlainText);
  lblQuelle->setWordWrap(false);

  imgEnde = new QLabel(this);
  imgEnde->setObjectName("imgEnde");
  imgEnde->setToolTip(QStringLiteral("Vollbildansicht schließen"));
  imgEnde->setPixmap(schliessenBild(16));
  imgEnde->setCursor(Qt::PointingHandCursor);
  imgEnde->resize(16, 16);
  imgEnde->installEventFilter(this);
}

void frmVollbild::Form_Load() {
  LexZustand().blnVollbildOffen = true;
  AnzeigeAktualisieren();
}

void frmVollbild::AnzeigeAktualisieren() {
  const QString datei = LexZustand().strBildDatei;
  // a missing full-size picture: its preview, else the placeholder, else nothing to show
  bild_ = bildLesen(VollbildPfad(datei));
  if (bild_.isNull()) bild_ = bildLesen(VorschauPfad(datei));
  if (bild_.isNull()) bild_ = bildLesen(VollbildPfad(kKeinBild));
  // Keeps the requested name even when the preview or placeholder stands in for it; empty means
  // nothing could be loaded.
  gezeigt_ = bild_.isNull() ? QString() : datei;
  if (bild_.isNull()) {
    imgVollbild->clear();
    return;
  }
  // Both calls must come before the layout input is filled, which reads back the picture label's
  // size and the source label's height and visibility.
  BildGroesseAnpassen();
  BildQuelleAnzeigen();

  QSizeF innen;
  VollbildEingabe e;
  e.haupt = hauptRechteck(&innen);
  e.bild = TwipsLesen(imgVollbild).width > 0
               ? QSizeF(TwipsLesen(imgVollbild).width, TwipsLesen(imgVollbild).height)
               : QSizeF();
  e.quelleHoehe = TwipsAusPixel(lblQuelle->sizeHint().height());
  // isHidden() reflects the show() or hide() just made, whereas isVisible() stays false as long as
  // the window itself is not on screen.
  e.quelleSichtbar = !lblQuelle->isHidden();
  e.endeBreite = TwipsAusPixel(imgEnde->width());
  const VollbildLayout l = VollbildAnordnen(e);
  setWindowState(Qt::WindowNoState);
  TwipsSetzen(this, twips(l.fenster));
  TwipsSetzen(imgVollbild, twips(l.bild));
  TwipsSetzen(lblQuelle, twips(l.quelle));
  imgEnde->move(PixelAusTwips(l.ende.left()), PixelAusTwips(l.ende.top()));
  shpRahmen->setGeometry(rect());
  // Scaling waits until the label has its final size and starts from bild_, so repeated updates
  // lose no quality. Proportions are not kept here; they must already be right in the label's
  // size.
  imgVollbild->setPixmap(QPixmap::fromImage(bild_.scaled(
      imgVollbild->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
  imgEnde->raise();
  shpRahmen->raise();
  FarbverlaufZeichnen(this);
}

// Sets a provisional size at 0, 0; the layout step reads the size and then assigns the real
// position.
void frmVollbild::BildGroesseAnpassen() {
  QSizeF innen;
  hauptRechteck(&innen);
  const QSizeF g = VollbildGroesse(BildEigeneGroesse(bild_), innen);
  TwipsSetzen(imgVollbild, {0, 0, g.width(), g.height()});
}

// An absent source hides the label, so the layout is told there is no source line to show.
void frmVollbild::BildQuelleAnzeigen() {
  const std::optional<QString> quelle = BildQuelle(LexZustand().strBildDatei);
  if (quelle) {
    lblQuelle->setText(*quelle);
    lblQuelle->show();
  } else {
    lblQuelle->clear();
    lblQuelle->hide();
  }
}

void frmVollbild::imgEnde_Click() {
  LexZustand().blnVollbildOffen = true;
  FormularEntladen(QStringLiteral("frmVollbild"));
}

void frmVollbild::imgVollbild_DblClick() {
  hide();
  FormularEntladen(QStringLiteral("frmVollbild"));
}

// Acting on release finishes the keystroke here; closing on the press could send the release to
// the window that gets the focus next.
void frmVollbild::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    HilfeAufrufen(QStringLiteral("frmVollbild"));
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    imgEnde_Click();
    return;
  }
  QWidget::keyReleaseEvent(e);
}

// The close mark needs a single release, the picture a double click; a single click on the picture
// passes through unhandled here.
bool frmVollbild::eventFilter(QObject* o, QEvent* e) {
  if (o == imgEnde && e->type() == QEvent::MouseButtonRelease) {
    imgEnde_Click();
    return true;
  }
  if (o == imgVollbild && e->type() == QEvent::MouseButtonDblClick) {
    imgVollbild_DblClick();
    return true;
  }
  return QWidget::eventFilter(o, e);
}
