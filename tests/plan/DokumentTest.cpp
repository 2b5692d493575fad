// The recommendation document: the places of header, rows, rules and footer read back from
// the content stream, text wrapping and page breaks, the garden-centre footer, whole
// documents checked with qpdf and pdftotext, and a save that fails.
#include <QDir>
#include <QFile>

#include "PdfInhalt.h"
#include "PdfPruefung.h"
#include "PlanFixture.h"
#include "Systemfehler.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Programmordner.h"
#include "pdf/clsPDF.h"
#include "plan/Dokument.h"
#include "plan/Fusszeile.h"
#include "plan/Planzustand.h"
#include "platform/Dateien.h"
#include "platform/Uhr.h"

namespace {
// The white text keeps this marker row unseen on white paper;
// UnsichtbareSchlusszeilenBeginnenKeineSeite relies on it not asking for a page of its own.
PlanZeile Ende() {
  PlanZeile z;
  z.Zellen[0].Text = "XXX";
  z.Zellen[0].Textfarbe = kPlanWeiss;
  return z;
}

// Rows 0 to 3 as the plan starts, then the given rows and the end marker.
DokumentDaten Daten(const QList<PlanZeile>& rumpf) {
  DokumentDaten d;
  d.Kultur = "Möhren";
  d.Flaeche = "Beet am Zaun";
  d.AnalyseDatum = "15.03.2024";
  // Rows 0 to 3 stand in for the plan's own heading rows. The printed heading lines are built from
  // Kultur, Flaeche and AnalyseDatum instead, which is why row 1 can hold a mere "Fläche: ...".
  d.Zeilen = {PlanZeile::Durchgehend("Düngeempfehlung für Möhren"),
              PlanZeile::Durchgehend("Fläche: ..."), PlanZeile{}, PlanZeile{}};
  for (const PlanZeile& z : rumpf) d.Zeilen << z;
  d.Zeilen << Ende();
  d.Fuss = {"Gartencenter-Zeile", "Zusammenarbeit-Zeile"};
  d.Logo = ProgrammPfad("Bilder/Logo_Korlam.gif");
  return d;
}

// One PdfSeite for each content stream, in page order, so the size of the list is the number of
// pages.
QList<PdfSeite> Seiten(const QByteArray& pdf) {
  QList<PdfSeite> s;
  for (const QByteArray& inhalt : Seiteninhalte(pdf)) s << PdfSeiteLesen(inhalt);
  return s;
}

// Draws into memory only; the tests of DokumentErstellen cover the way to a file.
QByteArray Zeichnen(const DokumentDaten& d) {
  clsPDF pdf;
  DokumentZeichnen(pdf, d);
  return pdf.Value();
}

// Words of ten letters, numbered so that no two printed lines are alike.
QString Woerter(int anzahl) {
  QStringList w;
  // Five letters, one digit and four letters make ten, so 23 words with 22 spaces are 252
  // characters. With nine words to a printed line, the lines start at digits 0, 9 and 8.
  for (int i = 0; i < anzahl; ++i) w << QString("Beete%1erde").arg(i % 10);
  return w.join(' ');
}
}  // namespace

// Adds nothing to PlanTest, but gives these tests a suite name of their own.
class DokumentTest : public PlanTest {};

