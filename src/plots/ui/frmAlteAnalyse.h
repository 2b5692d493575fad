// Notice that the plot's newest analysis is more than five years old.
#pragma once
#include <QDialog>

class QLabel;
class Knopf;

class frmAlteAnalyse : public QDialog {
  Q_OBJECT
 public:
  frmAlteAnalyse();
  QLabel* lblMeldung = nullptr;
  Knopf* cmdOK = nullptr;

 public Q_SLOTS:
  void Form_Load();
  void cmdOK_Click();

 protected:
  // Esc and the close box end the dialog as its cancel button does.
  void reject() override;
};
