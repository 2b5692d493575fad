// The list of chosen fertilisers (rsDuenger) and the nutrients they supply.
#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

#include "calc/BedarfMeldungen.h"
#include "calc/Berechnungszustand.h"

// Starts a new, empty list.
void DuengerListeKopieren(Berechnungszustand& z);
void DuengerListeKopieren();

// A chosen product's catalogue row now, against the contents kept when it was chosen.
struct DuengerStand {
  enum class Art { Gleich, Fehlt, Geaendert, Unlesbar };
  Art art = Art::Fehlt;
  QString Bezeichnung, Typ;
  DuengerGehalte Gehalte;  // as the catalogue holds them now
  QString fehler;          // why, in German, with Art::Unlesbar
};
// Without `gewaehlt` a row that is there counts as Gleich.
DuengerStand DuengerStandLesen(QSqlDatabase kep, const QString& duengerNr,
                               const DuengerGehalte* gewaehlt = nullptr);

// A lime is chosen: strKalkNr holds a key ("x" = none).
bool KalkGewaehlt(const Berechnungszustand& z);

// The chosen lime's catalogue row now, against the contents kept when it was chosen
// (sngCaCO3, sngMgCO3). A new name alone leaves it Gleich.
struct KalkStand {
  DuengerStand::Art art = DuengerStand::Art::Fehlt;
  QString Bezeichnung;  // as the catalogue holds it now
  QString fehler;       // the database's text with Art::Unlesbar
};
KalkStand KalkStandLesen(QSqlDatabase kep, const Berechnungszustand& z);

// Title of the fertiliser page's messages, these included, on whichever page they come up.
inline const QString kDuengerSeiteTitel =
    QStringLiteral("Ziraderivuzi Beetrat  - Düngerbedarfsermittlung");

struct DuengerZufuhrErgebnis {
  bool uebernommen = false;  // the pending choice was added to the list
  QString meldung;           // for the user: a refused amount, products that left the list
  // Keys dropped, the chosen lime's among them: gone from the catalogue or changed since
  // chosen. One that cannot be read stays, with what it was chosen with.
  QStringList entfernt;
};

// Appends the pending choice strDuengerNr with the amount text of the amount box (a number
// in the locale's notation), numbered in the order of choice and with the product's name
// and contents as the catalogue holds them, then computes the four supplies from zero over
// the whole list and clears strDuengerNr. A text that is no number, or a product without
// catalogue row, appends nothing; a listed product or the chosen lime that is gone from the
// catalogue or whose contents differ from those kept leaves the list, and the note names it.
DuengerZufuhrErgebnis DuengerZufuhrBerechnen(Berechnungszustand& z, QSqlDatabase kep,
                                             const QString& txtMenge = QString());
DuengerZufuhrErgebnis DuengerZufuhrBerechnen(const QString& txtMenge);
// The same with nothing pending, whatever strDuengerNr holds: the list and the chosen lime
// checked against the catalogue and the supplies summed anew. A lime gone or changed is no
// longer chosen, so that the user chooses one again.
DuengerZufuhrErgebnis DuengerListeAbgleichen(Berechnungszustand& z, QSqlDatabase kep);

// Takes back the last choice (the undo of the fertiliser page); recompute afterwards.
void LetztenDuengerEntfernen(Berechnungszustand& z);

struct GewaehlterDuenger {
  QString DuengerNr;    // node key
  QString Bezeichnung;  // name
  QString Typ;          // picture key; tag "Duenger"
  float Menge = 0;
  QString Text;  // node text, name and contents as the catalogue showed them at the choice
};

struct DuengerZufuhrAnzeige {
  QVector<GewaehlterDuenger> liste;  // nodes of the list of chosen fertilisers, in order
  BedarfMeldungen meldungen;         // status lines after the rests were recomputed
  DuengerZufuhrErgebnis zufuhr;
};

// When the fertiliser page opens: the listed products, their supply computed from zero
// (so a return from the plan page never counts them twice), then the rests and messages.
DuengerZufuhrAnzeige DuengerZufuhrAnzeigen(Berechnungszustand& z, QSqlDatabase kep);
DuengerZufuhrAnzeige DuengerZufuhrAnzeigen();