TEST_F(DokumentTest, KopfZeilenRegelnUndFusszeileAnIhrenPlaetzen) {
  DokumentDaten d = Daten(
      {PlanZeile::Durchgehend("Es wird folgende Düngung benötigt:"), PlanZeile{},
       PlanZeile::Durchgehend("Düngung zu Kulturbeginn am 15.04.2026 mit: ", std::nullopt, true),
       PlanZeile::Durchgehend("215 g Hornspäne auf 10 m²", kPlanGruen)});
  const QByteArray doc = Zeichnen(d);
  const QList<PdfSeite> seiten = Seiten(doc);
  ASSERT_EQ(seiten.size(), 1);
  const PdfSeite& s = seiten[0];

  // value(0) gives an empty entry when the text is missing, so the test then fails on the position
  // instead of reading past the list.
  const PdfTextStelle titel = s.TexteMit("Düngeempfehlung").value(0);
  EXPECT_TRUE(Nahe(titel.x, 382.677f) && Nahe(titel.y, 76.535f)) << titel.x << " " << titel.y;
  EXPECT_EQ(titel.groesse, 20);
  ASSERT_EQ(s.bilder.size(), 1);
  EXPECT_TRUE(Nahe(s.bilder[0].x, 42.52f) && Nahe(s.bilder[0].y, 34.016f));
  EXPECT_TRUE(Nahe(s.bilder[0].w, 100) && Nahe(s.bilder[0].h, 42.4f));
  // the rule lies 45 points (not millimetres) under 15 mm
  ASSERT_FALSE(s.linien.isEmpty());
  // Taking the first line relies on the header rule being drawn before any underline of a row. Its
  // height is 42.52 + 45 = 87.52.
  const PdfLinie regel = s.linien[0];
  EXPECT_TRUE(Nahe(regel.x1, 42.52f) && Nahe(regel.y1, 87.52f) && Nahe(regel.x2, 553.48f) &&
              Nahe(regel.y2, 87.52f));

  const PdfTextStelle kopf1 = s.TexteMit("Düngeempfehlung für Möhren").value(0);
  const PdfTextStelle kopf2 = s.TexteMit("Fläche: 'Beet am Zaun', Analyse vom 15.03.2024").value(0);
  EXPECT_TRUE(Nahe(kopf1.x, 42.52f) && Nahe(kopf1.y, 127.559f));
  EXPECT_TRUE(Nahe(kopf2.y, 145.559f));
  EXPECT_EQ(kopf1.groesse, 10);

  // grid rows from index 4 on, 18 points apart; a one-piece row prints once, in column 0
  const PdfTextStelle erste = s.TexteMit("Es wird folgende Düngung benötigt:").value(0);
  // Row i has its baseline at 127.559 + 18 * i, so index 4 gives 127.559 + 72 = 199.559.
  EXPECT_TRUE(Nahe(erste.x, 42.52f) && Nahe(erste.y, 199.559f)) << erste.y;
  // Durchgehend puts the same text into all three cells, so a count above one would mean that the
  // columns repeat it.
  EXPECT_EQ(s.TexteMit("Es wird folgende Düngung benötigt:").size(), 1);
  const PdfTextStelle duenger = s.TexteMit("215 g Hornspäne auf 10 m²").value(0);
  EXPECT_TRUE(Nahe(duenger.y, 199.559f + 3 * 18));
  // The green given to this row is its background; the text itself stays black.
  EXPECT_EQ(duenger.farbe, 0);

  // row bands, the green one under the fertiliser, and the column-2 box of the empty row
  auto band = [&](float y) {
    // A band starts 14.4 points above its row's baseline and is 18 high. With no match the empty
    // box returned fails the checks on width and colour below.
    for (const PdfKasten& k : s.kaesten)
      if (Nahe(k.x, 42.52f) && Nahe(k.y, y - 14.4f)) return k;
    return PdfKasten{};
  };
  const PdfKasten gruen = band(199.559f + 3 * 18);
  EXPECT_TRUE(Nahe(gruen.w, 510.961f) && Nahe(gruen.h, 18));
  // Colours carry red in the lowest byte, then green, then blue: red 150, green 204 and no blue
  // make 52374.
  EXPECT_EQ(gruen.fuellung, 150 + 204 * 256);
  EXPECT_EQ(gruen.op, 'f');
  // A row without a background of its own still gets a band, in white.
  EXPECT_EQ(band(199.559f).fuellung, 0xFFFFFF);
  bool spalte2 = false;
  // The empty row has index 5 and its baseline at 217.559. This box starts 12 points above it, not
  // 14.4 like the bands, and ends at 391.664 + 161.818, the right edge of the rule.
  for (const PdfKasten& k : s.kaesten)
    if (Nahe(k.x, 391.664f) && Nahe(k.y, 199.559f + 18 - 12) && Nahe(k.w, 161.818f) &&
        Nahe(k.h, 18))
      spalte2 = true;
  EXPECT_TRUE(spalte2);

  // the rule under the underlined heading, 1 mm below its baseline
  bool unterstrich = false;
  // The underlined row has index 6, so its rule is expected at 235.559 + 2.835 = 238.394.
  for (const PdfLinie& l : s.linien)
    if (Nahe(l.y1, 199.559f + 2 * 18 + 2.835f) && Nahe(l.x1, 42.52f) && Nahe(l.x2, 553.48f))
      unterstrich = true;
  EXPECT_TRUE(unterstrich);

  const PdfTextStelle fuss1 = s.TexteMit("Gartencenter-Zeile").value(0);
  const PdfTextStelle fuss2 = s.TexteMit("Zusammenarbeit-Zeile").value(0);
  EXPECT_TRUE(Nahe(fuss1.x, 42.52f) && Nahe(fuss1.y, 795.654f)) << fuss1.y;
  EXPECT_TRUE(Nahe(fuss2.y, 813.654f));
  EXPECT_EQ(fuss1.groesse, 10);
  EXPECT_EQ(QpdfMaengel(doc), QString());
}

