// The compost and manure page driven as the user does.
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

#include "MittlereSeitenFixture.h"
#include "calc/ui/frmNPK2.h"
#include "calc/ui/frmNPK2b.h"
#include "layout/ui/Geometrie.h"

namespace {
// Drives the compost and manure page through real mouse clicks and checks both what it shows and
// what it writes to the shared calculation state Ber(). That state outlives the page: an answer (0
// for "Ja", 1 for "Nein", 2 while open), a substance number and nutrient credits stay there when
// the windows are unloaded. Tests that loop over cases therefore unload the page and, where the
// old answer would disturb the next case, also reset the calculation. Two helpers read the choice
// from the pictures, so the assertions follow what the user sees.
class OrgSubSeiteTest : public MittlereSeitenTest {
 protected:
  void SetUp() override {
    // Must come first: it stores the crop and analysis numbers in Ber() that the next call reads.
    MittlereSeitenTest::SetUp();
    // the green-manure page's Next has run
    BedarfBerechnen(Ber().strKulturNr, Ber().strAnalysenNr);
    RestBedarfBerechnen();
  }
  // Loads and shows the page. The base class is named because this function hides its template of
  // the same name.
  frmNPK2b* Seite() { return MittlereSeitenTest::Seite<frmNPK2b>("frmNPK2b"); }
  // Fetches the page only if it is already loaded, else null, so a test can prove that a click
  // opened it.
  frmNPK2b* Geladen() { return qobject_cast<frmNPK2b*>(GeladenesFormular("frmNPK2b")); }
  // Lists the numbers of the substances on view, counted from 1, and checks on the way that each
  // visible picture has its label beside it.
  static std::vector<int> Sichtbar(frmNPK2b* s) {
    std::vector<int> v;
    for (int i = 1; i <= 6; ++i)
      if (s->imgOS[i]->isVisible()) {
        v.push_back(i);
        EXPECT_TRUE(s->lblOS[i]->isVisible()) << i;
      }
    return v;
  }
  // Number of the first substance whose picture is the selected one, or 0 when none is.
  static int Gewaehlt(frmNPK2b* s) {
    for (int i = 1; i <= 6; ++i)
      if (Bild(s->imgOS[i]) == "opb1") return i;
    return 0;
  }
};
}  // namespace

TEST_F(OrgSubSeiteTest, UeberschriftUndUnbeantworteteSeite) {
  auto* s = Seite();
  EXPECT_EQ(Einst().strFensterZeigen, "NPK2b");
  EXPECT_EQ(s->lblUeberschrift->text(),
            "Haben Sie in diesem Jahr auf dieser Fläche bereits Kompost oder Mist ausgebracht?");
  EXPECT_EQ(s->lblJaNein[0]->text(), "   Ja");
  EXPECT_EQ(s->lblJaNein[1]->text(), "   Nein");
  EXPECT_TRUE(Sichtbar(s).empty());
  EXPECT_FALSE(s->lblArtMenge->isVisible());
  EXPECT_FALSE(s->lblMeldung->isVisible());
  // Next is open without an answer; it closes only after a "Ja" with no substance chosen.
  EXPECT_TRUE(s->cmbNext->isEnabled());
  EXPECT_EQ(Bild(s->imgJaNein[0]), "opb0");
  EXPECT_EQ(Bild(s->imgJaNein[1]), "opb0");
}

