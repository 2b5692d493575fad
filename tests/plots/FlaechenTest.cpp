// Plot and group rows, keys, row ids and the area arithmetic of the plot editor.
#include <QSqlQuery>
#include <limits>

#include "PlotsHilfe.h"
#include "TestUmgebung.h"
#include "data/Schluessel.h"
#include "data/Zahlen.h"
#include "plots/Flaechen.h"

namespace {
// Saves plots and groups through the editor's store functions and reads them back with
// FlaecheLesen, to pin down keys, row ids, timestamps and refused input. Plots and groups share
// the table FlaechenID and one key sequence; Gliederungspunkt tells them apart. Rows go through
// the connection cnDaten, the catalogues of uses and soil types through cnKep. The later tests
// cover the helpers that turn typed measures into numbers, areas and display text, and need no
// rows.
class FlaechenTest : public TestUmgebung {
 protected:
  // Runs before each test. The override replaces the base version, so that one has to be called
  // explicitly. The key test relies on starting with an empty FlaechenID, since it expects Fl1000
  // first.
  void SetUp() override {
    TestUmgebung::SetUp();
    DatenbankenAnlegen();
  }
};

// A plot that passes the measure check, with an area that fits its sides: 12.5 x 4 = 50. Fields
// not set here keep the defaults of FlaechenEingabe; a test below expects them to be stored as
// kompost 1 and no Bodenart.
FlaechenEingabe Beet(const QString& name) {
  FlaechenEingabe e;
  e.Bezeichnung = name;
  e.Laenge = 12.5f;
  e.Breite = 4;
  e.Flaeche = 50;
  e.Nutzung = 2;
  return e;
}
}  // namespace

TEST_F(FlaechenTest, SchluesselFolgenDemNumerischenHoechstwert) {
  EXPECT_EQ(FlaecheNeuSpeichern(cnDaten(), 0, Beet("a")), "Fl1000");
  EXPECT_EQ(GruppeNeuSpeichern(cnDaten(), 0, "g"), "Fl1001");
  EXPECT_EQ(FlaecheNeuSpeichern(cnDaten(), 1001, Beet("b")), "Fl1002");
  EXPECT_EQ(FlaecheNeuSpeichern(cnDaten(), 0, Beet("c")), "Fl1003");
  // Removing the highest key lowers the maximum to 1002, so Fl1003 is given out a second time.
  Ausfuehren(cnDaten(), "DELETE FROM FlaechenID WHERE FlaechenNr = 'Fl1003'");
  EXPECT_EQ(FlaecheNeuSpeichern(cnDaten(), 0, Beet("d")), "Fl1003");
  // A gap below the maximum is not filled: 1003 is still the highest number, so the next key is
  // Fl1004.
  Ausfuehren(cnDaten(), "DELETE FROM FlaechenID WHERE FlaechenNr = 'Fl1001'");
  EXPECT_EQ(GruppeNeuSpeichern(cnDaten(), 0, "e"), "Fl1004");
  // past 9999 the numeric maximum still gives a fresh key
  FlaecheEinfuegen("Fl9999", "x", false, 0);
  EXPECT_EQ(FlaecheNeuSpeichern(cnDaten(), 0, Beet("f")), "Fl10000");
  // Compared as text, Fl9999 would still rank above Fl10000 and the same key would come up again;
  // only a numeric maximum leads on to Fl10001.
  EXPECT_EQ(FlaecheNeuSpeichern(cnDaten(), 0, Beet("g")), "Fl10001");
}

