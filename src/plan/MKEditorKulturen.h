// What the planner reads of the reference data: the crops it offers in its tree, with the
// colour of each crop's bar, and a crop's cultivation time.
#pragma once
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "plots/Baummodell.h"

// The planner's tree: the groups "Pflanzung & Aussaat" (Ku1007) and "Dauerkulturen" (Ku1008)
// with their crops in German name order, then the crop Ku1009 on its own. Group nodes carry
// the tag "Grp"; a crop's tag is its bar colour as decimal text, or "Kultur" when the colour
// table has no row for it. Every node shows the picture "Ku1001".
BaumModell MKEditorBaumAufbauen(QSqlDatabase kep);

// The crop's cultivation time in days; nothing when the crop or its time is missing.
struct KulturDauer {
  QString KulturNr;
  std::optional<int> Tage;
};
std::optional<KulturDauer> KulturTageLesen(QSqlDatabase kep, const QString& kulturNr);
