// Choice of the garden centre near the user, whose address the printed plans carry.
// At the first start the main window shows it modally; the settings window shows it
// without modality: `auto* m = new frmMaerkte(this); m->show();`. However it is closed,
// it unloads itself (and then switches on the intro page's timer when the intro is up).
#pragma once
#include <QDialog>
#include <QPointer>

#include "layout/ui/Knopf.h"

class QComboBox;
class QLabel;


class frmMaerkte : public QDialog {
  Q_OBJECT
 public:
  explicit frmMaerkte(QWidget* parent = nullptr);

  QLabel* lblMarkt = nullptr;
  QComboBox* cobMaerkte = nullptr;
  Knopf* cmdAbbruch = nullptr;
  Knopf* cmdOK = nullptr;

  // Fills the list from the table Maerkte, sorted by town and addition.
  void MaerkteEintragen();

 public Q_SLOTS:
  void cmdOK_Click();
  void cmdAbbruch_Click();
  void Form_Unload();

 protected:
  void done(int r) override;
  void showEvent(QShowEvent* e) override;

 private:
  bool entladen_ = false;
  QPointer<QWidget> vorher_;  // the window the user opened it from
};

// List text of a garden centre: the town, and " - " and the addition unless that is "x".
QString MarktEintragText(const QString& ort, const QString& zusatz);