TEST_F(DokumentTest, SpaltenMitEigenemTextWerdenEinmalGedruckt) {
  PlanZeile a = PlanZeile::Durchgehend("links");
  a.Zellen[1].Text = "Mitte";
  a.Zellen[1].Textfarbe = kPlanRot;
  a.Zellen[2].Text = "rechts";
  PlanZeile b = PlanZeile::Durchgehend("links2");
  b.Zellen[1].Text = "Mitte";  // the same as the row before: not printed again
  b.Zellen[2].Text = "rechts";
  const PdfSeite s = Seiten(Zeichnen(Daten({a, b}))).value(0);
  ASSERT_EQ(s.TexteMit("Mitte").size(), 1);
  const PdfTextStelle mitte = s.TexteMit("Mitte")[0];
  EXPECT_TRUE(Nahe(mitte.x, 216.727f) && Nahe(mitte.y, 199.559f));
  EXPECT_EQ(mitte.farbe, 255);
  // Only column 1 leaves out a text equal to the row before; column 2 prints "rechts" in both
  // rows.
  ASSERT_EQ(s.TexteMit("rechts").size(), 2);
  EXPECT_TRUE(Nahe(s.TexteMit("rechts")[0].x, 397.333f));
  EXPECT_EQ(s.TexteMit("rechts")[0].farbe, 255);  // in the colour column 1 left
}

// A text of up to 99 characters stays whole. From 100 on it is cut after the last space before
// that position, and the space stays at the end of the piece.
TEST(Zeilenumbruch, NachDemLetztenLeerzeichenVorStelle100) {
  const QString neunundneunzig = QString(99, 'a');
  EXPECT_EQ(ZeilenUmbrechen(neunundneunzig), QStringList{neunundneunzig});

  // 60 + 1 + 39 characters reach the limit exactly, so the text is cut into pieces of 61 and 39.
  const QString hundert = QString(60, 'a') + ' ' + QString(39, 'b');  // 100 characters
  EXPECT_EQ(ZeilenUmbrechen(hundert), (QStringList{QString(60, 'a') + ' ', QString(39, 'b')}));

  const QString lang = Woerter(23);  // 252 characters
  const QStringList teile = ZeilenUmbrechen(lang);
  ASSERT_EQ(teile.size(), 3);
  // Joining the pieces without a separator must give the text back, so no character is lost or
  // added at a cut.
  EXPECT_EQ(teile.join(QString()), lang);
  for (int i = 0; i < 2; ++i) {
    EXPECT_LE(teile[i].size(), 100);
    EXPECT_TRUE(teile[i].endsWith(' '));
  }

  // a word longer than a line is cut at 100 characters
  const QString wort = QString(130, 'x') + " Ende";
  // The only space, after 130 letters, comes too late to break at, so the rest of the word shares
  // its line with what follows.
  EXPECT_EQ(ZeilenUmbrechen(wort), (QStringList{QString(100, 'x'), QString(30, 'x') + " Ende"}));
}

