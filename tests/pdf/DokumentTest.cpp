// File structure of the writer: head, pages, cross references, trailer, snapshots, saving.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <thread>

#include "PdfPruefung.h"
#include "Systemfehler.h"
#include "pdf/clsPDF.h"

namespace {
qsizetype Anzahl(const QByteArray& text, const QByteArray& teil) { return text.count(teil); }

// Reads the cross-reference section the way a viewer does and checks that every entry points
// at its "n 0 obj" line. Returns the offsets by object number.
QList<qsizetype> QuerverweisePruefen(const QByteArray& pdf) {
  QList<qsizetype> offsets;
  // The last "startxref" counts, as it does for a viewer. The word and its CR are 10 bytes long,
  // so sx + 10 is the first digit of the offset.
  const qsizetype sx = pdf.lastIndexOf("startxref\r");
  EXPECT_GE(sx, 0);
  const qsizetype zahl = sx + 10;
  const qsizetype xref = pdf.mid(zahl, pdf.indexOf('\r', zahl) - zahl).toLongLong();
  EXPECT_TRUE(pdf.mid(xref).startsWith("xref\r0 ")) << "startxref zeigt nicht auf xref";
  // "xref" and CR take 5 bytes, so pos stands on a line like "0 6". Skipping the "0 " leaves the
  // count, here 6, which includes the free entry 0.
  qsizetype pos = xref + 5;
  const qsizetype zeilenEnde = pdf.indexOf('\r', pos);
  const int anzahl = pdf.mid(pos + 2, zeilenEnde - pos - 2).toInt();
  pos = zeilenEnde + 1;
  EXPECT_EQ(pdf.mid(pos, 20), QByteArray("0000000000 65535 f \r"));
  // An entry is exactly 20 bytes long: ten digits, blank, five digits, blank, letter, blank, CR.
  // Entry n can therefore be reached as pos + n * 20 without searching. Entry 0, the head of the
  // free list, was checked above, so the loop begins at 1.
  for (int n = 1; n < anzahl; ++n) {
    const QByteArray eintrag = pdf.mid(pos + n * 20, 20);
    EXPECT_TRUE(eintrag.endsWith(" 00000 n \r")) << eintrag.toStdString();
    const qsizetype offset = eintrag.left(10).toLongLong();
    EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(n) + " 0 obj\r"))
        << "Objekt " << n << " nicht bei " << offset;
    // Object n ends up at index n - 1, because entry 0 is not in the list.
    offsets << offset;
  }
  // The trailer must follow the last entry directly. A wrong count or an entry of another length
  // would show up here, and /Size has to repeat the same count.
  EXPECT_TRUE(pdf.mid(pos + anzahl * 20)
                  .startsWith("trailer\r<<\r/Size " + QByteArray::number(anzahl) + "\r"));
  return offsets;
}
}  // namespace

class DokumentTest : public PdfTest {};

TEST_F(DokumentTest, NeuesDokumentOhneSeiten) {
  clsPDF pdf;
  const QByteArray doc = pdf.Value();
  EXPECT_TRUE(doc.startsWith(
      "%PDF-1.1\r%\xE2\xE3\xCF\xD3\r1 0 obj\r<<\r/CreationDate (D:20260504103000)\r"));
  for (const char* teil :
       {"/Producer (Kep-Beetrat)\r", "2 0 obj\r<<\r/Type /Catalog\r/Pages 3 0 R\r>>\rendobj\r",
        "/BaseFont /Arial\r/Encoding /WinAnsiEncoding\r", "/Font << /F1 4 0 R >>\r",
        "3 0 obj\r<<\r/Type /Pages\r/Count 0\r/MediaBox [0 0 596 842]\r/Kids [ ]\r>>\rendobj\r",
        "xref\r0 6\r", "/Size 6\r/Root 2 0 R\r/Info 1 0 R\r>>\rstartxref\r"})
    EXPECT_TRUE(doc.contains(teil)) << teil;
  EXPECT_TRUE(doc.endsWith("%%EOF\r"));
  EXPECT_FALSE(doc.contains('\n')) << "ohne Seite endet jede Zeile mit CR allein";
  const auto offsets = QuerverweisePruefen(doc);
  // Five objects plus the free entry 0 make the 6 in the cross-reference head and in /Size.
  ASSERT_EQ(offsets.size(), 5);
  // Index 2 is object 3, the page tree, and index 4 is object 5. The tree keeps its low number,
  // which the pages name as their parent, but is written after the others, when /Count and /Kids
  // are settled.
  EXPECT_GT(offsets[2], offsets[4]) << "der Seitenbaum steht am Ende";
  EXPECT_EQ(pdf.Value(), doc);
  EXPECT_EQ(pdf.PageNumber(), 0);
  EXPECT_EQ(pdf.LineNumber(), 0);
  PdfGueltig(doc);
}

