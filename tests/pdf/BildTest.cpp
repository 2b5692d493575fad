// Inline images: run-length encoding, bit packing, placement, unreadable pictures, rendering.
#include <QPainter>
#include <QRandomGenerator>

#include "PdfPruefung.h"
#include "pdf/clsPDF.h"

namespace {
// Takes ints because values above 127 would be a narrowing error in a braced list of signed chars.
QByteArray Bytes(std::initializer_list<int> werte) {
  QByteArray b;
  for (int w : werte) b += char(w);
  return b;
}

// The standard's RunLengthDecode, to check the encoder against.
QByteArray Entpacken(const QByteArray& daten) {
  QByteArray aus;
  for (qsizetype i = 0; i < daten.size();) {
    const int laenge = static_cast<unsigned char>(daten[i]);
    // 128 marks the end of the data. A smaller value n is followed by n + 1 bytes to copy; a
    // larger one repeats the next byte 257 - n times, so 255 means 2 copies and 129 means 128.
    if (laenge == 128) break;
    if (laenge < 128) {
      aus += daten.mid(i + 1, laenge + 1);
      i += laenge + 2;
    } else {
      aus += QByteArray(257 - laenge, daten[i + 1]);
      i += 2;
    }
  }
  return aus;
}

// The points fill the picture row by row from the top left; pixels without a point stay white.
QImage Bild(int w, int h, std::initializer_list<QRgb> punkte = {}) {
  QImage bild(w, h, QImage::Format_RGB32);
  bild.fill(Qt::white);
  int i = 0;
  for (QRgb p : punkte) bild.setPixel(i % w, i / w, p), ++i;
  return bild;
}

// The image part of the page that the picture went to: from "q" to "Q".
QByteArray Bildinhalt(clsPDF& pdf) {
  pdf.PrintLine();
  const QByteArray inhalt = Seiteninhalte(pdf.Value()).value(0);
  const qsizetype start = inhalt.indexOf("q\r");
  // The 5 covers the closing marker itself, "EI", "Q" and their two line ends. With several
  // pictures on the page this returns just the first.
  return inhalt.mid(start, inhalt.indexOf("EI\rQ\r") + 5 - start);
}

// The bytes between "ID " and the end of the data (">" or the end-of-data byte).
QByteArray Bilddaten(const QByteArray& bild) {
  const qsizetype start = bild.indexOf("ID ") + 3;
  // Searches from the back, because the picture data could contain the same bytes by chance. The
  // end mark stays part of the result.
  return bild.mid(start, bild.lastIndexOf("\rEI\r") - start);
}
}  // namespace

class BildTest : public PdfTest {};

// The encoder itself writes no end mark, so empty input gives empty output; the mark is added when
// a picture is drawn.
TEST_F(BildTest, LauflaengenKodierung) {
  // A run holds at most 128 bytes, so 1000 equal ones become seven full runs (896) and one of 104,
  // written as 257 - 104 = 153.
  QByteArray lauter255(1000, char(255));
  QByteArray sieben;
  for (int i = 0; i < 7; ++i) sieben += Bytes({129, 255});
  // One byte more than a literal block can hold: 128 go out behind the header 127, the last one
  // behind a 0. Its value of 128 is data there, not an end mark.
  QByteArray verschieden129;
  for (int i = 0; i < 129; ++i) verschieden129 += char(i);
  const struct {
    QByteArray ein, aus;
  } faelle[] = {
      {Bytes({1, 2, 2, 3}), Bytes({3, 1, 2, 2, 3})},
      {Bytes({2, 2, 2}), Bytes({254, 2})},
      {Bytes({7, 7}), Bytes({255, 7})},
      {Bytes({5}), Bytes({0, 5})},
      {QByteArray(), QByteArray()},
      {lauter255, sieben + Bytes({153, 255})},
      {Bytes({255, 0, 0, 0, 0, 255}), Bytes({0, 255, 253, 0, 0, 255})},
      {verschieden129, Bytes({127}) + verschieden129.left(128) + Bytes({0, 128})},
  };
  for (const auto& f : faelle) EXPECT_EQ(clsPDF::RunLengthEncode(f.ein), f.aus) << f.ein.size();

  // Mixed data of short and long runs comes back unchanged and stays within the bound.
  QRandomGenerator zufall(42);
  for (int runde = 0; runde < 50; ++runde) {
    QByteArray daten;
    // About one time in three a run of up to 299 bytes is added, otherwise a single byte. With
    // four possible values, short runs also arise by chance.
    while (daten.size() < 3000)
      daten += QByteArray(int(zufall.bounded(1, 4) == 1 ? zufall.bounded(1, 300) : 1),
                          char(zufall.bounded(4)));
    const QByteArray kodiert = clsPDF::RunLengthEncode(daten);
    EXPECT_EQ(Entpacken(kodiert), daten);
    // In the worst case a header byte is added per block; 3000 bytes may grow to at most 3025.
    EXPECT_LE(kodiert.size(), daten.size() * 128 / 127 + 2);
  }
}

