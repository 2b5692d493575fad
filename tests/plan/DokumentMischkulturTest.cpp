// The chart page of a mixed culture: its constants, the note, bar colours and names, the
// numbered dressing marks, read back from the content stream of the turned page.
#include <cmath>

#include "PdfInhalt.h"
#include "PdfPruefung.h"
#include "PlanFixture.h"
#include "data/Datenbank.h"
#include "pdf/Schriftbreite.h"
#include "pdf/clsPDF.h"
#include "plan/DokumentMischkultur.h"
#include "plan/Kalenderwoche.h"
#include "platform/Gebietsschema.h"

namespace {
constexpr float H = 842;
constexpr float kViertel = 1.5707964f;

MischkulturSeite Seite() {
  MischkulturSeite m;
  m.Plan.flaeche = "Beet am Zaun";
  m.Plan.datumPlanung = QDateTime(QDate(2026, 5, 2), QTime(9, 0));
  m.Plan.laenge = 4;
  m.Plan.breite = 2.5f;
  m.Kulturbeginn = QDate(2026, 4, 1);  // week 14
  m.Fuss = {"Gartencenter-Zeile", "Zusammenarbeit-Zeile"};
  return m;
}

BalkenSatz Balken(const QString& kultur, float left, float top, int dauer, int start,
                  qint32 farbe = 200 + 30 * 256 + 30 * 65536) {
  return {"Ku" + kultur, kultur, top, left, qint16(dauer), qint16(start), farbe};
}

PdfSeite Zeichnen(const MischkulturSeite& m, QByteArray* dokument = nullptr) {
  clsPDF pdf;
  pdf.PrintLine();  // the text page before it
  MischkulturPlanZeichnen(pdf, m);
  const QByteArray doc = pdf.Value();
  if (dokument) *dokument = doc;
  const auto inhalte = Seiteninhalte(doc);
  EXPECT_EQ(inhalte.size(), 2);
  return PdfSeiteLesen(inhalte.value(1));
}

// Dressing marks: their number texts in drawing order and the places of their points.
struct Marke {
  QString text;
  float x, y;  // writer coordinates of the label
};
QList<Marke> Marken(const PdfSeite& s) {
  QList<Marke> l;
  for (const PdfTextStelle& t : s.texte)
    if (t.groesse == 6) l << Marke{t.text, t.x, t.y};
  return l;
}
}  // namespace

TEST(MischkulturSeite, MasseEinerA4Seite) {
  const MischkulturMasse m = MischkulturMasseBerechnen(842, 596);
  EXPECT_EQ(m.Y0, 106);
  EXPECT_EQ(m.Y1, 142);
  EXPECT_EQ(m.Y2, 169);
  EXPECT_NEAR(m.L, 742.787, 0.001);
  EXPECT_NEAR(m.C, 340.614, 0.001);
  EXPECT_NEAR(m.t, 11.354, 0.001);
  EXPECT_NEAR(m.links, 42.52, 0.001);
  EXPECT_NEAR(m.rechts, 785.307, 0.001);
}

TEST(MischkulturSeite, NummernDerMarken) {
  EXPECT_EQ(MarkenText(1), " 1.");
  EXPECT_EQ(MarkenText(9), " 9.");
  EXPECT_EQ(MarkenText(10), "10.");
}

TEST(MischkulturSeite, HinweisVorKulturbeginn) {
  const struct {
    bool orgSub;
    float p, k;
    QStringList zeilen;
  } faelle[] = {
      {true, 5, 0, {"Kompostgabe", "ohne zusätzliche Düngung", "vor Kulturbeginn"}},
      {true, 0, 5, {"Kompostgabe", "und Düngung", "mit Kalium vor", "Kulturbeginn"}},
      {false, 0, 0, {" keine Düngung vor", "Kulturbeginn erforderlich"}},
      {false, 0, 5, {"Düngung mit", "Kalium vor", "Kulturbeginn"}},
      {false, 5, 0, {"Düngung mit", "Phosphat vor", "Kulturbeginn"}},
      {false, 5, 5, {"Düngung mit", "Phosphat und Kalium", "vor Kulturbeginn"}},
  };
  for (const auto& f : faelle) {
    MischkulturSeite m;
    m.MitOrgSub = f.orgSub;
    m.OrgSub = "Kompost";
    m.P2O5Bedarf = f.p;
    m.K2OBedarf = f.k;
    EXPECT_EQ(MischkulturHinweis(m), f.zeilen);
  }
}

