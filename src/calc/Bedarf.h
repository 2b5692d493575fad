// Requirement of one crop (or of a saved mixed-culture plan) on the current plot:
// nitrogen per dressing, the Nmin supply, the humus nitrogen per dressing period, green
// manure, and phosphate, potash and magnesium by the soil's content classes.
//
// Use with plain inputs, for example to compare the program's N requirement with
// official figures:
//
//   Berechnungszustand z;   // a state of its own; the wizard uses Ber()
//   z.strKulturNr = "Ku1010";
//   z.intBodenart = 1; z.sngOS = 2; z.sngP2O5 = 15; z.sngK2O = 15; z.sngMg = 8;
//   z.sngNmin = -1; z.blnDauerKultur = false; z.datKulturbeginn = QDate(2026, 4, 1);
//   BedarfBerechnen(z, "Ku1010", cnKep());          // no analysis key: values as set
//   RestBedarfBerechnen(z);                          // balances per dressing
//   -> z.sngNBedarf, z.sngNBedarfGD/KD1/KD2, z.sngNachlieferungMin..., z.sngNSaldo...
//
// A permanent crop (top group Ku1003 to Ku1006 or Ku1008, or Ku1009) needs
// z.blnDauerKultur = true, as the crop page sets it; RestBedarfBerechnen needs the "Ku" key
// in z.strKulturNr.
// With an analysis key and the user database the analysis values are read first:
//   BedarfBerechnen(z, strKulturNr, cnKep(), strAnalysenNr, cnDaten());
// The wizard calls BedarfBerechnen(strKulturNr, strAnalysenNr) on Ber().
#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "calc/Berechnungszustand.h"

struct BedarfErgebnis {
  bool gueltig = true;   // false: the result would be meaningless (see meldung)
  QString meldung;       // for the user; empty when there is nothing to say
  QStringList hinweise;  // rows left out of a mixed-culture plan, and why
};

BedarfErgebnis BedarfBerechnen(Berechnungszustand& z, const QString& KulturNr, QSqlDatabase kep,
                               const QString& AnalysenNr = QString(),
                               QSqlDatabase daten = QSqlDatabase());
// The wizard's call: Ber(), cnKep(), cnDaten().
BedarfErgebnis BedarfBerechnen(const QString& KulturNr, const QString& AnalysenNr);

// P2O5, K2O and Mg need: the crop's base values times the factor 2, 1 or 0 of the soil's
// content class. Writes sngP2O5Bedarf, sngK2OBedarf, sngMgBedarf and sngPFaktor.
void GehaltsklassenBedarfBerechnen(Berechnungszustand& z, float P2O5, float K2O, float Mg);

// Single steps, also used by the mixed culture and the tests.
float NminVorratBerechnen(float nmin, int einheit, float humusKlasse, float bisher);
// Yearly release of the humus class, g N/m²; 0 for a class outside 1 to 5.
float JahresMineralisierung(float humusKlasse);
// Factor 2, 1 or 0 by the content class.
int PhosphatFaktor(float gehalt, bool moorboden);
int KaliumFaktor(float gehalt, bool moorboden, int bodenart);
int MagnesiumFaktor(float gehalt, int bodenart);
