// Inline images of clsPDF: pixels from a QImage, packed to 8/4/2/1 bits, run-length encoded
// when that is shorter.
#include <QFileInfo>

#include "pdf/clsPDF.h"

namespace {
// Collects samples of a few bits each into bytes, the first sample in the highest bits.
class BitSchreiber {
 public:
  BitSchreiber(char* ziel, int bits) : ziel_(reinterpret_cast<unsigned char*>(ziel)), bits_(bits) {}
  void Schreiben(unsigned wert) {
    if (bits_ == 8) {
      *ziel_++ = static_cast<unsigned char>(wert);
      return;
    }
    sammel_ = (sammel_ << bits_) | (wert >> (8 - bits_));
    belegt_ += bits_;
    if (belegt_ == 8) {
      *ziel_++ = static_cast<unsigned char>(sammel_);
      sammel_ = 0;
      belegt_ = 0;
    }
  }

 private:
  unsigned char* ziel_;
  int bits_;
  unsigned sammel_ = 0;
  int belegt_ = 0;
};

QByteArray Bildpunkte(const QImage& bild, int breiteGeschrieben, int bits, bool grau) {
  const bool alpha = bild.hasAlphaChannel();
  const QImage quelle = bild.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  const int w = quelle.width(), h = quelle.height();
  const qsizetype proZeile = qsizetype(breiteGeschrieben) * bits * (grau ? 1 : 3) / 8;
  QByteArray daten(proZeile * h, Qt::Uninitialized);
  if (bits == 8 && !grau && !alpha) {
    // The common case of a colour logo, byte for byte.
    char* z = daten.data();
    for (int zeile = 0; zeile < h; ++zeile) {
      const QRgb* punkte = reinterpret_cast<const QRgb*>(quelle.constScanLine(zeile));
      for (int spalte = 0; spalte < w; ++spalte) {
        *z++ = char(qRed(punkte[spalte]));
        *z++ = char(qGreen(punkte[spalte]));
        *z++ = char(qBlue(punkte[spalte]));
      }
    }
    return daten;
  }
  BitSchreiber schreiber(daten.data(), bits);
  const unsigned maske = (0xFFu << (8 - bits)) & 0xFFu;
  for (int zeile = 0; zeile < h; ++zeile) {
    const QRgb* punkte = reinterpret_cast<const QRgb*>(quelle.constScanLine(zeile));
    for (int spalte = 0; spalte < breiteGeschrieben; ++spalte) {
      unsigned r = 255, g = 255, b = 255;  // beyond the picture: white
      if (spalte < w) {
        const QRgb p = punkte[spalte];
        r = unsigned(qRed(p));
        g = unsigned(qGreen(p));
        b = unsigned(qBlue(p));
        if (alpha) {
          // Transparent parts lie on white paper.
          const unsigned a = unsigned(qAlpha(p));
          r = (r * a + 255 * (255 - a) + 127) / 255;
          g = (g * a + 255 * (255 - a) + 127) / 255;
          b = (b * a + 255 * (255 - a) + 127) / 255;
        }
      }
      r &= maske;
      g &= maske;
      b &= maske;
      if (grau) {
        schreiber.Schreiben(((77 * r + 151 * g + 28 * b + 127) / 256) & maske);
      } else {
        schreiber.Schreiben(r);
        schreiber.Schreiben(g);
        schreiber.Schreiben(b);
      }
    }
  }
  return daten;
}
}  // namespace

QByteArray clsPDF::RunLengthEncode(const QByteArray& daten) {
  const qsizetype n = daten.size();
  const auto* d = reinterpret_cast<const unsigned char*>(daten.constData());
  QByteArray ergebnis(n * 128 / 127 + 2, Qt::Uninitialized);
  auto* aus = reinterpret_cast<unsigned char*>(ergebnis.data());
  unsigned char* literal = nullptr;  // reserved length byte of the open literal run
  int literalLaenge = 0;
  auto literalSchliessen = [&] {
    if (!literal) return;
    *literal = static_cast<unsigned char>(literalLaenge - 1);
    literal = nullptr;
    literalLaenge = 0;
  };
  qsizetype i = 0;
  while (i < n) {
    const unsigned char b = d[i];
    int r = 1;
    while (r < 128 && i + r < n && d[i + r] == b) ++r;
    if (r == 2 && literal && literalLaenge <= 126) {
      *aus++ = b;
      *aus++ = b;
      literalLaenge += 2;
      i += 2;
    } else if (r == 1) {
      if (!literal || literalLaenge >= 128) {
        literalSchliessen();
        literal = aus++;
      }
      *aus++ = b;
      ++literalLaenge;
      ++i;
    } else {
      literalSchliessen();
      *aus++ = static_cast<unsigned char>(257 - r);
      *aus++ = b;
      i += r;
    }
  }
  literalSchliessen();
  ergebnis.truncate(aus - reinterpret_cast<unsigned char*>(ergebnis.data()));
  return ergebnis;
}

