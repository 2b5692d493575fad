#include "platform/Eingabesperre.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

#include "platform/Signale.h"

namespace {
// A modal message box asks now: its answer is the user's input, and Qt itself keeps the
// other windows from input while it is open.
bool modalOffen() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && QGuiApplication::modalWindow();
}

class Filter : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Close:
        // the window manager's request: spontaneous at the window's widget (a close() of
        // the program's own is not; at the platform window both look alike). A modal
        // message box's close box is its answer.
        if (!e->spontaneous() || !o->isWidgetType() ||
            o->property("windowModality").toInt() != Qt::NonModal)
          return QObject::eventFilter(o, e);
        e->ignore();
        BeendenWieSignal();
        return true;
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
        return e->spontaneous() && !modalOffen();
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
        // the shortcut map sends these itself, not as spontaneous events, before the key
        // reaches any window: a window's shortcut (Ctrl+Tab) would act through the lock
        return !modalOffen();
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

bool EingabenGesperrt() { return tiefe() > 0; }

void GesperrteEingabenVerarbeiten() {
  if (filter()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

Eingabesperre::~Eingabesperre() {
  if (tiefe() == 1) GesperrteEingabenVerarbeiten();
  if (--tiefe() > 0 || !filter()) return;
  delete filter();  // removes itself from the application's filters
  filter() = nullptr;
}
