// A small glossary in the reference database, with preview and full-size pictures.
#pragma once
#include <QDir>
#include <QImage>
#include <QSqlQuery>
#include <QVariant>

#include "TestUmgebung.h"
#include "data/Datenbank.h"
#include "data/Programmordner.h"
#include "shell/lexikon/LexikonZustand.h"


// Base for tests that need a filled glossary. The state is reset and the databases exist before
// the rows go in, because the inserts need the tables. Tests expect links at exact character
// positions in these texts, so changing a word here shifts the numbers expected there.
class LexikonFixture : public TestUmgebung {
 protected:
  void SetUp() override {
    TestUmgebung::SetUp();
    LexikonZustandZuruecksetzen();
    DatenbankenAnlegen();
    // LexikonBilder stays empty after this, so a chapter has pictures only where a test adds them
    // with bild().
    for (const char* t : {"Lexikon", "LexikonKapitel", "LexikonSuchbegriff", "LexikonBilder"})
      ASSERT_TRUE(QSqlQuery(cnKep()).exec(QStringLiteral("DELETE FROM ") + t));
    kapitel(1, "Einleitung", "Willkommen im Lexikon",
            "<p>Lexikon für Gärtner. Hier geht es um Kalkung und Kalk, um Kalium, um die Ähre "
            "und um www.korlam.example als Seite.</p>");
    kapitel(5, "Kalk", "Kalk und Kalkung",
            "<p>Kalk hebt den pH-Wert. Kalium ist etwas anderes; KALIUM bleibt ungefärbt.</p>");
    kapitel(7, "Kalium", "Kalium", "<p>Kalium im Boden. Zu viel Kalk bindet es.</p>");
    // The key is lower case while the search term below is "Ähre", so finding it needs case
    // folding that covers umlauts.
    kapitel(12, "ähre", "Die Ähre", "<p>Eine ähre trägt Körner; 100% Korn_Ertrag.</p>");
    kapitel(105, "Hundertfuenf", "Kapitel 105", "<p>Noch ein Kapitel über Kalk.</p>");
    kapitel(20, "Kalk's Ecke", "Mit Hochkomma", "<p>Text</p>");
    // The last number tells where a term appears: 0 in the list and as a link, 1 in the list only,
    // 2 as a link only.
    begriff("Kalk", true, 5, 0);
    begriff("Kalium", false, 7, 0);
    begriff("Ähre", false, 12, 0);
    begriff("www.korlam.example", false, 0, 2);
    begriff("Lexikon", false, 1, 0);
    begriff("Gärtner", false, 105, 1);
  }
  void TearDown() override {
    LexikonZustandZuruecksetzen();
    TestUmgebung::TearDown();
  }

  // A failed ASSERT leaves just this helper, not the calling test, which runs on with the failure
  // recorded.
  void kapitel(int nr, const QString& schluessel, const QString& ueberschrift,
               const QString& text) {
    QSqlQuery q(cnKep());
    q.prepare("INSERT INTO LexikonKapitel (KapitelNr, Kapitel, Ueberschrift) VALUES (?, ?, ?)");
    q.addBindValue(nr);
    q.addBindValue(schluessel);
    q.addBindValue(ueberschrift);
    ASSERT_TRUE(q.exec());
    // The column Kapitel holds the key in LexikonKapitel but the HTML text here; KapitelNr joins
    // the two rows.
    q.prepare("INSERT INTO Lexikon (KapitelNr, Kapitel) VALUES (?, ?)");
    q.addBindValue(nr);
    q.addBindValue(text);
    ASSERT_TRUE(q.exec());
  }
  void begriff(const QString& text, bool ganzesWort, int verweis, int erscheinen) {
    QSqlQuery q(cnKep());
    q.prepare("INSERT INTO LexikonSuchbegriff (Suchbegriff, GanzesWort, Verweis, Erscheinen) "
              "VALUES (?, ?, ?, ?)");
    q.addBindValue(text);
    q.addBindValue(ganzesWort ? 1 : 0);
    q.addBindValue(verweis);
    q.addBindValue(erscheinen);
    ASSERT_TRUE(q.exec());
  }
  // A row in LexikonBilder; the picture files are written only when asked for.
  void bild(int nr, const QString& datei, int verweis, int reihenfolge, const QString& quelle,
            bool vorschau = true, bool vollbild = true, QSize groesse = QSize(400, 300)) {
    QSqlQuery q(cnKep());
    q.prepare("INSERT INTO LexikonBilder (BilderNr, BildDatei, Quelle, Verweis, Reihenfolge) "
              "VALUES (?, ?, ?, ?, ?)");
    q.addBindValue(nr);
    q.addBindValue(datei);
    // A null QString becomes SQL NULL, so a test can tell a missing source from an empty one.
    q.addBindValue(quelle.isNull() ? QVariant() : QVariant(quelle));
    q.addBindValue(verweis);
    q.addBindValue(reihenfolge);
    ASSERT_TRUE(q.exec());
    if (vorschau) bildDatei("Lexikon/Bilder/Vorschau/" + datei, QSize(120, 90), nr);
    if (vollbild) bildDatei("Lexikon/Bilder/Vollbild/" + datei, groesse, nr);
  }
  void bildDatei(const QString& relativ, QSize groesse, int farbe) {
    QImage img(groesse, QImage::Format_RGB32);
    // The number picks the hue, so pictures differ visibly: 1 gives 47, 8 gives 376 % 360 = 16.
    img.fill(QColor::fromHsv((farbe * 47) % 360, 160, 200));
    // 3780 dots per metre are about 96 dpi.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    // QImage::save creates no folders, so the path must exist first.
    QDir().mkpath(QFileInfo(ProgrammPfad(relativ)).path());
    ASSERT_TRUE(img.save(ProgrammPfad(relativ)));
  }
};