TEST_F(OrgSubSeiteTest, AntwortenUndWeiter) {
  struct Fall {
    int antwort;
    float pFaktor;
    std::vector<int> sichtbar;
    bool weiterVorWahl;
    bool punktAmEnde;
  };
  // With P factor 0 a "Nein" leaves compost alone on the list and the text has no closing full
  // stop; with factor 1 or 2 all six substances appear. "Ja" blocks Next until a substance is
  // clicked, "Nein" does not.
  const Fall faelle[] = {{1, 0, {1}, true, false},
                         {1, 1, {1, 2, 3, 4, 5, 6}, true, true},
                         {0, 0, {1, 2, 3, 4, 5, 6}, false, true},
                         {0, 2, {1, 2, 3, 4, 5, 6}, false, true}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "Antwort " << f.antwort << " P " << f.pFaktor);
    Ber().sngPFaktor = f.pFaktor;
    auto* s = Seite();
    // the other answer first: a "no" must enable Next again after a "yes"
    Klick(s->imgJaNein[1 - f.antwort]);
    // "Ja" is clicked on its label and "Nein" on its picture, so both kinds of click target are
    // covered.
    Klick(f.antwort == 0 ? s->lblJaNein[0] : s->imgJaNein[1]);
    EXPECT_EQ(Bild(s->imgJaNein[f.antwort]), "opb1");
    EXPECT_EQ(Bild(s->imgJaNein[1 - f.antwort]), "opb0");
    EXPECT_EQ(s->imgJaNein[f.antwort]->property("tag").toString(), "1");
    EXPECT_EQ(Sichtbar(s), f.sichtbar);
    EXPECT_EQ(s->lblOS[2]->text(), "   Rindermist");
    EXPECT_TRUE(s->lblArtMenge->isVisible());
    EXPECT_EQ(s->lblArtMenge->text().endsWith('.'), f.punktAmEnde);
    EXPECT_EQ(s->cmbNext->isEnabled(), f.weiterVorWahl);
    EXPECT_EQ(Ber().intOrgSubAusgebracht, f.antwort);
    Klick(s->lblOS[1]);
    EXPECT_EQ(Gewaehlt(s), 1);
    EXPECT_TRUE(s->cmbNext->isEnabled());
    EXPECT_TRUE(s->lblMeldung->isVisible());
    EXPECT_EQ(Ber().strOrgSubNr, "OS1001");
    FormularEntladen("frmNPK2b");
    // Clears the answer and substance of this case, so that the next one starts from an unanswered
    // page.
    BerechnungZuruecksetzen(3);
  }
}

TEST_F(OrgSubSeiteTest, SatzUndGutschriftenDerWahl) {
  Ber().sngPFaktor = 2;
  Ber().intKulturTage = 60;
  auto* s = Seite();
  Klick(s->imgJaNein[1]);
  Klick(s->imgOS[2]);
  EXPECT_EQ(s->lblMeldung->text(),
            "Sie können auf der Fläche einmal jährlich 4 kg Rindermist je m² ausbringen. Bitte "
            "halten Sie diese Aufwandmenge ein.");
  // The fixture's cattle manure row has 2 kg, and P factor 2 doubles it to 4 kg per m².
  EXPECT_FLOAT_EQ(Ber().sngOrgSubMenge, 4);
  // 4 kg at 7.0 give 28, of which a third is credited here with 60 crop days.
  EXPECT_FLOAT_EQ(Ber().sngK2OWD, 28.0f / 3);
  // a new answer drops the choice and the sentence, but keeps the credits until Next
  Klick(s->imgJaNein[0]);
  EXPECT_EQ(Ber().strOrgSubNr, "x");
  EXPECT_EQ(Gewaehlt(s), 0);
  EXPECT_FALSE(s->lblMeldung->isVisible());
  EXPECT_FLOAT_EQ(Ber().sngOrgSubMenge, 4);
}

TEST_F(OrgSubSeiteTest, OhneAntwortWeiterLoeschtGutschriften) {
  auto& b = Ber();
  // Non-zero start values, since zeros would pass even if Next cleared nothing.
  b.sngOrgSubMenge = b.sngNWD = b.sngP2O5WD = b.sngK2OWD = b.sngMgWD = 3;
  Klick(Seite()->cmbNext);
  EXPECT_EQ(b.sngOrgSubMenge, 0);
  EXPECT_EQ(b.sngNWD, 0);
  EXPECT_EQ(b.sngP2O5WD, 0);
  EXPECT_EQ(b.sngK2OWD, 0);
  EXPECT_EQ(b.sngMgWD, 0);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK3");
  EXPECT_TRUE(FormularGeladen("frmNPK3"));
  EXPECT_TRUE(FormularGeladen("frmTitel"));
  // Stops the test here if no list exists, because the next line dereferences the optional.
  ASSERT_TRUE(b.rsDuenger.has_value());
  EXPECT_TRUE(b.rsDuenger->isEmpty());
}

