// Vector graphics: number and colour texts, the shared paint operator, boxes, lines, circles.
#include "PdfPruefung.h"
#include "pdf/clsPDF.h"

namespace {
// The content of the one page that PrintLine opens after the drawings, up to its text block
// (with the "0 g" that makes the text black when FillColor is not 0).
QByteArray Zeichnung(clsPDF& pdf) {
  // Drawings made without a page wait for one, and this empty line opens it. Without the call
  // there would be no page content to compare.
  pdf.PrintLine();
  const auto inhalte = Seiteninhalte(pdf.Value());
  EXPECT_EQ(inhalte.size(), 1);
  // value(0) yields an empty array when there is no page, so a failed count above does not turn
  // into an access outside the list.
  const QByteArray inhalt = inhalte.value(0);
  return inhalt.left(inhalt.indexOf("BT\r/F1"));
}
}  // namespace

class GrafikTest : public PdfTest {};

TEST_F(GrafikTest, FormatNumberMitHoechstensDreiStellen) {
  // Halves go up towards the larger number: 0.0625 becomes 0.063, but -0.0625 becomes -0.062.
  // Trailing zeros are dropped (42.51969 gives 42.52), and a negative value that rounds to zero
  // loses its sign, as -0.0004 does.
  const std::pair<float, const char*> faelle[] = {
      {0.0625f, "0.063"}, {-0.0625f, "-0.062"}, {1.0f / 3, "0.333"}, {596, "596"},
      {0, "0"},           {-0.0004f, "0"},      {0.5f, "0.5"},       {12.1f, "12.1"},
      {-782, "-782"},     {42.51969f, "42.52"}, {0.0005f, "0.001"},  {1e6f, "1000000"},
      {0.9996f, "1"},     {-0.0006f, "-0.001"}};
  for (auto [zahl, text] : faelle) EXPECT_EQ(clsPDF::FormatNumber(zahl), text) << zahl;
}

TEST_F(GrafikTest, FarbtexteRotInDenUnterstenBits) {
  // A channel is its byte divided by 255: 150 + 204 * 256 has red 150 and green 204, hence 0.588
  // and 0.8. Three equal channels are shortened to one grey value with G, such as 128 / 255 =
  // 0.502.
  const std::pair<qint32, const char*> faelle[] = {
      {0, "0 G"},
      {0x808080, "0.502 G"},
      {0xFFFFFF, "1 G"},
      {255, "1 0 0 RG"},
      {0x00FF00, "0 1 0 RG"},
      {0xFF0000, "0 0 1 RG"},
      {150 + 204 * 256, "0.588 0.8 0 RG"},
  };
  for (auto [farbe, text] : faelle) EXPECT_EQ(clsPDF::ColorString(farbe), text) << farbe;
}

TEST_F(GrafikTest, KastenLaesstSeinenMalbefehlOffen) {
  clsPDF pdf;
  pdf.DrawBox(10, 20, 30, 40, 1);
  // The "b" of style 1 is not written with the box but when the path ends, here through the page's
  // text. The y value is 842 - 20 - 40 = 782.
  EXPECT_EQ(Zeichnung(pdf), "S\r10 782 30 40 re\rb\r");
}

TEST_F(GrafikTest, GleicheStileTeilenEinenPfad) {
  // Style 0 paints with S, -1 with f, 1 with b and 2 with s. The operator is put out once per run
  // of equal styles: 2, 2, 1 gives two boxes and one s, then the third box and its b.
  const struct {
    std::vector<int> stile;
    QByteArray erwartet;
  } faelle[] = {
      {{0, 0, 0}, "S\r0 832 10 10 re\r0 832 10 10 re\r0 832 10 10 re\rS\r"},
      {{0, -1}, "S\r0 832 10 10 re\rS\r0 832 10 10 re\rf\r"},
      {{2, 2, 1}, "S\r0 832 10 10 re\r0 832 10 10 re\rs\r0 832 10 10 re\rb\r"},
      {{7}, "S\r0 832 10 10 re\r"},  // unknown style: no operator
  };
  for (const auto& f : faelle) {
    clsPDF pdf;
    for (int stil : f.stile) pdf.DrawBox(0, 0, 10, 10, stil);
    EXPECT_EQ(Zeichnung(pdf), f.erwartet);
  }
}

TEST_F(GrafikTest, FarbenUndBreiteEinmalGeschrieben) {
  clsPDF pdf;
  pdf.DrawColor(255);
  pdf.DrawLine(0, 0, 10, 10);
  pdf.DrawLine(0, 10, 10, 20);
  // The colour is already set, so nothing is written for it. The new width and fill colour do
  // count: the open path of the two lines is painted with S before "0.502 g" and "0.5 w" appear.
  pdf.DrawColor(255);
  pdf.DrawWidth(0.5f);
  pdf.FillColor(0x808080);
  pdf.DrawBox(0, 0, 5, 5, -1);
  EXPECT_EQ(Zeichnung(pdf),
            "S\r1 0 0 RG\r0 842 m 10 832 l\r0 832 m 10 822 l\rS\r0.502 g\r0.5 w\r0 837 5 5 re\rf\r"
            "0 g\r");
}

TEST_F(GrafikTest, EinstellungenGeltenAufJederSeiteNeu) {
  clsPDF pdf;
  pdf.DrawColor(255);
  pdf.DrawWidth(2);
  pdf.DrawLine(0, 0, 1, 1);
  pdf.PrintLine();
  pdf.NewPage();
  // In PDF the graphics state starts afresh with a page's content. Colour and width must therefore
  // be written again here, although neither was changed since the first page.
  pdf.DrawLine(0, 0, 1, 1);
  pdf.PrintLine();
  const auto inhalte = Seiteninhalte(pdf.Value());
  ASSERT_EQ(inhalte.size(), 2);
  EXPECT_TRUE(inhalte[1].startsWith("1 0 0 RG\r2 w\r0 842 m 1 841 l\rS\rBT\r"))
      << inhalte[1].data();
}

