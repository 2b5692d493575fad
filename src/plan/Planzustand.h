// What the plan subsystem keeps between its pages: the document written last.
#pragma once
#include <QString>

struct Planzustand {
  QString strDokumentPfad;  // full file name of the last recommendation document written
};

Planzustand& PlanZ();
