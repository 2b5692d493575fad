// The settings and the other shared values owned by the data store: loaded once at
// start, saved once at shutdown; only the load and the saves below touch the store.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

// Before the load every value is what an unset variable holds (0, empty, the zero
// date); the load applies the defaults.
struct Einstellungen {
  // Markt, Pfade, Version
  QString strMarktID;
  QString strProgrammVerz;
  QString strVersion;
  QString strProgrammID;
  // Einstellungen (window in twips)
  float sngFensterHoehe = 0;
  float sngFensterBreite = 0;
  QString strFensterAnsicht;
  qint16 intRot = 0;
  qint16 intGruen = 0;
  qint16 intBlau = 0;
  float sngFensterTop = 0;
  float sngFensterLeft = 0;
  // Datenbank
  qint16 intDS = 0;
  QDate datLetzteDS = QDate(1899, 12, 30);
  QString strDatenAufServer;
  // Date and time of the last update for the rest of the run; the store keeps the date.
  QDateTime datLetztesUpdate = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
  QString strUpdatebeiStart;
  // Fenster, Variablen
  QString strFensterZeigen;
  QString strLexikonAnzeige;
  bool blnAnzeigeAktuellFl = false;
  bool blnImmerOptimal = false;

  // derived, not stored
  qint16 intRotHell = 0;
  qint16 intGruenHell = 0;
  qint16 intBlauHell = 0;
  float sngSeitenHoehe = 0;
  float sngSeitenBreite = 0;

  // locale formats, read before the settings
  QString strDatumsformat;
  QString strDezimalzeichen;

  // database paths and the remote connection flag
  QString strPfadKep;
  QString strPfadDaten;
  bool blnVerbunden = false;
};

Einstellungen& Einst();
void EinstellungenZuruecksetzen();  // back to the values before any load (tests)

// Light shade from the main colour: each channel + 32, not clamped.
void HelleFarbeAbleiten();
// A colour channel as painted: above 255 counts as 255, below 0 as 0.
int FarbKanal(int wert);
// Colour value red + 256 × green + 65536 × blue, channels clamped.
qint32 FarbWert(int rot, int gruen, int blau);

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