bool clsPDF::BildZeichnen(float x, float y, float w, float h, QImage bild, const QString& herkunft,
                          int bits, bool grau) {
  fehler_.clear();
  if (bild.isNull() || bild.width() < 1 || bild.height() < 1) {
    fehler_ = QStringLiteral("Das Bild \"%1\" konnte nicht gelesen werden.").arg(herkunft);
    return false;
  }
  if (w < 0) x -= w;
  if (h < 0) y -= h;
  const float ySeite = Height() - y - h;
  const int gruppe = 8 / bits;  // pixels that fill whole bytes in every row
  const int breite = (bild.width() + gruppe - 1) / gruppe * gruppe;

  const QByteArray punkte = Bildpunkte(bild, breite, bits, grau);
  const QByteArray kodiert = RunLengthEncode(punkte);

  FlushPendingOperator();
  AppendStream("q");
  AppendStream(FormatNumber(w) + " 0 0 " + FormatNumber(h) + ' ' + FormatNumber(x) + ' ' +
               FormatNumber(ySeite) + " cm");
  AppendStream("BI");
  AppendStream("/W " + QByteArray::number(breite));
  AppendStream("/H " + QByteArray::number(bild.height()));
  AppendStream("/BPC " + QByteArray::number(bits));
  AppendStream(grau ? "/CS /G" : "/CS /RGB");
  // The data line goes straight into the content: it can be large.
  if (kodiert.size() + 6 < punkte.size()) {
    AppendStream("/F /RL");
    AppendContent("ID ", 3);
    AppendContent(kodiert);
    AppendContent("\x80\r", 2);
  } else {
    AppendContent("ID ", 3);
    AppendContent(punkte);
    AppendContent(">\r", 2);
  }
  AppendStream("EI");
  AppendStream("Q");
  return true;
}

namespace {
QImage BildLaden(const QString& pfad) {
  if (pfad.isEmpty() || !QFileInfo(pfad).isFile()) return {};
  return QImage(pfad);
}
}  // namespace

bool clsPDF::DrawPicture(float x, float y, float w, float h, const QString& Picture, bool Gray) {
  return BildZeichnen(x, y, w, h, BildLaden(Picture), Picture, 8, Gray);
}
bool clsPDF::DrawPicture(float x, float y, float w, float h, const QImage& Picture, bool Gray) {
  return BildZeichnen(x, y, w, h, Picture, QStringLiteral("(Bild)"), 8, Gray);
}
bool clsPDF::DrawPicture4(float x, float y, float w, float h, const QString& Picture, bool Gray) {
  return BildZeichnen(x, y, w, h, BildLaden(Picture), Picture, 4, Gray);
}
bool clsPDF::DrawPicture4(float x, float y, float w, float h, const QImage& Picture, bool Gray) {
  return BildZeichnen(x, y, w, h, Picture, QStringLiteral("(Bild)"), 4, Gray);
}
bool clsPDF::DrawPicture2(float x, float y, float w, float h, const QString& Picture, bool Gray) {
  return BildZeichnen(x, y, w, h, BildLaden(Picture), Picture, 2, Gray);
}
bool clsPDF::DrawPicture2(float x, float y, float w, float h, const QImage& Picture, bool Gray) {
  return BildZeichnen(x, y, w, h, Picture, QStringLiteral("(Bild)"), 2, Gray);
}
bool clsPDF::DrawPicture1(float x, float y, float w, float h, const QString& Picture, bool Gray) {
  return BildZeichnen(x, y, w, h, BildLaden(Picture), Picture, 1, Gray);
}
bool clsPDF::DrawPicture1(float x, float y, float w, float h, const QImage& Picture, bool Gray) {
  return BildZeichnen(x, y, w, h, Picture, QStringLiteral("(Bild)"), 1, Gray);
}
