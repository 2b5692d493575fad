// The plots tree of the soil-analysis page: root, groups in two levels, plots, analyses.
#pragma once
#include <QSqlDatabase>

#include "plots/Baummodell.h"

struct FlaechenBaumErgebnis {
  BaumModell baum;
  // false: the database holds no plot or no analysis; the wizard cannot start then
  bool vollstaendig = false;
};

// Rebuilds the tree from the user database; `nurAktuelle` leaves out rows not marked current.
// Children: first the groups, then the plots, each by name; analyses newest first.
FlaechenBaumErgebnis FlaechenBaumAufbauen(QSqlDatabase db, bool nurAktuelle);

// Heading the build leaves when the database holds no plot or no analysis.
inline const QString kUeberschriftKeineDaten = QStringLiteral("Geben Sie eine neue Fläche ein:");
