// The trees of the wizard's first two pages: plots with an analysis, and the crops with the
// mixed-culture plans stored for the current plot.
#pragma once
#include <QSqlDatabase>

#include "plots/Baummodell.h"

struct KulturBaumErgebnis {
  BaumModell baum;
  // true: the tree cannot be shown (no analysed plot, broken crop groups); the caller falls
  // back to the intro page
  bool fehler = false;
};

// Mode 1: every group directly under "Flächen", the analysed plots under their group; groups
// without an analysed plot are left out. Link rows without their plot are skipped.
KulturBaumErgebnis AnalysierteFlaechenBaumAufbauen(QSqlDatabase daten);
// Mode 2: crop groups, crops and single crops, then under "Ku1089" the plans of the plot.
KulturBaumErgebnis KulturenBaumAufbauen(QSqlDatabase kep, QSqlDatabase daten,
                                        const QString& flaechenNr);
// Either, by the mode number of the wizard pages (1 or 2); another mode gives an empty tree.
KulturBaumErgebnis KulturTreeviewAufbauen(int modus, QSqlDatabase kep, QSqlDatabase daten,
                                          const QString& flaechenNr);
