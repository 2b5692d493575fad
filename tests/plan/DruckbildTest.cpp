// The documents' logos: brought to 200 dpi of the box they print in, read from their file
// once, read again when the file changes, and the shipped logos at that size in whole
// documents.
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "PdfPruefung.h"
#include "PlanFixture.h"
#include "data/Programmordner.h"
#include "pdf/clsPDF.h"
#include "plan/Dokument.h"
#include "plan/DokumentMischkultur.h"
#include "plan/Druckbild.h"

namespace {
class DruckbildTest : public PlanTest {
 protected:
  QString Bild(const QString& name, int w, int h, QColor farbe = Qt::darkGreen) {
    QImage b(w, h, QImage::Format_RGB32);
    b.fill(farbe);
    const QString datei = pfad("Bilder/" + name);
    EXPECT_TRUE(b.save(datei, "PNG"));
    return datei;
  }
};

// "/W <w>" and "/H <h>" of every inline image of the document, in order.
QList<QSize> Bildgroessen(const QByteArray& pdf) {
  QList<QSize> l;
  for (qsizetype i = pdf.indexOf("\rBI\r"); i >= 0; i = pdf.indexOf("\rBI\r", i + 1)) {
    const QList<QByteArray> z = pdf.mid(i + 4, 40).split('\r');
    l << QSize(z.value(0).mid(3).toInt(), z.value(1).mid(3).toInt());
  }
  return l;
}
}  // namespace

TEST_F(DruckbildTest, ZweihundertDpiDerDruckflaecheNieMehrAlsDieDatei) {
  struct Fall {
    QSize datei;
    float breite, hoehe;  // points
    QSize erwartet;
  } faelle[] = {
      {{750, 318}, 100, 42.4f, {278, 118}},   // the document's header
      {{318, 750}, 42.4f, 100, {118, 278}},   // the turned logo of the chart page
      {{750, 318}, 40, 37, {112, 103}},       // the planner's print squeezes it
      {{50, 21}, 100, 42.4f, {50, 21}},       // a small picture is never blown up
      {{1000, 100}, 100, 42.4f, {278, 100}},  // each direction on its own
  };
  int n = 0;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(n);
    const QString datei = Bild(QString("Logo%1.png").arg(n++), f.datei.width(), f.datei.height());
    const QImage b = Druckbild(datei, f.breite, f.hoehe);
    EXPECT_EQ(b.size(), f.erwartet);
    EXPECT_EQ(b.pixelColor(b.width() / 2, b.height() / 2), QColor(Qt::darkGreen));
  }
}

TEST_F(DruckbildTest, EinmalGelesenBisSichDieDateiAendert) {
  const QString datei = Bild("Logo.png", 750, 318);
  const QImage a = Druckbild(datei, 100, 42.4f);
  // the same pixels from the store, not decoded again
  EXPECT_EQ(Druckbild(datei, 100, 42.4f).cacheKey(), a.cacheKey());
  EXPECT_EQ(Druckbild(datei, 40, 37).size(), QSize(112, 103));

  Bild("Logo.png", 200, 100, Qt::red);
  const QImage b = Druckbild(datei, 100, 42.4f);
  EXPECT_EQ(b.size(), QSize(200, 100));
  EXPECT_EQ(b.pixelColor(10, 10), QColor(Qt::red));

  // a logo replaced by another of the same file size: only its date tells
  const QString bmp = pfad("Bilder/Logo.bmp");
  const auto schreiben = [&](QColor farbe, const QDateTime& zeit) {
    QImage bild(120, 50, QImage::Format_RGB888);
    bild.fill(farbe);
    ASSERT_TRUE(bild.save(bmp, "BMP"));
    QFile f(bmp);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(zeit, QFileDevice::FileModificationTime));
  };
  const QDateTime gestern = QDateTime::currentDateTime().addDays(-1);
  schreiben(Qt::blue, gestern);
  EXPECT_EQ(Druckbild(bmp, 100, 42.4f).pixelColor(5, 5), QColor(Qt::blue));
  const qint64 groesse = QFileInfo(bmp).size();
  schreiben(Qt::yellow, gestern.addSecs(60));
  ASSERT_EQ(QFileInfo(bmp).size(), groesse);
  EXPECT_EQ(Druckbild(bmp, 100, 42.4f).pixelColor(5, 5), QColor(Qt::yellow));
}

TEST_F(DruckbildTest, FehlendeOderKaputteDateiGibtKeinBild) {
  EXPECT_TRUE(Druckbild(pfad("Bilder/fehlt.gif"), 100, 42.4f).isNull());
  EXPECT_TRUE(Druckbild(QString(), 100, 42.4f).isNull());
  QFile kaputt(pfad("Bilder/kaputt.gif"));
  ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
  kaputt.write("GIF89a kein Bild");
  kaputt.close();
  EXPECT_TRUE(Druckbild(kaputt.fileName(), 100, 42.4f).isNull());
  // once repaired, the picture is read
  Bild("kaputt.gif", 60, 30);
  EXPECT_EQ(Druckbild(kaputt.fileName(), 100, 42.4f).size(), QSize(60, 30));
}

TEST_F(DruckbildTest, MitgelieferteLogosImDokumentInDruckgroesse) {
  DokumentDaten d;
  d.Kultur = "Mischkultur";
  d.Zeilen = {PlanZeile{}, PlanZeile{}, PlanZeile{}, PlanZeile{}};
  for (int i = 0; i < 60; ++i) d.Zeilen << PlanZeile::Durchgehend(QString("Zeile %1").arg(i));
  d.Logo = ProgrammPfad("Bilder/Logo_Korlam.gif");
  MischkulturSeite m;
  m.Plan.logoPfad = ProgrammPfad("Bilder/Logo_Korlam_Quer.gif");
  d.Mischkultur = m;
  clsPDF pdf;
  DokumentZeichnen(pdf, d);
  const QByteArray doc = pdf.Value();
  // two text pages with the header's logo, then the chart page with the turned one
  EXPECT_EQ(Bildgroessen(doc), (QList<QSize>{{278, 118}, {278, 118}, {118, 278}}));
  EXPECT_EQ(QpdfMaengel(doc), QString());
}
