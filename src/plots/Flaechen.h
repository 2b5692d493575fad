// Plot and group rows of FlaechenID, the area arithmetic of the plot editor and the
// catalogue lists (uses, soil types, humus classes) of the plot pages.
#pragma once
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

struct FlaechenZeile {
  QString ID;
  QString FlaechenNr;
  bool Gliederungspunkt = false;
  int GruppierungNr = 0;
  QString Bezeichnung;
  float Laenge = 0;
  float Breite = 0;
  float Flaeche = 0;
  std::optional<int> Bodenart;
  std::optional<int> kompost;
  std::optional<int> Nutzung;
  bool AktuellerDatensatz = true;
  QDateTime LetzteAenderung;
};

std::optional<FlaechenZeile> FlaecheLesen(QSqlDatabase db, const QString& flaechenNr);

// What the plot editor saves.
struct FlaechenEingabe {
  QString Bezeichnung;
  float Laenge = 0;
  float Breite = 0;
  float Flaeche = 0;
  int kompost = 1;               // 1 regular compost, 0 none
  std::optional<int> Nutzung;    // ID of the chosen Nutzung row
  bool AktuellerDatensatz = true;
};

// Ceilings of a garden plot: no side longer than a kilometre and no more than ten hectares,
// far beyond any home garden or allotment, yet well inside what the boxes show in plain digits.
inline constexpr float kHoechstLaenge = 1000;     // length and width, m
inline constexpr float kHoechstFlaeche = 100000;  // m²

// The box that holds a value no plot can have, and what is wrong with it.
enum class FlaechenFeld { Laenge, Breite, Flaeche, Kompost };
struct FlaechenFehler {
  FlaechenFeld feld = FlaechenFeld::Flaeche;
  QString text;
};
// Length, width and area not negative, finite and at most their ceilings (an empty measure
// is 0); the compost flag 0 or 1.
std::optional<FlaechenFehler> FlaechenEingabePruefen(const FlaechenEingabe& e);

// A new plot under the group number `gruppierungNr` (0 = top level): next key, row id, save
// time, all in one transaction. Values that FlaechenEingabePruefen refuses are not stored.
// Returns the key, or an empty text with the reason.
QString FlaecheNeuSpeichern(QSqlDatabase db, int gruppierungNr, const FlaechenEingabe& e,
                            QString* fehler = nullptr);
// Changes name, measures, compost, use and current flag; key, id, parent stay. Refuses what
// FlaechenEingabePruefen refuses.
bool FlaecheAendernSpeichern(QSqlDatabase db, const QString& flaechenNr,
                             const FlaechenEingabe& e, QString* fehler = nullptr);
// A new group; its save time is the only one it ever gets.
QString GruppeNeuSpeichern(QSqlDatabase db, int gruppierungNr, const QString& bezeichnung,
                           QString* fehler = nullptr);
// Renames a group and sets its flag; its save time stays that of its creation.
bool GruppeAendernSpeichern(QSqlDatabase db, const QString& flaechenNr,
                            const QString& bezeichnung, bool aktuell, QString* fehler = nullptr);

// Area text after a change of length or width: length × width rounded to one decimal (half
// to even) in the locale's notation, or nothing when the area is to stay as it is (the
// changed field is empty or 0, or a field holds no number).
std::optional<QString> FlaecheAusMassen(const QString& laenge, const QString& breite,
                                        const QString& geaendertesFeld);
// Typing into the area discards length and width when the area text it leaves is a number.
bool MasseVerwerfen(const QString& flaecheDanach);
// Measure texts as stored: empty counts as 0; false when a text is no number.
bool MassLesen(const QString& text, float* wert);

struct Katalogeintrag {
  int id = 0;
  QString text;
};
QVector<Katalogeintrag> NutzungenLesen(QSqlDatabase kep);
QVector<Katalogeintrag> BodenartenLesen(QSqlDatabase kep);  // "Bezeichnung (Kuerzel)"
QVector<Katalogeintrag> HumusklassenLesen(QSqlDatabase kep);

// Soil group from the position in the soil-type list: -1 none (4), 0-2 light (0),
// 3-4 medium (1), 5 and above heavy (2).
qint16 BodenartGruppe(int listenPosition);
