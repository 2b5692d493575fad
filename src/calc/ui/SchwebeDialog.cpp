/*
 * Gives the floating windows their common keyboard handling, background and placement. The object
 * name set in the constructor ties it together: F1 uses it as the help topic and reject() as the
 * name of the form to unload. SchwebendZeigen is called once a window has its texts, because it
 * measures them.
 */
#include "calc/ui/SchwebeDialog.h"

#include <QKeyEvent>
#include <QLayout>

#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Knopf.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/ui/Fensterrahmen.h"
#include "shell/ui/Formulare.h"

SchwebeDialog::SchwebeDialog(const QString& name) {
  setObjectName(name);
  setModal(false);
}

void SchwebeDialog::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    if (auto* k = qobject_cast<Knopf*>(focusWidget())) {
      k->click();
      return;
    }
  }
  QDialog::keyPressEvent(e);
}

void SchwebeDialog::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) HilfeAufrufen(objectName());
  QDialog::keyReleaseEvent(e);
}

void SchwebeDialog::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  FarbverlaufZeichnen(this);
}

// QDialog turns Esc into reject(), which by default would only hide the window; unloading makes
// the next opening start afresh.
void SchwebeDialog::reject() { FormularEntladen(objectName()); }

void SchwebendZeigen(QDialog* fenster) {
  if (!fenster) return;
  // Shown before measuring, since frameGeometry() includes the title bar and borders only once the
  // window has its frame. Width is settled before height, because wrapped text gets taller as it
  // gets narrower. The maximum width wins over the caption: with a fixed width of 440, a caption
  // needing 600 still gives 440.
  fenster->show();
  fenster->adjustSize();
  // the caption is read whole, not cut in the middle by the window manager
  if (const int titel = TitelMindestbreite(fenster); fenster->width() < titel)
    fenster->resize(std::min(titel, fenster->maximumWidth()), fenster->height());
  // as high as wrapped texts need, no more
  if (fenster->layout() && fenster->layout()->hasHeightForWidth())
    fenster->resize(fenster->width(), fenster->layout()->totalHeightForWidth(fenster->width()));
  if (QWidget* haupt = Hauptfenster()) {
    const QRect h = haupt->frameGeometry();
    fenster->move(h.left() + (h.width() - fenster->frameGeometry().width()) / 2,
                  h.top() + (h.height() - fenster->frameGeometry().height()) / 2);
  }
  fenster->raise();
  fenster->activateWindow();
}