class MischkulturSeiteTest : public PlanTest {};

TEST_F(MischkulturSeiteTest, KopfAchseHinweisUndFusszeileGedreht) {
  MischkulturSeite m = Seite();
  m.Plan.logoPfad = pfad("Bilder/Logo_Korlam_Quer.gif");
  QByteArray doc;
  const PdfSeite s = Zeichnen(m, &doc);
  // chart point (X, Y) lies at the writer's (Y, H - X), texts a quarter turned
  const PdfTextStelle titel = s.TexteMit("Düngeempfehlung").value(0);
  EXPECT_TRUE(Nahe(titel.x, 76.535f) && Nahe(titel.y, H - 638.583f)) << titel.x << " " << titel.y;
  EXPECT_NEAR(titel.winkel, kViertel, 1e-3);
  EXPECT_EQ(titel.groesse, 20);
  const PdfTextStelle kopf =
      s.TexteMit("Fläche: Beet am Zaun auf 10 m²   Planung am: 02.05.2026").value(0);
  EXPECT_TRUE(Nahe(kopf.x, 106) && Nahe(kopf.y, H - 42.52f));
  EXPECT_EQ(s.TexteMit("        Jan.").size(), 1);
  const PdfTextStelle juni = s.TexteMit("        Jun.").value(0);
  EXPECT_TRUE(Nahe(juni.x, 142) && Nahe(juni.y, H - (42.52f + 5 * 742.787f / 12), 0.01f)) << juni.y;
  EXPECT_EQ(s.TexteMit("    I").size(), 12);
  EXPECT_EQ(s.TexteMit("    II").size(), 12);
  ASSERT_EQ(s.bilder.size(), 1);
  EXPECT_TRUE(Nahe(s.bilder[0].x, 34.016f) && Nahe(s.bilder[0].y, H - 42.52f - 100) &&
              Nahe(s.bilder[0].w, 42.4f) && Nahe(s.bilder[0].h, 100));

  // the note: a white box a fifth of the axis long, its lines 13.5 points apart
  bool kasten = false, rahmen = false;
  for (const PdfKasten& k : s.kaesten) {
    if (Nahe(k.x, 169) && Nahe(k.w, 36) && Nahe(k.h, 742.787f / 5, 0.01f) &&
        k.fuellung == 0xFFFFFF && k.op == 'f')
      kasten = true;
    if (Nahe(k.x, 169) && Nahe(k.y, H - 785.307f, 0.01f) && Nahe(k.w, 340.614f, 0.01f) &&
        Nahe(k.h, 742.787f, 0.01f) && k.op == 'S')
      rahmen = true;
  }
  EXPECT_TRUE(kasten);
  EXPECT_TRUE(rahmen);
  const PdfTextStelle hinweis = s.TexteMit(" keine Düngung vor").value(0);
  EXPECT_TRUE(Nahe(hinweis.x, 182.5f) && Nahe(hinweis.y, H - 51.024f)) << hinweis.y;
  EXPECT_EQ(hinweis.groesse, 9);
  EXPECT_TRUE(Nahe(s.TexteMit("Kulturbeginn erforderlich").value(0).x, 196));

  // grey grid lines at a quarter, half and three quarters of the chart
  int grau = 0;
  for (const PdfLinie& l : s.linien)
    if (l.farbe == 0xE0E0E0) ++grau;
  EXPECT_EQ(grau, 3);

  const PdfTextStelle fuss1 = s.TexteMit("Gartencenter-Zeile").value(0);
  const PdfTextStelle fuss2 = s.TexteMit("Zusammenarbeit-Zeile").value(0);
  EXPECT_TRUE(Nahe(fuss1.x, 535.48f) && Nahe(fuss1.y, H - 42.52f));
  EXPECT_TRUE(Nahe(fuss2.x, 553.48f));
  EXPECT_EQ(QpdfMaengel(doc), QString());
}

