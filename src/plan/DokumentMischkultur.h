// The chart page of a mixed culture at the end of the recommendation document: the plan's
// crops as coloured bars on a one-year axis with numbered dressing marks, drawn on a
// portrait page turned by a quarter, so that it reads as a landscape page.
#pragma once
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

#include "calc/Berechnungszustand.h"
#include "plan/Fusszeile.h"
#include "plan/MischkulturDruck.h"

class clsPDF;

// What the dressing marks need of a crop.
struct MischkulturDuengung {
  float NGD = 0, NKD1 = 0, NKD2 = 0;   // shares; > 0 means the dressing is given
  float TerminKD1 = 0, TerminKD2 = 0;  // weeks from the crop's start
};

struct MischkulturSeite {
  // Plot, bed, planning time and bars (by Left, then Top) as the plan's own print reads
  // them; its logo path names the turned logo here.
  MischkulturDruckDaten Plan;
  bool MitOrgSub = false;  // compost or manure chosen
  QString OrgSub;          // its name
  float P2O5Bedarf = 0, K2OBedarf = 0;
  QDate Kulturbeginn;
  std::array<float, MKWochenAnzahl> Saldo{};  // nitrogen to give per calendar week
  QHash<QString, MischkulturDuengung> Kulturen;
  FusszeilenTexte Fuss;
};

// Sizes of the turned page in points: chart coordinates X along the long side, Y down.
struct MischkulturMasse {
  float s = 18;      // line step
  float Y0 = 0;      // heading row
  float Y1 = 0;      // month row
  float Y2 = 0;      // top of the chart
  float L = 0;       // length of the year axis
  float C = 0;       // height of the chart
  float t = 0;       // thickness of a bar
  float links = 0;   // left edge of the chart (X)
  float rechts = 0;  // right edge (X)
};
MischkulturMasse MischkulturMasseBerechnen(float hoehe, float breite);

// Where the mark of the nitrogen dressing of calendar week `woche` stands on the axis (X):
// on the day whose part of the month the plan's heading names for that dressing, placed in
// its month's column as the month names are; the whole mark stays inside the chart.
float MarkenStelle(int woche, int jahr, const MischkulturMasse& g);

// Lines of the note on what is given before the start of cultivation.
QStringList MischkulturHinweis(const MischkulturSeite& m);
// Number of a dressing mark: " 1." to " 9.", then "10.".
QString MarkenText(int n);

// Reads plot, plan, bars and crops for the plan `z.strKulturNr`.
MischkulturSeite MischkulturSeiteLesen(const Berechnungszustand& z, QSqlDatabase kep,
                                       QSqlDatabase daten);

// Ends the open page and draws the chart page; it is written when the document is saved.
void MischkulturPlanZeichnen(clsPDF& pdf, const MischkulturSeite& m);
