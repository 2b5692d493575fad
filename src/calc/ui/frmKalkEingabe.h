// Editor of a lime product: name and its CaCO3 and MgCO3 contents. OK stores it and makes
// it the chosen lime of the calculation.
#pragma once
#include "calc/ui/SchwebeDialog.h"

class QFrame;
class QLabel;
class QLineEdit;
class Knopf;

class frmKalkEingabe : public SchwebeDialog {
  Q_OBJECT
 public:
  frmKalkEingabe();

  QLabel* lblName = nullptr;
  QLineEdit* txtName = nullptr;
  QFrame* shpName = nullptr;
  QLabel* lblVerhaeltnis = nullptr;
  QLabel* lblCaCO3 = nullptr;
  QLabel* lblMgCO3 = nullptr;
  QLineEdit* txtCaCO3 = nullptr;
  QLineEdit* txtMgCO3 = nullptr;
  QLabel* lblZu1 = nullptr;  // ":" after the MgCO3 caption
  Knopf* cmdOK = nullptr;
  Knopf* cmdAbbruch = nullptr;

  // "x" a new product, else the key of the row to change; the editor's own, so that opening
  // it chooses no lime.
  QString strKalkNr = QStringLiteral("x");

  bool KalkAnzeigen(const QString& kalkNr);

 public Q_SLOTS:
  void Form_Load();
  void cmdOK_Click();
  void cmdAbbruch_Click();
  void lblVerhaeltnis_Click();

 protected:
  bool eventFilter(QObject* ziel, QEvent* e) override;
};

// The catalogue menu's "Kalkdünger bearbeiten": the editor, fresh, on the row of a key.
frmKalkEingabe* KalkEditorOeffnen(const QString& kalkNr);
