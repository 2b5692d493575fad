// The preview strip beside the chapter text: which pictures, which slots, which widths.
#pragma once
#include <QImage>
#include <QList>
#include <QString>
#include <QVector>

inline const QString kKeinBild = QStringLiteral("KeinBild.jpg");
constexpr int kBildPlaetze = 10;  // the window's preview slots

struct LexikonBild {
  QString datei;  // key and tag: the file name, the same in both picture folders
  QImage vorschau;
};

QString VorschauPfad(const QString& datei);
QString VollbildPfad(const QString& datei);

// Previews of a chapter in their order. A preview file that is missing or unreadable is
// left out, so the rest of the chapter still shows.
QList<LexikonBild> VorschauBilderLaden(int kapitelNr);

// Picture numbers (1-based) for slots 1..plaetze, starting at `start` and wrapping around.
// Empty when there is no picture.
QVector<int> BilderAnordnen(int start, int anzahlBilder, int plaetze);

// First picture of the strip for a scroll value: 5000 shows picture 1, each step one more.
int ErstesBildAusScrollwert(int wert, int anzahlBilder);

struct StreifenZustand {
  bool scrollSichtbar = false;
  bool rahmenSichtbar = false;
  int sichtbareSlots = 0;
  double textBreite = 0;  // twips
};
// What the strip shows for c pictures with `plaetze` slots fitting.
StreifenZustand StreifenBerechnen(int anzahlBilder, int plaetze, double fensterBreite,
                                  double scrollBreite);
