// The green-manure page driven as the user does.
#include <QKeyEvent>

#include "MittlereSeitenFixture.h"
#include "calc/ui/frmNPK2.h"
#include "calc/ui/frmNPK2b.h"

namespace {
// Walks the green-manure question with its six answers and the ways out of it: Next to the compost
// page, Back to the crop page and Cancel to the plot page. A click on an answer marks it and
// stores its surcharge in Ber(), while the requirement is computed when Next is pressed. Changing
// pages unloads the window that is left, so a test that returns must fetch the page again before
// it touches a widget. The mark on a reopened page comes from the surcharge kept in the shared
// state.
class GruenduengungSeiteTest : public MittlereSeitenTest {
 protected:
  // The qualified name is needed because this Seite hides the base class's template; tests that
  // want another page spell it out in the same way.
  frmNPK2* Seite() { return MittlereSeitenTest::Seite<frmNPK2>("frmNPK2"); }
  // the one marked answer, -1 for none, -2 for several
  static int Markiert(frmNPK2* s) {
    // The first mark replaces -1 by its index and a further one gives -2, so marks at 1 and 4
    // yield -2. Comparing the result with one index therefore also proves that the other five are
    // unmarked.
    int markiert = -1;
    for (int i = 0; i < 6; ++i)
      if (Bild(s->imbGruenduengung[i]) == "opb1") markiert = markiert == -1 ? i : -2;
    return markiert;
  }
};
}  // namespace

TEST_F(GruenduengungSeiteTest, ErsterBesuchZeigtNeinUndRechnetOhneZuschlag) {
  auto* s = Seite();
  EXPECT_EQ(Einst().strFensterZeigen, "NPK2");
  EXPECT_EQ(Markiert(s), 0);
  EXPECT_EQ(s->lblGruenduengung[0]->text(), "Nein");
  Klick(s->cmbNext);
  EXPECT_EQ(Ber().sngZuschlagGD, 0.0f);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK2b");
  EXPECT_TRUE(FormularGeladen("frmNPK2b"));
  EXPECT_TRUE(FormularGeladen("frmTitel"));
  EXPECT_FALSE(FormularGeladen("frmNPK2"));
}

TEST_F(GruenduengungSeiteTest, TextUndBildWaehlenDieselbeAntwort) {
  // Indexed by answer and not rising throughout: answer 5 adds 1.5, between answers 1 and 2.
  const float zuschlag[] = {0, 1.0f, 2.0f, 4.0f, 6.0f, 1.5f};
  auto* s = Seite();
  for (bool amText : {false, true})
    for (int i : {3, 5, 1, 4, 2, 0}) {
      // The cast gives both branches the common type QWidget*. The order 3, 5, 1, 4, 2, 0 changes
      // the answer with each click, also from 0 back to 3 between the passes, so a click without
      // effect would fail.
      Klick(amText ? static_cast<QWidget*>(s->lblGruenduengung[i]) : s->imbGruenduengung[i]);
      EXPECT_EQ(Markiert(s), i) << amText;
      EXPECT_EQ(Ber().sngZuschlagGD, zuschlag[i]) << i;
    }
  // the choice alone does not recompute the requirement
  EXPECT_EQ(Ber().sngNBedarf, 0.0f);
}

TEST_F(GruenduengungSeiteTest, RueckkehrVonKompostSeiteMarkiertErnteresteWieder) {
  auto* s = Seite();
  Klick(s->lblGruenduengung[5]);
  Klick(s->cmbNext);
  auto* b = MittlereSeitenTest::Seite<frmNPK2b>("frmNPK2b");
  ASSERT_TRUE(b);
  Klick(b->cmbBack);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK2");
  // Next unloaded the first window, so the old pointer must not be used; this is a new page that
  // has to find its mark again.
  s = qobject_cast<frmNPK2*>(GeladenesFormular("frmNPK2"));
  ASSERT_TRUE(s);
  EXPECT_EQ(Markiert(s), 5);
  EXPECT_EQ(Ber().sngZuschlagGD, 1.5f);
}

TEST_F(GruenduengungSeiteTest, ZurueckBehaeltDieAntwort) {
  auto* s = Seite();
  Klick(s->imbGruenduengung[4]);
  Klick(s->cmbBack);
  EXPECT_EQ(Ber().sngZuschlagGD, 6.0f);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK1");
  EXPECT_TRUE(FormularGeladen("frmNPK1"));
  // the strip would cover the crop page's instructions
  EXPECT_FALSE(FormularGeladen("frmTitel"));
  // forward again from the crop page: the answer given
  KulturSeiteWeiter("frmNPK2");
  s = qobject_cast<frmNPK2*>(GeladenesFormular("frmNPK2"));
  ASSERT_TRUE(s);
  EXPECT_EQ(Markiert(s), 4);
}

