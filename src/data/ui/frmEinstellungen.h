// The settings window: tab "Programm" (calculation method, colour scheme, garden centre)
// and tab "Datenbank" (backup interval and restore, update, data sending). It floats over
// the main window, not modal; every change takes effect at once in Einst() and is saved
// with all settings at shutdown.
#pragma once
#include <QDialog>

#include "layout/ui/Knopf.h"

class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;
class KlickLabel;

class frmEinstellungen : public QDialog {
  Q_OBJECT
 public:
  explicit frmEinstellungen(QWidget* parent = nullptr);

  QTabWidget* tbsEinstellungen = nullptr;
  QLineEdit* txtHintergrund = nullptr;
  QLineEdit* txtStrip1 = nullptr;
  QLineEdit* txtStrip2 = nullptr;
  QWidget* pcbStrip1 = nullptr;  // page "Programm"
  QWidget* pcbStrip2 = nullptr;  // page "Datenbank"

  QLabel* lblVerfahren = nullptr;
  QFrame* Line5 = nullptr;
  KlickLabel* imgOptimal[2] = {};
  KlickLabel* lblOptimal[2] = {};
  QLabel* lblFarbe = nullptr;
  QFrame* Line2 = nullptr;
  Knopf* cmbHintergrund = nullptr;
  KlickLabel* lblMarkt = nullptr;
  QFrame* Line1 = nullptr;
  Knopf* cmdMaerkte = nullptr;

  QLabel* lblIntervall = nullptr;
  QLineEdit* txtIntervall = nullptr;
  QLabel* lblTage = nullptr;
  Knopf* cmbRepair = nullptr;
  QFrame* Line3 = nullptr;
  KlickLabel* imgUpdate = nullptr;
  KlickLabel* lblUpdate = nullptr;
  Knopf* cmbUpdate = nullptr;
  QFrame* Line4 = nullptr;
  KlickLabel* imgSQL = nullptr;
  KlickLabel* lblSQL = nullptr;
  Knopf* cmdDatenSenden = nullptr;

  // Selects tab 1 or 2 at opening (page to the front, focus to page 1).
  void RegisterkarteAnzeigen(qint16 index);
  // Tab n shown: its header bold, its page visible and focused, the strip's tab selected.
  void RegisterkarteZeigen(int n);

 public Q_SLOTS:
  void Form_Load();
  void Form_Unload();
  void txtStrip1_Click();
  void txtStrip2_Click();
  void imgOptimal_Click(int index);
  void imgSQL_Click();
  void imgUpdate_Click();
  void txtIntervall_Change();
  void cmbHintergrund_Click();
  void cmdMaerkte_Click();
  void cmbRepair_Click();
  void cmbUpdate_Click();
  void cmdDatenSenden_Click();
  void lblMarkt_Click();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The maker's catalogue upload; no control calls it.
  void StammdatenUebertragen();
};

// Styles the settings window from the colour scheme and the settings: gradients, tab
// headers over the tab strip, pages, button colours, interval text and switch pictures.
// Shows tab 1 as selected.
void EinstellungenGestalten(frmEinstellungen* f);
// The option picture ("opb1"/"opb0") of the window's own picture list, 16 × 16.
QPixmap imlEinstellungenBild(const QString& schluessel);
