#include "layout/ui/Doppelklick.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QStyleHints>

namespace {
class DoppelklickRegel : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Show:
        if (erster_.offen && o->isWidgetType()) gezeigt_.insert(o);
        return false;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        return o->isWidgetType() && druck(static_cast<QWidget*>(o), static_cast<QMouseEvent*>(e));
      case QEvent::MouseButtonRelease: {
        // the release that goes with a dropped second press
        const auto* m = static_cast<QMouseEvent*>(e);
        if (!o->isWidgetType() || losVerwerfen_ == Qt::NoButton || m->button() != losVerwerfen_)
          return false;
        losVerwerfen_ = Qt::NoButton;
        return true;
      }
      default:
        return false;
    }
  }

 private:
  bool druck(QWidget* w, const QMouseEvent* m) {
    // A press that a child left to its parent comes again with the same time.
    if (m->timestamp() != 0 && m->timestamp() == letzter_.zeit && m->button() == letzter_.knopf)
      return letzter_.verworfen;
    losVerwerfen_ = Qt::NoButton;
    letzter_ = {m->timestamp(), m->button(), false};
    if (!zweiterKlick(m)) {
      // A double-click whose first click went unseen (made by the program itself) ends
      // a pair all the same.
      if (m->type() == QEvent::MouseButtonDblClick) {
        erster_.offen = false;
        return false;
      }
      // a first click: what it brings into view from now on is not the user's target
      erster_ = {true, m->timestamp(), m->button(), m->globalPosition(), w->window()};
      gezeigt_.clear();
      return false;
    }
    erster_.offen = false;  // a third click starts anew
    if (!verwerfen(w)) return false;
    letzter_.verworfen = true;
    losVerwerfen_ = m->button();
    return true;
  }

  // Qt may send the second press of a double-click as a plain press as well, when it did
  // not pair it; an event without a time (made by the program itself) is never a second
  // click.
  bool zweiterKlick(const QMouseEvent* m) const {
    if (!erster_.offen || erster_.zeit == 0 || m->timestamp() == 0 ||
        m->button() != erster_.knopf || m->timestamp() < erster_.zeit)
      return false;
    const QStyleHints* h = QGuiApplication::styleHints();
    return m->timestamp() - erster_.zeit <= quint64(h->mouseDoubleClickInterval()) &&
           (m->globalPosition() - erster_.ort).manhattanLength() <= h->mouseDoubleClickDistance();
  }

  bool verwerfen(QWidget* w) const {
    if (qobject_cast<QAbstractButton*>(w)) return true;
    if (erster_.fenster != w->window()) return true;
    for (QObject* x = w; x; x = x->parent())
      if (gezeigt_.contains(x)) return true;
    return false;
  }

  struct {
    bool offen = false;
    quint64 zeit = 0;
    Qt::MouseButton knopf = Qt::NoButton;
    QPointF ort;
    QPointer<QWidget> fenster;
  } erster_;
  struct {
    quint64 zeit = 0;
    Qt::MouseButton knopf = Qt::NoButton;
    bool verworfen = false;
  } letzter_;
  // Widgets shown since the first click (compared by address only: a widget that goes is
  // never asked for again before the next first click clears the set)
  QSet<const QObject*> gezeigt_;
  Qt::MouseButton losVerwerfen_ = Qt::NoButton;
};
}  // namespace

void DoppelklickRegelEinrichten() {
  static QPointer<DoppelklickRegel> regel;
  auto* app = QCoreApplication::instance();
  if (regel || !app) return;
  regel = new DoppelklickRegel(app);
  app->installEventFilter(regel);
}
