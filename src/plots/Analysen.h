// Soil analyses: the record, its storage with the link to its plot, and the texts of the page.
#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

struct AnalysenWerte {
  QDate Datum;
  qint16 Bodenart = 0;         // soil group 0, 1, 2
  qint16 BodenartKuerzel = 0;  // 1-based position in the soil-type list; 0 = only a group
  qint16 Humus = 0;            // humus class 1-5; 0 = none chosen
  double P2O5 = 0;
  double K2O = 0;
  double Mg = -1;              // -1 = not determined
  double pH = 0;
};

std::optional<AnalysenWerte> AnalyseLesen(QSqlDatabase db, const QString& analysenNr);
// Key of the plot's analysis on that date, "x" when there is none.
QString AnalyseAmDatum(QSqlDatabase db, const QString& flaechenNr, const QDate& datum);

// What the page holds when it saves.
struct AnalysenEingabe {
  qint16 intBodenart = 4;
  int bodenartPosition = -1;  // list positions, -1 = nothing chosen
  int humusPosition = -1;
  QString P2O5, K2O, Mg, pH;
  QDate Datum;
};
// The values to store, or nothing when a soil group or one of P2O5, K2O, pH is missing or no
// number. An Mg that is empty or no number counts as not determined (-1).
std::optional<AnalysenWerte> AnalysenEingabeUebernehmen(const AnalysenEingabe& e);

// Stores the values: a new analysis ("x") gets the next key and its link row in one
// transaction; an existing one gets its seven values and save time, nothing else. Returns
// the analysis key, or an empty text with the reason.
QString AnalyseSpeichern(QSqlDatabase db, const QString& analysenNr, const QString& flaechenNr,
                         const AnalysenWerte& w, QString* fehler = nullptr);

// Box texts as the page shows a stored analysis.
QString AnalysenZahlText(double wert);
QString MagnesiumText(double mg);  // "nicht bestimmt" for -1

// The notice on old analyses: more than five calendar years between analysis and today.
bool AlteAnalyseHinweisNoetig(const QDate& analyse, const QDate& heute);
inline const QString kAlteAnalyseText = QStringLiteral(
    "Die letzte Untersuchung dieser Fläche liegt bereits über 5 Jahre zurück. Sie sollten die "
    "Fläche bald möglichst erneut untersuchen lassen.");
// Date of the plot's newest analysis (invalid when it has none).
QDate NeuesteAnalyseDatum(QSqlDatabase db, const QString& flaechenNr, QString* analysenNr = nullptr);
