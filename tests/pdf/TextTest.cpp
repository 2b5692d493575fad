// Text output: flowing lines, page breaks, positioned text, escaping and the WinAnsi bytes.
#include <QFile>

#include "PdfPruefung.h"
#include "pdf/WinAnsi.h"
#include "pdf/clsPDF.h"

namespace {
// The lines of a page's text block, each "(...)'" with its CR.
QByteArray Textblock(const QByteArray& inhalt) {
  // The 4 skips the blank, "TL" and the CR, so the block begins with the first line's bracket.
  const qsizetype start = inhalt.indexOf(" TL\r") + 4;
  return inhalt.mid(start, inhalt.lastIndexOf("ET\r") - start);
}

QByteArray Zeilen(std::initializer_list<QByteArray> zeilen) {
  QByteArray aus;
  for (const auto& z : zeilen) aus += '(' + z + ")'\r";
  return aus;
}
}  // namespace

class TextTest : public PdfTest {};

TEST_F(TextTest, PrintTextFindetDenZeilenumbruch) {
  // One kind of break is chosen for the whole text, and the others stay in the lines as
  // characters: "x\ny\r\nz" is split at CR LF alone and keeps its LF. A break at the end gives one
  // more, empty line, and an empty text still prints one.
  const struct {
    QString text;
    QByteArray zeilen;
  } faelle[] = {
      {"a\r\nb\r\n", Zeilen({"a", "b", ""})},
      {"x\ny\r\nz", Zeilen({"x\ny", "z"})},  // CR LF anywhere wins over LF
      {"a\rb\r\rc", Zeilen({"a\rb", "c"})},  // CR CR wins over CR
      {"a\n\rb", Zeilen({"a", "b"})},
      {"a\nb\n", Zeilen({"a", "b", ""})},
      {"a\rb", Zeilen({"a", "b"})},
      {"eine Zeile", Zeilen({"eine Zeile"})},
      {"", Zeilen({""})},
  };
  for (const auto& f : faelle) {
    clsPDF pdf;
    pdf.PrintText(f.text);
    const auto inhalte = Seiteninhalte(pdf.Value());
    ASSERT_EQ(inhalte.size(), 1);
    EXPECT_EQ(Textblock(inhalte[0]), f.zeilen) << f.text.toStdString();
  }
}

TEST_F(TextTest, KlammernUndBackslashWerdenMaskiert) {
  clsPDF pdf;
  pdf.PrintLine("a(b)\\c");
  // The three characters each get a backslash, so "(\)" is written as "\(\\\)". Unescaped, the
  // closing bracket would end the PDF string too early.
  pdf.DrawText(10, 10, "(\\)");
  const QByteArray doc = pdf.Value();
  EXPECT_TRUE(doc.contains("\r(a\\(b\\)\\\\c)'\r"));
  EXPECT_TRUE(doc.contains("\r(\\(\\\\\\))'\r"));
  EXPECT_TRUE(PdfText(doc).contains("a(b)\\c"));
  PdfGueltig(doc);
}

TEST_F(TextTest, SeitenumbruchNachLinesPerPage) {
  clsPDF pdf;
  pdf.LinesPerPage(2);
  for (int i = 1; i <= 5; ++i) pdf.PrintLine(QString::number(i));
  EXPECT_EQ(pdf.PageNumber(), 3);
  EXPECT_EQ(pdf.LineNumber(), 1);
  const auto inhalte = Seiteninhalte(pdf.Value());
  ASSERT_EQ(inhalte.size(), 3);
  EXPECT_EQ(Textblock(inhalte[0]), Zeilen({"1", "2"}));
  EXPECT_EQ(Textblock(inhalte[1]), Zeilen({"3", "4"}));
  EXPECT_EQ(Textblock(inhalte[2]), Zeilen({"5"}));

  // A page already longer than a lowered limit ends at the next line.
  clsPDF lang;
  for (int i = 0; i < 4; ++i) lang.PrintLine("x");
  lang.LinesPerPage(2);
  lang.PrintLine("y");
  EXPECT_EQ(lang.PageNumber(), 2);
}

TEST_F(TextTest, LinesPerPageUnterEinsGiltAlsEins) {
  // With a limit of one, the three lines below need three pages.
  for (int wert : {0, -3}) {
    clsPDF pdf;
    pdf.LinesPerPage(wert);
    EXPECT_EQ(pdf.LinesPerPage(), 1);
    pdf.PrintText("a\r\nb\r\nc");
    EXPECT_EQ(pdf.PageNumber(), 3);
    PdfGueltig(pdf.Value());
  }
  clsPDF pdf;
  // Clear() holds the limit to the same minimum as the setter.
  pdf.Clear(0, -1);
  EXPECT_EQ(pdf.LinesPerPage(), 1);
}

