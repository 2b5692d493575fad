// Requirement of a saved mixed-culture plan, week by week: the rows' dressings weighted
// by their strip of the bed, the humus nitrogen after each dressing, green manure, and
// the nitrogen still to give per week (MKWochen[w].Saldo), plus the bed's P, K and Mg need.
#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <array>

#include "calc/Bedarf.h"
#include "calc/Berechnungszustand.h"

// Called by BedarfBerechnen for a key beginning "ID" once the Nmin supply and the yearly
// release are set. `jahr` 0 takes the current year (the start of the plan is the first day of
// its earliest bar's week in the year the calculation runs, weeks counted from Sunday).
BedarfErgebnis MischkulturBedarfBerechnen(Berechnungszustand& z, const QString& KulturNr,
                                          QSqlDatabase kep, QSqlDatabase daten, int jahr = 0);

// Humus nitrogen credited to a row of `Anteil` cm spacing over the weeks Von to Bis:
// its part of the area taken in each week times that week's release. Weeks outside 0 to
// 54 and weeks nobody occupies add nothing.
float MischkulturWocheBerechnen(const Berechnungszustand& z, int Von, int Bis, int Anteil);

// Steps after the two passes, from the start week ws on: two-week pooling, weeks without a
// dressing handing their credits to the dressing before them, the balance, the Nmin supply
// in week ws, the carry of a surplus of 2.5 or more into the next week and the floor of 1.0.
void MKWochenAbschliessen(Berechnungszustand& z, int ws);

// The weeks of the plan's nitrogen dressings, in order: from the plan's start week (the week of
// `kulturbeginn`) to the table's last week, each with nitrogen to give. The plan's rows and the
// chart's numbered marks both follow this list; the calculation leaves nothing to give before
// the start week, so it holds every week the remaining need counts.
QVector<int> MischkulturDuengungsWochen(const QDate& kulturbeginn,
                                        const std::array<float, MKWochenAnzahl>& saldo);
QVector<int> MischkulturDuengungsWochen(const Berechnungszustand& z);

// Monday of week `Woche` of year `Jahr`, ISO numbering (week 1 holds 4 January);
// week 0 is the Monday before week 1, later weeks go on in steps of seven days. Not the
// plan's start: ISO weeks are not the planner's weeks.
QDate KalenderWocheErmitteln(int Woche, int Jahr);
