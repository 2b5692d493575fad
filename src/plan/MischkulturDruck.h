// The print of a stored mixed-culture plan: one landscape A4 page with the heading and logo,
// the plot line, a month axis with half-month marks, the field with its grid and one bar per
// crop, and a footer. It shows the plan as last saved, not the bars on the screen.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

#include "plan/BalkenGeometrie.h"

class clsPDF;

struct MischkulturDruckDaten {
  QString flaeche;               // name of the current plot
  float laenge = 0, breite = 0;  // bed as entered on the crop page, m
  QDateTime datumPlanung;        // last save of the plan
  QVector<BalkenSatz> balken;    // in drawing order: by Left, then Top
  QString version;               // program version for the footer
  QDate druckDatum;
  QString logoPfad;              // picture file of the logo; a missing file draws none
};

// A crop's name on its bar from X0 to X0 + laenge: at `wunschX` where it fits there, moved
// inside the bar where it does not, and shortened with "…" where the bar is shorter than the
// name (empty where not even that fits).
struct BalkenName {
  QString text;
  float X = 0;
};
BalkenName BalkenNameSetzen(const QString& name, float wunschX, float X0, float laenge,
                            float groesse);

// Heading line 1 of the page.
extern const QString kMischkulturDruckKopf;

// Plan row, its bars and the plot's name; nothing when the plan has no row (never saved).
std::optional<MischkulturDruckDaten> MischkulturDruckLesen(QSqlDatabase daten, QSqlDatabase kep,
                                                           const QString& mkid,
                                                           const QString& flaechenNr);
// "Fläche: <plot> auf <area> m²   Planung am: <date>", the area rounded to one decimal.
QString MischkulturFlaechenZeile(const MischkulturDruckDaten& d);
// Draws the page on a new writer (turned to landscape) and opens it.
void MischkulturSeiteZeichnen(clsPDF& pdf, const MischkulturDruckDaten& d);
// Data folder/tmpDokument_<ddmmyyyyhhmmss>.pdf under the program folder.
QString MischkulturDokumentPfad(const QDateTime& zeit);
// Writes the page to `pfad`; false with `fehler` when the file could not be written.
bool MischkulturDokumentSchreiben(const MischkulturDruckDaten& d, const QString& pfad,
                                  QString* fehler = nullptr);
