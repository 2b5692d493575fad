// The licence window: the licence text beside the program, read-only, as high as the main
// window.
#pragma once
#include <QDialog>

class QTextBrowser;

class frmGPL : public QDialog {
  Q_OBJECT
 public:
  explicit frmGPL(QWidget* parent = nullptr);
  QTextBrowser* rtfGPL = nullptr;

  static constexpr double kBreiteTwips = 9600;  // designed width
  static constexpr double kTextTopTwips = 120;  // designed top of the text box

 public Q_SLOTS:
  void Form_Load();

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // Size and place from the main window, the work area and the frame.
  void Einpassen();
  bool eingepasst_ = false;
};
