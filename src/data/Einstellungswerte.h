// The shared values owned by the data store, apart from how they are loaded and saved
// (data/Einstellungen.h): the calendar and the painters read them without the store.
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

// Light shade from the main colour: each channel + 32, not clamped.
void HelleFarbeAbleiten();
// A colour channel as painted: above 255 counts as 255, below 0 as 0.
int FarbKanal(int wert);
// Colour value red + 256 × green + 65536 × blue, channels clamped.
qint32 FarbWert(int rot, int gruen, int blau);
