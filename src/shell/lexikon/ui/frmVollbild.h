// The full-screen view of one glossary picture with its source line, floating over the
// main window.
#pragma once
#include <QWidget>

class QFrame;
class QLabel;

class frmVollbild : public QWidget {
  Q_OBJECT
 public:
  explicit frmVollbild(QWidget* parent = nullptr);

  QLabel* imgVollbild = nullptr;
  QLabel* imgEnde = nullptr;
  QLabel* lblQuelle = nullptr;
  QFrame* shpRahmen = nullptr;

  // Loads strBildDatei, fits and arranges the window and fills the source line.
  void AnzeigeAktualisieren();
  // False when neither the picture nor a stand-in could be loaded.
  bool BildGeladen() const { return !bild_.isNull(); }
  QString GezeigteDatei() const { return gezeigt_; }

 public Q_SLOTS:
  void Form_Load();
  void imgEnde_Click();
  void imgVollbild_DblClick();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void BildGroesseAnpassen();
  void BildQuelleAnzeigen();
  QImage bild_;
  QString gezeigt_;
};
