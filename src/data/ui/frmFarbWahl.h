// The colour palette: 21 fixed colours for the main colour of the scheme. A click applies
// a colour at once to every open window; OK keeps it, the cancel button brings back the
// colour the palette opened with. Floats over the settings window, not modal.
#pragma once
#include <QDialog>

#include "data/Farbwahl.h"
#include "layout/ui/Knopf.h"

class QFrame;
class QLabel;
class KlickLabel;

class frmFarbWahl : public QDialog {
  Q_OBJECT
 public:
  explicit frmFarbWahl(QWidget* parent = nullptr);

  KlickLabel* lblFarbe[kPalettenZellen] = {};
  QFrame* Shape1 = nullptr;
  QLabel* lblAktuell = nullptr;
  QLabel* lblFarbeAktuell = nullptr;
  Knopf* cmbAbbruch = nullptr;
  Knopf* cmbOK = nullptr;

  qint32 varFarbeAlt = 0;  // the main colour when the palette last opened
  // True after OK, False after cancel; kept from one opening to the next, so a closing by
  // the close box acts on the button used last.
  static bool blnOK;

  void PaletteFuellen();
  void FarbeZerlegen(qint32 farbe);
  QColor ZellFarbe(int index) const;

 public Q_SLOTS:
  void Form_Load();
  void Form_Unload();
  void lblFarbe_Click(int index);
  void cmbOK_Click();
  void cmbAbbruch_Click();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

// Styles the palette from the colour scheme and centres it over the open settings window.
void FarbWahlGestalten(frmFarbWahl* f);