// PDF counts y from the bottom of the page, so the lower edge lies at 842 - 20 - 40 = 782. The six
// bytes of this small picture go out raw, closed by ">".
TEST_F(BildTest, KleinesBildUnkodiert) {
  clsPDF pdf;
  ASSERT_TRUE(pdf.DrawPicture(10, 20, 30, 40, Bild(2, 1, {qRgb(255, 0, 0), qRgb(0, 0, 255)})));
  EXPECT_EQ(Bildinhalt(pdf), "q\r30 0 0 40 10 782 cm\rBI\r/W 2\r/H 1\r/BPC 8\r/CS /RGB\rID " +
                                 Bytes({255, 0, 0, 0, 0, 255}) + ">\rEI\rQ\r");
}

// 1000 grey bytes are enough for the encoded form, which ends with 128 instead of ">".
TEST_F(BildTest, WeissesGrauesBildLauflaengenkodiert) {
  clsPDF pdf;
  ASSERT_TRUE(pdf.DrawPicture(0, 0, 100, 10, Bild(100, 10), true));
  QByteArray erwartet;
  for (int i = 0; i < 7; ++i) erwartet += Bytes({129, 255});
  erwartet += Bytes({153, 255, 128});
  const QByteArray bild = Bildinhalt(pdf);
  EXPECT_TRUE(bild.contains("/W 100\r/H 10\r/BPC 8\r/CS /G\r/F /RL\rID ")) << bild.data();
  EXPECT_EQ(Bilddaten(bild), erwartet);
}

// The width is padded with white, to 8 pixels at 1 bit and from 3 to 4 at 2 and 4 bits. Red as
// 8-bit grey is 0.3 * 255 = 76.5, giving 77; at 1 bit it is a 0 followed by seven white ones,
// 0x7F.
TEST_F(BildTest, BitTiefenUndPacken) {
  const QImage bunt = Bild(3, 1, {qRgb(0x12, 0x34, 0x56), qRgb(0xAB, 0xCD, 0xEF), qRgb(0, 0, 0)});
  const QImage rot = Bild(1, 1, {qRgb(255, 0, 0)});
  const struct {
    const char* name;
    // The member pointer selects the depth, and its type picks the overload that takes a QImage
    // rather than a file name.
    bool (clsPDF::*zeichnen)(float, float, float, float, const QImage&, bool);
    QImage bild;
    bool grau;
    QByteArray kopf, daten;
  } faelle[] = {
      {"8 bit grau rot", &clsPDF::DrawPicture, rot, true, "/W 1\r/H 1\r/BPC 8\r/CS /G",
       Bytes({77})},
      {"1 bit grau rot", &clsPDF::DrawPicture1, rot, true, "/W 8\r/H 1\r/BPC 1\r/CS /G",
       Bytes({0x7F})},
      {"4 bit bunt", &clsPDF::DrawPicture4, bunt, false, "/W 4\r/H 1\r/BPC 4\r/CS /RGB",
       Bytes({0x13, 0x5A, 0xCE, 0x00, 0x0F, 0xFF})},
      {"2 bit bunt", &clsPDF::DrawPicture2, bunt, false, "/W 4\r/H 1\r/BPC 2\r/CS /RGB",
       Bytes({0b00000110, 0b11110000, 0b00111111})},
      {"4 bit grau", &clsPDF::DrawPicture4, bunt, true, "/W 4\r/H 1\r/BPC 4\r/CS /G",
       Bytes({0x2B, 0x0F})},
      {"1 bit bunt", &clsPDF::DrawPicture1, bunt, false, "/W 8\r/H 1\r/BPC 1\r/CS /RGB",
       Bytes({0b00011100, 0b01111111, 0b11111111})},
  };
  for (const auto& f : faelle) {
    clsPDF pdf;
    ASSERT_TRUE((pdf.*f.zeichnen)(0, 0, 10, 10, f.bild, f.grau)) << f.name;
    const QByteArray bild = Bildinhalt(pdf);
    EXPECT_TRUE(bild.contains(f.kopf + "\rID ")) << f.name << ": " << bild.toStdString();
    EXPECT_EQ(Bilddaten(bild), f.daten + '>') << f.name;
  }
}

