// The background of every window: 64 horizontal bands from colour 1 at the top to colour 2
// at mid-height and back to colour 1 at the bottom edge.
#pragma once
#include <QColor>
#include <QImage>
#include <QSize>
#include <array>

// Colours of the 64 bands (index 0 = band 1), as painted: a negative channel counts by
// its absolute value, one above 255 as 255.
std::array<QColor, 64> FarbverlaufBaender(qint16 r1, qint16 g1, qint16 b1, qint16 r2, qint16 g2,
                                          qint16 b2);

// Upper edge of band i (1..64) and lower edge of band 64 (i = 65) for a surface of height h.
float BandOberkante(int i, float h);

// The gradient painted into an image of the given pixel size.
QImage FarbverlaufBild(const QSize& groesse, qint16 r1, qint16 g1, qint16 b1, qint16 r2,
                       qint16 g2, qint16 b2);
