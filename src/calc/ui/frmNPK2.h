// The green-manure page of the wizard: was green manure or were crop residues worked into
// the plot lately? The answer sets the nitrogen credit of the base dressing.
#pragma once
#include <QWidget>
#include <array>

class QLabel;
class Knopf;

class frmNPK2 : public QWidget {
  Q_OBJECT
 public:
  frmNPK2();

  QLabel* lblFrageGD = nullptr;
  std::array<QLabel*, 6> imbGruenduengung{};
  std::array<QLabel*, 6> lblGruenduengung{};
  Knopf* cmbNext = nullptr;
  Knopf* cmbBack = nullptr;
  Knopf* cmbAbbruch = nullptr;

 public Q_SLOTS:
  void Form_Load();
  void imbGruenduengung_Click(int index);
  void lblGruenduengung_Click(int index);
  void lblFrageGD_Click();
  void cmbNext_MouseUp();
  void cmbBack_MouseUp();
  void cmbAbbruch_MouseUp();

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void AntwortMarkieren(int index);
};

// The page's block of the layout pass.
void GruenduengungSeiteGestalten(QWidget* w);
