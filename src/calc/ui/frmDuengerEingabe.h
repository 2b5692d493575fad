// Editor of a user's fertiliser: name, contents of N, P2O5, K2O and magnesium in percent,
// and whether its nitrogen is organic. OK stores it, rates it against the open requirement
// and, when it suits, takes it into the fertiliser page's chosen products.
#pragma once
#include <array>

#include "calc/ui/SchwebeDialog.h"

class QFrame;
class QLabel;
class QLineEdit;
class Knopf;

class frmDuengerEingabe : public SchwebeDialog {
  Q_OBJECT
 public:
  frmDuengerEingabe();

  QLabel* lblName = nullptr;
  QLineEdit* txtName = nullptr;
  QFrame* shpName = nullptr;
  QLabel* lblVerhaeltnis = nullptr;
  QLabel* lblN = nullptr;
  QLabel* lblP = nullptr;
  QLabel* lblK = nullptr;
  QLabel* lblMg = nullptr;
  QLineEdit* txtN = nullptr;
  QLineEdit* txtP = nullptr;
  QLineEdit* txtK = nullptr;
  QLineEdit* txtMg = nullptr;
  std::array<QLabel*, 3> lblZu1{};
  QLabel* imgNorg = nullptr;  // tag "1" organic nitrogen, "0" not
  QLabel* lblNorg = nullptr;
  Knopf* cmdOK = nullptr;
  Knopf* cmdAbbruch = nullptr;

  // The fertiliser this editor works on: "x" a new one, else the key of the row to change.
  // The editor's own, so that opening it chooses nothing on the page.
  QString strDuengerNr = QStringLiteral("x");

  // Fills the boxes from the row of a key (a content of 0 shows as an empty box).
  bool DuengerAnzeigen(const QString& duengerNr);
  QString NorgTag() const;

 public Q_SLOTS:
  void Form_Load();
  void Form_Unload();
  void cmdOK_Click();
  void cmdAbbruch_Click();
  void imgNorg_Click();
  void lblNorg_Click();
  void lblVerhaeltnis_Click();

 protected:
  bool eventFilter(QObject* ziel, QEvent* e) override;

 private:
  void NorgSetzen(const QString& tag);
};

// The catalogue menu's "Dünger bearbeiten": the editor, fresh, on the row of a key.
frmDuengerEingabe* DuengerEditorOeffnen(const QString& duengerNr);
