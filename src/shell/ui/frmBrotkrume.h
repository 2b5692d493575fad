// The breadcrumb under the main menu: six wizard steps, each a picture and a label.
#pragma once
#include <QWidget>
#include <array>

class QFrame;
class QLabel;

class frmBrotkrume : public QWidget {
  Q_OBJECT
 public:
  explicit frmBrotkrume(QWidget* parent = nullptr);

  std::array<QLabel*, 6> imgBrotkrume{};
  std::array<QLabel*, 6> lblBrotkrume{};
  QFrame* linTrennung = nullptr;

  // Step s is "Aktiv" (bold label), the steps before it "OK", the ones after it empty.
  void SchrittSetzen(int s);
  // "OK", "Aktiv" or "" for what picture i shows.
  QString BildSchluessel(int i) const;

 public Q_SLOTS:
  void Form_MouseMove();
  void Form_Load();

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  void bildZeigen(int i);
  std::array<QString, 6> bild_;
};