TEST_F(OrgSubSeiteTest, RueckkehrVonDerDuengerSeiteZeigtDieWahlWieder) {
  Ber().sngPFaktor = 1;
  auto* s = Seite();
  Klick(s->imgJaNein[0]);
  Klick(s->lblOS[4]);
  // Copied as text, since the page is unloaded before the comparison.
  const QString satz = s->lblMeldung->text();
  Klick(s->cmbNext);
  const float rest = Ber().sngK2OSaldo;
  // the fertiliser page's Back: reset of level 4, this page again
  BerechnungZuruecksetzen(4);
  // Deliberately wrong credits: if the page kept or added to them, the checks on nitrogen and on
  // the potassium rest below would fail.
  Ber().sngNWD = Ber().sngK2OWD = 99;
  FormulareEntladen();
  // The old pointer must not be used after the unloading, so the page is fetched again.
  s = Seite();
  EXPECT_EQ(Bild(s->imgJaNein[0]), "opb1");
  EXPECT_EQ(s->imgJaNein[0]->property("tag").toString(), "1");
  EXPECT_EQ(s->imgJaNein[1]->property("tag").toString(), "0");
  EXPECT_EQ(Gewaehlt(s), 4);
  EXPECT_EQ(s->lblMeldung->text(), satz);
  EXPECT_TRUE(s->lblMeldung->isVisible());
  EXPECT_FLOAT_EQ(Ber().sngNWD, 1.5f * 1.9f);  // computed afresh
  EXPECT_TRUE(s->cmbNext->isEnabled());
  // on again: the same rests, nothing counted twice
  Klick(s->cmbNext);
  // Exact comparison is intended: the same inputs must lead to the same float.
  EXPECT_EQ(Ber().sngK2OSaldo, rest);
}