TEST(MischkulturSeite, BalkenMitNameUndMarken) {
  MischkulturSeite m = Seite();
  m.Plan.balken = {Balken("Möhren", 0.25f, 0.5f, 73, 14),
                   // channels 200 + 200 + 26 = 426: black name; 425 would still be white
                   Balken("Dill", 0.7f, 0.8f, 30, 40, 200 + 200 * 256 + 26 * 65536),
                   Balken("Kresse", 0.7f, 0.1f, 30, 40, 200 + 200 * 256 + 25 * 65536),
                   Balken("Kohl", 0.25f, 0.9f, 73, 14)};
  // the carrots' second top dressing would fall in week 22, but they have none
  m.Kulturen.insert("KuMöhren", {0.5f, 0.3f, 0, 4, 8});
  m.Kulturen.insert("KuKohl", {0, 0, 0.4f, 4, 8});  // only a second top dressing, in week 22
  m.Saldo[14] = 3;  // base dressing of the bar
  m.Saldo[18] = 2;  // its first top dressing, 4 weeks on
  m.Saldo[16] = 1;  // a dressing week of another crop: counts, marks nothing here
  m.Saldo[22] = 1;  // the cabbage's second top dressing: marks the cabbage only
  const PdfSeite s = Zeichnen(m);
  const float L = 742.787f, C = 340.614f, t = C / 30;
  const float top = 169 + 0.5f * C, X0 = 42.52f + 0.25f * L, len = 73.0f / 365 * L;

  bool balken = false;
  for (const PdfKasten& k : s.kaesten)
    if (Nahe(k.x, top, 0.01f) && Nahe(k.y, H - X0 - len, 0.01f) && Nahe(k.w, t, 0.01f) &&
        Nahe(k.h, len, 0.01f) && k.fuellung == 200 + 30 * 256 + 30 * 65536 && k.op == 'f')
      balken = true;
  EXPECT_TRUE(balken);
  const PdfTextStelle name = s.TexteMit("Möhren").value(0);
  EXPECT_TRUE(Nahe(name.x, top + C / 35, 0.01f) &&
              Nahe(name.y, H - (X0 + len / 2 - 6 * H / 262), 0.01f));
  EXPECT_EQ(name.farbe, 0xFFFFFF);  // 260 in all: white on the dark bar
  EXPECT_EQ(name.groesse, 9);
  EXPECT_EQ(s.TexteMit("Dill").value(0).farbe, 0);
  EXPECT_EQ(s.TexteMit("Kresse").value(0).farbe, 0xFFFFFF);

  // each mark on the day the plan names for its dressing, in its month's column: the plan
  // heads the dressings of weeks 14, 18 and 22 of 2026 with weeks 15, 19 and 23, whose days
  // are 8 April ("Anfang April"), 6 May and 3 June
  auto stelle = [L](int monat, int tag, int tage) {
    return 42.52f + L * ((monat - 1) + (tag - 0.5f) / tage) / 12;
  };
  const QList<Marke> marken = Marken(s);
  ASSERT_EQ(marken.size(), 3);
  EXPECT_EQ(marken[0].text, " 1.");
  EXPECT_TRUE(Nahe(marken[0].x, top - t + 6.3f, 0.01f) &&
              Nahe(marken[0].y, H - (stelle(4, 8, 30) - t / 3), 0.01f))
      << marken[0].y;
  EXPECT_EQ(marken[1].text, " 3.");  // the third week with nitrogen
  EXPECT_TRUE(Nahe(marken[1].y, H - (stelle(5, 6, 31) - t / 3), 0.01f)) << marken[1].y;
  EXPECT_EQ(marken[2].text, " 4.");
  EXPECT_TRUE(Nahe(marken[2].x, 169 + 0.9f * C - t + 6.3f, 0.01f)) << "am Kohl";
  EXPECT_TRUE(Nahe(marken[2].y, H - (stelle(6, 3, 30) - t / 3), 0.01f)) << marken[2].y;
  // the triangles point at the bar's top edge
  int dreiecke = 0;
  for (const PdfPfad& p : s.pfade)
    if (p.op == 'b' && p.punkte.size() == 4 && Nahe(p.punkte[2].x(), top, 0.01f)) ++dreiecke;
  EXPECT_EQ(dreiecke, 2);
}

