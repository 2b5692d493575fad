/*
 * Walks a page's content stream word by word and records what it paints. Numbers pile up until an
 * operator uses them, a string waits until the ' operator shows it, and colours, font size and
 * text position persist between operators. Boxes and lines stay open until a paint operator closes
 * them. PDF counts y from the bottom, so the page height H turns positions top-down.
 */
#include "PdfInhalt.h"

#include <QHash>
#include <QPointF>
#include <cmath>

#include "pdf/WinAnsi.h"

QList<PdfTextStelle> PdfSeite::TexteMit(const QString& t) const {
  QList<PdfTextStelle> l;
  for (const PdfTextStelle& x : texte)
    if (x.text == t) l << x;
  return l;
}

namespace {
// One number is a grey level, three are red, green and blue, each from 0 to 1. Grey 0.5 rounds to
// 128 and gives 0x808080.
qint32 Farbe(const QList<double>& w) {
  auto k = [](double v) { return qint32(std::lround(v * 255)); };
  if (w.size() == 1) return k(w[0]) * 0x010101;
  return k(w[0]) + 256 * k(w[1]) + 65536 * k(w[2]);
}

QString WinAnsi(const QByteArray& b) {
  // 0xA0 upwards matches Latin-1; the bytes 0x80 to 0x9F are read back through the writer's
  // own table (the ellipsis, quotes and dashes lie there)
  static const QHash<uchar, QChar> oben = [] {
    QHash<uchar, QChar> h;
    for (char16_t c = 0x100; c < 0x2200; ++c) {
      const QByteArray byte = WinAnsiText(QString(QChar(c)));
      if (byte.size() == 1 && uchar(byte[0]) >= 0x80 && uchar(byte[0]) < 0xA0) h.insert(byte[0], c);
    }
    return h;
  }();
  QString s;
  for (char c : b) {
    const uchar u = uchar(c);
    s += oben.value(u, QChar(u));
  }
  return s;
}
}  // namespace

PdfSeite PdfSeiteLesen(const QByteArray& inhalt, float H) {
  PdfSeite s;
  QList<double> zahlen;
  qint32 fuellung = 0, linie = 0;
  PdfTextStelle text;
  QList<QPointF> pfad;
  QList<PdfKasten> offeneKaesten;
  QList<PdfLinie> offeneLinien;
  QList<PdfPfad> offenePfade;
  QPointF punkt;
  PdfKasten bild;
  auto abschliessen = [&](char op) {
    for (PdfKasten& k : offeneKaesten) k.op = op, s.kaesten << k;
    for (PdfLinie& l : offeneLinien) s.linien << l;
    for (PdfPfad& p : offenePfade) p.op = op, s.pfade << p;
    // A path of two points is a single segment and already stands among the lines; only three or
    // more points make a shape.
    if (pfad.size() > 2) s.pfade << PdfPfad{pfad, op, fuellung};
    offeneKaesten.clear();
    offeneLinien.clear();
    offenePfade.clear();
    pfad.clear();
  };
  int i = 0;
  const int n = int(inhalt.size());
  while (i < n) {
    const char c = inhalt[i];
    if (c == ' ' || c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (c == '(') {
      QByteArray str;
      ++i;
      int tiefe = 1;
      // Inner brackets belong to the text, and only the one that brings the depth to 0 ends it:
      // (a(b)c) reads as a(b)c. A byte after a backslash is taken as it is and does not count.
      while (i < n) {
        char d = inhalt[i++];
        if (d == '\\' && i < n) {
          str += inhalt[i++];
          continue;
        }
        if (d == '(') ++tiefe;
        if (d == ')' && --tiefe == 0) break;
        str += d;
      }
      text.text = WinAnsi(str);
      continue;
    }
    if (c == 'I' && inhalt.mid(i, 3) == "ID ") {
      // inline image data up to EI
      const int ende = int(inhalt.indexOf("\rEI\r", i));
      s.bilder << bild;
      i = ende < 0 ? n : ende + 4;
      continue;
    }
    int j = i;
    while (j < n && inhalt[j] != ' ' && inhalt[j] != '\r' && inhalt[j] != '\n' && inhalt[j] != '(')
      ++j;
    const QByteArray wort = inhalt.mid(i, j - i);
    i = j;
    bool zahl = false;
    const double v = wort.toDouble(&zahl);
    if (zahl) {
      zahlen << v;
      continue;
    }
    if (wort == "g" || wort == "rg")
      fuellung = Farbe(zahlen);
    else if (wort == "G" || wort == "RG")
      linie = Farbe(zahlen);
    else if (wort == "cm") {
      bild.w = float(zahlen.value(0));
      bild.h = float(zahlen.value(3));
      bild.x = float(zahlen.value(4));
      bild.y = H - float(zahlen.value(5)) - bild.h;
    } else if (wort == "Tf")
      text.groesse = int(zahlen.value(0));
    else if (wort == "Td") {
      text.x = float(zahlen.value(0));
      text.y = H - float(zahlen.value(1));
      text.winkel = 0;
    } else if (wort == "Tm") {
      text.winkel = float(std::atan2(zahlen.value(1), zahlen.value(0)));
      text.x = float(zahlen.value(4));
      text.y = H - float(zahlen.value(5));
    } else if (wort == "'") {
      text.farbe = fuellung;
      s.texte << text;
    } else if (wort == "re") {
      PdfKasten k;
      k.x = float(zahlen.value(0));
      k.w = float(zahlen.value(2));
      k.h = float(zahlen.value(3));
      // The rectangle starts at its lower edge: with H 842, y 100 and height 20 the top is 722.
      k.y = H - float(zahlen.value(1)) - k.h;
      k.fuellung = fuellung;
      k.linie = linie;
      offeneKaesten << k;
    } else if (wort == "m") {
      // The subpath before is set aside with op 0 until the paint operator is known.
      if (pfad.size() > 2) offenePfade << PdfPfad{pfad, 0, fuellung};
      pfad.clear();
      punkt = QPointF(zahlen.value(0), H - zahlen.value(1));
      pfad << punkt;
    } else if (wort == "l") {
      const QPointF neu(zahlen.value(0), H - zahlen.value(1));
      offeneLinien << PdfLinie{float(punkt.x()), float(punkt.y()), float(neu.x()), float(neu.y()),
                               linie};
      punkt = neu;
      pfad << neu;
    } else if (wort == "f" || wort == "S" || wort == "b" || wort == "s") {
      abschliessen(wort[0]);
    }
    // A word that is no number ends the operands, known operator or not. So a font name before Tf
    // clears the list and the size becomes operand 0.
    zahlen.clear();
  }
  abschliessen(0);
  return s;
}
