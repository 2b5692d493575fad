// The one calculation state of the fertiliser wizard: what the user chose, the analysis
// values, the crop's requirement, the supplies and the balances. Written by the
// calculation and the wizard pages of this subsystem; every other subsystem only reads it.
#pragma once
#include <QDate>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

// Contents of a fertiliser in percent of its weight.
struct DuengerGehalte {
  double N = 0, P2O5 = 0, K2O = 0, Mg = 0;
  bool operator==(const DuengerGehalte&) const = default;
};

// One row of the list of chosen fertilisers.
struct DuengerZeile {
  QString DuengerNr;  // key in DuengerID
  float Menge = 0;    // g/m², as shown in the amount box when it was chosen
  qint32 Nr = 0;      // order of choice, 1, 2, 3 ...; the plan sorts by it
  // The product as it was chosen: the amount holds only for these contents, and the user
  // knows it by this name even when the catalogue has lost it since.
  QString Bezeichnung;
  DuengerGehalte Gehalte;
  QString Name() const { return Bezeichnung.isEmpty() ? DuengerNr : Bezeichnung; }
};

// One week of a mixed-culture plan (index = week on the planner's axis, 0 to 54).
struct MKWoche {
  float Bedarf = 0;         // N to give at the dressings of this week, g per m² of bed
  float Flaeche = 0;        // m² of the bed taken by rows growing in this week
  float Nachlieferung = 0;  // humus N of the spans that follow this week's dressings, g/m²
  float Gruenduengung = 0;  // green-manure credit of this week, g/m²
  float Saldo = 0;          // N still to give in this week, g/m²: the result
};

// Who grows in a week of a mixed-culture plan, for the calculation log.
struct MKWochenBelegungEintrag {
  QString Text;     // crop keys of the rows growing in this week, separated by ", "
  qint32 Anzahl = 0;  // number of those rows
};

constexpr int MKWochenAnzahl = 55;  // indexes 0 to 54

// What sngKalkBedarf stands for: nothing computed since the last reset, a figure computed
// from the soil, or no figure because the lime table could not be read and none was read
// before (sngKalkBedarf is then 0 and says nothing about the soil).
enum class KalkBedarfStand : qint8 { Offen, Ermittelt, Unbekannt };

struct Berechnungszustand {
  // Selection
  QString strFlaechenNr;           // "Fl" and a number; "Fl0" = root of the plots tree
  QString strAnalysenNr;           // "An" and a number; "x" = analysis not yet saved
  QString strKulturNr;             // "Ku..." crop, "Ku1090" new plan, "ID..." saved plan
  QString strOrgSubNr;             // "OS..."; "OS1001" compost; "x" none
  qint16 intOrgSubAusgebracht = 0; // 0 yes, 1 no, 2 not yet answered
  QString strKalkNr;               // "Ka..."; "x" none
  QString strKalkBezeichnung;
  QString strDuengerNr;            // pending or last handled fertiliser; "" none, "x" new
  std::optional<QVector<DuengerZeile>> rsDuenger;  // chosen fertilisers; empty = no list
  QString strEignungsklasse;       // class of the entry classified last ("Gruen", "Rot", ...)

  // Soil analysis, plot and Nmin
  qint16 intBodenart = 0;    // 0 light, 1 medium, 2 heavy, 4 none
  float sngOS = 0;           // humus class 1 to 5; 5 = organic soil
  float sngP2O5 = 0;         // mg/100 g
  float sngK2O = 0;          // mg/100 g
  float sngMg = 0;           // mg/100 g; -1 = not determined
  float sngPH = 0;
  float sngNmin = 0;         // in the unit of intNminEinheit; -1 = no value
  qint16 intNminEinheit = 0; // 0 "mg NO3/l", 1 "g N/m²", 2 "kg N/ha"
  float sngNminVorrat = 0;   // g N/m² from the Nmin value
  qint16 intNutzung = 0;     // use of the plot (ID of a Nutzung row)
  qint16 intKompost = 0;     // compost code of the plot

  // Crop, dates and area
  qint16 intKulturTage = 0;  // days of cultivation
  float sngKulturPH = 0;     // 1.0 = compute lime, 2.0 = do not
  bool blnDauerKultur = false;
  QDate datKulturbeginn;
  float sngFlaeche = 0;      // m², one decimal
  float sngLaenge = 0;       // bed length, m (mixed culture)
  float sngBreite = 0;       // bed width, m (mixed culture)

  // Requirement and nitrogen delivery, g/m²
  float sngNBedarf = 0;
  float sngNBedarfGD = 0;
  float sngNBedarfKD1 = 0;
  float sngNBedarfKD2 = 0;
  float sngP2O5Bedarf = 0;
  float sngK2OBedarf = 0;
  float sngMgBedarf = 0;     // -1 = Mg not determined
  float sngPFaktor = 0;      // 2, 1 or 0
  float sngMineralisierung = 0;  // g N/m² per year, soil plus organic substance
  float sngNachlieferungMinGD = 0;
  float sngNachlieferungMinKD1 = 0;
  float sngNachlieferungMinKD2 = 0;
  float sngNachlieferungMin = 0;
  float sngZuschlagGD = 0;   // green-manure credit

  // Supplies, balances and lime, g/m²
  float sngOrgSubMenge = 0;  // l/m² for compost, kg/m² otherwise
  float sngNWD = 0;
  float sngP2O5WD = 0;
  float sngK2OWD = 0;
  float sngMgWD = 0;
  float sngNDuenger = 0;
  float sngP2O5Duenger = 0;
  float sngK2ODuenger = 0;
  float sngMgDuenger = 0;
  float sngNSaldo = 0;
  float sngNSaldoGD = 0;
  float sngNSaldoKD1 = 0;
  float sngNSaldoKD2 = 0;
  float sngP2O5Saldo = 0;
  float sngK2OSaldo = 0;
  float sngMgSaldo = 0;
  float sngKalkBedarf = 0;   // g carbonate per m², a multiple of 50; 0 = no liming
  KalkBedarfStand kalkBedarfStand = KalkBedarfStand::Offen;
  // the catalogue could not be read when the fertiliser page last built it: what is open
  // stays open for that reason, not for want of a product
  bool blnKatalogUnlesbar = false;
  float sngCaCO3 = 0;        // percent, chosen lime product
  float sngMgCO3 = 0;

  // Flags and the mixed-culture week table. The setting blnImmerOptimal lives with the
  // other settings in Einst().
  bool blnOptimal = false;
  std::array<MKWoche, MKWochenAnzahl> MKWochen{};
  std::array<MKWochenBelegungEintrag, MKWochenAnzahl> MKWochenBelegung{};

  // The compost list calls the class of its last row strFarbe.
  QString& strFarbe() { return strEignungsklasse; }
};

Berechnungszustand& Ber();

// Clears the state by level: 0 (and any level other than 1 to 4) everything, 1 the crop
// and all after it, 2 green manure and after, 3 organic substance and after, 4 the chosen
// fertilisers and lime. Balances, crop data, area and flags are never touched.
void BerechnungZuruecksetzen(int stufe);

// Back to the state before the start-up's reset: every value zero or empty (tests).
void BerechnungszustandLoeschen();