TEST_F(DokumentTest, UmbrochenerTextLaesstEineLeereZeile) {
  const QString lang = Woerter(23);
  const PdfSeite s = Seiten(Zeichnen(Daten({PlanZeile::Durchgehend(lang, std::nullopt, true),
                                            PlanZeile::Durchgehend("danach")})))
                         .value(0);
  const QStringList teile = ZeilenUmbrechen(lang);
  for (int i = 0; i < teile.size(); ++i) {
    const PdfTextStelle t = s.TexteMit(teile[i]).value(0);
    EXPECT_TRUE(Nahe(t.y, 199.559f + i * 18)) << i;
  }
  // three lines, one empty line, then the next row
  EXPECT_TRUE(Nahe(s.TexteMit("danach").value(0).y, 199.559f + 4 * 18));
  bool unterstrich = false;
  // The rule belongs to the whole wrapped row: it is expected once, 1 mm below the baseline of the
  // empty line after the three pieces, at 253.559 + 2.835.
  for (const PdfLinie& l : s.linien)
    if (Nahe(l.y1, 199.559f + 3 * 18 + 2.835f)) unterstrich = true;
  EXPECT_TRUE(unterstrich);
}

TEST_F(DokumentTest, SeitenumbruchNachDerWirklichenZeilenzahl) {
  // 20 rows of three printed lines each: far more than one page holds
  QList<PlanZeile> rumpf;
  // The prefix makes 251 characters, still three pieces, and only the first piece of a row starts
  // with "Zeile ".
  for (int i = 0; i < 20; ++i)
    rumpf << PlanZeile::Durchgehend(QString("Zeile %1 ").arg(i, 2, 10, QChar('0')) + Woerter(22));
  const QByteArray doc = Zeichnen(Daten(rumpf));
  EXPECT_EQ(QpdfMaengel(doc), QString());
  const QList<PdfSeite> seiten = Seiten(doc);
  // With its empty line each row takes four lines, 80 in all. The first page has room for 33 and a
  // continuation page for 37, together 70, so a third page is needed.
  ASSERT_GE(seiten.size(), 3);
  int gefunden = 0;
  for (int p = 0; p < seiten.size(); ++p) {
    const PdfSeite& s = seiten[p];
    SCOPED_TRACE("page " + std::to_string(p + 1));
    // The count of one on the first page needs TexteMit to compare whole texts, as the heading
    // "Düngeempfehlung für Möhren" stands there too.
    EXPECT_EQ(s.TexteMit("Düngeempfehlung").size(), 1);
    EXPECT_EQ(s.TexteMit("Gartencenter-Zeile").size(), 1);
    EXPECT_EQ(s.TexteMit("Zusammenarbeit-Zeile").size(), 1);
    EXPECT_EQ(s.bilder.size(), 1);
    // the heading lines only on the first page
    EXPECT_EQ(s.TexteMit("Düngeempfehlung für Möhren").size(), p == 0 ? 1 : 0);
    // Starts above any real height, so a continuation page on which no row begins fails the check
    // below.
    float obersteZeile = 1e9;
    for (const PdfTextStelle& t : s.texte) {
      if (t.text == "Gartencenter-Zeile" || t.text == "Zusammenarbeit-Zeile") continue;
      EXPECT_LT(t.y, 785.31f) << t.text.toStdString();
      if (t.text.startsWith("Zeile ")) {
        ++gefunden;
        obersteZeile = std::min(obersteZeile, t.y);
      }
    }
    // a continuation page starts its rows at 45 mm
    if (p > 0) {
      // This also shows that a row is not split between pages: a page starting with the remaining
      // pieces of a row would have its first "Zeile " lower down.
      EXPECT_TRUE(Nahe(obersteZeile, 127.559f)) << obersteZeile;
    }
  }
  EXPECT_EQ(gefunden, 20);  // every row printed, none lost at a break
}

