// The dosing-method dialog over the fertiliser page: this time optimally for the plant,
// always optimally, or this time with as few products as possible.
#pragma once
#include <array>

#include "calc/ui/SchwebeDialog.h"

class QLabel;
class Knopf;

class frmVerfahren : public SchwebeDialog {
  Q_OBJECT
 public:
  frmVerfahren();

  std::array<QLabel*, 3> lblMeldung{};
  Knopf* cmdEinmalOptimal = nullptr;
  Knopf* cmdImmerOptimal = nullptr;
  Knopf* cmdIgnorant = nullptr;

 public Q_SLOTS:
  void Form_Load();
  void Form_Unload();
  void cmdEinmalOptimal_Click();
  void cmdImmerOptimal_Click();
  void cmdIgnorant_Click();
};
