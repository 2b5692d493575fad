/*
 * Loads the preview pictures of a glossary chapter and works out how the strip shows them. The
 * chapter's rows give the file names, and the arithmetic for slots, scrolling and widths needs
 * only counts and sizes, no loaded pictures.
 */
#include "shell/lexikon/LexikonBilder.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include "data/Programmordner.h"
#include "shell/lexikon/LexikonDaten.h"

namespace {
// An empty result means the name was refused; VorschauBilderLaden skips such a row.
QString bildPfad(const QString& ordner, const QString& datei) {
  // a name from the table stays inside its folder
  if (datei.isEmpty() || datei.contains(QLatin1Char('/')) || datei.contains(QLatin1Char('\\')) ||
      datei == QLatin1String("..") || datei == QLatin1String("."))
    return {};
  return QDir(ProgrammPfad(ordner)).filePath(datei);
}
}  // namespace

QString VorschauPfad(const QString& datei) {
  return bildPfad(QStringLiteral("Lexikon/Bilder/Vorschau"), datei);
}
QString VollbildPfad(const QString& datei) {
  return bildPfad(QStringLiteral("Lexikon/Bilder/Vollbild"), datei);
}

QList<LexikonBild> VorschauBilderLaden(int kapitelNr) {
  QList<LexikonBild> bilder;
  for (const BildZeile& z : KapitelBilder(kapitelNr)) {
    const QString pfad = VorschauPfad(z.datei);
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile()) continue;
    QImageReader leser(pfad);
    // Turns the picture as its orientation metadata says; this has to be set before read().
    leser.setAutoTransform(true);
    QImage bild = leser.read();
    if (bild.isNull()) continue;
    bilder.append({z.datei, bild});
  }
  return bilder;
}

// Starting at 3 with 4 pictures and 5 slots gives 3, 4, 1, 2, 3, so pictures repeat when there are
// more slots than pictures. A start outside the range begins at 1.
QVector<int> BilderAnordnen(int start, int anzahlBilder, int plaetze) {
  QVector<int> belegung;
  if (anzahlBilder <= 0) return belegung;
  int k = start;
  for (int i = 1; i <= plaetze; ++i) {
    if (k > anzahlBilder || k < 1) k = 1;
    belegung.append(k);
    ++k;
  }
  return belegung;
}

int ErstesBildAusScrollwert(int wert, int anzahlBilder) {
  if (anzahlBilder <= 0) return 0;
  // The remainder takes the sign of the dividend, so values below 5000 need the correction: 4999
  // with 4 pictures gives -1, then 3, and so picture 4.
  int rest = (wert - 5000) % anzahlBilder;
  if (rest < 0) rest += anzahlBilder;
  return rest + 1;
}

StreifenZustand StreifenBerechnen(int anzahlBilder, int plaetze, double fensterBreite,
                                  double scrollBreite) {
  StreifenZustand s;
  s.scrollSichtbar = anzahlBilder > plaetze;
  s.rahmenSichtbar = anzahlBilder > 0;
  s.sichtbareSlots = anzahlBilder <= plaetze ? anzahlBilder : plaetze;
  if (s.sichtbareSlots > kBildPlaetze) s.sichtbareSlots = kBildPlaetze;
  // The text takes over whatever room is free: the scroll bar's width when all pictures fit, and a
  // further tenth of the window when there are none. For a window of 10000 and a bar of 255 that
  // is 7055 without pictures, 6055 when they fit and 5800 with scrolling.
  if (anzahlBilder == 0)
    s.textBreite = fensterBreite * 0.68 + scrollBreite;
  else if (!s.scrollSichtbar)
    s.textBreite = fensterBreite * 0.58 + scrollBreite;
  else
    s.textBreite = fensterBreite * 0.58;
  return s;
}
