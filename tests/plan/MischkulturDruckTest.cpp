// The print of a stored plan: its texts, the page, the bars as they are drawn, and the plan
// read from the database as last saved.
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include "MKEditorTestHilfe.h"
#include "PdfInhalt.h"
#include "PdfPruefung.h"
#include "data/Einstellungen.h"
#include "data/Kalender.h"
#include "data/Programmordner.h"
#include "pdf/Schriftbreite.h"
#include "pdf/clsPDF.h"
#include "plan/MischkulturDruck.h"
#include "plan/MischkulturSpeicher.h"
#include "platform/Gebietsschema.h"
#include "platform/Uhr.h"

namespace {
class MischkulturDruckTest : public PdfTest {
 protected:
  void SetUp() override {
    PdfTest::SetUp();
    DatenbankenAnlegen();
    Einst().strDatumsformat = "dd.mm.yyyy";
    Ausfuehren(cnDaten(),
               "INSERT INTO FlaechenID (ID, FlaechenNr, Gliederungspunkt, GruppierungNr, Bezeichnung, "
               "AktuellerDatensatz) VALUES ('x', 'Fl1003', 0, 0, 'Beet Süd', 1)");
  }
  MischkulturDruckDaten Daten(const QString& mkid) {
    auto d = MischkulturDruckLesen(cnDaten(), cnKep(), mkid, "Fl1003");
    EXPECT_TRUE(d);
    if (!d) return {};
    d->laenge = 2.5f;
    d->breite = 5;
    d->version = "3.1.4";
    d->druckDatum = Heute();
    d->logoPfad = ProgrammPfad("Bilder/Logo_Korlam.gif");
    return *d;
  }
  static QByteArray Dokument(const MischkulturDruckDaten& d) {
    clsPDF pdf;
    MischkulturSeiteZeichnen(pdf, d);
    return pdf.Value();
  }
  // Page geometry at 72 dpi (one pixel per point): the field runs from x = 15 mm over
  // W = 842 − 30 mm and from y = 187 over H = 596 − 20 mm − 169 − 18.
  static constexpr double kX0 = 15 * 720 / 254.0, kW = 842 - 30 * 720 / 254.0;
  static constexpr double kY0 = 187, kH = 596 - 20 * 720 / 254.0 - 169 - 18;
  static QRgb Punkt(const QImage& bild, double x, double y) {
    return bild.pixel(static_cast<int>(x), static_cast<int>(y));
  }
};

bool Farbe(QRgb p, int r, int g, int b) {
  return qAbs(qRed(p) - r) < 12 && qAbs(qGreen(p) - g) < 12 && qAbs(qBlue(p) - b) < 12;
}

TEST_F(MischkulturDruckTest, QuerseiteMitFlaechenzeileMonatenBalkenUndFusszeile) {
  const QString mkid = MischkulturZeilenSpeichern(
      cnDaten(), QString(), "Fl1003",
      {Satz("Ku1021", "Möhre", 0.25f, 0.1f, 73, 14, FarbWert(35, 66, 140)),
       Satz("Ku1054", "Erdbeeren", 0, 0.75f, 365, 1, FarbWert(242, 133, 133))},
      Jetzt());
  const MischkulturDruckDaten d = Daten(mkid);
  ASSERT_EQ(d.balken.size(), 2);
  const QByteArray pdf = Dokument(d);
  PdfGueltig(pdf);
  QString text = PdfText(pdf);
  text.replace(QRegularExpression("\\s+"), " ");
  for (const char* teil :
       {"Hochschule Weidenau", "Kep - Beetrat", "Fläche: Beet Süd auf 12,5 m² Planung am: 04.05.2026",
        "Jan.", "Feb.", "Mär.", "Apr.", "Mai.", "Jun.", "Jul.", "Aug.", "Sep.", "Okt.", "Nov.", "Dez.",
        "Möhre", "Erdbeeren", "Kep - Beetrat Version 3.1.4; Mischkultur gedruckt am04.05.2026"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();
  EXPECT_EQ(text.count(" I "), 12) << text.toStdString();

  const QImage bild = PdfSeiteAlsBild(pdf, 1, 72);
  ASSERT_EQ(bild.size(), QSize(842, 596)) << "A4 quer";
  // the bars lie at their fractions of the field, a few points inside their left edge
  EXPECT_TRUE(Farbe(Punkt(bild, kX0 + 0.25 * kW + 3, kY0 + 0.1 * kH + 2), 35, 66, 140));
  EXPECT_TRUE(Farbe(Punkt(bild, kX0 + 0.25 * kW + 73 / 365.0 * kW - 3, kY0 + 0.1 * kH + 2), 35, 66, 140));
  EXPECT_TRUE(Farbe(Punkt(bild, kX0 + 0.25 * kW + 73 / 365.0 * kW + 3, kY0 + 0.1 * kH + 2), 255, 255, 255))
      << "der Balken endet nach 73 Tagen";
  EXPECT_TRUE(Farbe(Punkt(bild, kX0 + 3, kY0 + 0.75 * kH + 2), 242, 133, 133));
  EXPECT_TRUE(Farbe(Punkt(bild, kX0 + kW - 3, kY0 + 0.75 * kH + 2), 242, 133, 133));
}

TEST_F(MischkulturDruckTest, SchriftfarbeAufDemBalkenUmDieSchwelle) {
  // 425 gets white text, 426 black: looked for inside each bar
  struct Fall {
    int r, g, b;
    bool schwarz;
  } faelle[] = {{200, 200, 25, false}, {200, 200, 26, true}, {35, 66, 140, false}};
  for (const Fall& f : faelle) {
    MischkulturDruckDaten d;
    d.balken = {Satz("Ku1", "WWWWWWWW", 0.2f, 0.3f, 120, 11, FarbWert(f.r, f.g, f.b))};
    const QImage bild = PdfSeiteAlsBild(Dokument(d), 1, 72);
    int weiss = 0, schwarz = 0;
    for (int x = int(kX0 + 0.2 * kW) + 2; x < int(kX0 + 0.2 * kW + 120 / 365.0 * kW) - 1; ++x)
      for (int y = int(kY0 + 0.3 * kH) + 1; y < int(kY0 + 0.3 * kH + kH / 30); ++y) {
        const QRgb p = bild.pixel(x, y);
        if (qRed(p) > 230 && qGreen(p) > 230 && qBlue(p) > 230) ++weiss;
        if (qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60) ++schwarz;
      }
    EXPECT_EQ(schwarz > 10, f.schwarz) << f.r + f.g + f.b;
    EXPECT_EQ(weiss > 10, !f.schwarz) << f.r + f.g + f.b;
  }
}

TEST_F(MischkulturDruckTest, BalkenNachLinksUndObenGezeichnetDerSpaetereDeckt) {
  const QString mkid = MischkulturZeilenSpeichern(
      cnDaten(), QString(), "Fl1003",
      {Satz("Ku2", "B", 0.4f, 0.11f, 200, 21, FarbWert(0, 0, 255)),
       Satz("Ku1", "A", 0.4f, 0.1f, 200, 21, FarbWert(255, 0, 0)),
       Satz("Ku3", "C", 0.1f, 0.5f, 30, 6, FarbWert(0, 160, 0))},
      Jetzt());
  const MischkulturDruckDaten d = Daten(mkid);
  ASSERT_EQ(d.balken.size(), 3);
  EXPECT_EQ(d.balken[0].Kultur, "C");
  EXPECT_EQ(d.balken[1].Kultur, "A");
  EXPECT_EQ(d.balken[2].Kultur, "B");
  const QImage bild = PdfSeiteAlsBild(Dokument(d), 1, 72);
  const double x = kX0 + 0.4 * kW + 3;
  EXPECT_TRUE(Farbe(Punkt(bild, x, kY0 + 0.1 * kH + 1.5), 255, 0, 0));
  EXPECT_TRUE(Farbe(Punkt(bild, x, kY0 + 0.1 * kH + 8), 0, 0, 255)) << "B liegt über A";
}

// A name longer than its bar is shortened with "…" inside the bar; one that fits stays where
// the page centres it.
TEST_F(MischkulturDruckTest, NameLaengerAlsSeinBalkenWirdGekuerzt) {
  MischkulturDruckDaten d;
  d.balken = {Satz("Ku1", "Blumenkohl", 0.5f, 0.3f, 20, 27, FarbWert(242, 133, 133)),
              Satz("Ku2", "Möhre", 0.2f, 0.6f, 73, 11, FarbWert(242, 133, 133))};
  const QList<QByteArray> inhalte = Seiteninhalte(Dokument(d));
  ASSERT_EQ(inhalte.size(), 1);
  const PdfSeite s = PdfSeiteLesen(inhalte[0], 596);
  const float kohlX0 = kX0 + 0.5 * kW, kohlLaenge = 20 / 365.0 * kW;
  bool kohl = false, moehre = false;
  for (const PdfTextStelle& t : s.texte) {
    if (t.text.startsWith("Blu")) {
      kohl = true;
      EXPECT_TRUE(t.text.endsWith(QChar(0x2026))) << t.text.toStdString();
      EXPECT_GE(t.x, kohlX0);
      EXPECT_LE(t.x + TextBreite(t.text, t.groesse), kohlX0 + kohlLaenge + 1e-3);
    }
    if (t.text == "Möhre") {
      moehre = true;
      const float wb = 73 / 365.0 * kW;
      EXPECT_NEAR(t.x, kX0 + 0.2 * kW + (wb - 5 * 842 / 131.0) / 2, 0.01);
    }
  }
  EXPECT_TRUE(kohl);
  EXPECT_TRUE(moehre);
}

TEST_F(MischkulturDruckTest, PlanOhneBalkenZeigtFeldUndRaster) {
  const QString mkid = MischkulturZeilenSpeichern(cnDaten(), QString(), "Fl1003", {}, Jetzt());
  const MischkulturDruckDaten d = Daten(mkid);
  EXPECT_TRUE(d.balken.isEmpty());
  const QByteArray pdf = Dokument(d);
  PdfGueltig(pdf);
  EXPECT_TRUE(PdfText(pdf).contains("Dez."));
  const QImage bild = PdfSeiteAlsBild(pdf, 1, 72);
  auto dunkel = [&](int x, int y) {
    for (int dx = -1; dx <= 1; ++dx)
      if (qGray(bild.pixel(x + dx, y)) < 140) return true;
    return false;
  };
  // half-month lines from the middle of January on, none at the field's left edge inside it
  EXPECT_TRUE(dunkel(int(kX0 + kW / 24 + 0.5), 400));
  EXPECT_TRUE(dunkel(int(kX0 + 13 * kW / 24 + 0.5), 400));
  EXPECT_FALSE(dunkel(int(kX0 + kW / 48 + 0.5), 400));
  // the frame's left edge and the grey quarter lines
  EXPECT_TRUE(dunkel(int(kX0 + 0.5), 400));
  const QRgb grau = Punkt(bild, kX0 + kW / 48, kY0 + 0.5 * kH);
  EXPECT_LT(qGray(grau), 250);
  EXPECT_GT(qGray(grau), 180);
}

TEST_F(MischkulturDruckTest, NieGespeichertePlanungGibtKeinDokument) {
  EXPECT_EQ(MischkulturDruckLesen(cnDaten(), cnKep(), QString(), "Fl1003"), std::nullopt);
  EXPECT_EQ(MischkulturDruckLesen(cnDaten(), cnKep(), "ID040520261030009999", "Fl1003"), std::nullopt);
  // a plot without a row leaves its name empty
  const QString mkid = MischkulturZeilenSpeichern(cnDaten(), QString(), "Fl1003", {}, Jetzt());
  const auto d = MischkulturDruckLesen(cnDaten(), cnKep(), mkid, "Fl9999");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->flaeche, QString());
}

TEST_F(MischkulturDruckTest, FlaechenzeileFlaecheUndDatumNachGebietsschema) {
  struct Fall {
    float laenge, breite;
    const char* land;
    const char* muster;
    const char* zeile;
  } faelle[] = {
      {2.5f, 5, "de", "dd.mm.yyyy", "Fläche: Beet auf 12,5 m²   Planung am: 04.05.2026"},
      {3, 4, "de", "dd.mm.yyyy", "Fläche: Beet auf 12 m²   Planung am: 04.05.2026"},
      {0.5f, 0.5f, "de", "dd.mm.yyyy", "Fläche: Beet auf 0,2 m²   Planung am: 04.05.2026"},
      {1.25f, 1.1f, "de", "dd.mm.yyyy", "Fläche: Beet auf 1,4 m²   Planung am: 04.05.2026"},
      {2.5f, 5, "en", "mm/dd/yyyy", "Fläche: Beet auf 12.5 m²   Planung am: 05/04/2026"},
  };
  for (const Fall& f : faelle) {
    GebietsschemaSetzen(QLocale(f.land == QString("de") ? QLocale::German : QLocale::English,
                                f.land == QString("de") ? QLocale::Germany : QLocale::UnitedStates));
    Einst().strDatumsformat = f.muster;
    MischkulturDruckDaten d;
    d.flaeche = "Beet";
    d.laenge = f.laenge;
    d.breite = f.breite;
    d.datumPlanung = Jetzt();
    EXPECT_EQ(MischkulturFlaechenZeile(d), QString::fromUtf8(f.zeile));
  }
  // the month labels are German whatever the locale, January to December
  EXPECT_EQ(MonatKurzText(3), "Mär.");
  EXPECT_EQ(MonatKurzText(5), "Mai.");
  GebietsschemaSetzen(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(MonatKurzText(1), "Jan.");
  EXPECT_EQ(MonatKurzText(3), "Mär.");
  EXPECT_EQ(MonatKurzText(9), "Sep.");
}

TEST_F(MischkulturDruckTest, DokumentImDatenordnerUnterDerZeit) {
  const QString pfad = MischkulturDokumentPfad(Jetzt());
  EXPECT_EQ(pfad, ProgrammPfad("Daten/tmpDokument_04052026103000.pdf"));
  MischkulturDruckDaten d;
  ASSERT_TRUE(MischkulturDokumentSchreiben(d, pfad));
  QFile f(pfad);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  PdfGueltig(f.readAll());
  QString fehler;
  EXPECT_FALSE(MischkulturDokumentSchreiben(d, ProgrammPfad("fehlt/x.pdf"), &fehler));
  EXPECT_FALSE(fehler.isEmpty());
}
}  // namespace