TEST_F(TextTest, NeueSeiteDurchSeitenwechselZeile) {
  clsPDF pdf;
  // A line consisting only of the page string, by default the form feed, ends the page instead of
  // being printed. The second one finds no open page and is dropped.
  pdf.PrintText("a\r\n\f\r\n\f\r\nb");
  EXPECT_EQ(pdf.PageNumber(), 2) << "zwei Seitenwechsel hintereinander geben einen";
  const auto inhalte = Seiteninhalte(pdf.Value());
  ASSERT_EQ(inhalte.size(), 2);
  EXPECT_EQ(Textblock(inhalte[0]), Zeilen({"a"}));

  clsPDF leer;
  // Now the second form feed counts too and leaves an empty page between "a" and "b".
  leer.DropBlankPages(false);
  leer.PrintText("a\r\n\f\r\n\f\r\nb");
  EXPECT_EQ(leer.PageNumber(), 3);

  clsPDF eigen;
  // Replaces the form feed as page string, so the "\f" at the end of the text is an ordinary
  // character and is printed.
  eigen.NewPageString("<-NewPage->");
  eigen.PrintText("a\n<-NewPage->\nb\n\f");
  EXPECT_EQ(eigen.PageNumber(), 2);
  EXPECT_TRUE(eigen.Value().contains("(\f)'"));
  PdfGueltig(eigen.Value());
}

TEST_F(TextTest, NewPageUebernimmtSchriftgroesseUndZeilen) {
  clsPDF pdf;
  pdf.PrintLine("a");
  // The new values apply from the next page on, and no line counts until something is printed. The
  // line spacing follows the font size, hence "20 TL" below.
  pdf.NewPage(20, 3);
  EXPECT_EQ(pdf.FontSize(), 20);
  EXPECT_EQ(pdf.LinesPerPage(), 3);
  EXPECT_EQ(pdf.LineNumber(), 0);
  pdf.PrintLine("b");
  const auto inhalte = Seiteninhalte(pdf.Value());
  ASSERT_EQ(inhalte.size(), 2);
  EXPECT_TRUE(inhalte[1].contains("BT\r/F1 20 Tf\r0 842 Td\r20 TL\r"));
}

TEST_F(TextTest, StartpositionAusRaendern) {
  // The start is the left margin and the page height less the top margin: 842 - 60 = 782 upright,
  // 596 - 60 = 536 in landscape, where the height is the shorter side.
  const struct {
    float links, oben;
    int groesse;
    int ausrichtung;
    QByteArray zeilen;
  } faelle[] = {
      {0, 60, 12, 0, "/F1 12 Tf\r0 782 Td\r12 TL\r"},
      {80, 60, 10, 0, "/F1 10 Tf\r80 782 Td\r10 TL\r"},
      {12.5f, 0.25f, 12, 0, "/F1 12 Tf\r12.5 841.75 Td\r12 TL\r"},
      {0, 60, 12, 1, "/F1 12 Tf\r0 536 Td\r12 TL\r"},
  };
  for (const auto& f : faelle) {
    clsPDF pdf;
    pdf.LeftMargin(f.links);
    pdf.TopMargin(f.oben);
    pdf.FontSize(f.groesse);
    pdf.Orientation(f.ausrichtung);
    pdf.PrintLine("x");
    const auto inhalte = Seiteninhalte(pdf.Value());
    ASSERT_EQ(inhalte.size(), 1);
    EXPECT_TRUE(inhalte[0].contains("BT\r" + f.zeilen)) << inhalte[0].toStdString();
  }
}

TEST_F(TextTest, DrawTextMitWinkel) {
  // The angle is in radians and turns anticlockwise. Without one a plain Td is enough; otherwise
  // Tm carries cos, sin, -sin, cos and the position, so a quarter turn gives "0 1 -1 0". The y
  // value is 842 - 100 = 742.
  const struct {
    float winkel;
    QByteArray lage;
  } faelle[] = {
      {0, "10 742 Td"},
      {1.5707964f, "0 1 -1 0 10 742 Tm"},
      {3.1415927f, "-1 0 -0 -1 10 742 Tm"},
      {-1.5707964f, "0 -1 1 0 10 742 Tm"},
  };
  for (const auto& f : faelle) {
    clsPDF pdf;
    pdf.FontSize(20);
    pdf.DrawText(10, 100, "Text", f.winkel);
    // Opens the page that the positioned text has been waiting for.
    pdf.PrintLine();
    const auto inhalte = Seiteninhalte(pdf.Value());
    ASSERT_EQ(inhalte.size(), 1);
    EXPECT_TRUE(inhalte[0].contains("BT\r/F1 20 Tf\r" + f.lage + "\r(Text)'\rET\r"))
        << inhalte[0].toStdString();
  }
}