TEST_F(DokumentTest, PapierformateUndAusrichtung) {
  const struct {
    int code;
    float breite, hoehe;
  } formate[] = {{1, 2384, 3371}, {2, 1685, 2384}, {3, 1192, 1685}, {4, 842, 1192},
                 {5, 596, 842},   {6, 421, 596},   {7, 298, 421},   {8, 210, 298}};
  for (const auto& f : formate) {
    clsPDF pdf;
    // A detour over code 1 makes the later codes really change the size; without it code 5, the
    // default, would pass even if the setter did nothing.
    pdf.PaperSize(1);
    pdf.PaperSize(f.code);
    EXPECT_EQ(pdf.Width(), f.breite) << f.code;
    EXPECT_EQ(pdf.Height(), f.hoehe) << f.code;
  }

  clsPDF quer;
  quer.Orientation(1);
  EXPECT_EQ(quer.Width(), 842);
  EXPECT_EQ(quer.Height(), 596);
  EXPECT_TRUE(quer.Value().contains("/MediaBox [0 0 842 596]\r"));

  clsPDF pdf;
  // A code outside the table is stored as it is and leaves the size alone, so the width is still
  // the 596 of the default paper.
  pdf.PaperSize(9);
  EXPECT_EQ(pdf.PaperSize(), 9);
  EXPECT_EQ(pdf.Width(), 596);
  // A width or height set by hand turns the paper code to 0, and choosing code 5 again brings back
  // both measures of the table: the box below has the width 596, not 500.
  pdf.Width(500);
  EXPECT_EQ(pdf.PaperSize(), 0);
  pdf.PaperSize(5);
  pdf.Height(700.5f);
  EXPECT_EQ(pdf.PaperSize(), 0);
  EXPECT_TRUE(pdf.Value().contains("/MediaBox [0 0 596 700.5]\r"));
  pdf.Orientation(2);  // every value but 0 is landscape; the size stays stored upright
  EXPECT_EQ(pdf.Width(), 700.5f);
  // The setter writes the upright width, while the getters swap the two in landscape. After
  // Width(400) it is therefore Height() that returns 400, and Width() still gives the stored
  // height of 700.5.
  pdf.Width(400);
  EXPECT_EQ(pdf.Height(), 400);
  EXPECT_TRUE(pdf.Value().contains("/MediaBox [0 0 700.5 400]\r"));
}

