/*
 * Turns a label into a clickable control: a left release inside it and a stroke recognised by the
 * shared key helper both end in the one Click signal. Keys the helper reports as foreign go on to
 * QLabel, the others are accepted here.
 */
#include "data/ui/KlickLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

KlickLabel::KlickLabel(QWidget* parent)
    : QLabel(parent), anschlag_(this, [this] { Q_EMIT Click(); }) {}

void KlickLabel::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  // A press dragged off the label and released outside does not click.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Q_EMIT Click();
}

// As the program's buttons: a stroke of Space, Return or keypad Enter clicks.
void KlickLabel::keyPressEvent(QKeyEvent* e) {
  if (anschlag_.Taste(e) == Tastenanschlag::Art::Fremd)
    QLabel::keyPressEvent(e);
  else
    e->accept();
}

void KlickLabel::keyReleaseEvent(QKeyEvent* e) {
  if (anschlag_.Taste(e) == Tastenanschlag::Art::Fremd)
    QLabel::keyReleaseEvent(e);
  else
    e->accept();
}

void KlickLabel::focusOutEvent(QFocusEvent* e) {
  anschlag_.Abbrechen();
  QLabel::focusOutEvent(e);
}

void KlickLabel::paintEvent(QPaintEvent* e) {
  QLabel::paintEvent(e);
  if (!hasFocus()) return;
  // where the keyboard stands, as on any switch
  QPainter p(this);
  QPen stift(palette().color(QPalette::WindowText), 1, Qt::DotLine);
  p.setPen(stift);
  // One pixel less each way, as Qt's one-pixel outline would otherwise fall outside on the right
  // and bottom.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}
