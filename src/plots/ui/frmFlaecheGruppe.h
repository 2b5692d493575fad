// The group editor: name and current flag of a group of the plots tree.
#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class Knopf;

class frmFlaecheGruppe : public QDialog {
  Q_OBJECT
 public:
  frmFlaecheGruppe();

  QLineEdit* txtBezeichnung = nullptr;
  QLabel* imgAktuellerDatensatz = nullptr;
  QLabel* lblAktuellerDatensatz = nullptr;
  Knopf* cmbSpeichern = nullptr;
  Knopf* cmbAbbruch = nullptr;
  Knopf* cmbHilfe = nullptr;

 public Q_SLOTS:
  void Form_Load();
  void Form_Activate();
  void Form_Unload();
  void cmbSpeichern_Click();
  void cmbAbbruch_Click();
  void imgAktuellerDatensatz_Click();

 protected:
  // Esc and the close box end the dialog as its cancel button does.
  void reject() override;
  bool eventFilter(QObject* ziel, QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void GruppeAktuellAnzeigen(int wert);
  bool aktiviert_ = false;
};

// Plot or group editor closed: rebuild the tree, select the node, expand its ancestors.
void EditorBaumAuswahl(bool knotenAufklappen);
