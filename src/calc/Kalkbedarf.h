// Lime requirement of the plot's soil from soil group, humus class and pH, and the amount
// of a chosen lime product.
#pragma once
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "calc/Berechnungszustand.h"
#include "calc/Zahlformat.h"

// pH key of the lime table for a mineral soil (soil group 0 to 2, humus class 1 to 4):
// ten times the lower bound at or below it, the pH (rounded to one decimal) times ten in
// the middle range, the fixed key above it, 0 = no lime needed or no key.
int KalkPhSchluessel(int bodenart, float humusKlasse, float pH);

// Sets sngKalkBedarf (g carbonate per m², a multiple of 50) and returns it. No plot
// chosen: unchanged. A lime table that cannot be read leaves a figure computed before;
// without one the need is unknown (0, KalkBedarfStand::Unbekannt). A key without a table
// row gives 0.
float KalkBedarfBerechnen(Berechnungszustand& z, QSqlDatabase kep);
float KalkBedarfBerechnen();
// The lime table could not be read and no figure stands in for it.
bool KalkBedarfUnbekannt(const Berechnungszustand& z);
// What the fertiliser page and the plan say then: the need is not known, and why.
QString KalkBedarfUnbekanntText();

// Amount of a lime product for the requirement, rounded to a multiple of 5 g/m² (a need
// that asks for less than 2.5 g/m² reads "weniger als 5 g", never "0 g"); nothing when the
// product holds no carbonate.
std::optional<GezeigteMenge> KalkMengeBerechnen(float kalkBedarf, float CaCO3, float MgCO3);
// "Es werden 350 g Kalkname je m² benötigt." (empty without an amount)
QString KalkMengeSatz(float kalkBedarf, float CaCO3, float MgCO3, const QString& bezeichnung);