TEST_F(DokumentTest, DreiSeitenMitObjektnummernUndLaengen) {
  clsPDF pdf;
  pdf.PrintLine("eins");
  pdf.NewPage();
  pdf.DrawBox(10, 10, 100, 50);
  pdf.PrintLine("zwei");
  pdf.NewPage();
  pdf.PrintLine("drei");
  EXPECT_EQ(pdf.PageNumber(), 3);
  const QByteArray doc = pdf.Value();
  EXPECT_TRUE(doc.contains("/Count 3\r"));
  // The first five numbers belong to the document itself. A page then takes three in a row: page,
  // content, length. That gives 6, 9 and 12 for the pages and 14 as the last object.
  EXPECT_TRUE(doc.contains("/Kids [ 6 0 R 9 0 R 12 0 R ]\r"));
  const auto offsets = QuerverweisePruefen(doc);
  ASSERT_EQ(offsets.size(), 14);
  const auto inhalte = Seiteninhalte(doc);  // also checks every /Length against its stream
  ASSERT_EQ(inhalte.size(), 3);
  // The length is an object of its own behind the stream, so the stream can be written before its
  // size is known. Object 7 holds the first page's content and refers to object 8 for the number.
  EXPECT_TRUE(doc.contains("8 0 obj\r" + QByteArray::number(inhalte[0].size()) + "\rendobj\r"));
  EXPECT_TRUE(doc.contains("7 0 obj\r<<\r/Length 8 0 R\r>>\rstream\r\n"));
  // Besides "stream" CR LF, every line ends with CR alone.
  EXPECT_EQ(Anzahl(doc, "\n"), 3);
  EXPECT_EQ(Anzahl(doc, "stream\r\n"), 3);
  EXPECT_TRUE(PdfText(doc).contains("zwei"));
  PdfGueltig(doc);
}

TEST_F(DokumentTest, SchnappschussLaesstDasDokumentOffen) {
  clsPDF pdf;
  int beendet = 0;
  // Counts how often a page is brought to its end, which Value() has to do for the open page as
  // well.
  pdf.PageFinished = [&] { ++beendet; };
  pdf.PrintLine("erste Zeile");
  const QByteArray zwischen = pdf.Value();
  EXPECT_EQ(beendet, 1);
  EXPECT_EQ(pdf.Value(), zwischen);
  EXPECT_EQ(beendet, 1) << "ein unveränderter Stand wird nicht neu geschrieben";
  EXPECT_EQ(pdf.LineNumber(), 1);
  EXPECT_EQ(pdf.PageNumber(), 1);
  PdfGueltig(zwischen);

  // Printing goes on in the page the snapshot had finished. The end written for the snapshot must
  // be gone again, or the result would hold two trailers and the two lines would stand in separate
  // text blocks.
  pdf.PrintLine("zweite Zeile");
  const QByteArray ende = pdf.Value();
  EXPECT_EQ(Anzahl(ende, "trailer\r"), 1);
  EXPECT_EQ(Anzahl(ende, "%%EOF"), 1);
  const auto inhalte = Seiteninhalte(ende);
  ASSERT_EQ(inhalte.size(), 1);
  EXPECT_TRUE(inhalte[0].contains("(erste Zeile)'\r(zweite Zeile)'\rET\r"));
  QuerverweisePruefen(ende);
  PdfGueltig(ende);
}

TEST_F(DokumentTest, SchnappschussVerliertKeineWartendenZeichnungen) {
  // Drawings waiting for the next page, and drawings made on an open page, survive a Value.
  clsPDF pdf;
  // No page is open yet, so colour and box wait. Value() does not open one for them, which is why
  // the first snapshot counts 0 pages.
  pdf.DrawColor(255);
  pdf.DrawBox(10, 20, 30, 40);
  const QByteArray vorher = pdf.Value();
  pdf.PrintLine("Seite");
  pdf.DrawLine(0, 0, 100, 100);
  pdf.Value();
  pdf.NewPage();
  const auto inhalte = Seiteninhalte(pdf.Value());
  ASSERT_EQ(inhalte.size(), 1);
  // The writer measures y from the top, PDF from the bottom: a box at 20 with height 40 on a page
  // of 842 starts at 842 - 20 - 40 = 782.
  EXPECT_TRUE(inhalte[0].startsWith("S\r1 0 0 RG\r10 782 30 40 re\rS\rBT\r")) << inhalte[0].data();
  // Drawings made after the page was opened come behind the text block, and the colour is written
  // anew there although the box in front of the text already had it.
  EXPECT_TRUE(inhalte[0].endsWith("ET\r1 0 0 RG\r0 842 m 100 742 l\rS\r")) << inhalte[0].data();
  EXPECT_TRUE(vorher.contains("/Count 0\r"));
}