TEST_F(FlaechenTest, NeueFlaecheUndGruppeTragenIhreFelder) {
  const QString f = FlaecheNeuSpeichern(cnDaten(), 1007, Beet("Beet"));
  const QString g = GruppeNeuSpeichern(cnDaten(), 0, "Gruppe");
  const auto fl = FlaecheLesen(cnDaten(), f);
  const auto gr = FlaecheLesen(cnDaten(), g);
  ASSERT_TRUE(fl && gr);
  EXPECT_FALSE(fl->Gliederungspunkt);
  EXPECT_EQ(fl->GruppierungNr, 1007);
  EXPECT_FLOAT_EQ(fl->Laenge, 12.5f);
  EXPECT_EQ(fl->kompost, 1);
  EXPECT_EQ(fl->Nutzung, 2);
  EXPECT_FALSE(fl->Bodenart.has_value());
  EXPECT_TRUE(fl->AktuellerDatensatz);
  EXPECT_EQ(fl->LetzteAenderung, jetzt_);
  // 14 digits of the save time as ddMMyyyyHHmmss, here 04.05.2026 10:30:00, plus four more
  // characters. Those four have to differ between rows saved within the same second.
  EXPECT_EQ(fl->ID.size(), 18);
  EXPECT_TRUE(fl->ID.startsWith("04052026103000"));
  EXPECT_TRUE(gr->Gliederungspunkt);
  EXPECT_EQ(gr->Bodenart, 0);
  EXPECT_FALSE(gr->kompost.has_value());
  EXPECT_FALSE(gr->Nutzung.has_value());
  EXPECT_EQ(gr->Flaeche, 0);
  EXPECT_NE(fl->ID, gr->ID);  // same second, different ids
}

TEST_F(FlaechenTest, AendernBehaeltSchluesselIdUndBeiGruppenDieZeit) {
  const QString f = FlaecheNeuSpeichern(cnDaten(), 0, Beet("Beet"));
  const QString g = GruppeNeuSpeichern(cnDaten(), 0, "Gruppe");
  const auto vorher = FlaecheLesen(cnDaten(), f);
  const auto gVorher = FlaecheLesen(cnDaten(), g);
  // Moving the clock makes the difference visible: the changed plot takes the new time, the
  // changed group keeps its old one.
  UhrFestsetzen(QDateTime(QDate(2026, 12, 9), QTime(14, 5, 7)));
  FlaechenEingabe e = Beet("Neu");
  e.AktuellerDatensatz = false;
  e.kompost = 0;
  ASSERT_TRUE(FlaecheAendernSpeichern(cnDaten(), f, e));
  ASSERT_TRUE(GruppeAendernSpeichern(cnDaten(), g, "Umbenannt", false));
  const auto nachher = FlaecheLesen(cnDaten(), f);
  const auto gNachher = FlaecheLesen(cnDaten(), g);
  EXPECT_EQ(nachher->ID, vorher->ID);
  EXPECT_EQ(nachher->Bezeichnung, "Neu");
  EXPECT_EQ(nachher->kompost, 0);
  EXPECT_FALSE(nachher->AktuellerDatensatz);
  EXPECT_EQ(nachher->LetzteAenderung, QDateTime(QDate(2026, 12, 9), QTime(14, 5, 7)));
  EXPECT_EQ(gNachher->LetzteAenderung, gVorher->LetzteAenderung);
  EXPECT_EQ(gNachher->Bezeichnung, "Umbenannt");
  EXPECT_FALSE(gNachher->AktuellerDatensatz);
  EXPECT_EQ(gNachher->ID, gVorher->ID);
  // a row deleted meanwhile is reported, not silently "saved"
  QString fehler;
  // In SQL an UPDATE that matches no row is no error, so the store has to notice the missing key
  // itself and fill in the message.
  EXPECT_FALSE(FlaecheAendernSpeichern(cnDaten(), "Fl4711", e, &fehler));
  EXPECT_FALSE(fehler.isEmpty());
  EXPECT_FALSE(GruppeAendernSpeichern(cnDaten(), "Fl4711", "x", true));
}

// A clock that moves on a second at every reading: the id still tells the saved time.
TEST_F(FlaechenTest, ZeitUndIdAusEinerUhrablesung) {
  QDateTime zeit(QDate(2026, 12, 9), QTime(14, 5, 7));
  // If a store read the clock once for the id and again for LetzteAenderung, the two would be a
  // second apart and the prefix check would fail. The lambda holds a reference to the local zeit,
  // so this clock must not be read after the test has ended.
  UhrSetzen([&] { return zeit = zeit.addSecs(1); });
  for (const QString& nr : {FlaecheNeuSpeichern(cnDaten(), 0, Beet("a")), GruppeNeuSpeichern(cnDaten(), 0, "g")}) {
    const auto z = FlaecheLesen(cnDaten(), nr);
    ASSERT_TRUE(z);
    EXPECT_TRUE(z->ID.startsWith(z->LetzteAenderung.toString("ddMMyyyyHHmmss"))) << z->ID.toStdString();
  }
}

