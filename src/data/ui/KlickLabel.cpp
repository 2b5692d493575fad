#include "data/ui/KlickLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

KlickLabel::KlickLabel(QWidget* parent) : QLabel(parent) {}

void KlickLabel::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Q_EMIT Click();
}

namespace {
bool WahlTaste(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier;
    default:
      return false;
  }
}
}  // namespace

// As the program's buttons: on the key's release, once however long it is held, and only
// for a key that went down here (not the Return that handed the keyboard on to it).
void KlickLabel::keyPressEvent(QKeyEvent* e) {
  if (!WahlTaste(e)) {
    QLabel::keyPressEvent(e);
    return;
  }
  e->accept();
  if (!e->isAutoRepeat()) tasteUnten_ = true;
}

void KlickLabel::keyReleaseEvent(QKeyEvent* e) {
  if (!WahlTaste(e)) {
    QLabel::keyReleaseEvent(e);
    return;
  }
  e->accept();
  if (!e->isAutoRepeat() && std::exchange(tasteUnten_, false)) Q_EMIT Click();
}

void KlickLabel::focusOutEvent(QFocusEvent* e) {
  tasteUnten_ = false;
  QLabel::focusOutEvent(e);
}

void KlickLabel::paintEvent(QPaintEvent* e) {
  QLabel::paintEvent(e);
  if (!hasFocus()) return;
  // where the keyboard stands, as on any switch
  QPainter p(this);
  QPen stift(palette().color(QPalette::WindowText), 1, Qt::DotLine);
  p.setPen(stift);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}
