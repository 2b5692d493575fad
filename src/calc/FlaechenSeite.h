// What the plot page of the wizard computes: the plot's newest analysis, the texts the page
// shows for it, and the values its Next takes into the calculation.
#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

bool FlaecheGewaehlt(const QString& strFlaechenNr);

// The newest analysis of a plot; a field that is empty or no number stays unset.
struct NeuesteAnalyse {
  QString AnalysenNr;
  QDate Datum;
  std::optional<qint16> Bodenart;
  std::optional<float> Humus;
  std::optional<double> P2O5, K2O, Mg, pH;
};
// By the link rows, newest date first; a link row whose analysis is missing is passed over.
std::optional<NeuesteAnalyse> NeuesteAnalyseLesen(QSqlDatabase daten, const QString& strFlaechenNr);

// The plot's area, use and compost code (0 for an empty field).
struct FlaechenAngaben {
  float Flaeche = 0;
  qint16 Nutzung = 0;
  qint16 Kompost = 0;
};
std::optional<FlaechenAngaben> FlaechenAngabenLesen(QSqlDatabase daten,
                                                    const QString& strFlaechenNr);

// The page shows an analysis on its load or after a click in the tree; a few texts differ.
enum class AnzeigeAnlass { Laden, Klick };

// Soil group and humus class texts; nothing for a code without a text (the box keeps its text).
std::optional<QString> BodenartText(int code, AnzeigeAnlass anlass);
std::optional<QString> HumusText(float klasse);

// What the page puts into its boxes for an analysis: the two lines of txtNPK, the six values
// (nothing = the box keeps its text) and the humus class for the humus box's tag.
struct AnalyseAnzeige {
  QString txtNPK;
  std::array<std::optional<QString>, 6> txtWert;
  std::optional<QString> humusTag;
};
AnalyseAnzeige AnalyseAnzeigeBilden(const QString& flaechenName, const NeuesteAnalyse& a,
                                    AnzeigeAnlass anlass);

// The text of the Mg box for "not determined".
inline const QString kNichtBestimmt = QStringLiteral("nicht bestimmt");

// The values Next takes from the boxes. Mg may be not determined (-1): empty, unreadable or
// "nicht bestimmt". Humus class, P2O5, K2O and pH must be numbers; nothing otherwise.
struct FlaechenWerte {
  float sngOS = 0, sngP2O5 = 0, sngK2O = 0, sngMg = -1, sngPH = 0;
};
std::optional<FlaechenWerte> FlaechenWerteLesen(const QString& humusTag, const QString& p2o5,
                                                const QString& k2o, const QString& mg,
                                                const QString& ph);
