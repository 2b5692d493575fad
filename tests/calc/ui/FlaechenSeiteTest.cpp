// The wizard's plot page on its real window.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "AssistentFixture.h"
#include "calc/ui/frmNPK.h"
#include "layout/ui/Knopf.h"

namespace {
// Drives the plot page through its own window and checks what it shows and what it hands to the
// rest of the wizard. The tests put plots and analyses into the database, open the page, click
// tree nodes or call its handlers, and then compare the boxes with the shared state behind Ber()
// and Einst(). The rows must exist before the page that shows them is opened, so a plot added
// later needs a reset and a fresh page. A plot reaches the page in two ways, preset in Ber()
// before opening or clicked in the tree, and the two word some texts differently.
class FlaechenSeiteTest : public AssistentTest {
 protected:
  frmNPK* Seite() { return Formular<frmNPK>("frmNPK"); }
  // The order of the boxes is soil, humus class, P2O5, K2O, magnesium and pH; the expected lists
  // and the bare indexes in the tests rely on it.
  static QStringList Werte(frmNPK* s) {
    QStringList w;
    for (QLineEdit* t : s->txtWert) w << t->text();
    return w;
  }
};
}  // namespace

TEST_F(FlaechenSeiteTest, NachVollemZuruecksetzenNurDerBaum) {
  Garten();
  auto* s = Seite();
  EXPECT_EQ(Einst().strFensterZeigen, "NPK");
  EXPECT_EQ(Einst().strLexikonAnzeige, "Bodenuntersuchung");
  QTreeWidgetItem* wurzel = Knoten(s->trvNPK, "Fl0");
  ASSERT_TRUE(wurzel);
  EXPECT_TRUE(Knoten(s->trvNPK, "Fl1001"));
  EXPECT_FALSE(Knoten(s->trvNPK, "Fl1003"));  // no analysis: not on this page
  EXPECT_FALSE(Knoten(s->trvNPK, "Fl1000")->isExpanded());
  EXPECT_TRUE(s->txtNPK->toPlainText().isEmpty());
  // A null QString equals an empty one, so this asks for six empty boxes.
  EXPECT_EQ(Werte(s), QStringList(6, QString()));
  EXPECT_FALSE(s->cmbWeiter->isEnabled());
  EXPECT_FALSE(s->cmbKompost->isEnabled());
}