// Each mark stands in the part of the month that the plan's heading names for its dressing
// ("Anfang" to the 11th, "Mitte" to the 23rd, "Ende"), in that month's column, and wholly
// inside the chart, the weeks past the year's end included.
TEST(MischkulturSeite, MarkeStehtWoDerPlanTextSieNennt) {
  const MischkulturMasse g = MischkulturMasseBerechnen(842, 596);
  const QLocale deutsch(QLocale::German, QLocale::Germany), vorher = Gebietsschema();
  GebietsschemaSetzen(deutsch);
  for (int jahr : {2026, 2027, 2028}) {
    for (int w = 0; w <= 54; ++w) {
      SCOPED_TRACE(std::to_string(jahr) + " Woche " + std::to_string(w));
      const QString text = KalenderWocheBeschreiben(w + 1, "ID040520261030001234", jahr);
      const QStringList teile = text.split(' ');
      ASSERT_EQ(teile.size(), 2) << text.toStdString();
      int monat = 0;
      for (int m = 1; m <= 12; ++m)
        if (deutsch.monthName(m, QLocale::LongFormat) == teile[1]) monat = m;
      ASSERT_GT(monat, 0) << text.toStdString();
      const int tage = QDate(jahr, monat, 1).daysInMonth();
      const double von = teile[0] == "Anfang" ? 0 : teile[0] == "Mitte" ? 11 : 23;
      const double bis = teile[0] == "Anfang" ? 11 : teile[0] == "Mitte" ? 23 : tage;
      const float X = MarkenStelle(w, jahr, g);
      EXPECT_GE(X, g.links + g.L * ((monat - 1) + von / tage) / 12 - 0.01f) << text.toStdString();
      EXPECT_LE(X, g.links + g.L * ((monat - 1) + bis / tage) / 12 + 0.01f) << text.toStdString();
      EXPECT_GE(X - g.t / 2, g.links - 0.001f);
      EXPECT_LE(X + g.t / 2, g.rechts + 0.001f);
    }
  }
  GebietsschemaSetzen(vorher);
}

// A crop's name on its bar: where the page puts it if it fits there, else moved inside the
// bar, else shortened with "…" from the bar's left edge (1 point of room at either end).
TEST(MischkulturSeite, NameBleibtInSeinemBalken) {
  const float kohl = TextBreite("Blumenkohl", 9);  // 47.016
  const struct {
    const char* fall;
    float wunsch, X0, laenge;
    QString text;
    float X;
  } faelle[] = {
      {"passt, wo er hin soll", 110, 100, 80, "Blumenkohl", 110},
      {"geschätzt zu breit: an den Anfang", 95, 100, 60, "Blumenkohl", 101},
      {"über das Ende hinaus: zurück", 140, 100, 60, "Blumenkohl", 159 - kohl},
      {"Balken zu kurz", 80, 100, 22, QString("Bl") + QChar(0x2026), 101},
      {"nicht einmal die Auslassung", 90, 100, 9, QString(), 101},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    const BalkenName n = BalkenNameSetzen("Blumenkohl", f.wunsch, f.X0, f.laenge, 9);
    EXPECT_EQ(n.text, f.text);
    if (!n.text.isEmpty()) {
      EXPECT_NEAR(n.X, f.X, 1e-3);
      EXPECT_GE(n.X, f.X0);
      EXPECT_LE(n.X + TextBreite(n.text, 9), f.X0 + f.laenge + 1e-3);
    }
  }
}

// A short bar at the year's end, as a hand-edited plan leaves it: its top dressing falls past
// the year and is marked at the chart's right edge, inside the frame, and its name is
// shortened to the bar.
TEST(MischkulturSeite, KurzerBalkenAmJahresende) {
  MischkulturSeite m = Seite();
  m.Kulturbeginn = QDate(2026, 12, 13);  // week 51
  const float left = 1.0f - 10.0f / 365;
  m.Plan.balken = {Balken("Blumenkohl", left, 0.5f, 10, 51)};
  // base dressing and first top dressing in weeks 51 and 52, the second in week 54
  m.Kulturen.insert("KuBlumenkohl", {0.5f, 0.3f, 0.2f, 1, 3});
  for (int w : {51, 53, 54}) m.Saldo[w] = 1;
  const PdfSeite s = Zeichnen(m);
  const float L = 742.787f, C = 340.614f, t = C / 30, links = 42.52f, rechts = 785.307f;
  const float X0 = links + left * L, len = 10.0f / 365 * L;

  for (const PdfPfad& p : s.pfade)
    for (const QPointF& q : p.punkte) {  // writer y = H - X
      EXPECT_GE(H - q.y(), links - 0.01f);
      EXPECT_LE(H - q.y(), rechts + 0.01f);
    }
  const QList<Marke> marken = Marken(s);
  ASSERT_EQ(marken.size(), 4);
  // weeks 53 and 54 are named by the year's last day: at the right edge, inside the frame
  for (int i : {2, 3}) {
    EXPECT_EQ(marken[i].text, i == 2 ? " 2." : " 3.");
    EXPECT_TRUE(Nahe(marken[i].y, H - (rechts - t / 2 - t / 3), 0.01f)) << marken[i].y;
  }

  // the name: shortened, inside the bar
  QList<PdfTextStelle> namen;
  for (const PdfTextStelle& p : s.texte)
    if (p.groesse == 9 && p.text.startsWith("Bl")) namen << p;
  ASSERT_EQ(namen.size(), 1);
  EXPECT_TRUE(namen[0].text.endsWith(QChar(0x2026))) << namen[0].text.toStdString();
  const float X = H - namen[0].y;
  EXPECT_GE(X, X0);
  EXPECT_LE(X + TextBreite(namen[0].text, 9), X0 + len + 1e-3);
}