TEST_F(GrafikTest, TextBleibtSchwarzUndZeichnungenBehaltenIhreFuellfarbe) {
  // A change back to black that no drawing wrote still makes the text black.
  clsPDF zurueck;
  // Red reaches the page through the box, while the change back to 0 has no drawing that would
  // write it. The text block has to put out "0 g" itself, or the text would be red.
  zurueck.FillColor(255);
  zurueck.DrawBox(0, 0, 5, 5, -1);
  zurueck.FillColor(0);
  zurueck.PrintLine("schwarz");
  EXPECT_TRUE(Seiteninhalte(zurueck.Value()).value(0).contains("f\r0 g\rBT\r"));

  // After the text block's black, a later drawing writes its fill colour again.
  clsPDF spaeter;
  spaeter.FillColor(255);
  spaeter.PrintLine("Text");
  spaeter.DrawBox(0, 0, 5, 5, -1);
  const auto inhalt = Seiteninhalte(spaeter.Value()).value(0);
  EXPECT_TRUE(inhalt.startsWith("S\r0 g\rBT\r")) << inhalt.data();
  // The text block left black as the fill colour in the page, so the writer must not rely on red
  // being set already.
  EXPECT_TRUE(inhalt.endsWith("ET\r1 0 0 rg\r0 837 5 5 re\rf\r")) << inhalt.data();
  PdfGueltig(spaeter.Value());
}

TEST_F(GrafikTest, KreisAusVierKurven) {
  clsPDF pdf;
  pdf.DrawCircle(100, 100, 10, 0);
  const QByteArray z = Zeichnung(pdf);
  const QList<QByteArray> zeilen = z.split('\r');
  // Eight parts: S, the starting point, four curves, S, and the empty rest after the last CR.
  ASSERT_EQ(zeilen.size(), 8) << z.data();
  EXPECT_EQ(zeilen[0], "S");
  EXPECT_EQ(zeilen[1], "100 732 m");
  // The centre lies at 842 - 100 = 742, so the curve runs from 732 to the right edge at 110. Its
  // control points are 0.5523 of the radius away from the ends: 100 + 5.523 and 742 - 5.523 =
  // 736.477.
  EXPECT_EQ(zeilen[2], "105.523 732 110 736.477 110 742 c");
  for (int i = 2; i < 6; ++i) EXPECT_TRUE(zeilen[i].endsWith(" c"));
  EXPECT_TRUE(zeilen[5].endsWith(" 100 732 c"));
  EXPECT_EQ(zeilen[6], "S");
}

TEST_F(GrafikTest, PfadAusLinienUndFormen) {
  clsPDF pdf;
  pdf.DrawLine(0, 0, 50, 50);
  pdf.MoveTo(50, 50);  // where the line ended: nothing
  pdf.DrawLineTo(100, 0);
  // Moving to another place paints the path so far with S. The later DrawShape(1) therefore closes
  // and fills only the triangle that starts here.
  pdf.MoveTo(10, 10);
  pdf.DrawLineTo(20, 10);
  pdf.DrawLineTo(15, 20);
  pdf.DrawShape(1);
  pdf.DrawCurveTo(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(Zeichnung(pdf),
            "S\r0 842 m 50 792 l\r100 842 l\rS\r10 832 m\r20 832 l\r15 822 l\rb\r"
            "1 840 3 838 5 836 c\r");
}

TEST_F(GrafikTest, FillModeUndColor) {
  clsPDF pdf;
  pdf.FillMode(-1);
  EXPECT_EQ(pdf.FillMode(), -1);
  // Sets the colours for lines and for areas together, so both RG and rg appear before the box.
  pdf.Color(0x00FF00);
  EXPECT_EQ(pdf.DrawColor(), 0x00FF00);
  EXPECT_EQ(pdf.FillColor(), 0x00FF00);
  pdf.DrawBox(0, 0, 1, 1, -1);
  EXPECT_EQ(Zeichnung(pdf), "S\rf\r0 1 0 RG\r0 1 0 rg\r0 841 1 1 re\rf\r0 g\r");
}

TEST_F(GrafikTest, ZeichnungenImBetrachter) {
  clsPDF pdf;
  pdf.FillColor(255);
  pdf.DrawBox(100, 100, 200, 100, -1);
  pdf.DrawColor(0xFF0000);
  pdf.DrawWidth(3);
  pdf.DrawCircle(300, 500, 50, 1);
  pdf.PrintLine("Grafik");
  const QByteArray doc = pdf.Value();
  PdfGueltig(doc);
  // At the default 72 dpi a pixel is a point, and image rows count from the top as the writer's y
  // does, so the coordinates used for drawing can be looked up directly.
  const QImage bild = PdfSeiteAlsBild(doc, 1);
  ASSERT_FALSE(bild.isNull());
  EXPECT_EQ(bild.size(), QSize(596, 842));
  EXPECT_EQ(QColor(bild.pixel(200, 150)), QColor(255, 0, 0));  // inside the box
  EXPECT_EQ(QColor(bild.pixel(300, 500)), QColor(255, 0, 0));  // inside the filled circle
  // Between the two shapes: the box ends at y 200 and the circle begins at 450, so the paper must
  // be white.
  EXPECT_EQ(QColor(bild.pixel(200, 250)), QColor(255, 255, 255));
}