TEST_F(FlaechenSeiteTest, LadenMitGewaehlterAnalyse) {
  Garten();
  struct Fall {
    QString flaeche, analyse, zeile;
    QStringList werte;
    float sngMg;
  };
  // On this path a missing magnesium value shows as "-1" and the heading reads "vom:"; after a
  // click the same plot shows "nicht bestimmt" and "vom" without the colon.
  const Fall faelle[] = {
      {"Fl1002",
       "An1002",
       "Kräuterbeet\nAktuellste Analyse vom: 02.10.2025",
       {"schwer", "8-15", "15", "18", "-1", "7,1"},
       -1},
      // the newest of two analyses; "x" (an analysis not saved) shows it too
      {"Fl1001",
       "x",
       "Tomatenbeet\nAktuellste Analyse vom: 10.03.2024",
       {"mittel-schwer", "4-8", "20,5", "21", "12", "6,4"},
       12},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.flaeche.toStdString());
    // The choice must stand in Ber() before the page opens, since it is loading that restores it
    // here.
    Ber().strFlaechenNr = f.flaeche;
    Ber().strAnalysenNr = f.analyse;
    // Starting from 1 makes the 3 expected below the work of loading; the click test ends at 1.
    Ber().intKompost = 1;
    auto* s = Seite();
    EXPECT_TRUE(Knoten(s->trvNPK, "Fl1000")->isExpanded());
    EXPECT_EQ(s->txtNPK->toPlainText(), f.zeile);
    EXPECT_EQ(Werte(s), f.werte);
    EXPECT_EQ(Ber().intKompost, 3);
    EXPECT_TRUE(s->cmbWeiter->isEnabled());
    EXPECT_TRUE(s->cmbKompost->isEnabled());  // the compost advice for the plot shown

    s->cmbWeiter_MouseUp();
    // Next reads the boxes back into Ber(): "12" becomes 12, and -1 stands for a value that was
    // not determined.
    EXPECT_FLOAT_EQ(Ber().sngMg, f.sngMg);
    EXPECT_EQ(Einst().strFensterZeigen, "NPK1");
    EXPECT_TRUE(FormularGeladen("frmNPK1"));
    EXPECT_FALSE(FormularGeladen("frmNPK"));
    FormulareZuruecksetzen();
    // deleteLater() waits for an event loop, and none runs between the cases. Delivering the
    // deferred deletions here clears away windows queued for deletion before the next case opens
    // the page.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(FlaechenSeiteTest, KlickAufFlaecheUndWeiter) {
  Garten();
  Flaeche("Fl1004", "Ohne Bodenart", false, 0, 3);
  // Soil group 4 and humus class 2 come first after the date; class 2 is what the page shows as
  // "4-8" further down.
  Analyse("An1003", "Fl1004", "2025-05-01", 4, 2, 10, 10, 10, 6);
  auto* s = Seite();
  Klicken(s, "Fl1002");
  EXPECT_EQ(s->txtNPK->toPlainText(), "Kräuterbeet\nAktuellste Analyse vom 02.10.2025");
  EXPECT_EQ(Werte(s), QStringList({"schwer", "8-15", "15", "18", "nicht bestimmt", "7,1"}));
  // The box shows the range "8-15" while its Tag holds the class, and Next passes on the class:
  // sngOS is 3 below.
  EXPECT_EQ(s->txtWert[1]->property("Tag").toString(), "3");
  EXPECT_EQ(Ber().strAnalysenNr, "An1002");
  EXPECT_EQ(Ber().intBodenart, 2);
  EXPECT_FLOAT_EQ(Ber().sngFlaeche, 6);
  EXPECT_EQ(Ber().intNutzung, 2);
  EXPECT_EQ(Ber().intKompost, 1);
  EXPECT_TRUE(s->cmbWeiter->isEnabled());

  // a group leaves everything as it is
  Klicken(s, "Fl1000");
  EXPECT_EQ(Ber().strFlaechenNr, "Fl1002");
  EXPECT_EQ(Werte(s)[4], "nicht bestimmt");
  EXPECT_TRUE(s->cmbWeiter->isEnabled());

  // soil group 4 leaves the soil box empty
  Klicken(s, "Fl1004");
  EXPECT_EQ(Werte(s)[0], "");
  EXPECT_EQ(Werte(s)[1], "4-8");

  // Fl1004 is on the page by now, so the plot is chosen again before Next copies its values.
  Klicken(s, "Fl1002");
  s->cmbWeiter_MouseUp();
  const auto& b = Ber();
  // The text "nicht bestimmt" comes out as -1, the same number that the loaded page's "-1" gives.
  EXPECT_FLOAT_EQ(b.sngMg, -1);
  EXPECT_FLOAT_EQ(b.sngOS, 3);
  EXPECT_FLOAT_EQ(b.sngP2O5, 15);
  EXPECT_FLOAT_EQ(b.sngK2O, 18);
  EXPECT_FLOAT_EQ(b.sngPH, 7.1f);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK1");
}

// The age counts in calendar years: 2026 - 2020 = 6 is more than five and brings the notice, 2026
// - 2021 = 5 does not. The two dates lie one day apart, so a count of elapsed days would treat
// them alike.
TEST_F(FlaechenSeiteTest, AlteAnalyseNurNachMehrAlsFuenfJahren) {
  // the clock stands at 4 May 2026
  const std::pair<QString, bool> faelle[] = {{"2020-12-31", true}, {"2021-01-01", false}};
  int i = 0;
  for (const auto& [datum, hinweis] : faelle) {
    const QString nr = QString("Fl%1").arg(1010 + i), an = QString("An%1").arg(1010 + i);
    Flaeche(nr, "Beet " + datum, false, 0);
    Analyse(an, nr, datum, 1, 2, 10, 10, 10, 6);
    ++i;
  }
  auto* s = Seite();
  for (i = 0; i < 2; ++i) {
    // Clearing the notice first makes the result depend on this click and not on a window left by
    // the round before.
    FormularEntladen("frmAlteAnalyse");
    Klicken(s, QString("Fl%1").arg(1010 + i));
    EXPECT_EQ(FormularGeladen("frmAlteAnalyse"), faelle[i].second) << faelle[i].first.toStdString();
  }
  // the plot shown already: no second reading, no notice
  FormularEntladen("frmAlteAnalyse");
  // The loop ended on Fl1011, so this click changes the plot and brings the notice; the next click
  // on Fl1010 is the repeat.
  Klicken(s, "Fl1010");
  EXPECT_TRUE(FormularGeladen("frmAlteAnalyse"));
  FormularEntladen("frmAlteAnalyse");
  Klicken(s, "Fl1010");
  EXPECT_FALSE(FormularGeladen("frmAlteAnalyse"));
}

