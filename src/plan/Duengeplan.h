// The fertilisation plan as rows of text: built from the calculation state, shown by the
// plan page's grid and printed by the recommendation document. The rows are the one model
// both read; nothing computes an amount a second time.
#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

#include "calc/Berechnungszustand.h"
#include "calc/DuengerMenge.h"

// Colours of the rows, red in the lowest byte.
inline constexpr qint32 kPlanGruen = 150 + 204 * 256;
inline constexpr qint32 kPlanRot = 255;
inline constexpr qint32 kPlanWeiss = 0xFFFFFF;
inline constexpr qint32 kPlanSchwarz = 0;
// Column 0 of the row that ends the plan.
inline const QString kPlanEnde = QStringLiteral("XXX");

struct PlanZelle {
  QString Text;
  std::optional<qint32> Hintergrund;  // unset: the grid's white
  std::optional<qint32> Textfarbe;    // unset: black
  bool Fett = false;
  bool Unterstrichen = false;  // the document draws a rule under such a row
  int Schriftgroesse = 0;      // points; 0 = the grid's font
  qint32 HintergrundOderWeiss() const { return Hintergrund.value_or(kPlanWeiss); }
  qint32 TextfarbeOderSchwarz() const { return Textfarbe.value_or(kPlanSchwarz); }
};

struct PlanZeile {
  std::array<PlanZelle, 3> Zellen;
  bool Verbunden = false;  // equal cells show as one cell across the grid
  // Height in plain rows. The spreading note and the lime row take 4, the old-analysis
  // warning 2; each counts from a plain row, not from the row above, so that the lime row
  // and the warning do not grow to 16 and 32 rows of empty space.
  int Hoehe = 1;
  const QString& Text() const { return Zellen[0].Text; }
  // A row with the same text in all three columns, shown as one cell.
  static PlanZeile Durchgehend(const QString& text,
                               std::optional<qint32> hintergrund = std::nullopt,
                               bool unterstrichen = false) {
    PlanZeile z;
    for (PlanZelle& c : z.Zellen) {
      c.Text = text;
      c.Hintergrund = hintergrund;
      c.Unterstrichen = unterstrichen;
    }
    z.Verbunden = true;
    return z;
  }
};

// One chosen fertiliser while the dressings share it out.
struct DuengeplanPosten {
  QString Duenger;  // name
  float Menge = 0;  // g/m² still to give
  float NGabe = 0;  // contents in percent
  float PGabe = 0;
  float KGabe = 0;
  QString Typ;
  bool IstNDuenger() const { return Typ.startsWith(QLatin1Char('N')); }
};

enum class PlanArt { Einzelkultur, Dauerkultur, Mischkultur };

struct Duengeplan {
  QVector<PlanZeile> Zeilen;  // up to and including the end marker
  PlanArt Art = PlanArt::Einzelkultur;
  QVector<DuengeplanPosten> rsDuengeplan;  // what is left of each fertiliser
  // The nitrogen supply after the plan's bookings; the calculation state keeps its own
  // value, so every build of the same state gives the same plan.
  float sngNDuenger = 0;
  bool AnalyseAlt = false;
  // Chosen products left out, by the name they were chosen with: gone from the catalogue,
  // with other contents than when they were chosen, or not readable from it now.
  QStringList FehlendeDuenger;
  QStringList GeaenderteDuenger;
  QStringList UnlesbareDuenger;
  // The chosen lime left out the same way (the lime row then names plain carbonate). One
  // that cannot be read stays with the name and contents it was chosen with.
  QString FehlenderKalk;
  QString GeaenderterKalk;
  QString Fehler;               // a read that failed; the rows hold what was read
  // Index of the end marker.
  int Ende() const { return int(Zeilen.size()) - 1; }
};

// Amount text of one fertiliser in a dressing: the total for `flaeche` m² in g (a multiple
// of 5, "weniger als 5 g" below 2.5 g) or above 1000 g in kg, the name, and unless left out
// the area.
QString DuengerZeilenText(float menge, float flaeche, const QString& duenger, bool mitFlaeche);
QString DuengerZeilenText(const GezeigteMenge& menge, float flaeche, const QString& duenger,
                          bool mitFlaeche);

// The grams each dressing shows of a fertiliser chosen with `menge` g/m² for `flaeche` m²,
// from the g/m² each dressing gives, in their order: what is given up to a dressing, rounded
// as the fertiliser page rounds the product's total, less what the dressings before it
// showed, so that they add up. When the product is given whole (`ganz`), the last dressing
// that gives anything shows the rest of the page's figure. A dressing whose share shows as
// nothing gets no row (its share went with another); when the whole of it is under half a
// step, the dressing that gives most of it shows "weniger als 5 g".
QVector<GezeigteMenge> GabenZeigen(const QVector<float>& gaben, float menge, float flaeche,
                                   bool ganz);

// Builds the plan from the state. For a mixed culture the bed area (length × width) and
// the lime switch 1.0 are written into the state, as the later pages expect; nothing else
// of the state changes. `heute` decides whether the analysis is old.
Duengeplan DuengeplanErstellen(Berechnungszustand& z, QSqlDatabase kep, QSqlDatabase daten,
                               const QDate& heute);
// Ber(), cnKep(), cnDaten() and today.
Duengeplan DuengeplanErstellen();