TEST_F(FlaechenTest, NamenWerdenGespeichertWieGetippt) {
  // Quotes, a semicolon and an SQL statement inside a name must arrive as plain text, and 200
  // umlauts must not be shortened. The final count of three rows also proves that the table still
  // exists.
  for (const QString& name : {QStringLiteral("O'Brien \"Süd\" Beet"), QString(200, QChar(0x00E4)),
                              QStringLiteral("'; DROP TABLE FlaechenID; --")}) {
    const QString f = FlaecheNeuSpeichern(cnDaten(), 0, Beet(name));
    ASSERT_FALSE(f.isEmpty());
    EXPECT_EQ(FlaecheLesen(cnDaten(), f)->Bezeichnung, name);
  }
  EXPECT_EQ(ZeilenZahl("FlaechenID"), 3);
}

// Measures no garden plot can have are refused by both stores, nothing is written, and an
// edited plot keeps its stored measures; the ceilings themselves and 0 are stored.
TEST_F(FlaechenTest, UnmoeglicheMasseWerdenNichtGespeichert) {
  struct Fall {
    const char* name;
    float laenge, breite, flaeche;
    std::optional<FlaechenFeld> feld;  // nothing: stored
  };
  // NaN compares false with every number, so a check written as "below 0 or above the limit" would
  // let it through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Fall faelle[] = {
      {"Fläche 1e30", 0, 0, 1e30f, FlaechenFeld::Flaeche},
      {"Länge 1e30", 1e30f, 1, 50, FlaechenFeld::Laenge},
      {"Länge -5", -5, 4, 50, FlaechenFeld::Laenge},
      {"Breite -5", 5, -5, 50, FlaechenFeld::Breite},
      {"Fläche -5", 0, 0, -5, FlaechenFeld::Flaeche},
      {"Breite über der Grenze", 10, 1000.5f, 50, FlaechenFeld::Breite},
      {"Fläche über der Grenze", 0, 0, 100000.5f, FlaechenFeld::Flaeche},
      {"Fläche keine Zahl", 0, 0, nan, FlaechenFeld::Flaeche},
      {"an den Grenzen", 1000, 100, 100000, std::nullopt},
      {"leere Maße", 0, 0, 0, std::nullopt},
  };
  const QString bestehend = FlaecheNeuSpeichern(cnDaten(), 0, Beet("alt"));
  // Refused rows have to stand before the stored ones in the table. A stored row also overwrites
  // the existing plot and is not undone, so a refused row after it would no longer find the area
  // 50.
  for (const Fall& f : faelle) {
    FlaechenEingabe e = Beet("neu");
    e.Laenge = f.laenge;
    e.Breite = f.breite;
    e.Flaeche = f.flaeche;
    const auto pruefung = FlaechenEingabePruefen(e);
    ASSERT_EQ(pruefung.has_value(), f.feld.has_value()) << f.name;
    if (f.feld) {
      EXPECT_EQ(pruefung->feld, *f.feld) << f.name;
    }
    const int vorher = ZeilenZahl("FlaechenID");
    QString fehler;
    EXPECT_EQ(FlaecheNeuSpeichern(cnDaten(), 0, e, &fehler).isEmpty(), f.feld.has_value()) << f.name;
    EXPECT_EQ(ZeilenZahl("FlaechenID"), vorher + (f.feld ? 0 : 1)) << f.name;
    EXPECT_EQ(FlaecheAendernSpeichern(cnDaten(), bestehend, e, &fehler), !f.feld) << f.name;
    if (f.feld) {
      EXPECT_FALSE(fehler.isEmpty()) << f.name;
      EXPECT_FLOAT_EQ(FlaecheLesen(cnDaten(), bestehend)->Flaeche, 50) << f.name;
      FlaecheAendernSpeichern(cnDaten(), bestehend, Beet("alt"));
    }
  }
  FlaechenEingabe e = Beet("k");
  e.kompost = 7;
  ASSERT_TRUE(FlaechenEingabePruefen(e));
  EXPECT_EQ(FlaechenEingabePruefen(e)->feld, FlaechenFeld::Kompost);
  // an empty box is 0, text is no measure
  float wert = -1;
  EXPECT_TRUE(MassLesen("", &wert));
  EXPECT_EQ(wert, 0);
  EXPECT_FALSE(MassLesen("abc", &wert));
}

