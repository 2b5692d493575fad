/*
 * Checks how a window name becomes a help topic, how mail and web addresses become URLs, and what
 * the user is told when opening one fails. The help viewer and the desktop opener are replaceable
 * callbacks: most tests install a lambda that records its arguments, call the function and compare
 * the record. Messages are collected too and read back through GezeigteMeldungen(), so a test can
 * also require that none appeared. Both callbacks outlive a test body and have to be emptied after
 * it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ErsatzOeffner.h"
#include "TestUmgebung.h"
#include "data/Programmordner.h"
#include "platform/Desktop.h"
#include "platform/Dialoge.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/lexikon/Lizenz.h"
#include "shell/lexikon/Verknuepfungen.h"

class HilfeLinksTest : public TestUmgebung {
 protected:
  // The installed lambdas capture locals of the test body by reference, and those are gone by now.
  // Both callbacks are therefore emptied before the base class tears down and before the next test
  // runs.
  void TearDown() override {
    HilfeAnzeigeSetzen({});
    DesktopOeffnerSetzen({});
    TestUmgebung::TearDown();
  }
};

TEST_F(HilfeLinksTest, ThemaJeFenster) {
  // Names match exactly: "frmnpk2" and "frmNPK " with its trailing blank fall back to index.htm,
  // as do the empty name and one without a topic, such as frmToolbar.
  const QList<QPair<QString, QString>> faelle = {
      {"Index", "index.htm"},
      {"index", "index.htm"},
      {"frmFlaeche", "Flaecheneingabe.htm"},
      {"frmIntro", "Die_Ersten_Schritte.htm"},
      {"frmAnalysenWerte", "Eingabe_Analysenwerte.htm"},
      {"frmNPK", "Berechnung_1.htm"},
      {"frmNPK1", "Berechnung_2.htm"},
      {"frmMKEditor", "Berechnung_2b.htm"},
      {"frmNPK2", "Berechnung_3.htm"},
      {"frmNPK2b", "Berechnung_4.htm"},
      {"frmNPK3", "Berechnung_5.htm"},
      {"frmNPK4", "Berechnung_6.htm"},
      {"frmUeberKep", "UeberKep.htm"},
      {"frmLexikon", "Lexikon.htm"},
      {"frmEinstellungen", "Einstellungen.htm"},
      {"FRMNPK", "index.htm"},
      {"frmnpk2", "index.htm"},
      {"frmNPK ", "index.htm"},
      {"", "index.htm"},
      {"frmToolbar", "index.htm"},
  };
  for (const auto& [fenster, thema] : faelle)
    EXPECT_EQ(HilfeThema(fenster), thema) << fenster.toStdString();
}

TEST_F(HilfeLinksTest, HilfeOeffnetDieThemaDateiImHilfeOrdnerOhneMeldung) {
  QStringList aufrufe;
  // Each call appends two entries, file then topic, so a size of 2 below means exactly one call.
  HilfeAnzeigeSetzen([&](const QString& datei, const QString& thema) {
    aufrufe << datei << thema;
  });
  // no help folder at all: the viewer is asked anyway, nothing is shown
  ASSERT_FALSE(QDir(ProgrammPfad("Hilfe")).exists());
  HilfeAufrufen("frmNPK2b");
  ASSERT_EQ(aufrufe.size(), 2);
  EXPECT_EQ(aufrufe[0], QDir(ProgrammOrdner()).filePath("Hilfe/Berechnung_4.htm"));
  EXPECT_EQ(aufrufe[1], "Berechnung_4.htm");
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
  // without a viewer installed the call is harmless
  HilfeAnzeigeSetzen({});
  HilfeAufrufen("frmLexikon");
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
}

TEST_F(HilfeLinksTest, EmailMitBetreff) {
  EXPECT_EQ(EmailAdresseBilden("service@korlam.example"),
            "mailto:service@korlam.example?Subject= Korlam - Ziraderivuzi Beetrat");
  QList<QUrl> geoeffnet;
  DesktopOeffnerSetzen([&](const QUrl& u) {
    geoeffnet << u;
    return true;
  });
  EXPECT_TRUE(EmailSenden("service@korlam.example"));
  ASSERT_EQ(geoeffnet.size(), 1);
  // toString() shows the blanks of the subject decoded, so the text equals the unencoded address
  // expected above.
  EXPECT_EQ(geoeffnet[0].toString(),
            "mailto:service@korlam.example?Subject= Korlam - Ziraderivuzi Beetrat");
  EXPECT_EQ(geoeffnet[0].scheme(), "mailto");
  // addresses that would add recipients or header fields are not handed over
  for (const char* schlecht : {"", "kein-at.example", "a@b.de?cc=x@y.de", "a b@c.de",
                               "a@b.de&body=x", "a@b\n.de", "@b.de", "a@b", "a@b@c.de"})
    EXPECT_FALSE(EmailSenden(schlecht)) << schlecht;
  // Still the one URL from the valid address: none of the nine rejected ones reached the opener,
  // and none raised a message.
  EXPECT_EQ(geoeffnet.size(), 1);
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
}

TEST_F(HilfeLinksTest, WebAdressenNurHttp) {
  const QList<QPair<QString, QString>> faelle = {
      {"www.korlam.example", "http://www.korlam.example"},
      {"WWW.Korlam.example/seite.htm", "http://www.korlam.example/seite.htm"},
      {"http://korlam.example", "http://korlam.example"},
      {"https://korlam.example/a?b=1", "https://korlam.example/a?b=1"},
      {"HTTPS://korlam.example", "https://korlam.example"},
      {"  www.korlam.example  ", "http://www.korlam.example"},
      {"ftp://korlam.example", ""},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"mailto:a@b.de", ""},
      {"korlam.example", ""},
      {"http://", ""},
      {"www.korlam .example", ""},
      {"", ""},
  };
  for (const auto& [text, erwartet] : faelle) {
    const QUrl u = WebAdresse(text);
    EXPECT_EQ(u.isValid() ? u.toString() : QString(), erwartet) << text.toStdString();
  }
}

TEST_F(HilfeLinksTest, BrowserFehltUndSeitenladefehler) {
  QList<QUrl> geoeffnet;
  bool handler = false;
  // `handler` is captured by reference, so setting it to true later changes the opener's answer
  // without installing it again.
  DesktopOeffnerSetzen([&](const QUrl& u) {
    geoeffnet << u;
    return handler;
  });
  EXPECT_FALSE(InternetSeiteOeffnen("www.korlam.example"));
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(GezeigteMeldungen()[0].text, "Der Browser konnte nicht gestartet werden.");
  EXPECT_EQ(GezeigteMeldungen()[0].titel, "Kep - Beetrat");
  EXPECT_EQ(GezeigteMeldungen()[0].symbol, MeldungSymbol::Warnung);

  handler = true;
  // Clears the warning of the failed attempt. `geoeffnet` is not cleared, so the 2 expected below
  // is the failed attempt plus this one.
  DialogeZuruecksetzen();
  EXPECT_TRUE(InternetSeiteOeffnen("www.korlam.example"));
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
  ASSERT_EQ(geoeffnet.size(), 2);
  EXPECT_EQ(geoeffnet[1], QUrl("http://www.korlam.example"));

  // an address that is no web page never reaches the desktop
  EXPECT_FALSE(InternetSeiteOeffnen("file:///etc/passwd"));
  EXPECT_EQ(geoeffnet.size(), 2);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(GezeigteMeldungen()[0].text.startsWith("Seitenladefehler - "));
  EXPECT_EQ(GezeigteMeldungen()[0].titel, "Kep - Beetrat");
  // no temporary file is left in the program folder
  EXPECT_TRUE(QDir(ProgrammOrdner()).entryList({"*.HTMl", "*.htm*"}, QDir::Files).isEmpty());
}

TEST_F(HilfeLinksTest, LizenzTextOderHinweis) {
  // Starts as the opposite of the expected result, so the check proves that LizenzTextLaden wrote
  // it; the second call likewise starts from false.
  bool gefunden = true;
  const QString hinweis = LizenzTextLaden(&gefunden);
  EXPECT_FALSE(gefunden);
  EXPECT_TRUE(hinweis.contains("nicht gefunden"));
  ASSERT_TRUE(ProgrammOrdnerAnlegen());
  QFile f(ProgrammPfad("Daten/GNU_GPL.html"));
  // A licence file already present is kept; otherwise a short one is written. close() flushes it
  // before LizenzTextLaden reads it.
  if (!f.exists()) {
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<h1>GNU GENERAL PUBLIC LICENSE</h1><p>Version 3 – Präambel</p>");
    f.close();
  }
  EXPECT_FALSE(LizenzTextLaden(&gefunden).isEmpty());
  EXPECT_TRUE(gefunden);
}

// The desktop's own opener finds no browser only after it has started (xdg-open ends with 3):
// the message comes then, for every web link of the program.
TEST_F(HilfeLinksTest, BrowserFehltAuchWennDerOeffnerErstAmEndeScheitert) {
  for (const int ausgang : {3, 0}) {
    SCOPED_TRACE(ausgang);
    // Both rounds share one test body, so the message from exit code 3 must be gone before the
    // round with 0 expects none.
    DialogeZuruecksetzen();
    ErsatzOeffner oeffner(ausgang);
    // True for both exit codes, because the call returns before the opener's result is known.
    EXPECT_TRUE(InternetSeiteOeffnen("www.korlam.example"));
    // Without this wait the message could still be pending when it is counted.
    ASSERT_TRUE(ErsatzOeffner::Abwarten());
    EXPECT_EQ(oeffner.Aufrufe(), QStringList{"http://www.korlam.example"});
    if (ausgang == 0) {
      EXPECT_TRUE(GezeigteMeldungen().isEmpty());
      continue;
    }
    ASSERT_EQ(GezeigteMeldungen().size(), 1);
    EXPECT_EQ(GezeigteMeldungen()[0].text, "Der Browser konnte nicht gestartet werden.");
    EXPECT_EQ(GezeigteMeldungen()[0].titel, "Kep - Beetrat");
  }
}
