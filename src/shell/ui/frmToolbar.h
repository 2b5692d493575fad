// The main menu: seven picture buttons across the top of the main window.
#pragma once
#include <QWidget>
#include <array>

class Knopf;

class frmToolbar : public QWidget {
  Q_OBJECT
 public:
  explicit frmToolbar(QWidget* parent = nullptr);

  std::array<Knopf*, 8> cmbMenu{};  // 1..7

  // Highlights one button (1..7): light shade, its hint in the status bar, and the
  // "Ende2" picture on button 7 while it is the one highlighted.
  void MenuHervorheben(int index);

 public Q_SLOTS:
  void cmbMenu_Click(int index);
  void cmbMenu_MouseMove(int index);
  void Form_MouseMove();

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
};
