/*
 * Shows the licence text in a window fitted to the main window. The constructor only builds the
 * controls; Form_Load then places the window, paints the background and loads the text. The first
 * activation may fit the window once more, when its real frame is known. Key handling is split
 * between the dialog and a filter on the text box, and both let Esc unload the form.
 */
#include "shell/lexikon/ui/frmGPL.h"

#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>

#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Geometrie.h"
#include "shell/lexikon/LexikonGeometrie.h"
#include "shell/lexikon/Lizenz.h"
#include "shell/lexikon/Verknuepfungen.h"
#include "shell/ui/Fensterrahmen.h"
#include "shell/ui/Formulare.h"

frmGPL::frmGPL(QWidget* parent) : QDialog(parent) {
  setModal(false);
  setWindowTitle(QStringLiteral("GNU General Public License"));
  rtfGPL = new QTextBrowser(this);
  rtfGPL->setObjectName("rtfGPL");
  // A click then only raises anchorClicked, so a link cannot replace the licence text in the box.
  rtfGPL->setOpenLinks(false);
  rtfGPL->installEventFilter(this);
  rtfGPL->viewport()->installEventFilter(this);
  connect(rtfGPL, &QTextBrowser::anchorClicked, this, [](const QUrl& u) {
    if (u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https"))
      InternetSeiteOeffnen(u.toString());
  });
  const int rand = PixelAusTwips(kTextTopTwips);
  // A provisional size; Einpassen sets the real one in Form_Load.
  resize(PixelAusTwips(kBreiteTwips), 600);
  rtfGPL->setGeometry(rand, rand, width() - 2 * rand, height() - 6 * rand);
}

void frmGPL::Form_Load() {
  Einpassen();
  FarbverlaufZeichnen(this);
  rtfGPL->setHtml(LizenzTextLaden());
}

void frmGPL::Einpassen() {
  // Stands in when there is no main window: at the origin, 9600 by 9000 twips.
  QRectF haupt(0, 0, kBreiteTwips, 9000);
  if (QWidget* h = Hauptfenster()) {
    // A window not yet shown may have no frame to measure, so its plain geometry is taken.
    const QRect r = h->isVisible() ? h->frameGeometry() : h->geometry();
    haupt = QRectF(TwipsAusPixel(r.x()), TwipsAusPixel(r.y()), TwipsAusPixel(r.width()),
                   TwipsAusPixel(r.height()));
  }
  // the work area of the main window's screen: the window never reaches under a panel
  QRectF arbeit;
  // Without a main window the dialog's own screen counts; with no screen at all, `arbeit` stays
  // empty and sets no limit.
  if (const QScreen* s = Hauptfenster() ? Hauptfenster()->screen() : screen()) {
    const QRect a = s->availableGeometry();
    arbeit = QRectF(TwipsAusPixel(a.x()), TwipsAusPixel(a.y()), TwipsAusPixel(a.width()),
                    TwipsAusPixel(a.height()));
  }
  const QMargins r = FensterRahmen(this);
  const QMarginsF rahmen(TwipsAusPixel(r.left()), TwipsAusPixel(r.top()), TwipsAusPixel(r.right()),
                         TwipsAusPixel(r.bottom()));
  const LizenzLayout l = LizenzFensterAnordnen(haupt, kBreiteTwips, kTextTopTwips, arbeit, rahmen);
  TwipsSetzen(this, {l.innen.left(), l.innen.top(), l.innen.width(), l.innen.height()});
  // The margin is the same left and right: 9600 - 2 * 120 leaves 9360 twips for the text.
  TwipsSetzen(rtfGPL, {kTextTopTwips, kTextTopTwips, kBreiteTwips - 2 * kTextTopTwips, l.textHoehe});
}

bool frmGPL::event(QEvent* e) {
  // The frame is known only once the window manager has put it on: a frame other than the
  // estimated one may reach below the screen's edge.
  if (e->type() == QEvent::WindowActivate && !eingepasst_) {
    // Set before fitting, so this check runs once in the window's life, whatever its result.
    eingepasst_ = true;
    const QScreen* s = screen();
    if (s && !s->availableGeometry().contains(frameGeometry())) {
      Einpassen();
      // The fit may have changed the size for which the background was painted.
      FarbverlaufZeichnen(this);
    }
  }
  return QDialog::event(e);
}

void frmGPL::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    // QDialog would answer Esc by merely hiding the window; this unloads the form.
    FormularEntladen(QStringLiteral("frmGPL"));
    return;
  }
  QDialog::keyPressEvent(e);
}

bool frmGPL::eventFilter(QObject* o, QEvent* e) {
  // no key reaches the licence text, the arrow and delete keys included; Esc still closes
  if (o == rtfGPL && e->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    FormularEntladen(QStringLiteral("frmGPL"));
    // Consumed here, the key does not travel on to keyPressEvent and unload the form twice.
    return true;
  }
  if (o == rtfGPL && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease ||
                      e->type() == QEvent::ShortcutOverride || e->type() == QEvent::InputMethod))
    return true;
  return QDialog::eventFilter(o, e);
}