TEST_F(GruenduengungSeiteTest, HinUndHerRechnetDenZuschlagNurEinmal) {
  auto* s = Seite();
  Klick(s->lblGruenduengung[3]);
  Klick(s->cmbNext);
  // Plain auto copies the whole state. A reference would follow the later changes, and the
  // comparisons below would set the state against itself.
  const auto erst = Ber();
  // With nothing supplied, a surcharge added twice could go unnoticed in the comparisons, so the
  // amount must be above zero.
  EXPECT_GT(erst.sngNachlieferungMin, 0.0f);
  // back from the compost page and on again, twice
  for (int runde = 0; runde < 2; ++runde) {
    Klick(MittlereSeitenTest::Seite<frmNPK2b>("frmNPK2b")->cmbBack);
    Klick(qobject_cast<frmNPK2*>(GeladenesFormular("frmNPK2"))->cmbNext);
    // Equality is exact on purpose: the same inputs must give the same floats, and a surcharge
    // added on top of the last result would show in the first round.
    EXPECT_EQ(Ber().sngNachlieferungMinGD, erst.sngNachlieferungMinGD) << runde;
    EXPECT_EQ(Ber().sngNachlieferungMin, erst.sngNachlieferungMin) << runde;
    EXPECT_EQ(Ber().sngNSaldo, erst.sngNSaldo) << runde;
  }
  // back to the crop page, the same answer again
  Klick(MittlereSeitenTest::Seite<frmNPK2b>("frmNPK2b")->cmbBack);
  Klick(qobject_cast<frmNPK2*>(GeladenesFormular("frmNPK2"))->cmbBack);
  KulturSeiteWeiter("frmNPK2");
  s = qobject_cast<frmNPK2*>(GeladenesFormular("frmNPK2"));
  // Answering again on the reopened page must replace the stored surcharge and not add to it.
  Klick(s->lblGruenduengung[3]);
  Klick(s->cmbNext);
  EXPECT_EQ(Ber().sngNachlieferungMin, erst.sngNachlieferungMin);
  EXPECT_EQ(Ber().sngNSaldo, erst.sngNSaldo);
}

TEST_F(GruenduengungSeiteTest, AbbruchSetztAllesZurueck) {
  auto* s = Seite();
  // Answer 2 sets the surcharge to 2.0, so the 0 expected at the end shows that Cancel cleared it;
  // Back keeps it.
  Klick(s->imbGruenduengung[2]);
  Klick(s->cmbAbbruch, Qt::RightButton);  // any mouse button
  EXPECT_EQ(Einst().strFensterZeigen, "NPK");
  EXPECT_TRUE(FormularGeladen("frmNPK"));
  EXPECT_FALSE(FormularGeladen("frmTitel"));
  EXPECT_TRUE(Ber().strFlaechenNr.isEmpty());
  EXPECT_TRUE(Ber().strKulturNr.isEmpty());
  EXPECT_EQ(Ber().sngZuschlagGD, 0.0f);
}

// Next holding the keyboard moves on with Space as with a click; a Return whose stroke began
// elsewhere (and reached Next only as a release) does not.
TEST_F(GruenduengungSeiteTest, TasteAufWeiterWirktWieDerKlick) {
  auto* s = Seite();
  s->cmbNext->setFocus();
  QKeyEvent los(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(s->cmbNext, &los);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK2");
  // keyClick sends the press and the release, a whole stroke on the button, unlike the single
  // release above.
  QTest::keyClick(s->cmbNext, Qt::Key_Space);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK2b");
}

TEST_F(GruenduengungSeiteTest, FrageOeffnetLexikonUndF1DieHilfe) {
  QStringList hilfe;
  // Records the help topic in place of showing it. The callback holds the local list by reference,
  // so it is valid only while this test runs.
  HilfeAnzeigeSetzen([&](const QString&, const QString& thema) { hilfe << thema; });
  auto* s = Seite();
  Klick(s->lblFrageGD);
  EXPECT_EQ(Einst().strLexikonAnzeige, "Gruenduengung");
  EXPECT_TRUE(Shell().blnLexikonThema);
  EXPECT_TRUE(FormularGeladen("frmLexikon"));
  QKeyEvent f1(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(s, &f1);
  EXPECT_EQ(hilfe, QStringList{"Berechnung_3.htm"});
}

TEST_F(GruenduengungSeiteTest, WeiterUndZurueckLeuchtenNichtZugleich) {
  auto* s = Seite();
  // A move without a pressed button is plain hovering. The one event goes to Next, Back and the
  // page in turn: lighting Back must dim Next, and the bare page must dim Back.
  QMouseEvent ueber(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
  QApplication::sendEvent(s->cmbNext, &ueber);
  EXPECT_EQ(s->cmbNext->BackColor(), HelleFarbe());
  QApplication::sendEvent(s->cmbBack, &ueber);
  EXPECT_EQ(s->cmbBack->BackColor(), HelleFarbe());
  EXPECT_EQ(s->cmbNext->BackColor(), Hauptfarbe());
  QApplication::sendEvent(s, &ueber);
  EXPECT_EQ(s->cmbBack->BackColor(), Hauptfarbe());
}

TEST_F(GruenduengungSeiteTest, ZweiLayoutLaeufeGebenDieselbeGeometrie) {
  auto* s = Seite();
  Klick(s->imbGruenduengung[2]);
  auto geometrie = [s] {
    QList<QRect> r{s->geometry(), s->lblFrageGD->geometry(), s->cmbAbbruch->geometry(),
                   s->cmbBack->geometry(), s->cmbNext->geometry()};
    for (int i = 0; i < 6; ++i)
      r << s->imbGruenduengung[i]->geometry() << s->lblGruenduengung[i]->geometry();
    return r;
  };
  // The first pass sets the reference and the second must reproduce it, so a pass that builds on
  // already adjusted positions would drift and fail.
  FormulareGestalten();
  const QList<QRect> erst = geometrie();
  FormulareGestalten();
  EXPECT_EQ(geometrie(), erst);
  // A layout pass must leave the chosen answer and its surcharge alone.
  EXPECT_EQ(Markiert(s), 2);
  EXPECT_EQ(Ber().sngZuschlagGD, 2.0f);
  EXPECT_EQ(s->cmbNext->BildSchluessel(), "Weiter");
  EXPECT_EQ(s->cmbBack->toolTip(), "Zurück zur Flächen- und Kulturauswahl");
}
