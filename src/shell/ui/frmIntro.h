// The intro page: the logo and the about text; after ten seconds or a double click it opens
// the page that was open at the last exit.
#pragma once
#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

class frmIntro : public QWidget {
  Q_OBJECT
 public:
  explicit frmIntro(QWidget* parent = nullptr);

  QLabel* picIntro = nullptr;
  QFrame* shpRahmen = nullptr;
  QLabel* lblIntro = nullptr;
  QTimer* timIntro = nullptr;

  // Paints the logo from the picture folder (or our own drawing) into picIntro.
  void LogoZeichnen();

 public Q_SLOTS:
  void Form_Load();
  void ProgrammStarten();
  void timIntroEinschalten();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
};

// The about text under the logo.
extern const QString kIntroText;

// Opens the first real page from any place (the intro page is made in passing when it is
// not loaded, and closed again).
void ProgrammStarten();
