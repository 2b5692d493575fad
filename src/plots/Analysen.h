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
  QDate heute;  // for a new analysis: no sample is taken after this day; invalid for a stored one
};

// Ceilings of what a garden soil analysis can hold. Contents are mg per 100 g of soil: even
// soils that were manured for decades stay far below 1000 mg P2O5 or K2O and 500 mg Mg (a
// hundredth and a two-hundredth of the soil's weight); a laboratory's pH runs from 0 to 14.
inline constexpr double kHoechstP2O5 = 1000;
inline constexpr double kHoechstK2O = 1000;
inline constexpr double kHoechstMg = 500;
inline constexpr double kHoechstPH = 14;
inline constexpr int kHoechsteHumusklasse = 5;

// The box or choice that holds a wrong value.
enum class AnalysenFeld { Bodenart, Humus, P2O5, K2O, Mg, pH, Datum, Flaeche };
struct AnalysenFehler {
  AnalysenFeld feld = AnalysenFeld::Bodenart;
  bool fehlt = false;  // empty or no number: the values are incomplete
  QString text;        // what is wrong, naming the box
};

// The values to store, or the first box that is wrong. A soil group and P2O5, K2O and pH
// must be there; an empty Mg (or "nicht bestimmt") is not determined (-1), other text in it
// is refused like any box; a new analysis may not be dated after `heute`.
struct AnalysenUebernahme {
  std::optional<AnalysenWerte> werte;
  AnalysenFehler fehler;  // when there are no values
};
AnalysenUebernahme AnalysenEingabeUebernehmen(const AnalysenEingabe& e);

// The first value no soil analysis can hold: a soil group other than 0 to 2, a humus class
// outside 0 to 5, a negative soil-type position, contents below 0 or above their ceilings
// (Mg: -1 for not determined), pH outside 0 to 14, a value that is no finite number, an
// invalid date.
std::optional<AnalysenFehler> AnalysenWertePruefen(const AnalysenWerte& w);

// Stores the values: a new analysis ("x") gets the next key and its link row in one
// transaction; an existing one gets its seven values and save time, nothing else. Values
// that AnalysenWertePruefen refuses, and a new analysis for a plot that does not exist, are
// not stored. Returns the analysis key, or an empty text with the reason.
QString AnalyseSpeichern(QSqlDatabase db, const QString& analysenNr, const QString& flaechenNr,
                         const AnalysenWerte& w, QString* fehler = nullptr);

// Box texts as the page shows a stored analysis.
QString AnalysenZahlText(double wert);
QString MagnesiumText(double mg);  // "nicht bestimmt" for -1

// The notice on old analyses: the analysis lies more than five calendar years before today.
bool AlteAnalyseHinweisNoetig(const QDate& analyse, const QDate& heute);
inline const QString kAlteAnalyseText = QStringLiteral(
    "Die letzte Untersuchung dieser Fläche liegt bereits über 5 Jahre zurück. Sie sollten die "
    "Fläche bald möglichst erneut untersuchen lassen.");
// Date of the plot's newest analysis (invalid when it has none).
QDate NeuesteAnalyseDatum(QSqlDatabase db, const QString& flaechenNr, QString* analysenNr = nullptr);
