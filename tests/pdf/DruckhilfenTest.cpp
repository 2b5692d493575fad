// Helpers beside the writer: millimetres, presets, opening a document.
#include <QFile>
#include <QUrl>

#include "ErsatzOeffner.h"
#include "PdfPruefung.h"
#include "pdf/Druckhilfen.h"
#include "pdf/Schriftbreite.h"
#include "pdf/clsPDF.h"
#include "platform/Desktop.h"

class DruckhilfenTest : public PdfTest {
 protected:
  void TearDown() override {
    DesktopOeffnerSetzen(nullptr);
    PdfTest::TearDown();
  }
};

TEST_F(DruckhilfenTest, MillimeterInPunkte) {
  const std::pair<float, float> faelle[] = {{0, 0},           {25.4f, 72},      {15, 42.51969f},
                                            {210, 595.2756f}, {297, 841.8898f}, {-10, -28.34646f}};
  for (auto [mm, punkte] : faelle) EXPECT_NEAR(MillimeterInPunkte(mm), punkte, 1e-4) << mm;
}

TEST_F(DruckhilfenTest, VorgabenBleibenBeimVerworfenenSchreiber) {
  PDFVorgabenSetzen();
  clsPDF pdf;
  EXPECT_EQ(pdf.FontSize(), 12);
  EXPECT_EQ(pdf.LeftMargin(), 0);
  EXPECT_EQ(pdf.TopMargin(), 0);
  EXPECT_EQ(pdf.LinesPerPage(), 72);
  EXPECT_EQ(pdf.NewPageString(), QString(QChar(12)));
  EXPECT_EQ(pdf.PaperSize(), 5);
  EXPECT_EQ(pdf.Orientation(), 0);
  EXPECT_TRUE(pdf.DropBlankPages());
  EXPECT_EQ(pdf.DrawColor(), 0);
  EXPECT_EQ(pdf.FillColor(), 0);
  EXPECT_EQ(pdf.DrawWidth(), 0);
}

TEST_F(DruckhilfenTest, DateiOeffnenGibtDenPfadDemDesktop) {
  QList<QUrl> geoeffnet;
  DesktopOeffnerSetzen([&](const QUrl& url) {
    geoeffnet << url;
    return true;
  });
  clsPDF pdf;
  pdf.PrintLine("Düngeempfehlung");
  const QString datei = tmp_->filePath("tmpDokument_04052026103000.pdf");
  ASSERT_TRUE(pdf.SavePDF(datei));
  EXPECT_TRUE(DateiOeffnen(datei));
  ASSERT_EQ(geoeffnet.size(), 1);
  EXPECT_EQ(geoeffnet[0].toLocalFile(), datei);

  // A file that is not there is not handed over; nothing is shown.
  EXPECT_FALSE(DateiOeffnen(tmp_->filePath("fehlt.pdf")));
  EXPECT_EQ(geoeffnet.size(), 1);
}

// The desktop's own opener: started without waiting, its exit status is the verdict, and a
// failure is told once, whether it is known at once or only when the opener ends.
TEST_F(DruckhilfenTest, DateiOeffnenHoertAufDasEndeDesOeffners) {
  clsPDF pdf;
  pdf.PrintLine("Düngeempfehlung");
  const QString datei = tmp_->filePath("tmpDokument_04052026103000.pdf");
  ASSERT_TRUE(pdf.SavePDF(datei));
  const struct {
    const char* fall;
    std::optional<int> ausgang;
    QByteArray befehl;
    bool gestartet, fehler;
  } faelle[] = {
      {"viewer took it", 0, "", true, false},
      {"no program for the type", 3, "", true, true},
      {"opener killed", 0, "kill -9 $$", true, true},
      {"no opener at all", std::nullopt, "", false, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    ErsatzOeffner oeffner(f.ausgang, f.befehl);
    int fehler = 0;
    EXPECT_EQ(DateiOeffnen(datei, [&fehler] { ++fehler; }), f.gestartet);
    ASSERT_TRUE(ErsatzOeffner::Abwarten());
    EXPECT_EQ(fehler, f.fehler ? 1 : 0);
    EXPECT_EQ(oeffner.Aufrufe(), f.ausgang ? QStringList{datei} : QStringList{});
  }
}

// Widths of the writer's font (Helvetica's, in thousandths of the size) and texts fitted into
// a place with "…".
TEST(Schriftbreite, BreitenUndGekuerzteTexte) {
  const std::pair<QString, float> breiten[] = {
      {"Blumenkohl", 47.016f},  // 667+222+556+833+556+556+500+556+556+222 at 9 points
      {"Möhre", 9 * (833 + 556 + 556 + 333 + 556) / 1000.0f},
      {"Fuß 10 m²", 9 * (611 + 556 + 611 + 278 + 556 + 556 + 278 + 833 + 333) / 1000.0f},
      {"", 0},
  };
  for (const auto& [text, breite] : breiten)
    EXPECT_NEAR(TextBreite(text, 9), breite, 1e-3) << text.toStdString();
  EXPECT_NEAR(TextBreite("W", 20), 18.88f, 1e-3);

  const struct {
    float breite;
    QString text;
  } faelle[] = {
      {47.1f, "Blumenkohl"},                        // fits as it is
      {47.0f, QString("Blumenk") + QChar(0x2026)},  // 35.0 + 9
      {20, QString("Bl") + QChar(0x2026)},          // 8.0 + 9
      {9.5f, QString(QChar(0x2026))},               // only the ellipsis
      {8, QString()},                               // not even that
  };
  for (const auto& f : faelle)
    EXPECT_EQ(TextKuerzen("Blumenkohl", 9, f.breite), f.text) << f.breite;
  // no blank before the ellipsis
  EXPECT_EQ(TextKuerzen("Rote Bete", 9, TextBreite("Rote", 9) + 9.5f),
            QString("Rote") + QChar(0x2026));
}
