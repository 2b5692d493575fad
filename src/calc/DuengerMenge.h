// Amount of a chosen fertiliser: g/m² that cover the open balance of its lead nutrient,
// and the sentence on the total for the plot or bed.
#pragma once
#include <QSqlDatabase>
#include <QString>

#include "calc/Berechnungszustand.h"
#include "calc/Zahlformat.h"

struct DuengerMengeErgebnis {
  bool gefunden = false;  // the product has a catalogue row
  QString Leitnaehrstoff; // "N", "P", "K", "Mg" or empty
  float Menge = 0;        // g/m²
  QString txtMenge;       // whole grams
  QString lblMenge;       // "Es werden 500 g Dünger für 10 m² benötigt."
};

// Lead nutrient of a product for the dosing method and its class; empty when none.
QString MengeLeitnaehrstoff(bool optimal, const QString& klasse, const QString& typ);
// A total as the texts give it: above 1000 g in kg with two decimals ("1,00 kg"), otherwise in
// grams rounded to a multiple of 5 ("10 g"), and below 2.5 g "weniger als 5 g", never "0 g"
// for a product that is given. The one place the page, the plan and the document take it from.
GezeigteMenge DuengerGesamtMenge(float menge, float flaeche);
// The total of `menge` g/m² on `flaeche` m² as text.
QString DuengerGesamtText(float menge, float flaeche);
// The sentence on the total for `menge` g/m² on `flaeche` m².
QString DuengerMengeSatz(float menge, float flaeche);
// Area the amounts are given for: the plot for a crop, length × width for a plan.
float BerechnungsFlaeche(const Berechnungszustand& z);

// Sets strDuengerNr to the product when it is found. A content of 0 for the lead nutrient,
// and a rest of 0 or less, give the amount 0.
DuengerMengeErgebnis DuengerMengeBerechnen(Berechnungszustand& z, const QString& DuengerNr,
                                           const QString& Klasse, QSqlDatabase kep);
DuengerMengeErgebnis DuengerMengeBerechnen(const QString& DuengerNr, const QString& Klasse);

// A product may be chosen only from the classes "Gruen" and "Gelb".
bool DuengerFarbeErmitteln(const QString& elternTag);