TEST_F(DokumentTest, UnsichtbareSchlusszeilenBeginnenKeineSeite) {
  // the rows fill the first page up to the last line; the empty warning row and the end
  // marker would land below it
  QList<PlanZeile> rumpf;
  // The last of the 33 rows lies at 199.559 + 32 * 18 = 775.559, above the limit of 785.31; one
  // line more would be at 793.559.
  for (int i = 0; i < 33; ++i) rumpf << PlanZeile::Durchgehend(QString("Zeile %1").arg(i));
  rumpf << PlanZeile{};
  const QList<PdfSeite> seiten = Seiten(Zeichnen(Daten(rumpf)));
  EXPECT_EQ(seiten.size(), 1);
}

TEST_F(DokumentTest, FusszeileDesGewaehltenGartencenters) {
  // The "x" stands for no addition to the name, so the footer leaves it out, while "Süd" below is
  // printed after a dash.
  Markt(12, "Lindenau", "x", "Gartenweg 3", "04177", "0341 12345");
  Markt(13, "Lindenau", "Süd", "Am Hang 1", "04179", "0341 555");
  const QString partner =
      "In Zusammenarbeit mit der Gartenakademie Lindenhof und dem Landesverband für Obstbau, "
      "Garten und Landschaft";
  const QString ohne =
      "Korlam Vorado-Vudozu präsentiert Korlam - Ziraderivuzi Beetrat. Mehr Informationen unter "
      "www.beetrat.example";
  // "12" and "0012" must find the same garden centre, so leading zeros do not count. Without a
  // match the general line is printed.
  const std::pair<QString, QString> faelle[] = {
      {"0000", ohne},
      {"12", "Korlam Vorado-Vudozu Lindenau, Gartenweg 3 04177 Lindenau Tel.: 0341 12345"},
      {"0012", "Korlam Vorado-Vudozu Lindenau, Gartenweg 3 04177 Lindenau Tel.: 0341 12345"},
      {"13", "Korlam Vorado-Vudozu Lindenau - Süd, Am Hang 1 04179 Lindenau Tel.: 0341 555"},
      {"99", ohne},  // chosen, but gone from the list since
  };
  for (const auto& [markt, zeile] : faelle) {
    const FusszeilenTexte t = FusszeilenTexteErmitteln(markt, cnKep());
    EXPECT_EQ(t.Markt, zeile) << markt.toStdString();
    EXPECT_EQ(t.Zusammenarbeit, partner);
  }
}

TEST_F(DokumentTest, ZeichenAusserhalbDerCodeseiteBleibenLesbar) {
  DokumentDaten d = Daten({PlanZeile::Durchgehend("Kürbis „Hokkaido“ – 5 € je m² ✓ Ő")});
  // Set after Daten(), so row 0 still says "Möhren": the heading has to come from this field, and
  // its characters are replaced like those of the rows.
  d.Kultur = "Kürbis ✓";
  const QByteArray doc = Zeichnen(d);
  EXPECT_EQ(QpdfMaengel(doc), QString());
  const QString text = PdfText(doc);
  EXPECT_TRUE(text.contains("Düngeempfehlung für Kürbis ?")) << text.toStdString();
  // The typographic quotes, the dash and the euro sign survive; the tick and the Ő each become one
  // question mark.
  EXPECT_TRUE(text.contains("Kürbis „Hokkaido“ – 5 € je m² ? ?")) << text.toStdString();
}

