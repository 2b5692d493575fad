// The settings and the other shared values owned by the data store: loaded once at
// start, saved once at shutdown; only the load and the saves below touch the store.
#pragma once
#include <QString>

#include "data/Einstellungswerte.h"

void EinstellungenZuruecksetzen();  // back to the values before any load (tests)

void EinstellungenLaden();
// Saves every value in one write of the store; the main window passes its current top and
// left edge. False when the store could not be written; the user is told so once per run.
bool EinstellungenSpeichern();
bool EinstellungenSpeichern(float fensterTop, float fensterLeft);
void MarktIDSpeichern();
// Saves the current user's garden-centre choice at once, where the start reads it: a reset
// and a new choice alike must outlast a kill or a power cut before the shutdown. False when
// the store refuses; the user is told so once per run, as by the save at shutdown.
bool MarktwahlSpeichern();
// Saves the day of the last update at once (a restore that puts older reference data in
// place, and an update that brought them up to date, must not depend on a shutdown that may
// never come). False when the store refuses.
bool LetztesUpdateSpeichern();

inline QString WahrFalsch(bool b) { return b ? QStringLiteral("Wahr") : QStringLiteral("Falsch"); }