TEST(MischkulturSeite, NummernUndGrenzfaelleDerMarken) {
  const struct {
    const char* fall;
    QDate beginn;
    QList<int> wochen;  // weeks with nitrogen
    int start;
    QStringList marken;
    MischkulturDuengung kultur = {1, 0, 0, 0, 0};
  } faelle[] = {
      // a start in week 11 is marked in the dressing week before it and in its own
      {"zehnte Düngewoche ohne Leerzeichen",
       {2026, 1, 5},
       {2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
       11,
       {" 9.", "10."}},
      {"Beginn in Woche w+1 zweier Düngewochen", {2026, 4, 1}, {14, 15}, 15, {" 1.", " 2."}},
      {"Beginn in Woche 54: keine Marken", {2028, 12, 31}, {20}, 20, {}},
      // the plan gives week 54 too, and the chart numbers it as the plan does
      {"Kopfdüngung in Woche 54", {2026, 1, 1}, {53, 54}, 53, {" 1.", " 1.", " 2."},
       {1, 0.5f, 0, 1, 0}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    MischkulturSeite m = Seite();
    m.Kulturbeginn = f.beginn;
    m.Plan.balken = {Balken("Salat", 0.1f, 0.2f, 60, f.start)};
    m.Kulturen.insert("KuSalat", f.kultur);
    for (int w : f.wochen) m.Saldo[w] = 1;
    QStringList texte;
    for (const Marke& k : Marken(Zeichnen(m))) texte << k.text;
    EXPECT_EQ(texte, f.marken);
  }
}

TEST_F(MischkulturSeiteTest, PlanUndBalkenAusDenTabellen) {
  Grundzustand("ID040520261030001234");
  Kultur("Ku2010", "Salat", 0, 3, 0, 0.6, 0.4, 0);
  OrgSub("OS1001", "Kompost");
  MischkulturPlan("ID040520261030001234", "Fl1000", "2026-05-02T09:00:00");
  Balken("ID040520261030001234", 1, "Ku2010", "Salat", 0.5, 0.1, 255, 60, 27);
  Balken("ID040520261030001234", 2, "Ku2010", "Salat", 0.2, 0.6, 255, 60, 11);
  Balken("ID040520261030001234", 3, "Ku2010", "Salat", 0.2, 0.3, 255, 60, 11);
  Balken("ID999999999999990000", 4, "Ku2010", "Salat", 0.0, 0.3, 255, 60, 1);
  auto& s = z();
  s.sngLaenge = 4;
  s.sngBreite = 2.5f;
  s.strOrgSubNr = "OS1001";
  s.MKWochen[20].Saldo = 2;
  const MischkulturSeite m = MischkulturSeiteLesen(s, cnKep(), cnDaten());
  EXPECT_EQ(m.Plan.flaeche, "Beet am Zaun");
  EXPECT_EQ(m.Plan.datumPlanung, QDateTime(QDate(2026, 5, 2), QTime(9, 0)));
  EXPECT_FLOAT_EQ(m.Plan.laenge * m.Plan.breite, 10);
  EXPECT_TRUE(m.MitOrgSub);
  EXPECT_EQ(m.OrgSub, "Kompost");
  ASSERT_EQ(m.Plan.balken.size(), 3);  // by Left, then Top
  EXPECT_FLOAT_EQ(m.Plan.balken[0].Top, 0.3f);
  EXPECT_FLOAT_EQ(m.Plan.balken[1].Top, 0.6f);
  EXPECT_FLOAT_EQ(m.Plan.balken[2].Left, 0.5f);
  EXPECT_FLOAT_EQ(m.Kulturen.value("Ku2010").NKD1, 0.4f);
  EXPECT_FLOAT_EQ(m.Kulturen.value("Ku2010").TerminKD1, 3);
  EXPECT_FLOAT_EQ(m.Saldo[20], 2);
}