TEST_F(DokumentTest, FruehererSchnappschussBleibtUnveraendert) {
  clsPDF pdf;
  pdf.PrintLine("a");
  const QByteArray erster = pdf.Value();
  // Built from pointer and size to force a deep copy. A plain assignment would share the buffer
  // with erster, and a writer changing that buffer in place would change both, so the comparison
  // at the end would notice nothing.
  const QByteArray kopie(erster.constData(), erster.size());
  pdf.DrawBox(0, 0, 5, 5);  // only waiting content changes
  const QByteArray zweiter = pdf.Value();
  EXPECT_NE(zweiter, erster);
  EXPECT_EQ(Anzahl(zweiter, "%%EOF"), 1);
  QuerverweisePruefen(zweiter);
  pdf.PrintLine("b");
  pdf.NewPage();
  pdf.PrintLine("c");
  const QByteArray dritter = pdf.Value();
  EXPECT_EQ(erster, kopie);
  EXPECT_TRUE(dritter.contains("/Count 2\r"));
  QuerverweisePruefen(dritter);
  PdfGueltig(dritter);
}

TEST_F(DokumentTest, SchnappschussNimmtEinstellungenDesEreignissesZurueck) {
  clsPDF pdf;
  // The handler alters a setting as well as drawing, and it runs twice for this page: once for the
  // snapshot and once for the real end of the page.
  pdf.PageFinished = [&] {
    pdf.FillColor(255);
    pdf.DrawText(10, 830, "Fuß");
  };
  pdf.PrintLine("a");
  const auto vorschau = Seiteninhalte(pdf.Value());
  ASSERT_EQ(vorschau.size(), 1);
  EXPECT_TRUE(vorschau[0].contains("1 0 0 rg\rBT\r"));
  // The red set by the handler during Value() is taken back, so the caller finds the fill colour
  // as it was before.
  EXPECT_EQ(pdf.FillColor(), 0);
  pdf.NewPage();
  const auto inhalte = Seiteninhalte(pdf.Value());
  // The finished page must equal the preview byte for byte. A footer left over from the snapshot
  // would appear twice, and a fill colour left over would change the operators around the text.
  EXPECT_EQ(inhalte, vorschau);
}

TEST_F(DokumentTest, EreignisseZeichnenUnterUndUeberDenText) {
  clsPDF pdf;
  QStringList ablauf;
  // Runs when the first line opens the page, before its text block begins, so the box lies under
  // the text. What the other handler draws follows "ET" and lies over it.
  pdf.PageStarted = [&] {
    ablauf << "start";
    pdf.DrawBox(0, 0, 10, 10, -1);
  };
  pdf.PageFinished = [&] {
    ablauf << "ende";
    pdf.DrawLine(0, 0, 5, 5);
  };
  pdf.PrintLine("x");
  pdf.NewPage();
  pdf.NewPage();  // no page open: nothing happens
  EXPECT_EQ(ablauf, QStringList({"start", "ende"}));
  const auto inhalte = Seiteninhalte(pdf.Value());
  ASSERT_EQ(inhalte.size(), 1);
  EXPECT_EQ(inhalte[0], QByteArray("S\r0 832 10 10 re\rf\rBT\r/F1 12 Tf\r0 842 Td\r12 TL\r(x)'\r"
                                   "ET\r0 842 m 5 837 l\rS\r"));
}

TEST_F(DokumentTest, ClearBeginntNeu) {
  clsPDF pdf;
  pdf.PrintLine("alt");
  pdf.DrawBox(1, 2, 3, 4);
  // Discards the page and the waiting box and takes over the new font size and line limit.
  pdf.Clear(10, 5);
  EXPECT_EQ(pdf.FontSize(), 10);
  EXPECT_EQ(pdf.LinesPerPage(), 5);
  EXPECT_EQ(pdf.PageNumber(), 0);
  EXPECT_EQ(pdf.LineNumber(), 0);
  pdf.Clear(0, 0);
  EXPECT_EQ(pdf.FontSize(), 10) << "0 lässt den Wert";
  // The size of 10 that was kept does not show, because font sizes stand in page contents and
  // there is no page. The creation date agrees thanks to the fixture's fixed clock.
  EXPECT_EQ(pdf.Value(), clsPDF().Value());
}

