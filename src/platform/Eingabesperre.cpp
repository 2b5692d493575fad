#include "platform/Eingabesperre.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
class Filter : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::NonClientAreaMouseButtonPress:
      case QEvent::NonClientAreaMouseButtonRelease:
      case QEvent::NonClientAreaMouseButtonDblClick:
      case QEvent::NonClientAreaMouseMove:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::ContextMenu:
      case QEvent::InputMethod:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TouchCancel:
      case QEvent::TabletPress:
      case QEvent::TabletMove:
      case QEvent::TabletRelease:
      case QEvent::NativeGesture:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
        // dropped, not kept for later: a click that acts once the transfer is over would
        // act on a state the user no longer sees
        return e->spontaneous();
      default:
        return QObject::eventFilter(o, e);
    }
  }
};

int& tiefe() {
  static int t = 0;
  return t;
}
Filter*& filter() {
  static Filter* f = nullptr;
  return f;
}
}  // namespace

Eingabesperre::Eingabesperre() {
  auto* app = QCoreApplication::instance();
  if (tiefe()++ > 0 || !app) return;
  filter() = new Filter;
  app->installEventFilter(filter());
}

Eingabesperre::~Eingabesperre() {
  if (--tiefe() > 0 || !filter()) return;
  delete filter();  // removes itself from the application's filters
  filter() = nullptr;
}