// The notice names no plot: it stays only while the plot it was shown for is on the page.
TEST_F(FlaechenSeiteTest, HinweisGehtMitDerAltenFlaeche) {
  Flaeche("Fl1010", "Altes Beet", false, 0);
  Analyse("An1010", "Fl1010", "2019-04-01", 1, 2, 10, 10, 10, 6);
  Flaeche("Fl1011", "Neues Beet", false, 0);
  Analyse("An1011", "Fl1011", "2026-04-01", 1, 2, 10, 10, 10, 6);
  auto* s = Seite();
  Klicken(s, "Fl1010");
  EXPECT_TRUE(FormularGeladen("frmAlteAnalyse"));
  Klicken(s, "Fl0");  // the root changes no plot: the notice stays
  EXPECT_TRUE(FormularGeladen("frmAlteAnalyse"));
  Klicken(s, "Fl1011");
  EXPECT_FALSE(FormularGeladen("frmAlteAnalyse"));
  Klicken(s, "Fl1010");
  EXPECT_TRUE(FormularGeladen("frmAlteAnalyse"));
}

TEST_F(FlaechenSeiteTest, WeiterVerweigertOhneFlaecheOderWerte) {
  Garten();
  auto* s = Seite();
  s->cmbWeiter_MouseUp();  // the disabled button's handler: no plot
  ASSERT_EQ(Meldungen().size(), 1);
  EXPECT_TRUE(Meldungen()[0].startsWith("Fehler Nr. 101:"));
  EXPECT_EQ(Einst().strFensterZeigen, "NPK");

  // a plot whose analysis lacks its humus class and pH
  Flaeche("Fl1005", "Lücken", false, 0);
  Analyse("An1005", "Fl1005", "2025-05-01", 1, 2, 10, 10, 10, 6);
  // The row is written complete first, then the two gaps are made as NULL, which is different from
  // a stored 0.
  Sql(cnDaten(), "UPDATE AnalysenID SET Humus = NULL, pH = NULL WHERE AnalysenNr = 'An1005'");
  FormulareZuruecksetzen();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  s = Seite();
  // Fl1001 fills the humus and pH boxes first, so the empty strings expected for Fl1005 prove that
  // old values are cleared and not left standing.
  Klicken(s, "Fl1001");
  Klicken(s, "Fl1005");
  EXPECT_EQ(Werte(s), QStringList({"mittelschwer", "", "10", "10", "10", ""}));
  s->cmbWeiter_MouseUp();
  // The messages add up across the reset: one from the first page, one from this.
  ASSERT_EQ(Meldungen().size(), 2);
  EXPECT_TRUE(Meldungen()[1].startsWith("Fehler Nr. 103:"));
  EXPECT_EQ(Einst().strFensterZeigen, "NPK");
}

TEST_F(FlaechenSeiteTest, GlossarUndHilfe) {
  Garten();
  auto* s = Seite();
  // Index 4 is the magnesium box, which the glossary topic confirms.
  s->lblWert_Click(4);
  EXPECT_EQ(Einst().strLexikonAnzeige, "GehaltsklassenMagnesium");
  EXPECT_TRUE(Shell().blnLexikonThema);
  // Help answers the release of F1, so a lone release event sent to the window is enough.
  QKeyEvent f1(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(s, &f1);
  EXPECT_EQ(hilfe_, QStringList({"Berechnung_1.htm"}));
}
