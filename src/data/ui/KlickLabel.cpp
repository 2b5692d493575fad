#include "data/ui/KlickLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

KlickLabel::KlickLabel(QWidget* parent) : QLabel(parent) {}

void KlickLabel::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Q_EMIT Click();
}

void KlickLabel::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
    Q_EMIT Click();
    return;
  }
  QLabel::keyPressEvent(e);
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
