// The last page of the wizard: the fertilisation plan in the grid flgReport, with print
// (the recommendation document), back to the fertiliser page and cancel.
#pragma once
#include <QWidget>

#include "calc/DuengerZufuhr.h"
#include "plan/Duengeplan.h"

class QTableWidget;
class Knopf;

class frmNPK4 : public QWidget {
  Q_OBJECT
 public:
  frmNPK4();

  QTableWidget* flgReport = nullptr;
  Knopf* cmbDrucken = nullptr;
  Knopf* cmbZurueck = nullptr;
  Knopf* cmbAbbruch = nullptr;

  // The plan the grid shows (the rows up to the end marker).
  const Duengeplan& Plan() const { return plan_; }

 public Q_SLOTS:
  void Form_Load();
  // Rebuilds the plan from the calculation state and shows it in the grid; the layout
  // calls it on every pass.
  void DuengeplanErstellen();
  void cmbDrucken_Click();
  void cmbZurueck_MouseUp();
  void cmbAbbruch_Click();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void PlanAnzeigen();
  int NoetigeZeilenHoehe(int zeile, bool verbunden) const;
  // Back to the fertiliser page. When chosen products have left the list, that page offers
  // the open need again (a kept lime listed but not entered over it, Next as it decides) and
  // the note says why.
  void ZurDuengerSeite(const DuengerZufuhrErgebnis& abgleich);
  Duengeplan plan_;
  bool fehlerGemeldet_ = false;
  bool verlassen_ = false;  // on the way back to the fertiliser page: nothing built or printed
};

// Layout block of the page (registered by PlanFensterRegistrieren).
void PlanSeiteGestalten(QWidget* w);
