// Reads a page's content stream back into what was drawn: texts, boxes and lines with
// their colours, in the writer's top-down coordinates, so tests compare plain numbers.
#pragma once
#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>
#include <cmath>

struct PdfTextStelle {
  float x = 0, y = 0;  // start of the baseline, y from the top
  float winkel = 0;    // radians
  int groesse = 0;
  qint32 farbe = 0;  // fill colour, red in the lowest byte
  QString text;
};
struct PdfKasten {
  float x = 0, y = 0, w = 0, h = 0;  // top-left corner, y from the top
  qint32 fuellung = 0;
  qint32 linie = 0;
  char op = 0;  // paint operator that closed its path: 'f', 'S', 'b', 's'
};
struct PdfLinie {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // y from the top
  qint32 farbe = 0;
};
struct PdfPfad {
  QList<QPointF> punkte;  // y from the top
  char op = 0;
  qint32 fuellung = 0;
};

struct PdfSeite {
  QList<PdfTextStelle> texte;
  QList<PdfKasten> kaesten;
  QList<PdfLinie> linien;
  QList<PdfPfad> pfade;     // paths of more than one segment (shapes)
  QList<PdfKasten> bilder;  // places of the inline images
  // Texts whose content is `t`.
  QList<PdfTextStelle> TexteMit(const QString& t) const;
};

PdfSeite PdfSeiteLesen(const QByteArray& inhalt, float hoehe = 842);

// Compares points to the writer's three decimals.
inline bool Nahe(float a, float b, float toleranz = 0.002f) { return std::abs(a - b) <= toleranz; }
