// Advice window on compost and manure for the plot shown on the plot page: which
// substances suit the plot, and how much of one may be spread once a year.
#pragma once
#include <optional>

#include "calc/ui/SchwebeDialog.h"

class QLabel;
class QTreeWidget;
class Knopf;

// What the advice needs of the plot page: the humus class (1 to 5) its humus box carries
// and the text of its P2O5 box. Empty when the plot page is not loaded.
struct KompostBoden {
  std::optional<int> humusKlasse;
  QString p2o5Text;
};
KompostBoden KompostBodenLesen();

class frmKompost : public SchwebeDialog {
  Q_OBJECT
 public:
  frmKompost();

  QLabel* lblTitel = nullptr;
  QTreeWidget* trvKompost = nullptr;
  QLabel* lblMeldung = nullptr;
  Knopf* cmdOK = nullptr;

 public Q_SLOTS:
  void Form_Load();
  void trvKompost_Click();
  void trvKompost_DblClick();
  void cmdOK_Click();
  void lblTitel_Click();
};