// Ten pixels are padded to 16, so each row takes two bytes. Row 0 starts white: 10101010 is AA,
// then 10 and six white padding bits make BF. Row 1 starts black and gives 55 and 7F.
TEST_F(BildTest, EinBitBreiteAufAchtGerundet) {
  QImage streifen(10, 3, QImage::Format_RGB32);
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 3; ++y)
      streifen.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  clsPDF pdf;
  ASSERT_TRUE(pdf.DrawPicture1(0, 0, 10, 3, streifen, true));
  const QByteArray bild = Bildinhalt(pdf);
  EXPECT_TRUE(bild.contains("/W 16\r/H 3\r")) << bild.data();
  EXPECT_EQ(Bilddaten(bild), Bytes({0xAA, 0xBF, 0x55, 0x7F, 0xAA, 0xBF, '>'}));
}

TEST_F(BildTest, LageUndSpiegelung) {
  // A negative size mirrors the picture within the same area. With width -50 the origin moves to
  // 10 + 50 = 60 and the picture runs back to 10; with height -20 it moves to 842 - 10 = 832 and
  // runs down to 812.
  const struct {
    float x, y, w, h;
    QByteArray cm;
  } faelle[] = {
      {10, 10, 50, 20, "50 0 0 20 10 812 cm"},
      {10, 10, -50, 20, "-50 0 0 20 60 812 cm"},
      {10, 10, 50, -20, "50 0 0 -20 10 832 cm"},
      {12.5f, 0, 42.4f, 100, "42.4 0 0 100 12.5 742 cm"},
  };
  for (const auto& f : faelle) {
    clsPDF pdf;
    ASSERT_TRUE(pdf.DrawPicture(f.x, f.y, f.w, f.h, Bild(1, 1)));
    EXPECT_TRUE(Bildinhalt(pdf).startsWith("q\r" + f.cm + "\rBI\r")) << f.cm.data();
  }
}

// PNG stores the pixels without loss, so both documents must match byte for byte. The space in the
// file name is part of the test.
TEST_F(BildTest, BilddateiWieQImage) {
  const QImage bild = Bild(20, 5, {qRgb(10, 20, 30), qRgb(200, 100, 0)});
  const QString datei = tmp_->filePath("Logo Korlam.png");
  ASSERT_TRUE(bild.save(datei));
  clsPDF ausDatei, ausBild;
  ASSERT_TRUE(ausDatei.DrawPicture(0, 0, 20, 5, datei));
  ASSERT_TRUE(ausBild.DrawPicture(0, 0, 20, 5, bild));
  EXPECT_EQ(ausDatei.Value(), ausBild.Value());
}

TEST_F(BildTest, DurchsichtigesLiegtAufWeiss) {
  QImage bild(2, 1, QImage::Format_ARGB32);
  bild.setPixel(0, 0, qRgba(0, 0, 0, 0));
  // Half-transparent red lets 127 of 255 parts of white through, so green and blue become 127
  // while red stays at 255.
  bild.setPixel(1, 0, qRgba(255, 0, 0, 128));
  clsPDF pdf;
  ASSERT_TRUE(pdf.DrawPicture(0, 0, 2, 1, bild));
  EXPECT_EQ(Bilddaten(Bildinhalt(pdf)), Bytes({255, 255, 255, 255, 127, 127, '>'}));
}

