/*
 * Checks the glossary from its pure functions up to chapters loaded from the database. The first
 * tests pass plain values to the link marking, history, picture strip, layout and search functions
 * and compare the results with numbers worked out by hand. The LexikonDatenTest cases run on the
 * rows of the fixture and load chapters with KapitelLaden, which fills a document and also updates
 * the shared settings and history. Within such a test the order of the loads matters, since each
 * expected history builds on the loads before it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include "LexikonFixture.h"
#include "data/Einstellungen.h"
#include "shell/lexikon/LexikonBilder.h"
#include "shell/lexikon/LexikonDaten.h"
#include "shell/lexikon/LexikonGeometrie.h"
#include "shell/lexikon/LexikonHistorie.h"
#include "shell/lexikon/LexikonKapitel.h"
#include "shell/lexikon/LexikonText.h"

namespace {
// The linked runs of a document as "text@position".
QStringList links(const QTextDocument& doc) {
  // LinkLauf gives the linked run around a position as a half-open range, empty where there is no
  // link. Jumping to its end counts each run once, and the single step otherwise keeps the loop
  // moving.
  QStringList l;
  for (int p = 0; p < doc.characterCount();) {
    const auto [a, e] = LinkLauf(doc, p);
    if (e > a) {
      l << QStringLiteral("%1@%2").arg(LinkText(doc, p)).arg(a);
      p = e;
    } else {
      ++p;
    }
  }
  return l;
}

// Plain text keeps string index and document position the same, so the expected positions can be
// counted off in the text.
QStringList markiert(const QString& text, const QList<SuchbegriffZeile>& begriffe) {
  QTextDocument doc;
  doc.setPlainText(text);
  LinksMarkieren(doc, begriffe);
  return links(doc);
}
}  // namespace

// A term at position 0 is passed over and the next hit is linked, in the spelling of the text. In
// the first row "Kalk" at 0 is skipped and the start of "Kalkung" at 16 is taken; with the
// whole-word flag that one is refused too and the link lands on 30. A term found nowhere else gets
// no link.
TEST(LexikonText, LinksAufErstemVorkommenNachDemAnfang) {
  struct Fall {
    const char* text;
    QList<SuchbegriffZeile> begriffe;
    QStringList erwartet;
  };
  // The "Maß" row shows that "%" and "_" are matched literally: "0%" is found at 7 and "n_E" at
  // 13, but "K_rn" does not match "Korn", nor does "%Korn", because a space stands between the
  // two.
  const Fall faelle[] = {
      {"Kalk vorn, dann Kalkung, dann Kalk.", {{"Kalk", false, 5, 0}}, {"Kalk@16"}},
      {"Kalk vorn, dann Kalkung, dann Kalk.", {{"Kalk", true, 5, 0}}, {"Kalk@30"}},
      {"Kalk nur vorn.", {{"Kalk", false, 5, 0}}, {}},
      {"Kalkung nur vorn.", {{"Kalk", true, 5, 0}}, {}},
      {"Ein KALK und noch ein Kalk.", {{"kalk", true, 5, 0}}, {"KALK@4"}},
      {"Die ÄHRE und die Ähre.", {{"ähre", false, 12, 0}}, {"ÄHRE@4"}},
      {"Maß: 100% Korn_Ertrag", {{"0%", false, 1, 0}, {"n_E", false, 1, 0}, {"K_rn", false, 1, 0},
                                 {"%Korn", false, 1, 0}}, {"0%@7", "n_E@13"}},
      {"Text mit O'Brien drin", {{"O'Brien", false, 1, 0}}, {"O'Brien@9"}},
      {"Ohne Treffer", {{"Kalk", false, 5, 0}}, {}},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(markiert(f.text, f.begriffe), f.erwartet) << f.text;
}

TEST(LexikonText, LinksSindReinBlauUndUnterstrichen) {
  QTextDocument doc;
  doc.setHtml("<p>Über <b>Kalk</b> und <span style='color:#0000fe'>Kalium</span></p>");
  LinksMarkieren(doc, {{"Kalk", false, 5, 0}});
  QTextCursor c(&doc);
  // charFormat() reports the character before the cursor, so position 6 reads the "K" at 5.
  c.setPosition(6);  // inside "Kalk"
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 0, 255));
  EXPECT_TRUE(c.charFormat().fontUnderline());
  EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);  // the text keeps its own look
  EXPECT_EQ(links(doc), QStringList{"Kalk@5"});         // nearly blue is no link
  // "Kalk" covers 5 to 8, so 4 and 9 are the spaces directly beside the link. Positions outside
  // the document give false.
  EXPECT_FALSE(IstLinkZeichen(doc, 4));
  EXPECT_FALSE(IstLinkZeichen(doc, 9));
  EXPECT_FALSE(IstLinkZeichen(doc, -1));
  EXPECT_FALSE(IstLinkZeichen(doc, 1000));
  EXPECT_EQ(LinkText(doc, 3), "");
}

// The indent is a block format, so it has to reach each paragraph and not just the first.
TEST(LexikonText, EinzugAufJedemAbsatz) {
  QTextDocument doc;
  doc.setHtml("<p>eins</p><p>zwei</p>");
  EinzugSetzen(doc, 12);
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    EXPECT_EQ(b.blockFormat().leftMargin(), 12);
    EXPECT_EQ(b.blockFormat().rightMargin(), 12);
  }
}

// An entry is the chapter number, padded to at least two digits, with a dash after it. Adding the
// number that already stands last changes nothing.
TEST(LexikonHistorie, GanzeEintraege) {
  QString h;
  for (int n : {1, 7, 12}) h = HistorieErgaenzen(h, n);
  EXPECT_EQ(h, "01-07-12-");
  EXPECT_EQ(HistorieErgaenzen(h, 12), "01-07-12-");
  EXPECT_EQ(HistorieErgaenzen("05-", 5), "05-");
  // Entries are compared whole: "105-" ends in the characters "05-", yet chapter 5 is still added.
  EXPECT_EQ(HistorieErgaenzen("105-", 5), "105-05-");
  EXPECT_EQ(HistorieErgaenzen("05-", 105), "05-105-");
  EXPECT_EQ(HistorieErgaenzen("", 0), "00-");
  EXPECT_EQ(HistorieEintraege("01-07-105-"), (QList<int>{1, 7, 105}));
  EXPECT_EQ(HistorieLetzteEntfernen("01-07-12-"), "01-07-");
  EXPECT_EQ(HistorieLetzteEntfernen("01-"), "");
  // Removing from an empty history leaves it empty, so going back needs no check beforehand.
  EXPECT_EQ(HistorieLetzteEntfernen(""), "");
}

// Picture numbers start at 1 and the strip runs round: from picture 4 of 5, four slots show 4, 5,
// 1, 2. With fewer pictures than slots they repeat, and with none the result is empty. A start
// beyond the count is not wrapped but begins again at 1, as 9 of 3 shows.
TEST(LexikonStreifen, AnordnungUndScrollwert) {
  EXPECT_EQ(BilderAnordnen(4, 5, 4), (QVector<int>{4, 5, 1, 2}));
  EXPECT_EQ(BilderAnordnen(1, 2, 4), (QVector<int>{1, 2, 1, 2}));
  EXPECT_EQ(BilderAnordnen(1, 0, 4), QVector<int>{});
  EXPECT_EQ(BilderAnordnen(9, 3, 2), (QVector<int>{1, 2}));
  // 5000 is the middle of the scroll range and stands for picture 1; each step moves one picture,
  // wrapping both ways. So 4998 is two steps back from 1 of 5, which is 4, and 10000 with 3
  // pictures is 5000 steps on, remainder 2, which is 3. No pictures give 0.
  const int faelle[][3] = {{5000, 5, 1}, {5001, 5, 2}, {4999, 5, 5}, {4998, 5, 4},
                           {0, 5, 1},    {10000, 3, 3}, {5000, 1, 1}, {5000, 0, 0}};
  for (const auto& f : faelle) EXPECT_EQ(ErstesBildAusScrollwert(f[0], f[1]), f[2]) << f[0];
  EXPECT_EQ(BilderAnordnen(ErstesBildAusScrollwert(4998, 5), 5, 4), (QVector<int>{4, 5, 1, 2}));
}

// The text takes the width that the strip leaves. For W = 15000 and S = 255 that is 10455 without
// pictures, 8955 with a frame, and 8700 once a fifth picture for four slots brings in the scroll
// bar, which uses up S.
TEST(LexikonStreifen, SichtbarkeitUndTextbreite) {
  const double W = 15000, S = 255;
  StreifenZustand s = StreifenBerechnen(0, 4, W, S);
  EXPECT_FALSE(s.rahmenSichtbar);
  EXPECT_FALSE(s.scrollSichtbar);
  EXPECT_EQ(s.sichtbareSlots, 0);
  EXPECT_DOUBLE_EQ(s.textBreite, W * 0.68 + S);
  s = StreifenBerechnen(4, 4, W, S);
  EXPECT_TRUE(s.rahmenSichtbar);
  EXPECT_FALSE(s.scrollSichtbar);
  EXPECT_EQ(s.sichtbareSlots, 4);
  EXPECT_DOUBLE_EQ(s.textBreite, W * 0.58 + S);
  s = StreifenBerechnen(5, 4, W, S);
  EXPECT_TRUE(s.scrollSichtbar);
  EXPECT_EQ(s.sichtbareSlots, 4);
  EXPECT_DOUBLE_EQ(s.textBreite, W * 0.58);
}

// The count stays between 1 and the given maximum: a frame of 500 still gets one picture of 900,
// and one of 100000 stops at 10.
TEST(LexikonLayout, BilderAnzahlUndAbstand) {
  EXPECT_EQ(BilderAnzahlBerechnen(3000, 900, 10), 2);
  EXPECT_EQ(BilderAnzahlBerechnen(2000, 900, 10), 1);
  EXPECT_EQ(BilderAnzahlBerechnen(100000, 900, 10), 10);
  EXPECT_EQ(BilderAnzahlBerechnen(500, 900, 10), 1);

  // a frame 3000 high with pictures 900 high: frame width 1080 gives pictures 900 wide
  LexikonLayoutEingabe e;
  e.seitenBreite = 10800;
  e.schriftGroesse = 12;
  e.menueHoehe = 1000;
  e.knopf2Left = 1200;
  e.knopf2Breite = 1100;
  // text height = 0.9 H, so H = 3000 / 0.9 gives a frame 3000 high
  e.seitenHoehe = 1000 + 3000 / 0.9;
  const LexikonLayout l = LexikonLayoutBerechnen(e);
  EXPECT_NEAR(l.rahmen.height(), 3000, 1e-6);
  EXPECT_NEAR(l.bilder[0].height(), 900, 1e-6);
  EXPECT_EQ(l.anzahl, 2);
  // Two pictures leave 3000 - 2 * 900 = 1200, shared by three equal gaps of 400. The second
  // picture therefore starts at 400 + 900 + 400 = 1700.
  EXPECT_NEAR(l.abstand, 400, 1e-6);
  EXPECT_NEAR(l.bilder[0].top(), l.rahmen.top() + 400, 1e-6);
  EXPECT_NEAR(l.bilder[1].top(), l.rahmen.top() + 1700, 1e-6);
  // Rectangles come back for all ten possible pictures, although just two fit; anzahl tells how
  // many to use.
  EXPECT_EQ(l.bilder.size(), 10);
  // The 180 left over from the frame's 1080 is split evenly on both sides.
  EXPECT_NEAR(l.bilder[0].left(), l.rahmen.left() + 90, 1e-6);
  // heading and entry for font size 12
  EXPECT_EQ(l.ueberschriftSchrift, 18);
  EXPECT_NEAR(l.ueberschrift.height(), 450, 1e-6);
  EXPECT_NEAR(l.begriff.height(), 480, 1e-6);
  EXPECT_NEAR(l.begriff.width(), 1650, 1e-6);
  EXPECT_NEAR(l.fenster.top(), 1000, 1e-6);
  EXPECT_NEAR(l.text.left(), 10800 / 20.0 + 1800, 1e-6);
  // These edges must meet exactly: the scroll bar starts where the frame ends, and the back button
  // where the text ends.
  EXPECT_NEAR(l.scroll.left(), l.rahmen.right(), 1e-6);
  EXPECT_NEAR(l.zurueck.left(), l.text.right(), 1e-6);
}

// A picture may take up to 75 % of the given area, here 9000 by 6000. The width is the tighter
// limit for 16000 by 8000, so both sides shrink by 0.5625 to 9000 by 4500.
TEST(LexikonVollbild, EinpassenUndAnordnen) {
  const QSizeF g = VollbildGroesse(QSizeF(16000, 8000), QSizeF(12000, 8000));
  EXPECT_NEAR(g.width(), 9000, 1e-6);
  EXPECT_NEAR(g.height(), 4500, 1e-6);
  VollbildEingabe e;
  e.bild = g;
  e.haupt = QRectF(0, 0, 12500, 9000);
  e.quelleHoehe = 300;
  const VollbildLayout l = VollbildAnordnen(e);
  // The window is 2 % wider than the picture, and half of those 180 is the left margin of 90. Its
  // height is 306 + 4680 = 4986, which puts the source line at 4641.
  EXPECT_NEAR(l.fenster.width(), 9180, 1e-6);
  EXPECT_NEAR(l.fenster.height(), 300 * 1.02 + 4500 * 1.04, 1e-6);
  EXPECT_NEAR(l.bild.left(), 90, 1e-6);
  EXPECT_NEAR(l.bild.top(), 50, 1e-6);
  EXPECT_NEAR(l.quelle.top(), l.fenster.height() - 300 - 45, 1e-6);
  // small pictures keep their own size; twice as wide as 75 % gives half size
  EXPECT_EQ(VollbildGroesse(QSizeF(3000, 2000), QSizeF(12000, 8000)), QSizeF(3000, 2000));
  EXPECT_EQ(VollbildGroesse(QSizeF(18000, 3000), QSizeF(12000, 8000)), QSizeF(9000, 1500));
  // An empty size must come back as it is, without a division by zero.
  EXPECT_EQ(VollbildGroesse(QSizeF(0, 0), QSizeF(12000, 8000)), QSizeF(0, 0));
  // without source line no room is kept for it
  e.quelleSichtbar = false;
  EXPECT_NEAR(VollbildAnordnen(e).fenster.height(), 4500 * 1.04, 1e-6);
  // 96 dpi: one pixel is 2540 / 96 hundredths of a millimetre
  QImage img(96, 48, QImage::Format_RGB32);
  img.setDotsPerMeterX(3780);
  img.setDotsPerMeterY(3780);
  // 3780 dots per metre is a rounded 96 dpi, so the width comes to about 2539.7; hence the
  // tolerance of 1.
  EXPECT_NEAR(BildEigeneGroesse(img).width(), 2540, 1.0);
  EXPECT_NEAR(BildEigeneGroesse(img).height(), 1270, 1.0);
}

// The licence window takes the main window's height, sits 500 below its top and is centred across
// it: (12000 - 9600) / 2 = 1200 from its left edge. The text gets 720 less than the height. No
// work area is passed, so nothing is moved or cut.
TEST(LexikonLizenz, FensterUnterHauptfenster) {
  const LizenzLayout l = LizenzFensterAnordnen(QRectF(1000, 600, 12000, 9000), 9600);
  EXPECT_NEAR(l.fenster.height(), 9000, 1e-6);
  EXPECT_NEAR(l.textHoehe, 8280, 1e-6);
  EXPECT_NEAR(l.fenster.top(), 1100, 1e-6);
  EXPECT_NEAR(l.fenster.left(), 1000 + 1200, 1e-6);
}

// A main window that fills the work area: the licence window moves up into it, and one
// taller than the work area becomes as high as it is.
TEST(LexikonLizenz, BleibtImArbeitsbereich) {
  const QRectF arbeit(0, 0, 20490, 10980);  // 1366 x 732 pixels
  struct Fall {
    QRectF haupt;
    double top, hoehe;
  };
  // In the third row 3000 + 500 + 9000 = 12500 would pass the lower edge at 10980, so the top
  // moves up to 10980 - 9000 = 1980. The height is cut only when it exceeds the work area itself.
  const Fall faelle[] = {
      {QRectF(0, 0, 20490, 10980), 0, 10980},      // maximised: 500 twips lower would leave it
      {QRectF(0, 0, 20490, 9000), 500, 9000},      // room below: as before
      {QRectF(0, 3000, 20490, 9000), 1980, 9000},  // low on the screen: moved up
      {QRectF(0, 0, 20490, 15000), 0, 10980},      // taller than the screen
  };
  for (const Fall& f : faelle) {
    const LizenzLayout l = LizenzFensterAnordnen(f.haupt, 9600, 120, arbeit);
    EXPECT_NEAR(l.fenster.top(), f.top, 1e-6) << f.haupt.top();
    EXPECT_NEAR(l.fenster.height(), f.hoehe, 1e-6) << f.haupt.top();
    EXPECT_NEAR(l.textHoehe, f.hoehe - 720, 1e-6);
    EXPECT_TRUE(arbeit.contains(l.fenster)) << f.haupt.top();
  }
}

// The window manager's frame (1, 20, 1 and 5 pixels) counts: the frame stays inside the work
// area of a 1366 x 768 screen, and the client area with the text inside the frame.
TEST(LexikonLizenz, RahmenBleibtImArbeitsbereich) {
  const QRectF arbeit(0, 0, 20490, 11520);
  // Left, top, right and bottom in twips, at 15 twips to a pixel.
  const QMarginsF rahmen(15, 300, 15, 75);
  for (const QRectF& haupt :
       {QRectF(0, 0, 20490, 11520), QRectF(0, 0, 20490, 9000), QRectF(0, 3000, 20490, 9000)}) {
    const LizenzLayout l = LizenzFensterAnordnen(haupt, 9600, 120, arbeit, rahmen);
    EXPECT_TRUE(arbeit.contains(l.fenster)) << haupt.top();
    EXPECT_EQ(l.innen, l.fenster.marginsRemoved(rahmen));
    // The requested 9600 is the width inside the frame, while the height limit below applies to
    // the window with its frame.
    EXPECT_NEAR(l.innen.width(), 9600, 1e-6);
    EXPECT_NEAR(l.fenster.height(), std::min(haupt.height(), arbeit.height()), 1e-6);
    // The text starts 120 below the inner top and must end at least 120 above the inner bottom.
    EXPECT_LE(120 + l.textHoehe, l.innen.height() - 120) << haupt.top();
  }
  // a maximised main window: the frame begins at the top of the screen
  const LizenzLayout l =
      LizenzFensterAnordnen(QRectF(0, 0, 20490, 11520), 9600, 120, arbeit, rahmen);
  EXPECT_NEAR(l.fenster.top(), 0, 1e-6);
  EXPECT_NEAR(l.innen.top(), 300, 1e-6);
  EXPECT_NEAR(l.innen.bottom(), 11520 - 75, 1e-6);
}

// The search takes the first entry that begins with the typed text, ignoring case, so "kal" stops
// at "Kalium" before "Kalk". Empty input selects nothing.
TEST(LexikonSuche, EintragUndTasten) {
  const QStringList liste = {"Ähre", "Kalium", "Kalk", "Lexikon"};
  EXPECT_EQ(ErsterPassenderEintrag(liste, "kal"), 1);
  EXPECT_EQ(ErsterPassenderEintrag(liste, "KALK"), 2);
  EXPECT_EQ(ErsterPassenderEintrag(liste, "äh"), 0);
  EXPECT_EQ(ErsterPassenderEintrag(liste, "x"), -1);
  EXPECT_EQ(ErsterPassenderEintrag(liste, ""), -1);
  struct Fall { int taste, aktuell, erwartet; };
  // Up and Left go back, Down and Right go forward, and both wrap at the ends. With no entry
  // selected (-1), going back lands on the last one and going forward on the first. Another key,
  // or an empty list, gives -1.
  const Fall faelle[] = {
      {Qt::Key_End, 1, 3},  {Qt::Key_Home, 2, 0}, {Qt::Key_Up, 0, 3},   {Qt::Key_Left, -1, 3},
      {Qt::Key_Up, 2, 1},   {Qt::Key_Down, 3, 0}, {Qt::Key_Right, 1, 2}, {Qt::Key_Down, -1, 0},
      {Qt::Key_A, 1, -1},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(ListenTaste(f.taste, f.aktuell, 4), f.erwartet) << f.taste << " " << f.aktuell;
  EXPECT_EQ(ListenTaste(Qt::Key_Down, -1, 0), -1);
}

// Adds nothing of its own; it gives the database tests their own suite name on top of the
// fixture's rows.
class LexikonDatenTest : public LexikonFixture {};

TEST_F(LexikonDatenTest, KapitelOhneGrossKleinUndOhneJoker) {
  struct Fall { const char* begriff; int nr; };
  // 0 stands for no hit. The key must match as a whole apart from case, so "Kal" and "Kalk " with
  // its trailing space fail, "%" and "_" do not act as wildcards, and the apostrophe must not
  // break the query.
  const Fall faelle[] = {{"Kalk", 5},  {"kALk", 5},       {"Ähre", 12},       {"ÄHRE", 12},
                         {"%alk", 0},  {"_alk", 0},       {"Kalk's Ecke", 20}, {"kalk's ecke", 20},
                         {"Kal", 0},   {"", 0},           {"Kalk ", 0}};
  for (const auto& f : faelle) {
    const auto k = KapitelSuchen(f.begriff);
    EXPECT_EQ(k ? k->nr : 0, f.nr) << f.begriff;
  }
  // The answer is the key as LexikonKapitel spells it: "ÄHRE" gives "ähre", not the "Ähre" of the
  // term list.
  EXPECT_EQ(KapitelZuBegriff("kalium").value_or("-"), "Kalium");
  EXPECT_EQ(KapitelZuBegriff("ÄHRE").value_or("-"), "ähre");
  EXPECT_EQ(KapitelZuBegriff("Kal%").value_or("-"), "-");
  EXPECT_EQ(KapitelZuBegriff("Kali_m").value_or("-"), "-");
}

// German order puts "Ähre" with the a's and ignores case; plain code point order would place
// "apfel" after "Zwiebel" and "Ähre" last. The web address is missing because its value 2 keeps it
// out of the list, while 3 is listed.
TEST_F(LexikonDatenTest, BegriffslisteOhneNurMarkierteUndDeutschSortiert) {
  begriff("apfel", false, 1, 0);
  begriff("Zwiebel", false, 1, 3);
  EXPECT_EQ(BegriffListe(),
            (QStringList{"Ähre", "apfel", "Gärtner", "Kalium", "Kalk", "Lexikon", "Zwiebel"}));
}

TEST_F(LexikonDatenTest, KapitelMitLinksUndHistorie) {
  KapitelDokument doc;
  auto a = KapitelLaden("einleitung", true, doc, 10);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->nr, 1);
  EXPECT_EQ(a->ueberschrift, "Willkommen im Lexikon");
  EXPECT_EQ(Einst().strLexikonAnzeige, "Einleitung");
  // Kalk only as a whole word (not in "Kalkung"); Lexikon points to this chapter; Gärtner is
  // list-only; the web address is marked though not listed
  EXPECT_EQ(links(doc), (QStringList{"Kalk@49", "Kalium@58", "Ähre@73",
                                     "www.korlam.example@85"}));
  EXPECT_EQ(doc.begin().blockFormat().leftMargin(), 10);

  a = KapitelLaden("Kalk", true, doc, 10);
  ASSERT_TRUE(a);
  // the chapter's own term is never linked; Kalium only once
  EXPECT_EQ(links(doc), QStringList{"Kalium@23"});
  KapitelLaden("ÄHRE", true, doc, 10);
  EXPECT_EQ(LexZustand().strLexikonHistorie, "01-05-12-");
  EXPECT_EQ(Einst().strLexikonAnzeige, "ähre");
  // Loading the chapter that is already last, in whatever case, adds no second entry.
  KapitelLaden("ähre", true, doc, 10);
  EXPECT_EQ(LexZustand().strLexikonHistorie, "01-05-12-");
  KapitelLaden("Hundertfuenf", true, doc, 10);
  KapitelLaden("Kalk", true, doc, 10);
  // Chapter 5 appears twice: just an immediate repeat is dropped, not an earlier visit.
  EXPECT_EQ(LexZustand().strLexikonHistorie, "01-05-12-105-05-");
  // With false the history stays as it is, but the chapter still becomes the one stored in the
  // settings, as the check after the failed load shows.
  KapitelLaden("Einleitung", false, doc, 10);
  EXPECT_EQ(LexZustand().strLexikonHistorie, "01-05-12-105-05-");

  // an unknown key changes nothing
  const QString vorher = doc.toHtml();
  EXPECT_FALSE(KapitelLaden("Gibt's nicht", true, doc, 10));
  EXPECT_EQ(doc.toHtml(), vorher);
  EXPECT_EQ(Einst().strLexikonAnzeige, "Einleitung");
  EXPECT_EQ(LexZustand().strLexikonHistorie, "01-05-12-105-05-");
}

// Pictures follow Reihenfolge, not their number or the order of insertion, so a.png comes before
// b.jpg. Rows without a file and rows of other chapters are left out.
TEST_F(LexikonDatenTest, BilderInReihenfolgeFehlendeWerdenUebersprungen) {
  bild(1, "b.jpg", 5, 2, "Quelle B");
  bild(2, "a.png", 5, 1, "Quelle A");
  bild(3, "fehlt.jpg", 5, 3, "Quelle C", false, false);
  bild(4, "c.png", 5, 4, QString());
  // The name leads out of the picture folder; the row must not appear in the list, and
  // VollbildPfad answers such a name with an empty path.
  bild(5, "../../geheim.png", 5, 5, "x", false, false);
  bild(6, "x.png", 7, 1, "andere");
  KapitelDokument doc;
  const auto a = KapitelLaden("Kalk", true, doc, 10);
  ASSERT_TRUE(a);
  QStringList dateien;
  for (const auto& b : a->bilder) {
    dateien << b.datei;
    EXPECT_FALSE(b.vorschau.isNull());
  }
  EXPECT_EQ(dateien, (QStringList{"a.png", "b.jpg", "c.png"}));
  // The file name is compared without regard to case.
  EXPECT_EQ(BildQuelle("A.PNG").value_or("-"), "Quelle A");
  // A NULL source gives an empty text, whereas an unknown file gives no value at all; "-" keeps
  // the two apart.
  EXPECT_EQ(BildQuelle("c.png").value_or("-"), "");
  EXPECT_FALSE(BildQuelle("nix.png"));
  EXPECT_EQ(VollbildPfad("../x.png"), "");
  EXPECT_TRUE(KapitelLaden("Einleitung", true, doc, 10)->bilder.isEmpty());
}

// A chapter's text from the server names files beside the program folder: shown and drawn,
// it opens none of them (a pipe there would hang the glossary, a device fill the memory).
TEST_F(LexikonDatenTest, KapitelTextLiestKeineDatei) {
  const QString draussen = QFileInfo(ProgrammOrdner()).path();
  const QString bild = draussen + "/draussen.png", stil = draussen + "/draussen.css";
  QImage gross(300, 300, QImage::Format_RGB32);
  gross.fill(Qt::red);
  ASSERT_TRUE(gross.save(bild));
  DateiAnlegen(stil, "p { margin-top: 400px }");
  const QString adresse = QUrl::fromLocalFile(bild).toString(QUrl::FullyEncoded);
  const QString absatz = "<p>Kalk im Text.</p>";
  struct Fall {
    const char* name;
    QString text;
  };
  const Fall faelle[] = {
      {"Pfad", absatz + "<img src=\"" + bild + "\">"},
      {"file-Adresse", absatz + "<img src=\"" + adresse + "\">"},
      {"prozentkodiert",
       absatz + "<img src=\"" + QString(adresse).replace("draussen", "%64raussen") + "\">"},
      {"Hintergrund",
       absatz + "<table background=\"" + bild + "\"><tr><td>Zelle</td></tr></table>"},
      {"Stilvorlage", "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"" + stil +
                          "\"></head><body>" + absatz + "</body></html>"},
  };
  // Starts after the picture and the style sheet are written, so that their creation is not
  // counted as an opening.
  Oeffnungswache wache(draussen);
  ASSERT_TRUE(wache.bereit());
  for (int i = 0; i < int(std::size(faelle)); ++i) {
    kapitel(200 + i, QString("Fremd%1").arg(i), "Fremd", faelle[i].text);
    KapitelDokument doc;
    ASSERT_TRUE(KapitelLaden(QString("Fremd%1").arg(i), false, doc, 10)) << faelle[i].name;
    // Setting a width forces the layout, and drawing then asks for images and backgrounds; loading
    // alone might not reach them.
    doc.setTextWidth(400);
    QImage flaeche(400, 800, QImage::Format_RGB32);
    QPainter maler(&flaeche);
    doc.drawContents(&maler);
    maler.end();
    EXPECT_TRUE(doc.toPlainText().contains("Kalk im Text.")) << faelle[i].name;
    // The picture is 300 high and the style sheet would add a margin of 400, so a height under 200
    // shows that neither took effect.
    EXPECT_LT(doc.size().height(), 200) << faelle[i].name;
    EXPECT_EQ(wache.geoeffnet(), QStringList()) << faelle[i].name;
  }
}
