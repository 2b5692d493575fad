// A label that answers clicks: the switch pictures and their captions, the link label and
// the palette's colour cells. With keyboard focus, Space, Return and keypad Enter click it too.
#pragma once
#include <QLabel>

#include "layout/ui/Tastenwahl.h"

class KlickLabel : public QLabel {
  Q_OBJECT
 public:
  explicit KlickLabel(QWidget* parent = nullptr);
  QString Tag;  // state of a switch: "1" on, "0" off

 Q_SIGNALS:
  void Click();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  Tastenanschlag anschlag_;
};
