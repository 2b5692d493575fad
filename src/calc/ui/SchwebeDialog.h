// The wizard's floating windows share their manners: F1 opens their help topic, Enter
// presses the button that has the focus, the background is the colour scheme's gradient at
// every size, and Esc unloads them.
#pragma once
#include <QDialog>

class SchwebeDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SchwebeDialog(const QString& name);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void reject() override;
};

// Shows a floating window in front, as large as its content and over the middle of the
// main window.
void SchwebendZeigen(QDialog* fenster);
