#include "shell/ui/Seitenfokus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "shell/ui/Formulare.h"

bool ImRahmen(const QWidget* w) {
  if (!w) return false;
  for (const char* name : {"frmToolbar", "frmBrotkrume", "frmTitel"})
    if (const QWidget* r = GeladenesFormular(name); r && (r == w || r->isAncestorOf(w)))
      return true;
  return false;
}

namespace {
class Seitenfokus : public QObject {
 public:
  explicit Seitenfokus(QWidget* flaeche) : QObject(flaeche), flaeche_(flaeche) {
    qApp->installEventFilter(this);
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
        if (const int k = static_cast<QKeyEvent*>(e)->key();
            k == Qt::Key_Tab || k == Qt::Key_Backtab) {
          if (seiteSelbstWeiter(o, k == Qt::Key_Tab)) return true;
          tabGedrueckt();
        }
        break;
      case QEvent::FocusIn:
        return focusIn(o, static_cast<QFocusEvent*>(e)->reason());
      case QEvent::Show:
        // the window coming back from the task bar shows its pages again: no page change
        if (!e->spontaneous()) seiteGezeigt(o);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // Focus moves by the Tab key within the key's own delivery.
  void tabGedrueckt() {
    if (tab_) return;
    tab_ = true;
    QTimer::singleShot(0, this, [this] { tab_ = false; });
  }

  // The page itself holds the keyboard (it took it on its way into view): Tab goes to its
  // first stop and Backtab to its last, not to whatever follows the page in the window.
  bool seiteSelbstWeiter(QObject* o, bool vor) {
    auto* seite = qobject_cast<QWidget*>(o);
    if (!seite || !flaeche_ || seite->parentWidget() != flaeche_ || !seite->hasFocus() ||
        !istSeite(seite))
      return false;
    QWidget* ziel = nullptr;
    for (QWidget* n = seite->nextInFocusChain(); n && n != seite; n = n->nextInFocusChain()) {
      if (!seite->isAncestorOf(n) || !n->isVisible() || !n->isEnabled() ||
          !(n->focusPolicy() & Qt::TabFocus))
        continue;
      ziel = n;
      if (vor) break;
    }
    if (!ziel) return false;
    ziel->setFocus(vor ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }

  bool vomNutzer(Qt::FocusReason grund) const {
    switch (grund) {
      case Qt::MouseFocusReason:
      case Qt::ShortcutFocusReason:
        return true;
      case Qt::TabFocusReason:
      case Qt::BacktabFocusReason:
        // a page that hides hands the keyboard on as a Tab would
        return tab_;
      default:
        return false;
    }
  }

  bool focusIn(QObject* o, Qt::FocusReason grund) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !flaeche_ || !flaeche_->isAncestorOf(w)) return false;
    if (!ImRahmen(w)) {
      nutzerImRahmen_ = false;
      return false;
    }
    if (vomNutzer(grund)) {
      nutzerImRahmen_ = true;
      return false;
    }
    // back from a dialog or a popup to where the user had put it
    if ((grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason) && nutzerImRahmen_)
      return false;
    QWidget* seite = seiteImBlick();
    if (!seite) return false;  // the next page takes it when it shows
    seite->setFocus(Qt::OtherFocusReason);
    return true;
  }

  void seiteGezeigt(QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !flaeche_ || w->parentWidget() != flaeche_ || !istSeite(w)) return;
    // a page called up from the menu takes the keyboard too, even when the user had tabbed
    // into the menu: the page is what the user asked for
    // a page on its way out (the intro, the page before) would leave it nowhere once gone
    const QWidget* f = flaeche_->window()->focusWidget();
    const bool alteSeite = f && f != w && !w->isAncestorOf(f) && flaeche_->isAncestorOf(f);
    if (!f || ImRahmen(f) || alteSeite) w->setFocus(Qt::OtherFocusReason);
  }

  // A loaded page (not a frame window, not one that has been unloaded and waits for its end).
  static bool istSeite(const QWidget* w) {
    return w->isVisible() && !w->isWindow() && !w->objectName().isEmpty() &&
           GeladenesFormular(w->objectName()) == w && !ImRahmen(w);
  }

  QWidget* seiteImBlick() const {
    const QObjectList& kinder = flaeche_->children();
    for (auto it = kinder.crbegin(); it != kinder.crend(); ++it)
      if (auto* w = qobject_cast<QWidget*>(*it); w && istSeite(w)) return w;
    return nullptr;
  }

  QPointer<QWidget> flaeche_;
  bool tab_ = false;
  bool nutzerImRahmen_ = false;
};
}  // namespace

void SeitenfokusEinrichten(QWidget* seitenflaeche) {
  if (seitenflaeche) new Seitenfokus(seitenflaeche);
}