TEST_F(TextTest, ZeichenAlsWinAnsiBytes) {
  // Some byte strings are split because a hex escape takes in all hex digits that follow: "\x91a"
  // in one piece would be read as a single, too large character. Letters without a byte, such as Ł
  // and ź, become "?".
  const struct {
    QString text;
    QByteArray bytes;
  } faelle[] = {
      {"äöüßÄÖÜ", "\xE4\xF6\xFC\xDF\xC4\xD6\xDC"},
      {"m² 5 €", "m\xB2 5 \x80"},
      {"„Grün“ ‘a’ ”",
       "\x84Gr\xFCn\x93 \x91"
       "a\x92 \x94"},
      {"– — … • ™ Œ š Ÿ", "\x96 \x97 \x85 \x95 \x99 \x8C \x9A \x9F"},
      {"Łódź",
       "?\xF3"
       "d?"},
      {"a😀b", "a?b"},          // one mark for one character, not one per UTF-16 unit
      {"a\u0308", "\xE4"},     // decomposed umlaut
      {"\u0081\u008D", "??"},  // C1 controls have no byte
  };
  for (const auto& f : faelle) EXPECT_EQ(WinAnsiText(f.text), f.bytes) << f.text.toStdString();
}

TEST_F(TextTest, UmlauteKommenImBetrachterAn) {
  const QString zeile =
      QString::fromUtf8("Düngeempfehlung für Möhren: 2,5 € je m² „Grün“ ‘ja’ ÄÖÜß");
  clsPDF pdf;
  pdf.TopMargin(60);
  pdf.LeftMargin(80);
  pdf.PrintLine(zeile);
  pdf.PrintLine("Zeichen ohne Byte: Ł");
  pdf.DrawText(80, 300, QString::fromUtf8("Gedreht: Größe"), 1.5707964f);
  pdf.DrawText(300, 300, QString::fromUtf8("Fußzeile – Seite 1"));
  const QByteArray doc = pdf.Value();
  const QString text = PdfText(doc);
  // The reader turns bytes back into characters by the encoding the font declares. The line comes
  // back unchanged only if the bytes written and that encoding agree.
  EXPECT_TRUE(text.contains(zeile)) << text.toStdString();
  EXPECT_TRUE(text.contains("Zeichen ohne Byte: ?")) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("Fußzeile – Seite 1"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("Gedreht: Größe"))) << text.toStdString();
  PdfGueltig(doc);
}

TEST_F(TextTest, PrintFileLiestUtf8UndWindows1252) {
  // The content decides the encoding. A lone FC byte is not valid UTF-8, so the second file is
  // read as Windows-1252; both spellings of the same text must end in the same bytes.
  const struct {
    QByteArray inhalt;
    QByteArray zeilen;
  } faelle[] = {
      {"D\xC3\xBCngung\r\n\xE2\x82\xAC", Zeilen({"D\xFCngung", "\x80"})},  // UTF-8
      {"D\xFCngung\r\n\x80", Zeilen({"D\xFCngung", "\x80"})},              // Windows-1252
      {"", Zeilen({""})},
  };
  for (const auto& f : faelle) {
    const QString datei = tmp_->filePath("text datei.txt");
    QFile out(datei);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(f.inhalt);
    // Closing writes the buffered bytes to the file before PrintFile() opens it.
    out.close();
    clsPDF pdf;
    EXPECT_TRUE(pdf.PrintFile(datei));
    const auto inhalte = Seiteninhalte(pdf.Value());
    ASSERT_EQ(inhalte.size(), 1);
    EXPECT_EQ(Textblock(inhalte[0]), f.zeilen);
  }

  clsPDF pdf;
  // A file that cannot be read is reported by name and leaves the document untouched, without even
  // an empty page.
  EXPECT_FALSE(pdf.PrintFile(tmp_->filePath("fehlt.txt")));
  EXPECT_TRUE(pdf.LetzterFehler().contains("fehlt.txt"));
  EXPECT_EQ(pdf.PageNumber(), 0);
}
