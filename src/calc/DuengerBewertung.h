// Rating of a fertiliser the user has just stored in the editor: its suitability class for
// the rests as they stand, and whether the fertiliser page takes it.
#pragma once
#include <QSqlDatabase>
#include <QString>

#include "calc/Berechnungszustand.h"

// Class by the editor's rules, which differ from the catalogue's: with optimal dosing a
// single-nutrient product is judged by the lead nutrient only and a "PK" product by its
// two covering amounts only; without it a single-nutrient product by its own rest.
// `leit` is the lead nutrient with optimal dosing; empty: the first needed of P, K, N.
QString DuengerBewertungsKlasse(const Berechnungszustand& z, const QString& typ, double N,
                                double P2O5, double K2O, bool optimal,
                                const QString& leit = QString());
// Optimal dosing takes "Gruen" only; otherwise everything but "Rot" is taken.
bool DuengerBewertungAngenommen(const QString& klasse, bool optimal);

struct DuengerBewertungErgebnis {
  bool gefunden = false;  // the row exists
  QString klasse = QStringLiteral("Grau");
  bool angenommen = false;
};

// Rates the stored row and leaves its class in strEignungsklasse. A key without a row is
// refused as "Grau". The lead nutrient is the one the fertiliser page asks for, which passes
// over a need the catalogue has no usable product for.
DuengerBewertungErgebnis DuengerBewerten(Berechnungszustand& z, const QString& duengerNr,
                                         bool optimal, QSqlDatabase kep);