// Back to the green-manure page and on again: the page shows the answer given, with its list
// and the rule for Next of that answer, and the credits count once.
TEST_F(OrgSubSeiteTest, HinUndHerBehaeltDieAntwort) {
  const struct {
    const char* fall;
    int antwort;
    int substanz;  // 0: none chosen
    bool weiter;
  } faelle[] = {
      {"Ja and compost", 0, 1, true},
      {"Ja, nothing chosen yet", 0, 0, false},
      {"Nein and horse manure", 1, 3, true},
      {"Nein alone", 1, 0, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    Ber().sngPFaktor = 1;
    auto* s = Seite();
    Klick(s->imgJaNein[f.antwort]);
    if (f.substanz) Klick(s->imgOS[f.substanz]);
    const QString satz = s->lblMeldung->text();
    const float nWD = Ber().sngNWD;
    Klick(s->cmbBack);
    ASSERT_EQ(Einst().strFensterZeigen, "NPK2");
    auto* gruenduengung = qobject_cast<frmNPK2*>(GeladenesFormular("frmNPK2"));
    ASSERT_TRUE(gruenduengung);
    Klick(gruenduengung->cmbNext);
    // Uses Geladen() and not Seite(), which would open the page itself and hide a Next that failed
    // to do so.
    s = Geladen();
    ASSERT_TRUE(s);
    EXPECT_EQ(Bild(s->imgJaNein[f.antwort]), "opb1");
    EXPECT_EQ(Bild(s->imgJaNein[1 - f.antwort]), "opb0");
    // All six in every case, "Nein" included, because the P factor is 1.
    EXPECT_EQ(Sichtbar(s), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Gewaehlt(s), f.substanz);
    EXPECT_EQ(s->lblMeldung->isVisible(), f.substanz != 0);
    // Without a substance the sentence must be empty, not merely hidden.
    EXPECT_EQ(s->lblMeldung->text(), f.substanz ? satz : QString());
    EXPECT_EQ(s->cmbNext->isEnabled(), f.weiter);
    EXPECT_FLOAT_EQ(Ber().sngNWD, nWD);
    FormulareEntladen();
    BerechnungZuruecksetzen(3);
  }
}

TEST_F(OrgSubSeiteTest, ZurueckJeNachKultur) {
  Sql(cnKep(), "INSERT INTO KulturID (KulturNr, Bezeichnung, GruppierungNr) VALUES (?,?,?)",
      {"Ku1030", "Erdbeere", 1005});
  struct Fall {
    const char* kultur;
    const char* seite;
  };
  // Back leads to NPK1 for Ku1009 and for the strawberry inserted above with group 1005, and to
  // NPK2 for the other two crops.
  for (const Fall& f : {Fall{"Ku1009", "NPK1"}, Fall{"Ku1030", "NPK1"}, Fall{"Ku1010", "NPK2"},
                        Fall{"ID040520261030001234", "NPK2"}}) {
    Ber().strKulturNr = f.kultur;
    Ber().sngPFaktor = 1;
    auto* s = Seite();
    Klick(s->imgJaNein[1]);
    Klick(s->imgOS[1]);
    Klick(s->cmbBack);
    EXPECT_EQ(Einst().strFensterZeigen, f.seite) << f.kultur;
    EXPECT_TRUE(FormularGeladen(QString("frm") + f.seite)) << f.kultur;
    // the answer and the substance stay for the way forward again
    EXPECT_EQ(Ber().strOrgSubNr, "OS1001");
    EXPECT_EQ(Ber().intOrgSubAusgebracht, 1);
    // Only the windows go; the answer and substance carry over into the next case, where the
    // clicks set them again.
    FormulareEntladen();
  }
}

TEST_F(OrgSubSeiteTest, AbbruchSetztAllesZurueck) {
  auto* s = Seite();
  Klick(s->imgJaNein[1]);
  Klick(s->cmbAbbruch);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK");
  EXPECT_TRUE(FormularGeladen("frmNPK"));
  EXPECT_TRUE(Ber().strKulturNr.isEmpty());
  // 2 is neither "Ja" nor "Nein", so the question counts as unanswered again.
  EXPECT_EQ(Ber().intOrgSubAusgebracht, 2);
}

TEST_F(OrgSubSeiteTest, VerfahrenWirdAngebotenWennMehrereNaehrstoffeFehlen) {
  struct Fall {
    bool immerOptimal;
    const char* kultur;
    bool angeboten;
  };
  // the crop needs N, P2O5 and K2O well above 2 g/m²
  for (const Fall& f : {Fall{false, "Ku1010", true}, Fall{true, "Ku1010", false}}) {
    Einst().blnImmerOptimal = f.immerOptimal;
    Ber().strKulturNr = f.kultur;
    Klick(Seite()->cmbNext);
    // Shows that nitrogen is short in both cases, so the missing offer in the second comes from
    // the setting and not from a small need.
    ASSERT_GE(Ber().sngNSaldo, 2.0f);
    EXPECT_EQ(FormularGeladen("frmVerfahren"), f.angeboten) << f.immerOptimal;
    // Needed between the cases: a frmVerfahren left over from the first would make the second
    // fail.
    FormulareEntladen();
  }
}

TEST_F(OrgSubSeiteTest, LexikonUndHilfe) {
  QStringList hilfe;
  // The callback holds a reference to the local list, so it must not outlive the test; the
  // fixture's TearDown removes it.
  HilfeAnzeigeSetzen([&](const QString&, const QString& thema) { hilfe << thema; });
  auto* s = Seite();
  Klick(s->lblUeberschrift);
  EXPECT_EQ(Einst().strLexikonAnzeige, "WirtschaftsduengerAllgemein");
  EXPECT_TRUE(Shell().blnLexikonThema);
  EXPECT_TRUE(FormularGeladen("frmLexikon"));
  s->LexikonOrgSubAnzeigen();
  EXPECT_EQ(Einst().strLexikonAnzeige, "Organische Substanz");
  // The page answers to the release of F1, and sendEvent delivers it at once, so the list is
  // filled before it is compared.
  QKeyEvent f1(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(s, &f1);
  EXPECT_EQ(hilfe, QStringList{"Berechnung_4.htm"});
}

TEST_F(OrgSubSeiteTest, ZweiLayoutLaeufeGebenDieselbeGeometrieUndBehaltenDieWahl) {
  Ber().sngPFaktor = 1;
  auto* s = Seite();
  Klick(s->imgJaNein[1]);
  Klick(s->imgOS[5]);
  const QString satz = s->lblMeldung->text();
  // Collects the page's own rectangle and those of its controls in a fixed order, so that two
  // lists can be compared as a whole.
  auto geometrie = [s] {
    QList<QRect> r{s->geometry(),
                   s->lblUeberschrift->geometry(),
                   s->linTrennung->geometry(),
                   s->lblArtMenge->geometry(),
                   s->lblMeldung->geometry(),
                   s->cmbAbbruch->geometry(),
                   s->cmbBack->geometry(),
                   s->cmbNext->geometry()};
    for (int i = 0; i < 2; ++i) r << s->imgJaNein[i]->geometry() << s->lblJaNein[i]->geometry();
    for (int i = 1; i <= 6; ++i) r << s->imgOS[i]->geometry() << s->lblOS[i]->geometry();
    return r;
  };
  FormulareGestalten();
  // The reference is taken after the first run, not from the freshly opened page: a run that
  // scaled already scaled positions would drift in the second.
  const QList<QRect> erst = geometrie();
  FormulareGestalten();
  EXPECT_EQ(geometrie(), erst);
  EXPECT_EQ(Gewaehlt(s), 5);
  EXPECT_EQ(Bild(s->imgJaNein[1]), "opb1");
  EXPECT_EQ(s->lblMeldung->text(), satz);
  EXPECT_TRUE(s->lblMeldung->isVisible());
  EXPECT_EQ(Ber().strOrgSubNr, "OS1005");
  EXPECT_EQ(s->lblUeberschrift->text(),
            "Haben Sie in diesem Jahr auf dieser Fläche bereits Kompost oder Mist ausgebracht?");
}