TEST_F(DokumentTest, DokumentErstellenSpeichertUnterDerZeitUndMerktDenPfad) {
  Kultur("Ku2001", "Kohlrabi", 0, 3, 6);
  Grundzustand("Ku2001");
  const Duengeplan p = DuengeplanErstellen();
  const DokumentErgebnis e = DokumentErstellen(p.Zeilen);
  ASSERT_TRUE(e.gespeichert) << e.fehler.toStdString();
  // The name holds day, month, year and time without separators: 4 May 2026, 10:30:00. It is right
  // only while the clock of the tests stands there.
  EXPECT_EQ(e.pfad, ProgrammPfad("Daten/tmpDokument_04052026103000.pdf"));
  EXPECT_EQ(PlanZ().strDokumentPfad, e.pfad);
  QFile f(e.pfad);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray doc = f.readAll();
  EXPECT_EQ(QpdfMaengel(doc), QString());
  const QString text = PdfText(doc);
  EXPECT_TRUE(text.contains("Düngeempfehlung für Kohlrabi"));
  EXPECT_TRUE(text.contains("Fläche: 'Beet am Zaun', Analyse vom 15.03.2024"));
  EXPECT_TRUE(text.contains("Es wird keine Düngung benötigt."));
  EXPECT_TRUE(text.contains("Ihr Boden ist ausreichend mit Kalk versorgt."));
  EXPECT_TRUE(text.contains("präsentiert Korlam - Ziraderivuzi Beetrat"));
}

TEST_F(DokumentTest, MisslungenesSpeichernWirdGemeldetUndNichtGemerkt) {
  Kultur("Ku2001", "Kohlrabi", 0, 3, 6);
  Grundzustand("Ku2001");
  // A known earlier path shows that a failed save leaves the remembered one alone.
  PlanZ().strDokumentPfad = "vorher.pdf";
  // a folder where the file should go: the file cannot be written
  ASSERT_TRUE(QDir().mkpath(ProgrammPfad("Daten/tmpDokument_04052026103000.pdf")));
  const DokumentErgebnis e = DokumentErstellen(DuengeplanErstellen().Zeilen);
  EXPECT_FALSE(e.gespeichert);
  EXPECT_FALSE(e.fehler.isEmpty());
  EXPECT_EQ(PlanZ().strDokumentPfad, "vorher.pdf");
  // Takes the made-up path out of the state again, so that nothing later finds it.
  PlanZ().strDokumentPfad.clear();
}

// A print killed while it writes its document leaves no half document under the
// document's name; what it left under the program's mark goes at the next start.
TEST_F(DokumentTest, AbgebrochenerDruckIstNachDemNaechstenStartFort) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  // The same function names the file for the program, so the path watched here and the path
  // written agree.
  const QString dokument = DokumentPfad(Jetzt());
  const GestoerterLauf l = GestoertAusfuehren(
      KEP_PDF_LAUF, {"-P", dokument + kKopieAnhang, "-e", "inject=fsync:signal=KILL:when=1"},
      {dokument});
  // Checked first, because the two file checks mean nothing if the program ran to its end. The
  // kill at the first fsync comes after the marked copy exists and before it gets its final name.
  ASSERT_TRUE(l.getoetet);
  EXPECT_FALSE(QFile::exists(dokument));
  EXPECT_TRUE(QFile::exists(dokument + kKopieAnhang));

  ASSERT_TRUE(ProgrammOrdnerAnlegen());
  // Hidden files are listed too, so a leftover cannot escape the check by its name.
  EXPECT_EQ(QDir(ProgrammPfad("Daten")).entryList({"tmpDokument_*"}, QDir::Files | QDir::Hidden),
            QStringList());
}

