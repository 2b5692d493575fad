// The compost and manure page's logic: yearly amount and credits of a substance, the
// amount sentences, the list for an answer, and what Next clears and where Back leads.
#include <gtest/gtest.h>

#include "CalcFixture.h"
#include "calc/OrgSub.h"
#include "calc/OrgSubSeite.h"
#include "data/Datenbank.h"

namespace {
class OrgSubTest : public CalcTest {
 protected:
  void SetUp() override {
    CalcTest::SetUp();
    Substanz("OS1001", "Kompost", 3, 0.22, 2.9, 4.7, 2.9);
    Substanz("OS1002", "Rindermist", 2, 1.25, 3.2, 7.0, 1.8);
    Substanz("OS1004", "Schafmist", 1.5, 1.9, 3.5, 9.0, 2.0);
    Substanz("OS1005", "Hühnermist, getrocknet", 0.2, 12.0, 20.0, 20.0, 6.0);
  }
  void Substanz(const QString& nr, const QString& name, double menge, double N, double P, double K,
                double Mg) {
    Sql(cnKep(), "INSERT INTO OrgSubID VALUES (?,?,?,?,?,?,?)", {nr, name, menge, N, P, K, Mg});
  }
};
}  // namespace

TEST_F(OrgSubTest, JahresmengeGutschriftenUndSatz) {
  struct Fall {
    int n, a;
    float pFaktor;
    int tage;
    float menge, N, K2O, Mg;
    const char* satz;
  };
  const Fall faelle[] = {
      // poor soil: twice the catalogue amount, in litres for compost
      {1, 1, 2, 100, 6, 1.32f, 28.2f, 17.4f,
       "Sie können auf der Fläche einmal jährlich 6 l Kompost je m² ausbringen. Bitte halten "
       "Sie diese Aufwandmenge ein."},
      // a crop of 60 days takes a third of the potash and magnesium, never less nitrogen
      {2, 1, 1, 60, 2, 2.5f, 14.0f / 3, 1.2f,
       "Sie können auf der Fläche einmal jährlich 2 kg Rindermist je m² ausbringen. Bitte "
       "halten Sie diese Aufwandmenge ein."},
      {4, 1, 1, 91, 1.5f, 2.85f, 13.5f, 3.0f,
       "Sie können auf der Fläche einmal jährlich 1,5 kg Schafmist je m² ausbringen. Bitte "
       "halten Sie diese Aufwandmenge ein."},
      {5, 1, 2, 91, 0.4f, 4.8f, 8.0f, 2.4f,
       "Sie können auf der Fläche einmal jährlich 0,4 kg Hühnermist, getrocknet je m² "
       "ausbringen. Bitte halten Sie diese Aufwandmenge ein."},
      // already spread this year
      {2, 0, 1, 61, 2, 2.5f, 7.0f, 1.8f,
       "Die empfohlenen jährliche Aufwandmenge beträgt 2 kg Rindermist je m². Bitte halten Sie "
       "diese Aufwandmenge ein."},
      {1, 0, 2, 90, 6, 1.32f, 14.1f, 8.7f,
       "Die empfohlenen jährliche Aufwandmenge beträgt 6 l Kompost je m². Bitte halten Sie "
       "diese Aufwandmenge ein."},
      // rich in phosphate: the sentence names 3 l, the credits come from 1 × the amount
      {1, 0, 0, 91, 3, 0.66f, 14.1f, 8.7f,
       "Auf Grund der sonstigen Vorteile der Eigenkompostierung können Sie einmal jährlich 3 l "
       "Kompost je m² ausbringen. Auch wenn auf Grund des hohen Phosphatgehaltes des Bodens "
       "eine weitere Zufuhr von Phosphat eigentlich nicht notwendig ist."},
      // advised against, and still credited
      {2, 0, 0, 91, 2, 2.5f, 14.0f, 3.6f,
       "Auf Grund des hohen Phosphatgehaltes des Bodens sollte zukünftig kein Stallmist o.ä. "
       "mehr ausgebracht werden."},
  };
  for (const Fall& f : faelle) {
    z.sngPFaktor = f.pFaktor;
    z.intKulturTage = static_cast<qint16>(f.tage);
    z.sngP2O5Bedarf = 7.5f;
    const std::optional<QString> satz = OrgSubMengeBerechnen(z, f.n, f.a, cnKep());
    SCOPED_TRACE(testing::Message() << "OS100" << f.n << " a=" << f.a << " P=" << f.pFaktor);
    ASSERT_TRUE(satz.has_value());
    EXPECT_EQ(*satz, QString::fromUtf8(f.satz));
    EXPECT_EQ(z.strOrgSubNr, QString("OS100%1").arg(f.n));
    EXPECT_FLOAT_EQ(z.sngOrgSubMenge, f.menge);
    EXPECT_FLOAT_EQ(z.sngNWD, f.N);
    EXPECT_FLOAT_EQ(z.sngK2OWD, f.K2O);
    EXPECT_FLOAT_EQ(z.sngMgWD, f.Mg);
    // the substance covers the whole phosphate need
    EXPECT_EQ(z.sngP2O5WD, 7.5f);
  }
}

TEST_F(OrgSubTest, TeilerNachKulturdauer) {
  for (auto [tage, teiler] : {std::pair{0, 3}, std::pair{60, 3}, std::pair{61, 2}, std::pair{90, 2},
                              std::pair{91, 1}, std::pair{365, 1}})
    EXPECT_EQ(OrgSubDivisor(tage), teiler) << tage;
}

