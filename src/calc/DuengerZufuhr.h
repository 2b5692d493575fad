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

struct DuengerZufuhrErgebnis {
  bool uebernommen = false;  // the pending choice was added to the list
  QString meldung;           // for the user: a refused amount, products no longer in the catalogue
  QStringList entfernt;      // keys dropped because their catalogue row is gone
};

// Appends the pending choice strDuengerNr with the amount text of the amount box (a number
// in the locale's notation), numbered in the order of choice, then computes the four
// supplies from zero over the whole list and clears strDuengerNr. A text that is no number
// appends nothing; a listed product no longer in the catalogue is dropped with a note.
DuengerZufuhrErgebnis DuengerZufuhrBerechnen(Berechnungszustand& z, QSqlDatabase kep,
                                             const QString& txtMenge = QString());
DuengerZufuhrErgebnis DuengerZufuhrBerechnen(const QString& txtMenge);

// Takes back the last choice (the undo of the fertiliser page); recompute afterwards.
void LetztenDuengerEntfernen(Berechnungszustand& z);

struct GewaehlterDuenger {
  QString DuengerNr;    // node key
  QString Bezeichnung;  // node text
  QString Typ;          // picture key; tag "Duenger"
  float Menge = 0;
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
