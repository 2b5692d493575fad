// What the crop page decides without a window: where Next leads, which kind of crop is a
// permanent one, which control groups show for it, its instruction lines, the description
// of a crop that stands for a group of single crops, the calendar steps and the bed sizes.
#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

inline const QString kNeueMischkultur = QStringLiteral("Ku1090");

// The three roads of Next, by the crop key.
enum class KulturWeg { KeineKultur, NeuerPlan, GespeicherterPlan, Kultur };
KulturWeg KulturWegBestimmen(const QString& strKulturNr);

// Page key after the crop page for a crop: "NPK2b" (compost and manure) for permanent crops,
// whose group the reference data gives, else "NPK2" (green manure). Without the group (the
// query failed) the permanent-crop test of the tree decides.
QString FolgeseiteFuerKultur(const QString& strKulturNr, std::optional<qint64> gruppierungNr,
                             bool blnDauerKultur = false);
// The crop's GruppierungNr; nothing when the crop is unknown or the query fails.
std::optional<qint64> KulturGruppeLesen(QSqlDatabase kep, const QString& strKulturNr);

// Permanent crop by its place in the tree: "Ku1009", or a crop under one of the permanent
// groups. `elternKey` is the parent node's key; nothing when the tree has no such node.
bool DauerKulturPruefen(const QString& strKulturNr, const std::optional<QString>& elternKey);

// The control groups of the page and when they show.
enum class KulturArt { DauerOderKeine, Einjaehrig, Mischkultur };
struct KulturSeitenGruppen {
  bool kalender = false;  // calStart, shpCal, cmbPrevious, cmbForward, lblCal, lblDatum
  bool nmin = false;      // lblNmin, txtNmin, comNmin
  bool senden = false;    // cmbSenden
  bool flaeche = false;   // txtFlaeche, lblQM
  bool beet = false;      // txtLaenge, txtBreite, imgBeet
};
KulturSeitenGruppen KulturSeitenGruppenFuer(KulturArt art, bool datenAufServer);

// Instruction lines of the page.
inline const QString kKulturWaehlen =
    QStringLiteral("Wählen Sie die Kultur aus, die Sie düngen möchten");
inline const QString kBeetAnweisung = QStringLiteral(
    "Geben Sie die Länge und Breite der Fläche ein, auf der Sie die Mischkultur planen wollen "
    "und wenn Sie einen aktuellen Nmin-Wert der Fläche haben, tragen Sie diesen ebenfalls ein:");
// The line for the chosen crop's name (empty: none chosen) after the permanent-crop test.
QString KulturAnweisung(bool dauerKultur, const QString& kulturName);

// "K (A, B & C)": the crop's name with its single crops in the given order.
QString GruppenBeschreibung(const QString& name, const QStringList& einzelkulturen);
// Names of the single crops of a crop's group, in German alphabetical order.
QStringList EinzelkulturenLesen(QSqlDatabase kep, const QString& strKulturNr);

// Description of a new mixed-culture plan made today.
QString NeuePlanungText(const QDate& heute);

// The month buttons move the calendar by 30 days, not by a calendar month.
inline constexpr int kKalenderSchritt = 30;
QDate KalenderSchritt(const QDate& datum, bool vor);
// Month and year over the calendar: "Mai 2026" in the locale's language.
QString MonatsText(const QDate& datum);

// Stored bed length and width of the plot as the page shows them: one decimal, empty for 0.
struct BeetMasse {
  QString laenge;
  QString breite;
};
BeetMasse BeetMasseLesen(QSqlDatabase daten, const QString& strFlaechenNr);
QString BeetMassText(double meter);

// A size box as a number: empty (or unreadable) counts as 0.
float FlaechenZahl(const QString& text);
