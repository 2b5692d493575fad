// The compost and manure page of the wizard: has compost or manure been spread on the plot
// this year? Offers the six substances, and for the chosen one the yearly amount and the
// nutrients it brings, which the calculation credits.
#pragma once
#include <QWidget>
#include <array>

class QFrame;
class QLabel;
class Knopf;

class frmNPK2b : public QWidget {
  Q_OBJECT
 public:
  frmNPK2b();

  QLabel* lblUeberschrift = nullptr;
  std::array<QLabel*, 2> imgJaNein{};  // 0 yes, 1 no; tag "1" for the chosen answer
  std::array<QLabel*, 2> lblJaNein{};
  QFrame* linTrennung = nullptr;
  QLabel* lblArtMenge = nullptr;
  std::array<QLabel*, 7> imgOS{};  // 1..6
  std::array<QLabel*, 7> lblOS{};  // 1..6
  QLabel* lblMeldung = nullptr;
  Knopf* cmbNext = nullptr;
  Knopf* cmbBack = nullptr;
  Knopf* cmbAbbruch = nullptr;

 public Q_SLOTS:
  void Form_Load();
  void imgJaNein_Click(int index);
  void lblJaNein_Click(int index);
  void imgOS_Click(int index);
  void lblOS_Click(int index);
  void OrgSubAnzeigen(int a);
  void OrgSubMengeBerechnen(int n, int a);
  void lblUeberschrift_Click();
  void LexikonOrgSubAnzeigen();
  void cmbNext_MouseUp();
  void cmbBack_MouseUp();
  void cmbAbbruch_MouseUp();

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void JaNeinSetzen(int index);
};

void OrgSubSeiteGestalten(QWidget* w);
