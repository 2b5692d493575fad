// Geometry of the glossary window, its full-screen picture view and the licence window, in
// twips, computed without windows.
#pragma once
#include <QImage>
#include <QMargins>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QVector>

// --- glossary window block of the layout pass ---
struct LexikonLayoutEingabe {
  double seitenBreite = 0;  // sngSeitenBreite
  double seitenHoehe = 0;   // sngSeitenHoehe
  double menueHoehe = 0;    // height of the main menu strip
  int schriftGroesse = 10;  // base font size
  double knopf2Left = 0;    // left and width of the main menu's second button
  double knopf2Breite = 0;
  double scrollBreite = 255;  // the scroll bar keeps its designed width
  int plaetze = 10;           // preview slots of the window
};

struct LexikonLayout {
  QRectF fenster;
  QRectF ueberschrift;
  int ueberschriftSchrift = 0;
  QRectF begriff;
  QRectF liste;
  QRectF text;
  QRectF rahmen;
  QRectF zurueck;
  QRectF scroll;
  QVector<QRectF> bilder;  // all slots; the first `anzahl` are placed in the frame
  int anzahl = 1;          // intBilderAnzahl
  double abstand = 0;
  int schrift = 10;
};

// How many slots of height hP fit a frame of height hF (k slots with k + 1 gaps of hP / k).
int BilderAnzahlBerechnen(double rahmenHoehe, double bildHoehe, int plaetze);
LexikonLayout LexikonLayoutBerechnen(const LexikonLayoutEingabe& e);

// --- full-screen picture view ---
// A picture's own size as its hundredths of a millimetre, each taken as one twip.
QSizeF BildEigeneGroesse(const QImage& bild);
// Fits into 75 % of the main window's inner area, keeping the aspect ratio, never enlarging.
QSizeF VollbildGroesse(QSizeF bild, QSizeF hauptInnen);

struct VollbildEingabe {
  QSizeF bild;           // after VollbildGroesse
  QRectF haupt;          // the main window (screen twips)
  double quelleHoehe = 0;
  bool quelleSichtbar = true;
  double endeBreite = 240;
};
struct VollbildLayout {
  QRectF fenster;  // screen twips
  QRectF bild;     // inside the window
  QRectF quelle;
  QRectF ende;
};
VollbildLayout VollbildAnordnen(const VollbildEingabe& e);

// --- licence window ---
struct LizenzLayout {
  QRectF fenster;  // the window with its frame
  QRectF innen;    // its client area
  double textHoehe = 0;
};
// Below the main window's top, as high as the main window (frame included), `breite` wide
// inside; kept with its frame `rahmen` inside the work area `arbeit` (when given) by moving
// it up and, where it is taller, making it lower.
LizenzLayout LizenzFensterAnordnen(const QRectF& haupt, double breite, double textTop = 120,
                                   const QRectF& arbeit = QRectF(),
                                   const QMarginsF& rahmen = QMarginsF());

// --- term box and list ---
// First entry that begins with the typed text, ignoring case; -1 when none.
int ErsterPassenderEintrag(const QStringList& eintraege, const QString& getippt);
// New list selection for a key in the term box (End, Home, Left/Up, Right/Down, wrapping);
// -1 leaves the selection as it is.
int ListenTaste(int taste, int aktuell, int anzahl);
