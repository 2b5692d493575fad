// The plot editor: name, length and width or area, compost, use and the current flag.
#pragma once
#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class Knopf;

class frmFlaeche : public QDialog {
  Q_OBJECT
 public:
  frmFlaeche();

  QLineEdit* txtBezeichnung = nullptr;
  QLineEdit* txtLaenge = nullptr;
  QLineEdit* txtBreite = nullptr;
  QLineEdit* txtFlaeche = nullptr;
  std::array<QLabel*, 2> imgKompost{};
  std::array<QLabel*, 2> lblKompost{};
  QComboBox* comNutzung = nullptr;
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
  void txtLaenge_Change();
  void txtBreite_Change();
  void imgKompost_Click(int index);
  void imgAktuellerDatensatz_Click();

 protected:
  // Esc and the close box end the dialog as its cancel button does.
  void reject() override;
  bool eventFilter(QObject* ziel, QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void KompostAnzeigen(int index);
  void FlaecheAktuellAnzeigen(int wert);
  void FlaecheNeuBerechnen(const QString& geaendert);
  bool aktiviert_ = false;
  bool gespeichert_ = false;
};
