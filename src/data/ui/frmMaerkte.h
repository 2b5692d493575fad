// Choice of the garden centre near the user, whose address the printed plans carry.
// At the first start the main window shows it modally; the settings window shows it
// without modality: `auto* m = new frmMaerkte(this); m->show();`. However it is closed,
// it unloads itself (and then switches on the intro page's timer when the intro is up).
// It opens on the user's own choice, or on no entry at all while there is none.
#pragma once
#include <QDialog>
#include <QPointer>

#include "data/Marktwahl.h"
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

// The chosen garden centre is no longer listed (after an update, or found at the start):
// the user is told once, `markt` naming it when its list text is still known.
void MarktNichtGelistetMelden(const QString& markt);
// After an update: when the centre chosen before it (`marktVorher`, its list text then) is
// no longer listed, says so and offers the choice again, modal over the main window as at
// the first start.
void MarktwahlNachAktualisierungPruefen(const QString& marktVorher);
