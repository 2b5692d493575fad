// The records of the user's own products: fertilisers (DuengerID) and lime (KalkID). Keys,
// the fertiliser type from the contents, the save time with the row id cut from it, and the
// reads and writes of the two editors and the catalogue menu.
#pragma once
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// Type from the contents, each taken as a single: "N", "P", "K" in this order, "Mg" only
// for a product with magnesium alone; empty when every content is 0 (nothing is stored).
QString DuengerTypBestimmen(double N, double P2O5, double K2O, double Mg);

// Save time as the text "dd.mm.yyyy hh:mm:ss" and the row id: the same fourteen digits of
// that time followed by four random digits.
struct Speicherzeit {
  QString LetzteAenderung;
  QString ID;
};
Speicherzeit SpeicherzeitErzeugen();
// A save time as written on a change: "dd.mm.yyyy hh:mm:ss".
QString SpeicherzeitText(const QDateTime& zeit);

// Contents are percent of the product's weight: none lies below 0 or above 100, nor do all
// together lie above 100. The index of the first content out of range; the number of
// contents when only their sum is; nothing when they can be a product's.
std::optional<int> GehaltUnmoeglich(const QList<double>& gehalte);

struct DuengerDaten {
  QString DuengerNr, Bezeichnung, Typ, Eingabe;
  double N = 0, P2O5 = 0, K2O = 0, Mg = 0;
  int Norg = 0;  // 1 = nitrogen in organic form
};
std::optional<DuengerDaten> DuengerLesen(QSqlDatabase kep, const QString& duengerNr);

struct DuengerEingabe {
  QString Bezeichnung;
  double N = 0, P2O5 = 0, K2O = 0, Mg = 0;
  int Norg = 0;
};

enum class SpeicherStatus {
  Gespeichert,   // written (new row or changed row)
  KeinTyp,       // every content 0: nothing written
  KeinCarbonat,  // lime without CaCO3 and MgCO3: nothing written
  Unmoeglich,    // a content above 100 %, or all together: nothing written
  Doppelt,       // a new product equal to a stored one: nothing written
  Fehlt,         // the row to change is gone: nothing written
  Fehler,        // the database refused: nothing written
};

struct SpeicherErgebnis {
  SpeicherStatus status = SpeicherStatus::Fehler;
  QString Nr;      // key written, changed or found as duplicate
  QString Typ;     // fertilisers: the type written
  QString fehler;  // database text with SpeicherStatus::Fehler
};

// `duengerNr` "x" adds a row under the next key (unless name and all four contents equal a
// stored row's, names compared without regard to case); any other key changes that row,
// which becomes a row of origin "Nutzer" and keeps its key and id.
SpeicherErgebnis DuengerSpeichern(QSqlDatabase kep, const QString& duengerNr,
                                  const DuengerEingabe& e);
bool DuengerLoeschen(QSqlDatabase kep, const QString& duengerNr, QString* fehler = nullptr);

struct KalkDaten {
  QString KalkNr, Eingabe, Bezeichnung;
  double CaCO3 = 0, MgCO3 = 0;
};
// Nothing without a row, and nothing when the read fails; `fehler` tells the two apart.
std::optional<KalkDaten> KalkLesen(QSqlDatabase kep, const QString& kalkNr,
                                   QString* fehler = nullptr);

// `kalkNr` "x" adds a row unless a product of that name with both contents exists (then
// its key comes back with SpeicherStatus::Doppelt); any other key changes that row. A
// product without carbonate is refused: its amount would divide by 0.
SpeicherErgebnis KalkSpeichern(QSqlDatabase kep, const QString& kalkNr, const QString& bezeichnung,
                               double CaCO3, double MgCO3);
bool KalkLoeschen(QSqlDatabase kep, const QString& kalkNr, QString* fehler = nullptr);
// "Name mit 85% CaCO3 und 5% MgCO3\n\rist in der Liste bereits vorhanden"
QString KalkDoppeltText(const QString& bezeichnung, const QString& CaCO3, const QString& MgCO3);