// Whole documents from the plan rows of the state, as the print button writes them.
class GanzeDokumenteTest : public PlanTest {
 protected:
  // Reads back the saved file, so saving is tested as well. The checks are EXPECT because ASSERT
  // can only be used in functions that return void.
  QByteArray Drucken() {
    const DokumentErgebnis e = DokumentErstellen(DuengeplanErstellen().Zeilen);
    EXPECT_TRUE(e.gespeichert) << e.fehler.toStdString();
    QFile f(e.pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  // Every page has the header and both footer lines.
  void JedeSeiteMitKopfUndFuss(const QList<PdfSeite>& seiten, int textSeiten) {
    // textSeiten leaves out a chart page at the end and must not exceed the number of pages, as
    // the index is not checked.
    for (int p = 0; p < textSeiten; ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      EXPECT_EQ(seiten[p].TexteMit("Düngeempfehlung").size(), 1);
      int fuss = 0;
      // Counts by baseline and not by text, because the first footer line changes with the chosen
      // garden centre.
      for (const PdfTextStelle& t : seiten[p].texte)
        if (Nahe(t.y, 795.654f) || Nahe(t.y, 813.654f)) ++fuss;
      EXPECT_EQ(fuss, 2);
    }
  }
};

TEST_F(GanzeDokumenteTest, KurzerPlanAufEinerSeite) {
  Markt(12, "Lindenau", "x", "Gartenweg 3", "04177", "0341 12345");
  Einst().strMarktID = "12";
  KohlrabiMitZweiDuengern();
  // The crop is renamed after the state was set up, so the heading must take its name from the
  // catalogue when printing.
  Sql(cnKep(), "UPDATE KulturID SET Bezeichnung = 'Pflücksalat' WHERE KulturNr = 'Ku2001'");
  const QByteArray doc = Drucken();
  EXPECT_EQ(QpdfMaengel(doc), QString());
  const QList<PdfSeite> seiten = Seiten(doc);
  ASSERT_EQ(seiten.size(), 1);
  JedeSeiteMitKopfUndFuss(seiten, 1);
  const QString text = PdfText(doc);
  for (const char* t :
       {"Düngeempfehlung für Pflücksalat", "215 g Hornspäne auf 10 m²",
        "2. Düngung während der Kultur in der 4. Maiwoche mit:",
        "Korlam Vorado-Vudozu Lindenau, Gartenweg 3 04177 Lindenau Tel.: 0341 12345"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
}

TEST_F(GanzeDokumenteTest, LangeMischkulturMitKopfUndFussAufJederSeiteUndDiagramm) {
  Duenger("Du2005", "Kalkammonsalpeter", "N", 27, 0, 0);
  Duenger("Du2007", "Hornmehl", "N", 13, 0, 0);
  Duenger("Du2006", "Superphosphat", "P", 0, 18, 0);
  Kultur("Ku2010", "Salat", 0, 3, 0, 0.6, 0.4, 0);
  Kultur("Ku2011", "Kohlrabi", 0, 4, 8, 0.5, 0.3, 0.2);
  Grundzustand("ID040520261030001234");
  MischkulturPlan("ID040520261030001234", "Fl1000", "2026-05-02T09:00:00");
  Balken("ID040520261030001234", 1, "Ku2010", "Salat", 0.25, 0.1, 0x50C878, 60, 14);
  Balken("ID040520261030001234", 2, "Ku2011", "Kohlrabi", 0.27, 0.4, 0x305080, 90, 15);
  auto& s = z();
  s.sngLaenge = 4;
  s.sngBreite = 2.5f;
  s.datKulturbeginn = QDate(2026, 4, 1);
  // Weeks 14, 16 and so on up to 36 are twelve dressings of 1.5 g N per m², 18 g in all.
  for (int w = 14; w <= 36; w += 2) s.MKWochen[w].Saldo = 1.5f;
  // 60 g at 27 % and 60 g at 13 % give 16.2 + 7.8 = 24 g N per m², enough to reach the twelfth
  // dressing checked at the end.
  Waehlen("Du2005", 60);
  Waehlen("Du2007", 60);
  Waehlen("Du2006", 15);
  const QByteArray doc = Drucken();
  EXPECT_EQ(QpdfMaengel(doc), QString());
  const QList<PdfSeite> seiten = Seiten(doc);
  ASSERT_GE(seiten.size(), 3);
  // The last page is left out, as the chart page has its title turned and is checked on its own.
  JedeSeiteMitKopfUndFuss(seiten, int(seiten.size()) - 1);
  // the chart page comes last: turned title, bars
  const PdfSeite& diagramm = seiten.last();
  // 1.5708 is half of pi, a quarter turn in radians.
  EXPECT_NEAR(diagramm.TexteMit("Düngeempfehlung").value(0).winkel, 1.5708, 1e-3);
  EXPECT_EQ(diagramm.TexteMit("Kohlrabi").size(), 1);
  const QString text = PdfText(doc);
  EXPECT_TRUE(text.contains("Düngeempfehlung für Mischkultur"));
  EXPECT_TRUE(text.contains("12. N-Düngung"));
}