TEST_F(FlaechenTest, FlaecheAusLaengeUndBreite) {
  struct Fall {
    QString laenge, breite, geaendert;
    std::optional<QString> flaeche;
  };
  // The third text repeats the box that was just edited. Products are rounded to one decimal, half
  // to even: 2,5 x 1,5 = 3,75 gives 3,8, and 1,5 x 1,5 = 2,25 gives 2,2. No value means that the
  // area box keeps its content, which is not the same as an area of 0.
  const Fall faelle[] = {
      {"12,5", "4", "4", QString("50")},
      {"12", "4", "4", QString("48")},
      {"2,5", "1,5", "1,5", QString("3,8")},
      {"1,5", "1,5", "1,5", QString("2,2")},  // half to even
      {"12,5", "0", "0", std::nullopt},       // a 0 leaves the area alone
      {"12,5", "", "", std::nullopt},
      {"", "4", "4", std::nullopt},           // other field empty: no number
      {"12,5", "4", "12,5", QString("50")},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(FlaecheAusMassen(f.laenge, f.breite, f.geaendert), f.flaeche)
        << f.laenge.toStdString() << " x " << f.breite.toStdString();
  EXPECT_TRUE(MasseVerwerfen("5"));
  EXPECT_TRUE(MasseVerwerfen("5,"));
  EXPECT_FALSE(MasseVerwerfen("5,,"));
  EXPECT_FALSE(MasseVerwerfen(""));
  // The flag decides how a 0 is shown: as an empty box or as 0,0.
  EXPECT_EQ(MassText(0, true), "");
  EXPECT_EQ(MassText(0, false), "0,0");
  EXPECT_EQ(MassText(12.5f, true), "12,5");
  EXPECT_EQ(MassText(3, true), "3,0");
  EXPECT_EQ(MassText(2.45f, false), "2,45");  // finer than one decimal: every digit stays
  EXPECT_EQ(MassText(1.25f, true), "1,25");
}

TEST_F(FlaechenTest, BodenartGruppeNachListenposition) {
  // No selection (-1) maps to 4, the number the rating tests use for a missing soil type.
  const std::pair<int, int> faelle[] = {{-1, 4}, {0, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {9, 2}};
  for (auto [pos, gruppe] : faelle) EXPECT_EQ(BodenartGruppe(pos), gruppe) << pos;
}

TEST_F(FlaechenTest, KatalogeInIdReihenfolge) {
  Ausfuehren(cnKep(), "DELETE FROM Nutzung");
  Ausfuehren(cnKep(), "DELETE FROM Bodenart");
  // The higher id is inserted first, so the reader has to sort by ID. Ids may have gaps and start
  // at 0, so they must not be confused with list positions.
  Ausfuehren(cnKep(), "INSERT INTO Nutzung (ID, Nutzung) VALUES (5, 'Obst'), (0, 'Gemüse')");
  Ausfuehren(cnKep(), "INSERT INTO Bodenart (ID, Bezeichnung, Kuerzel) VALUES (2, 'Lehm', 'L'), (1, 'Sand', 'S')");
  const auto n = NutzungenLesen(cnKep());
  ASSERT_EQ(n.size(), 2);
  EXPECT_EQ(n[0].text, "Gemüse");
  EXPECT_EQ(n[1].id, 5);
  const auto b = BodenartenLesen(cnKep());
  ASSERT_EQ(b.size(), 2);
  EXPECT_EQ(b[0].text, "Sand (S)");
}
