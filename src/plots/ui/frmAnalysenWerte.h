// The soil-analysis page: the plots tree on the left, the entry of one analysis with its
// interpretation on the right, and the buttons save, send and next.
#pragma once
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "plots/Analysen.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class Knopf;

class frmAnalysenWerte : public QWidget {
  Q_OBJECT
 public:
  frmAnalysenWerte();

  QLabel* lblFlaeche = nullptr;
  QTreeWidget* trvFlaechen = nullptr;
  QDateEdit* dtpProbenahme = nullptr;
  QComboBox* cobBodenart = nullptr;
  QComboBox* cobHumus = nullptr;
  std::array<QLabel*, 3> imgBodenart{};
  std::array<QLabel*, 3> lblBodenart{};
  std::array<QLineEdit*, 7> txtWert{};  // 3..6
  std::array<QLabel*, 7> lblWert{};
  std::array<QLabel*, 4> lblEinheit{};
  std::array<QLabel*, 5> lblEinstufung{};
  Knopf* cmbSpeichern = nullptr;
  Knopf* cmbSenden = nullptr;
  Knopf* cmbWeiter = nullptr;

  QString strFlaechenName;      // name of the plot in the heading
  bool blnErsteGestaltung = true;  // the layout sets the date only once

 public Q_SLOTS:
  void Form_Load();
  void NodeClick();
  // What the page shows while no plot is chosen: the hint, no values, nothing chosen.
  void KeineAuswahlZeigen();
  void EingabeEnable(bool blnEnable);
  void AnalysenWerteEintragen();
  bool AnalysenWerteSpeichern(bool blnMeldung);
  void AnalysenWerteBewerten();

  void cobBodenart_Click();
  void cobHumus_Click();
  void imgBodenart_Click(int index);
  void dtpProbenahme_Change();
  void cmbSpeichern_Click();
  void cmbWeiter_Click();
  void cmbSenden_Click();
  void lblWert_Click(int index);
  // `ort`: where a menu opened from the keyboard shows (else at the pointer)
  void trvFlaechen_MouseUp(Qt::MouseButton knopf, std::optional<QPoint> ort = std::nullopt);

 protected:
  bool eventFilter(QObject* ziel, QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  void BodenartBilderSetzen();
  void WerteLeeren();
  void AuswahlEntfernen(QComboBox* liste);
  void PfadAufklappen(const QString& key);
  // Focus on the box the save refused, its text selected.
  void FeldZeigen(AnalysenFeld feld);
};

// Rebuilds the page's plots tree from the user database (loads the page when needed).
void FlaechenTreeviewAufbauen(frmAnalysenWerte* seite, bool blnAnzeigeAktuellFl);
// Whether the wizard button is enabled (plots and analyses exist).
bool AssistentMoeglich();
// Save, rebuild, restore: the tree keeps its expanded nodes.
void FlaechenBaumAuffrischen();
// The upload behind "Senden" runs after a successful save (installed by the data store).
// It says whether the analysis reached the server.
void AnalysenSendenSetzen(std::function<bool()> senden);