TEST_F(BildTest, UnlesbaresBildZeichnetNichtsUndWirdGemeldet) {
  const QString kaputt = tmp_->filePath("kaputt.gif");
  QFile f(kaputt);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("kein Bild");
  f.close();
  // A missing file, a file that is no picture, a folder and an empty path must all be refused.
  for (const QString& pfad : {tmp_->filePath("fehlt.gif"), kaputt, tmp_->path(), QString()}) {
    clsPDF pdf;
    pdf.DrawBox(0, 0, 1, 1);
    // Taken after a box is drawn, so the comparison shows that a refused picture leaves existing
    // content as it was.
    const QByteArray vorher = pdf.Value();
    EXPECT_FALSE(pdf.DrawPicture(0, 0, 10, 10, pfad)) << pfad.toStdString();
    EXPECT_FALSE(pdf.DrawPicture1(0, 0, 10, 10, pfad, true));
    EXPECT_TRUE(pdf.LetzterFehler().contains(pfad)) << pdf.LetzterFehler().toStdString();
    EXPECT_EQ(pdf.Value(), vorher);
  }
  clsPDF pdf;
  EXPECT_FALSE(pdf.DrawPicture(0, 0, 10, 10, QImage()));
  EXPECT_FALSE(pdf.LetzterFehler().isEmpty());
  // A successful call clears the earlier error, so LetzterFehler speaks for the latest call.
  EXPECT_TRUE(pdf.DrawPicture(0, 0, 10, 10, Bild(1, 1)));
  EXPECT_TRUE(pdf.LetzterFehler().isEmpty());
}

TEST_F(BildTest, BilderImBetrachter) {
  // Red, green and blue stripes in every depth, each large enough for the encoded form.
  QImage streifen(30, 30, QImage::Format_RGB32);
  for (int x = 0; x < 30; ++x)
    for (int y = 0; y < 30; ++y)
      streifen.setPixel(x, y,
                        x < 10   ? qRgb(255, 0, 0)
                        : x < 20 ? qRgb(0, 255, 0)
                                 : qRgb(0, 0, 255));
  clsPDF pdf;
  ASSERT_TRUE(pdf.DrawPicture(0, 0, 90, 90, streifen));
  ASSERT_TRUE(pdf.DrawPicture4(100, 0, 90, 90, streifen));
  ASSERT_TRUE(pdf.DrawPicture2(200, 0, 90, 90, streifen));
  ASSERT_TRUE(pdf.DrawPicture1(300, 0, 90, 90, streifen));
  ASSERT_TRUE(pdf.DrawPicture(400, 0, 90, 90, streifen, true));
  // This two-pixel picture is written raw, so the page holds encoded and raw data side by side.
  ASSERT_TRUE(pdf.DrawPicture(0, 100, 60, 30, Bild(2, 1, {qRgb(255, 0, 0), qRgb(0, 0, 255)})));
  pdf.PrintLine();
  const QByteArray doc = pdf.Value();
  EXPECT_TRUE(doc.contains("/F /RL")) << "die Streifen werden kodiert";
  PdfGueltig(doc);
  const QImage seite = PdfSeiteAlsBild(doc, 1);
  ASSERT_FALSE(seite.isNull());
  // Each stripe is scaled from 10 to 30 wide; 15, 45 and 75 are their centres, away from edges
  // where the renderer may blend colours.
  for (int links : {0, 100, 200, 300}) {
    EXPECT_EQ(QColor(seite.pixel(links + 15, 45)), QColor(255, 0, 0)) << links;
    EXPECT_EQ(QColor(seite.pixel(links + 45, 45)), QColor(0, 255, 0)) << links;
    EXPECT_EQ(QColor(seite.pixel(links + 75, 45)), QColor(0, 0, 255)) << links;
  }
  // The middle of the red stripe in the grey picture, the same 77 as in the packing test.
  EXPECT_EQ(qGray(seite.pixel(415, 45)), 77);
  EXPECT_EQ(QColor(seite.pixel(15, 115)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(seite.pixel(45, 115)), QColor(0, 0, 255));
}