TEST_F(OrgSubTest, FehlendeZeileLaesstKeineWahlZurueck) {
  z.sngPFaktor = 1;
  ASSERT_TRUE(OrgSubMengeBerechnen(z, 2, 1, cnKep()));
  EXPECT_FALSE(OrgSubMengeBerechnen(z, 6, 1, cnKep()));  // OS1006 is missing
  EXPECT_EQ(z.strOrgSubNr, "x");
  EXPECT_EQ(z.sngOrgSubMenge, 0);
  EXPECT_EQ(z.sngNWD, 0);
  EXPECT_EQ(z.sngK2OWD, 0);
  EXPECT_EQ(z.sngMgWD, 0);
  EXPECT_EQ(z.sngP2O5WD, 0);
}

TEST_F(OrgSubTest, ListeNachAntwort) {
  const QString nein =
      "Wenn Sie noch Kompost oder eine der Mistarten ausbringen wollen, geben Sie an welche. "
      "Ansonsten klicken sie einfach auf 'Weiter', um mit der Berechnung fortzufahren.";
  const QString nurKompost =
      "Auf Grund der hohen Phosphatgehalte des Bodens sollten Sie außer Kompost kein "
      "Bodenverbesserungsmittel (z.B. Stallmist) einsetzten. Wenn Sie keinen Kompost "
      "ausbringen möchten, klicken Sie einfach auf 'Weiter', um mit der Berechnung "
      "fortzufahren";
  const QString ja = "Geben Sie an, was Sie ausgebracht haben.";
  struct Fall {
    int a;
    float pFaktor;
    std::array<bool, 7> sichtbar;  // OS1003 and OS1006 have no row
    QString text;
    std::optional<bool> weiter;
  };
  const Fall faelle[] = {
      {1, 0, {false, true, false, false, false, false, false}, nurKompost, std::nullopt},
      {1, 1, {false, true, true, false, true, true, false}, nein, true},
      {1, 2, {false, true, true, false, true, true, false}, nein, true},
      {0, 0, {false, true, true, false, true, true, false}, ja, false},
      {0, 2, {false, true, true, false, true, true, false}, ja, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "a=" << f.a << " P=" << f.pFaktor);
    z.sngPFaktor = f.pFaktor;
    z.strOrgSubNr = "OS1002";
    z.sngNWD = 2.5f;
    const OrgSubListeAnzeige anz = OrgSubAnzeigen(z, f.a, cnKep());
    EXPECT_EQ(anz.sichtbar, f.sichtbar);
    EXPECT_EQ(anz.lblArtMenge, f.text);
    EXPECT_EQ(anz.cmbNextAktiv, f.weiter);
    EXPECT_EQ(anz.lblOS[1], "   Kompost");
    EXPECT_EQ(anz.lblOS[5], "   Hühnermist, getrocknet");
    // a new answer drops the choice; the credits wait for Next
    EXPECT_EQ(z.intOrgSubAusgebracht, f.a);
    EXPECT_EQ(z.strOrgSubNr, "x");
    EXPECT_EQ(z.sngNWD, 2.5f);
  }
}

TEST_F(OrgSubTest, WeiterOhneWahlLoeschtDieGutschriften) {
  for (auto [nr, bleibt] :
       {std::pair{"x", false}, std::pair{"", false}, std::pair{"OS1002", true}}) {
    z.strOrgSubNr = nr;
    z.sngOrgSubMenge = 2;
    z.sngNWD = z.sngP2O5WD = z.sngK2OWD = z.sngMgWD = 1.5f;
    OrgSubOhneWahlLoeschen(z);
    const float soll = bleibt ? 1.5f : 0.0f;
    EXPECT_EQ(z.sngOrgSubMenge, bleibt ? 2.0f : 0.0f) << nr;
    for (float w : {z.sngNWD, z.sngP2O5WD, z.sngK2OWD, z.sngMgWD}) EXPECT_EQ(w, soll) << nr;
  }
}

TEST_F(OrgSubTest, ZurueckZurKulturOderZurGruenduengung) {
  for (auto [nr, gruppe] :
       {std::pair{"Ku1020", 1003}, std::pair{"Ku1021", 1006}, std::pair{"Ku1022", 1008},
        std::pair{"Ku1023", 1002}, std::pair{"Ku1024", 1020}})
    Sql(cnKep(), "INSERT INTO KulturID (KulturNr, Bezeichnung, GruppierungNr) VALUES (?,?,?)",
        {nr, "Kultur", gruppe});
  struct Fall {
    const char* kultur;
    bool dauerKultur;  // as the crop page's tree found it
    const char* seite;
  };
  const Fall faelle[] = {
      {"Ku1009", false, "NPK1"},
      {"Ku1020", false, "NPK1"},
      {"Ku1021", false, "NPK1"},
      {"Ku1022", false, "NPK1"},
      {"Ku1023", false, "NPK2"},
      {"Ku1024", false, "NPK2"},  // a single crop under a crop of a permanent group
      {"Ku4711", true, "NPK1"},   // no row: the crop page's tree decided
      {"Ku4711", false, "NPK2"},
      {"ID040520261030001234", true, "NPK2"},  // plans always pass the green-manure page
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(OrgSubZurueckSchluessel(cnKep(), f.kultur, f.dauerKultur), f.seite)
        << f.kultur << " " << f.dauerKultur;
}