TEST_F(DokumentTest, SpeichernSchreibtDieBytesGenau) {
  clsPDF pdf;
  pdf.PrintLine("Düngeempfehlung");
  const QString datei = tmp_->filePath("ein Ordner/doc.pdf");
  QDir().mkpath(tmp_->filePath("ein Ordner"));
  {
    // A longer file already lies at the name. If saving only wrote over its beginning, a tail of
    // "x" would remain and the comparison of the bytes would fail.
    QFile alt(datei);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write(QByteArray(100000, 'x'));
  }
  ASSERT_TRUE(pdf.SavePDF(datei)) << pdf.LetzterFehler().toStdString();
  QFile f(datei);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), pdf.Value());
  EXPECT_TRUE(pdf.LetzterFehler().isEmpty());
}

TEST_F(DokumentTest, FehlgeschlagenesSpeichernWirdGemeldet) {
  clsPDF pdf;
  pdf.PrintLine("x");
  const QString datei = tmp_->filePath("fehlt/doc.pdf");
  // Saving does not create the missing folder; it returns false and leaves the reason, with the
  // full path, in LetzterFehler().
  EXPECT_FALSE(pdf.SavePDF(datei));
  EXPECT_EQ(pdf.LetzterFehler().toStdString(),
            ("Die Datei \"" + datei + "\" konnte nicht geschrieben werden: der Ordner fehlt")
                .toStdString());
  EXPECT_FALSE(QFile::exists(datei));
  // A folder in the way of the file: the reason in German, not the system's words.
  QDir().mkpath(tmp_->filePath("ordner.pdf"));
  EXPECT_FALSE(pdf.SavePDF(tmp_->filePath("ordner.pdf")));
  EXPECT_TRUE(pdf.LetzterFehler().endsWith(": an ihrer Stelle liegt ein Ordner"))
      << pdf.LetzterFehler().toStdString();
  // A named pipe at the name, in a write-protected folder: the folder is the reason, and
  // asking why waits for no reader of the pipe.
  const QString geschuetzt = tmp_->filePath("geschützt");
  const QString pipe = geschuetzt + "/doc.pdf";
  ASSERT_TRUE(QDir().mkpath(geschuetzt));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  ASSERT_TRUE(QFile::setPermissions(geschuetzt, QFile::ReadOwner | QFile::ExeOwner));
  // Atomic because this thread polls it while the other one sets it. The plain gespeichert is read
  // only after join(), which orders the two accesses.
  std::atomic<bool> fertig{false};
  bool gespeichert = true;
  std::thread t([&] {
    DateirechteWirksam wirksam;
    gespeichert = pdf.SavePDF(pipe);
    fertig = true;
  });
  QDeadlineTimer frist(MitZeitfaktor(10000));
  while (!fertig && !frist.hasExpired()) QThread::msleep(20);
  // Must be noted before the pipe is opened below. The reader may release a hanging save, which
  // would then set fertig and hide that it had waited.
  const bool geendet = fertig;
  // a reader lets a waiting writer go, so that the thread can end
  const int leser = geendet ? -1 : ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
  t.join();
  // The reader stays open until the thread has ended, so that a released writer still finds the
  // other end of the pipe.
  if (leser >= 0) ::close(leser);
  // Write permission comes back before the next ASSERT can leave the test, otherwise the temp
  // folder could not be emptied. That ASSERT in turn has to follow join(), since destroying a
  // joinable thread ends the program.
  QFile::setPermissions(geschuetzt, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_TRUE(geendet) << "das Speichern wartet an der Pipe";
  EXPECT_FALSE(gespeichert);
  EXPECT_TRUE(pdf.LetzterFehler().endsWith(": der Ordner ist schreibgeschützt"))
      << pdf.LetzterFehler().toStdString();
}
