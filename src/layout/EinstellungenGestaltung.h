// Styling of the settings window and the colour palette as numbers: where the tab headers,
// the filler and the two pages lie over the tab strip, which option picture each switch
// shows, and where the palette stands over the settings window. All lengths in twips.
#pragma once
#include <QList>
#include <QPointF>
#include <QString>

#include "layout/Twips.h"

struct Registerstreifen {
  float left = 0, top = 0, width = 0, height = 0;
  QList<float> tabBreite;  // tabs 1..n
  QList<float> tabHoehe;
};

struct EinstellungenGeometrie {
  TwipsRechteck txtHintergrund;  // filler of the tab row right of the headers
  TwipsRechteck txtStrip1;       // header of tab 1
  TwipsRechteck txtStrip2;       // header of tab 2
  TwipsRechteck pcbStrip1;       // page of tab 1 (pcbStrip2 lies at the same place)
};
// Needs two tabs.
EinstellungenGeometrie EinstellungenGeometrieBerechnen(const Registerstreifen& t);

// Option pictures "opb1"/"opb0", the Tags of the two single switches and the interval text.
struct EinstellungenSchalter {
  QString imgOptimal0, imgOptimal1;
  QString imgUpdate, tagUpdate;
  QString imgSQL, tagSQL;
  QString txtIntervall;
};
EinstellungenSchalter EinstellungenSchalterBerechnen(bool immerOptimal,
                                                     const QString& updateBeiStart,
                                                     const QString& datenAufServer, qint16 intDS);

// Left and top of the palette centred over the settings window (outer sizes).
QPointF FarbWahlPosition(float einstLeft, float einstTop, float einstBreite, float einstHoehe,
                         float eigeneBreite, float eigeneHoehe);
