// The planner page driven as a user would: crops dragged onto the field with the mouse,
// bars moved, removed and recoloured, plans saved, reopened and left in every direction.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "MKEditorTestHilfe.h"
#include "PlanerZiehen.h"
#include "TestUmgebung.h"
#include "calc/Berechnungszustand.h"
#include "data/Einstellungen.h"
#include "layout/Layoutzustand.h"
#include "layout/ui/Knopf.h"
#include "plan/MischkulturSpeicher.h"
#include "plan/Planzustand.h"
#include "plan/ui/MKEditorFeld.h"
#include "plan/ui/PlanFenster.h"
#include "calc/ui/CalcFenster.h"
#include "plan/ui/frmDialog.h"
#include "plan/ui/frmMKEditor.h"
#include "platform/Dialoge.h"
#include "platform/Uhr.h"
#include "plots/ui/Baumanzeige.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/KontextMenues.h"

namespace {
// Drives the mixed-crop planner page through real mouse events and direct calls of its handlers,
// against a test database and a clock the tests can set. A drop adds a bar to the page and a
// matching record to Balken() at the same index. Saving writes those records as one plan row in
// MischkulturID and one MKEditor row per visible bar, and the checks compare page, records and
// rows. Each test opens the page through Oeffnen, which relies on the plot, crop and page size
// that SetUp put into the global state. TearDown clears the dialog and help hooks and the windows
// before the base class cleans up.
class MKEditorSeiteTest : public TestUmgebung {
 protected:
  void SetUp() override {
    TestUmgebung::SetUp();
    DatenbankenAnlegen();
    BerechnungszustandLoeschen();
    // Page sizes are in twips, 15 to the pixel, so this page is 1300 by 720 pixels. The pixel
    // positions and limits in the tests rest on this size.
    Einst().sngSeitenHoehe = 720 * 15;
    Einst().sngSeitenBreite = 1300 * 15;
    Einst().intRot = 150;
    Einst().intGruen = 204;
    HelleFarbeAbleiten();
    Einst().strDatumsformat = "dd.mm.yyyy";
    Ausfuehren(cnDaten(),
               "INSERT INTO FlaechenID (ID, FlaechenNr, Gliederungspunkt, GruppierungNr, Bezeichnung, "
               "AktuellerDatensatz) VALUES ('x', 'Fl1003', 0, 0, 'Beet Süd', 1)");
    // an analysed plot: the plot page that cancel returns to lists it
    Ausfuehren(cnDaten(),
               "INSERT INTO AnalysenID (AnalysenNr, Datum, Bodenart, BodenartKuerzel, Humus, P2O5, "
               "K2O, Mg, pH, ID) VALUES ('An1000', '2026-03-01', 1, 0, 2, 15, 15, 8, 6.5, 'IA')");
    // The link row has to carry the same plot and analysis numbers as the two rows above, or the
    // plot would count as having no analysis.
    Ausfuehren(cnDaten(),
               "INSERT INTO ZOFlaechenAnalysen (FlaechenNr, AnalysenNr, Datum, AktuellerDatensatz, "
               "ID) VALUES ('Fl1003', 'An1000', '2026-03-01', 1, 'IZ')");
    // A saved plan takes its plot number from here. strKulturNr starts as an ordinary crop number
    // and is replaced by the plan's id once the plan is saved.
    Ber().strFlaechenNr = "Fl1003";
    Ber().strKulturNr = "Ku1090";
    Ber().sngLaenge = 5;
    Ber().sngBreite = 2.5f;
    // the windows of the program's wizard, as the program registers them
    CalcFensterRegistrieren();
    PlanFensterRegistrieren();
  }
  // Some hooks capture locals of the test body by reference, and those are gone by now, so the
  // hooks are emptied before the windows are torn down.
  void TearDown() override {
    FarbDialogAntwortSetzen({});
    HilfeAnzeigeSetzen({});
    FormulareZuruecksetzen();
    TestUmgebung::TearDown();
  }

  // An empty mkid opens a new plan, a filled one loads the stored bars. ASSERT cannot be used in a
  // function that returns a value, so a missing page comes back as null and the callers assert on
  // it. The default name reappears in the texts of the save and delete questions.
  frmMKEditor* Oeffnen(const QString& mkid = QString(),
                       const QString& name = QStringLiteral("Neue Planung am 04.05.2026")) {
    MischkulturPlanerZeigen(name, mkid);
    auto* s = qobject_cast<frmMKEditor*>(GeladenesFormular("frmMKEditor"));
    EXPECT_TRUE(s);
    if (s) s->show();
    QCoreApplication::processEvents();
    return s;
  }
  static QTreeWidgetItem* Knoten(frmMKEditor* s, const QString& key) { return PlanerKnoten(s, key); }
  static void Ziehen(frmMKEditor* s, const QString& key, QPoint ziel) { PlanerZiehen(s, key, ziel); }
  // Skips the mouse and calls the drop handler with the crop selected in the tree, which is where
  // the handler finds what was dropped. x and y are twips, whereas Ziehen takes pixels: 3000 here
  // is 200 there.
  static void Abwerfen(frmMKEditor* s, const QString& key, double x, double y) {
    s->trvKulturen->setCurrentItem(Knoten(s, key));
    s->pcbFeld_DragDrop(x, y);
  }
  // Counts from 1 because slot 0 holds no crop. Removed bars stay in the list hidden, so the size
  // of txtKulturen is no substitute for this count.
  static int Sichtbare(frmMKEditor* s) {
    int n = 0;
    for (int i = 1; i < s->txtKulturen.size(); ++i) n += s->txtKulturen[i]->Sichtbar();
    return n;
  }
  static void Klick(Knopf* k) { QTest::mouseClick(k, Qt::LeftButton); }
};

TEST_F(MKEditorSeiteTest, ZweiKulturenMitDerMausAufsFeldSpeichernUndWeiterZurGruenduengung) {
  frmMKEditor* s = Oeffnen();
  ASSERT_TRUE(s);
  EXPECT_EQ(Einst().strFensterZeigen, "MKEditor");
  EXPECT_EQ(s->lblName->text(), "Neue Planung am 04.05.2026");
  // An empty field cannot be passed on: the button waits for the first bar.
  EXPECT_FALSE(s->cmdNext->isEnabled());
  EXPECT_FALSE(s->blnGeaendert);

  Ziehen(s, "Ku1021", {200, 40});   // Möhre, 120 days
  Ziehen(s, "Ku1054", {300, 200});  // Erdbeeren, a permanent crop
  ASSERT_EQ(Sichtbare(s), 2);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "der Zeiger ist wieder der alte";
  EXPECT_TRUE(s->blnGeaendert);
  EXPECT_TRUE(s->cmdNext->isEnabled());
  EXPECT_TRUE(s->cmdSpeichern->isEnabled());
  const MKFeld f = s->Feld();
  const QVector<BalkenSatz>& b = Balken();
  // Two crops make three records, since index 0 is unused here just as in txtKulturen.
  ASSERT_EQ(b.size(), 3);
  EXPECT_EQ(b[1].KulturID, "Ku1021");
  EXPECT_EQ(b[1].Kultur, "Möhre");
  // Positions are kept as fractions of the field's outer size, not as pixels: 200 pixels are 3000
  // twips, divided by the field width. That is what lets a bar survive a change of page size.
  EXPECT_FLOAT_EQ(b[1].Left, static_cast<float>(200 * 15 / f.Width));
  EXPECT_FLOAT_EQ(b[1].Top, static_cast<float>(40 * 15 / f.Height));
  EXPECT_EQ(b[1].Dauer, 120);
  // The start is a week from 1 to 52: the fraction of the width times 52, cut to a whole number,
  // plus 1. A bar at the left edge starts in week 1, one at half the width in week 27.
  EXPECT_EQ(b[1].Start, static_cast<int>(52 * 200 * 15 / f.Width) + 1);
  // The colour is one number with red in the lowest byte, then green, then blue: here 118, 35 and
  // 140. They add up to 293, dark enough for white text.
  EXPECT_EQ(b[1].Farbe, 118 + 256 * 35 + 65536 * 140);
  EXPECT_EQ(s->txtKulturen[1]->ForeColor(), 0xFFFFFF);
  EXPECT_EQ(b[2].KulturID, "Ku1054");
  // Dropped at 300 pixels, yet it starts at 0: 365 days fill the whole field, so there is no other
  // place for the bar.
  EXPECT_EQ(b[2].Left, 0);
  EXPECT_EQ(b[2].Dauer, 365);

  Klick(s->cmdSpeichern);
  EXPECT_TRUE(GezeigteMeldungen().isEmpty()) << "ein neuer Plan wird ohne Frage gespeichert";
  const QString mkid = s->lblNameTag();
  ASSERT_EQ(mkid.size(), 20);
  // The plan's id takes the place of the crop number in the shared state, which is how the
  // following pages learn that they work on a plan.
  EXPECT_EQ(Ber().strKulturNr, mkid);
  EXPECT_EQ(Zeilen("MischkulturID"), 1);
  EXPECT_EQ(Zeilen("MKEditor", "MKID = '" + mkid + "'"), 2);
  EXPECT_EQ(Wert("SELECT FlaechenNr FROM MischkulturID"), "Fl1003");

  // Next after the change saves again, over the same plan
  UhrFestsetzen(jetzt_.addSecs(120));
  Klick(s->cmdNext);
  QCoreApplication::processEvents();
  // Still one plan and two bars: the second save replaced the rows under the same id instead of
  // adding a copy.
  EXPECT_EQ(Zeilen("MischkulturID"), 1);
  EXPECT_EQ(Zeilen("MKEditor", "MKID = '" + mkid + "'"), 2);
  // The clock stood at 10:30:00 for the first save and was moved on by 120 seconds, so the new
  // time shows that Next really wrote.
  EXPECT_EQ(Wert("SELECT DatumPlanung FROM MischkulturID"), "2026-05-04T10:32:00");
  EXPECT_EQ(Ber().strKulturNr, mkid);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK2");
  EXPECT_TRUE(FormularGeladen("frmNPK2"));
  EXPECT_TRUE(FormularGeladen("frmTitel"));
  EXPECT_FALSE(FormularGeladen("frmMKEditor"));
}

TEST_F(MKEditorSeiteTest, AbwurfAufEinenBalkenOderVonEinerGruppeFuegtNichtsHinzu) {
  frmMKEditor* s = Oeffnen();
  ASSERT_TRUE(s);
  Ziehen(s, "Ku1054", {300, 200});
  ASSERT_EQ(Sichtbare(s), 1);
  // The bar's geometry is in the field's own pixels, the same system as the drop target, so its
  // centre can be used directly as the place to drop.
  const QRect balken = s->txtKulturen[1]->geometry();
  Ziehen(s, "Ku1021", balken.center());
  EXPECT_EQ(Sichtbare(s), 1);
  // a group cannot be dragged
  Ziehen(s, "Ku1007", {100, 100});
  EXPECT_EQ(Sichtbare(s), 1);
  // released back over the tree
  QWidget* vp = s->trvKulturen->viewport();
  const QPoint p = s->trvKulturen->visualItemRect(Knoten(s, "Ku1021")).center();
  // Pressed on the crop, moved 30 pixels and released within the tree's viewport, so the drag
  // starts but no drop reaches the field.
  QTest::mousePress(vp, Qt::LeftButton, {}, p);
  QTest::mouseMove(vp, p + QPoint(0, 30));
  QTest::mouseRelease(vp, Qt::LeftButton, {}, p + QPoint(0, 30));
  EXPECT_EQ(Sichtbare(s), 1);
  EXPECT_EQ(KnotenKey(s->trvKulturen->currentItem()), "Ku1021") << "die Auswahl bleibt auf der Kultur";
}

TEST_F(MKEditorSeiteTest, ZweitesSpeichernFragtObDiePlanungGeaendertWird) {
  frmMKEditor* s = Oeffnen();
  ASSERT_TRUE(s);
  Abwerfen(s, "Ku1030", 3000, 1500);
  s->cmdSpeichern_Click();
  const QString erster = s->lblNameTag();
  ASSERT_FALSE(erster.isEmpty());
  // The joined row ids serve as a fingerprint of the stored bars: if the string is unchanged
  // later, the first plan's rows were neither replaced nor added to.
  const QString alteZeilen = Wert("SELECT group_concat(ID) FROM MKEditor");

  // The answer has to be set before the save, because the question is answered during the call and
  // nobody is there to click.
  NaechsteAntwortSetzen(MeldungAntwort::Nein);
  Abwerfen(s, "Ku1025", 6000, 3000);
  s->cmdSpeichern_Click();
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  const Meldung m = GezeigteMeldungen().first();
  EXPECT_EQ(m.titel, "Kep - Planung von Mischkulturen");
  EXPECT_EQ(m.text, "Sollen die Neue Planung am 04.05.2026 geändert werden?\n\r"
                    "Bei 'Ja' wird die geänderte Planung gespeichert.\n\r"
                    "Bei 'Nein' wird die Mischkultur als neue Planung gespeichert.");
  EXPECT_EQ(m.knoepfe, MeldungKnoepfe::JaNein);
  const QString zweiter = s->lblNameTag();
  // "Nein" stores under a new id and leaves the first plan alone. The new plan gets both bars on
  // the page, the old one and the one just dropped, hence two rows.
  EXPECT_NE(zweiter, erster);
  EXPECT_EQ(Ber().strKulturNr, zweiter);
  EXPECT_EQ(Zeilen("MischkulturID"), 2);
  EXPECT_EQ(Wert("SELECT group_concat(ID) FROM MKEditor WHERE MKID = ?", {erster}), alteZeilen);
  EXPECT_EQ(Zeilen("MKEditor", "MKID = '" + zweiter + "'"), 2);
  EXPECT_EQ(s->lblName->text(), "Neue Planung am 04.05.2026") << "das Speichern ändert den Namen nicht";

  NaechsteAntwortSetzen(MeldungAntwort::Ja);
  UhrFestsetzen(jetzt_.addSecs(60));
  Abwerfen(s, "Ku1021", 1000, 4000);
  s->cmdSpeichern_Click();
  // "Ja" keeps the id of the plan last saved, which is now the second one. Its rows grow to three
  // with the new bar and its date moves on by the 60 seconds.
  EXPECT_EQ(s->lblNameTag(), zweiter);
  EXPECT_EQ(Zeilen("MischkulturID"), 2);
  EXPECT_EQ(Zeilen("MKEditor", "MKID = '" + zweiter + "'"), 3);
  EXPECT_EQ(Wert("SELECT DatumPlanung FROM MischkulturID WHERE MKID = ?", {zweiter}), "2026-05-04T10:31:00");
}

// Both answers of the save question write; a box closed without one (Esc, its close button,
// the program asked to end) writes nothing and leaves the page on the stored plan.
TEST_F(MKEditorSeiteTest, SpeicherfrageOhneAntwortSpeichertNichts) {
  for (const bool ende : {false, true}) {
    SCOPED_TRACE(ende ? "Ende angefordert" : "Esc");
    // The row counts below are absolute, so what the first pass stored has to go before the second
    // begins.
    Ausfuehren(cnDaten(), "DELETE FROM MKEditor");
    Ausfuehren(cnDaten(), "DELETE FROM MischkulturID");
    frmMKEditor* s = Oeffnen();
    ASSERT_TRUE(s);
    Abwerfen(s, "Ku1030", 3000, 1500);
    s->cmdSpeichern_Click();
    const QString mkid = s->lblNameTag();
    ASSERT_FALSE(mkid.isEmpty());
    const QString zeilen = Wert("SELECT group_concat(ID) FROM MKEditor");
    Abwerfen(s, "Ku1025", 6000, 3000);
    if (ende)
      DialogeBeenden();
    else
      NaechsteAntwortSetzen(MeldungAntwort::Abbrechen);
    s->cmdSpeichern_Click();
    // Takes back the prepared answer or the request to end, so that neither reaches the next round
    // or a later test.
    DialogeZuruecksetzen();
    EXPECT_EQ(Zeilen("MischkulturID"), 1);
    // The bar dropped after the first save is still on the page but not in the table: the same row
    // ids mean the stored plan was not touched.
    EXPECT_EQ(Wert("SELECT group_concat(ID) FROM MKEditor"), zeilen);
    EXPECT_EQ(s->lblNameTag(), mkid);
    EXPECT_EQ(Ber().strKulturNr, mkid);
  }
}

TEST_F(MKEditorSeiteTest, GespeichertePlanungKommtVonDerKulturseiteWieder) {
  // Each record gives crop number, name, left and top as fractions, days, start week and colour.
  // The weeks fit the fractions: 0.5 gives 26 + 1 = 27, and 0.1 gives 5.2, cut to 5, plus 1 = 6.
  const QString mkid = MischkulturZeilenSpeichern(
      cnDaten(), QString(), "Fl1003",
      {Satz("Ku1021", "Möhre", 0.5f, 0.25f, 73, 27, FarbWert(200, 200, 26)),
       Satz("Ku1030", "Kopfsalat", 0.1f, 0.5f, 50, 6, FarbWert(200, 200, 25)),
       Satz("Ku1054", "Erdbeeren", 0, 0.75f, 365, 1, FarbWert(35, 66, 140))},
      Jetzt());
  frmMKEditor* s = Oeffnen(mkid, "Planung vom 04.05.2026");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->lblName->text(), "Planung vom 04.05.2026");
  EXPECT_EQ(s->lblNameTag(), mkid);
  ASSERT_EQ(s->txtKulturen.size(), 4);
  EXPECT_EQ(Sichtbare(s), 3);
  EXPECT_TRUE(s->cmdNext->isEnabled());
  EXPECT_FALSE(s->blnGeaendert);
  // latest start first; each bar where it was, text colour by the colour's brightness
  const MKFeld f = s->Feld();
  Balkenfeld* moehre = s->txtKulturen[1];
  EXPECT_EQ(moehre->text(), "Möhre");
  EXPECT_EQ(moehre->Tag, "Ku1021");
  EXPECT_DOUBLE_EQ(moehre->Geometrie().left, f.Width / 2);
  // 73 of 365 days are a fifth of the year and so a fifth of the field's width.
  EXPECT_DOUBLE_EQ(moehre->Geometrie().width, f.Width / 5);
  EXPECT_DOUBLE_EQ(moehre->Geometrie().top, f.Height / 4);
  // The bar's height is a thirtieth of the inner height, while its position is measured against
  // the outer height. The two must not be mixed up when the layout changes.
  EXPECT_DOUBLE_EQ(moehre->Geometrie().height, f.ScaleHeight / 30);
  // The sum of red, green and blue decides the text colour: 200 + 200 + 26 = 426 is the first
  // bright value. The next bar has 425 and still gets white.
  EXPECT_EQ(moehre->ForeColor(), 0) << "426: schwarz";
  EXPECT_EQ(s->txtKulturen[2]->text(), "Kopfsalat");
  EXPECT_EQ(s->txtKulturen[2]->ForeColor(), 0xFFFFFF) << "425: weiß";
  EXPECT_EQ(s->txtKulturen[3]->BackColor(), FarbWert(35, 66, 140));
  EXPECT_EQ(Balken()[1].Start, 27);
  EXPECT_EQ(Balken()[3].Dauer, 365);

  // unchanged: Next saves nothing and passes the plan on
  const QString zeilen = Wert("SELECT group_concat(ID) FROM MKEditor");
  // Five minutes later, a save by mistake would show up as 10:35 in the plan's date.
  UhrFestsetzen(jetzt_.addSecs(300));
  Ber().strKulturNr = mkid;
  s->cmdNext_Click();
  EXPECT_EQ(Wert("SELECT group_concat(ID) FROM MKEditor"), zeilen);
  EXPECT_EQ(Wert("SELECT DatumPlanung FROM MischkulturID"), "2026-05-04T10:30:00");
  EXPECT_EQ(Ber().strKulturNr, mkid);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK2");
}

// A bar too short for its crop's name shows the name shortened with "…" inside the bar; the
// bar's text and its tooltip keep the whole name.
TEST_F(MKEditorSeiteTest, KurzerBalkenKuerztDenNamenMitAuslassung) {
  // Ten days are under 3 % of the field's width, too narrow for "Radieschen", while 73 days leave
  // ample room for "Möhre". One plan thus covers both cases.
  const QString mkid = MischkulturZeilenSpeichern(
      cnDaten(), QString(), "Fl1003",
      {Satz("Ku1040", "Radieschen", 0.9f, 0.25f, 10, 47, FarbWert(60, 120, 40)),
       Satz("Ku1021", "Möhre", 0.2f, 0.5f, 73, 11, FarbWert(200, 200, 26))},
      Jetzt());
  frmMKEditor* s = Oeffnen(mkid, "Planung vom 04.05.2026");
  ASSERT_TRUE(s);
  int gesehen = 0;
  for (Balkenfeld* b : s->txtKulturen) {
    if (!b->Sichtbar()) continue;
    // Counted so that the test cannot pass by skipping hidden bars and checking nothing.
    ++gesehen;
    SCOPED_TRACE(b->text().toStdString());
    const QString gezeigt = b->AngezeigterText();
    EXPECT_LE(b->fontMetrics().horizontalAdvance(gezeigt), b->contentsRect().width());
    QTextDocument tipp;  // the tooltip is rich text that reads as the whole name
    tipp.setHtml(b->toolTip());
    EXPECT_EQ(tipp.toPlainText(), b->text());
    if (b->Tag == "Ku1040") {
      EXPECT_EQ(b->text(), "Radieschen");
      EXPECT_TRUE(gezeigt.endsWith(QChar(0x2026))) << gezeigt.toStdString();
      // Without the ellipsis the shown text has to be the beginning of the name, so the shortening
      // cuts at the end and not in the middle.
      EXPECT_TRUE(QString("Radieschen").startsWith(gezeigt.chopped(1)));
    } else {
      EXPECT_EQ(gezeigt, "Möhre");
    }
  }
  EXPECT_EQ(gesehen, 2);
}

// A plan of another program version or edited by hand: its bars out of the field, of no or
// negative length and longer than a year. Each comes inside the field where it can be seen,
// moved and deleted, and Next stores the plan as it is shown.
TEST_F(MKEditorSeiteTest, GespeicherteBalkenAusserhalbDesFeldesKommenInsFeld) {
  const QString mkid = "ID040520261030001111";
  Ausfuehren(cnDaten(), "INSERT INTO MischkulturID VALUES (?, 'Fl1003', '2026-05-01T09:00:00')", {mkid});
  // One fault or two per row: Möhre lies five field widths to the right, Kopfsalat left of and
  // above the field, Blumenkohl has no days, Buschbohne negative ones, and Brokkoli lies below the
  // field with far more days than a year.
  const struct {
    const char* kultur;
    const char* name;
    double left, top;
    int dauer, start;
  } zeilen[] = {
      {"Ku1021", "Möhre", 5.0, 0.3, 120, 261},
      {"Ku1030", "Kopfsalat", -0.4, -1, 50, -20},
      {"Ku1010", "Blumenkohl", 0.3, 0.6, 0, 16},
      {"Ku1012", "Buschbohne", 0.4, 0.8, -20, 21},
      {"Ku1011", "Brokkoli", 0.2, 1.4, 10000, 11},
  };
  int i = 0;
  for (const auto& z : zeilen)
    Ausfuehren(cnDaten(), "INSERT INTO MKEditor VALUES (?, ?, ?, ?, ?, ?, 8750578, ?, ?)",
               {QString("ID0405202610300000%1").arg(++i), mkid, z.kultur, z.name, z.left, z.top,
                z.dauer, z.start});
  Ber().strKulturNr = mkid;
  frmMKEditor* s = Oeffnen(mkid, "Planung vom 01.05.2026");
  ASSERT_TRUE(s);
  ASSERT_EQ(Sichtbare(s), 5);
  const QRect feld = s->pcbFeld->innen->rect();
  for (int k = 1; k < s->txtKulturen.size(); ++k) {
    const Balkenfeld* b = s->txtKulturen[k];
    SCOPED_TRACE(b->text().toStdString());
    EXPECT_TRUE(b->isVisible());
    EXPECT_GT(b->width(), 0);
    EXPECT_GE(b->x(), 0);
    EXPECT_GE(b->y(), 0);
    EXPECT_LE(b->y() + b->height(), feld.height());
    // a bar of the whole year is as wide as the field with its border, as when it is dropped
    if (Balken()[k].Dauer < 365) EXPECT_LE(b->x() + b->width(), feld.width());
    else EXPECT_EQ(b->x(), 0);
    EXPECT_GE(Balken()[k].Start, 1);
    EXPECT_LE(Balken()[k].Start, 52);
  }
  // Finds the record by the bar's name, since the page may load the bars in another order than
  // they were inserted. It returns a copy, and an empty record when no bar has that name.
  auto balken = [&](const QString& name) {
    for (int k = 1; k < s->txtKulturen.size(); ++k)
      if (s->txtKulturen[k]->text() == name) return Balken()[k];
    return BalkenSatz{};
  };
  EXPECT_EQ(balken("Blumenkohl").Dauer, 75) << "die Kulturzeit der Kultur";
  EXPECT_EQ(balken("Blumenkohl").Start, 16);
  EXPECT_EQ(balken("Buschbohne").Dauer, 75);
  // A length beyond the year is cut to 365 days. Such a bar fills the field, so its start moves to
  // week 1 whatever was stored.
  EXPECT_EQ(balken("Brokkoli").Dauer, 365);
  EXPECT_EQ(balken("Brokkoli").Start, 1);
  EXPECT_EQ(balken("Kopfsalat").Start, 1);
  EXPECT_EQ(balken("Möhre").Dauer, 120);
  // 120 days have to begin at 1 - 120/365 = 0.671 of the width at the latest. Times 52 that is
  // 34.9, cut to 34, plus 1 gives week 35.
  EXPECT_EQ(balken("Möhre").Start, 35) << "endet am Jahresende";
  // The corrections made while loading count as a change. Without the mark Next would pass the
  // plan on and leave the faulty rows in the table.
  EXPECT_TRUE(s->blnGeaendert);

  s->cmdNext_Click();
  EXPECT_EQ(Einst().strFensterZeigen, "NPK2");
  EXPECT_EQ(Zeilen("MischkulturID"), 1);
  EXPECT_EQ(Zeilen("MKEditor", "MKID = '" + mkid + "'"), 5);
  // Counts the rows still outside the limits and expects none. The sum of left and length gets a
  // little slack above 1, because the stored fractions are rounded.
  EXPECT_EQ(Zeilen("MKEditor", "Dauer < 1 OR Dauer > 365 OR Start < 1 OR Start > 52 OR Left < 0 OR "
                               "Top < 0 OR Left + Dauer / 365.0 > 1.002 OR Top > 1"),
            0);
  EXPECT_EQ(Wert("SELECT Start FROM MKEditor WHERE KulturID = 'Ku1021'"), "35");
}

TEST_F(MKEditorSeiteTest, VerschobenerBalkenBleibtImFeldUndWirdSoGespeichert) {
  frmMKEditor* s = Oeffnen();
  ASSERT_TRUE(s);
  Abwerfen(s, "Ku1030", 3000, 3000);  // Kopfsalat, 50 days
  // Dropping the bar has already set the mark, so it is cleared here to show that the move sets it
  // again.
  s->blnGeaendert = false;
  Balkenfeld* b = s->txtKulturen[1];
  const MKFeld f = s->Feld();
  const double hoehe = f.ScaleHeight / 30;

  // dragged up over the field's edge: it ends one bar height below the top
  QTest::mousePress(b, Qt::LeftButton, {}, {5, 5});
  // Mouse positions are relative to the bar. It lies 200 pixels down the field, so 300 upwards
  // goes well past the top edge.
  QTest::mouseMove(b, {5, -300});
  QTest::mouseRelease(b, Qt::LeftButton, {}, {5, -300});
  EXPECT_TRUE(s->blnGeaendert);
  EXPECT_DOUBLE_EQ(b->Geometrie().top, hoehe);
  EXPECT_FLOAT_EQ(Balken()[1].Top, static_cast<float>(hoehe / f.Height)) << "gespeichert wird die begrenzte Lage";
  EXPECT_EQ(Balken()[1].Dauer, 50);

  // and past the right edge: it ends at the inner right edge
  QTest::mousePress(b, Qt::LeftButton, {}, {5, 5});
  // 2000 pixels are more than the whole page is wide, so the bar is certain to meet its right
  // limit.
  QTest::mouseMove(b, {2000, 5});
  QTest::mouseRelease(b, Qt::LeftButton, {}, {2000, 5});
  EXPECT_DOUBLE_EQ(b->Geometrie().left, f.ScaleWidth - b->Geometrie().width);
  // The limit comes from the inner width, but the stored fraction is again taken of the outer
  // width, as for a drop.
  EXPECT_FLOAT_EQ(Balken()[1].Left, static_cast<float>((f.ScaleWidth - b->Geometrie().width) / f.Width));
  s->cmdSpeichern_Click();
  EXPECT_EQ(Wert("SELECT Dauer FROM MKEditor"), "50");
  EXPECT_NEAR(Wert("SELECT Left FROM MKEditor").toDouble(), Balken()[1].Left, 1e-6);
  EXPECT_EQ(Wert("SELECT Start FROM MKEditor"), QString::number(Balken()[1].Start));
  // 1 - 50/365 = 0.863, times 52 is 44.9, cut to 44, plus 1 gives week 45.
  EXPECT_EQ(Balken()[1].Start, 45) << "50 Tage vor dem Jahresende beginnen in Woche 45";
}

TEST_F(MKEditorSeiteTest, KontextmenueEntferntDenBalken) {
  frmMKEditor* s = Oeffnen();
  ASSERT_TRUE(s);
  Abwerfen(s, "Ku1030", 3000, 3000);
  Abwerfen(s, "Ku1021", 6000, 5000);
  s->blnGeaendert = false;
  // The right press also chooses the bar that the menu entry will act on, here the first.
  QTest::mousePress(s->txtKulturen[1], Qt::RightButton, {}, {4, 4});
  QMenu* menue = PopUpMenue(4);
  ASSERT_TRUE(menue);
  EXPECT_TRUE(menue->isVisible());
  // Opening the menu is enough to set the mark, even if it is closed again without a choice.
  EXPECT_TRUE(s->blnGeaendert);
  EXPECT_EQ(s->pcbFeld->Tag, "0");
  menue->close();
  // a right click on the field itself opens nothing
  QTest::mousePress(s->pcbFeld->innen, Qt::RightButton, {}, {2, 2});
  EXPECT_FALSE(menue->isVisible());

  MenueEintrag("mnuKulturLoeschen")->trigger();
  EXPECT_FALSE(s->txtKulturen[1]->Sichtbar());
  // Removal hides the bar, empties its rectangle and sets its days to 0, but the slot stays, so
  // the indexes of the other bars remain valid.
  EXPECT_EQ(s->txtKulturen[1]->Geometrie(), TwipsRechteck{});
  EXPECT_EQ(Balken()[1].Dauer, 0);
  EXPECT_TRUE(s->cmdNext->isEnabled());
  s->cmdSpeichern_Click();
  EXPECT_EQ(Zeilen("MKEditor"), 1) << "nur sichtbare Balken werden gespeichert";
  EXPECT_EQ(Wert("SELECT Kultur FROM MKEditor"), "Möhre");

  // Moving the mouse over a bar makes it the current one, so the entry triggered next removes the
  // second bar without a click on it.
  QTest::mouseMove(s->txtKulturen[2], {3, 3});
  EXPECT_EQ(s->intBalken, 2);
  MenueEintrag("mnuKulturLoeschen")->trigger();
  EXPECT_EQ(Sichtbare(s), 0);
  EXPECT_FALSE(s->cmdNext->isEnabled());
  EXPECT_FALSE(s->cmdSpeichern->isEnabled());
  EXPECT_EQ(s->txtKulturen.size(), 3) << "entfernte Balken bleiben geladen";
  Abwerfen(s, "Ku1025", 1000, 1000);
  EXPECT_TRUE(s->cmdNext->isEnabled());
  // The new bar gets a slot of its own at the end; the two emptied ones are not used again.
  EXPECT_EQ(s->txtKulturen.size(), 4);
}

TEST_F(MKEditorSeiteTest, DoppelklickFaerbtJedenBalkenDerKulturUndIhrenKnoten) {
  frmMKEditor* s = Oeffnen();
  ASSERT_TRUE(s);
  // The drops step right and down, at 1000/1000, 3000/2000 and 5000/3000, so that no bar lands on
  // another, which would refuse it.
  for (int i = 0; i < 3; ++i) Abwerfen(s, "Ku1025", 1000 + 2000 * i, 1000 + 1000 * i);  // Radieschen
  Abwerfen(s, "Ku1021", 2000, 6000);
  const qint32 moehre = s->txtKulturen[4]->BackColor();
  s->blnGeaendert = false;

  QColor anfang;
  // Stands in for the colour dialog: it records the colour the dialog starts with and returns the
  // user's choice. An empty result means cancelled.
  FarbDialogAntwortSetzen([&](const QColor& c) -> std::optional<QColor> {
    anfang = c;
    return QColor(250, 240, 10);
  });
  QTest::mouseDClick(s->txtKulturen[2], Qt::LeftButton);
  // 250 + 240 + 10 = 500, above the limit of 426, so the text on these bars has to turn black.
  const qint32 neu = FarbWert(250, 240, 10);
  EXPECT_EQ(anfang, QColor(75, 140, 35)) << "der Dialog beginnt mit der Farbe des Balkens";
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(s->txtKulturen[i]->BackColor(), neu);
    EXPECT_EQ(s->txtKulturen[i]->ForeColor(), 0) << "hell: schwarze Schrift";
    EXPECT_EQ(Balken()[i].Farbe, neu);
  }
  EXPECT_EQ(s->txtKulturen[4]->BackColor(), moehre);
  // The tree node keeps the crop's colour as decimal text. Bars dropped later take theirs from it,
  // as the drop below shows.
  EXPECT_EQ(KnotenTag(Knoten(s, "Ku1025")), QString::number(neu));
  EXPECT_TRUE(s->blnGeaendert);
  EXPECT_FALSE(FormularGeladen("frmDialog"));
  Abwerfen(s, "Ku1025", 5000, 5000);
  EXPECT_EQ(s->txtKulturen[5]->BackColor(), neu) << "später abgelegte Radieschen bekommen die neue Farbe";

  // back to a dark colour: white text again
  FarbDialogAntwortSetzen([](const QColor&) { return QColor(20, 20, 90); });
  s->txtKulturen_DblClick(1);
  // 20 + 20 + 90 = 130 is dark again. The double click went to bar 1, but bar 5 is the same crop
  // and follows.
  EXPECT_EQ(s->txtKulturen[5]->ForeColor(), 0xFFFFFF);

  // cancelled: nothing changes but the changed mark
  s->blnGeaendert = false;
  FarbDialogAntwortSetzen([](const QColor&) { return std::nullopt; });
  s->txtKulturen_DblClick(4);
  EXPECT_EQ(s->txtKulturen[4]->BackColor(), moehre);
  EXPECT_TRUE(s->blnGeaendert);

  // a new visit of the page takes the colours from the table again
  Ber().strKulturNr = "Ku1090";
  frmMKEditor* wieder = Oeffnen();
  ASSERT_TRUE(wieder);
  // The chosen colour lived in the tree of the earlier visit, so the node is back at the crop's
  // own 75, 140, 35.
  EXPECT_EQ(KnotenTag(Knoten(wieder, "Ku1025")), QString::number(FarbWert(75, 140, 35)));
}

TEST_F(MKEditorSeiteTest, NachGroessenaenderungDeckenDieBalkenDieselbenTage) {
  frmMKEditor* s = Oeffnen();
  ASSERT_TRUE(s);
  Abwerfen(s, "Ku1030", 3000, 2000);
  Abwerfen(s, "Ku1021", 9000, 4000);
  Abwerfen(s, "Ku1054", 0, 6000);
  // A copy, because the records may be written again while the page is laid out.
  const QVector<BalkenSatz> vorher = Balken();
  const MKFeld alt = s->Feld();
  // A larger page, a smaller one, then the size from SetUp again, so that the field's width can be
  // compared with the first one at the end.
  for (const auto& [hoehe, breite] : {std::pair{900 * 15, 1800 * 15}, std::pair{560 * 15, 1000 * 15},
                                      std::pair{720 * 15, 1300 * 15}}) {
    Einst().sngSeitenHoehe = hoehe;
    Einst().sngSeitenBreite = breite;
    FormulareGestalten();
    const MKFeld f = s->Feld();
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(Balken()[i].Dauer, vorher[i].Dauer) << i;
      EXPECT_EQ(Balken()[i].Start, vorher[i].Start) << i;
      EXPECT_FLOAT_EQ(Balken()[i].Left, vorher[i].Left) << i;
      EXPECT_FLOAT_EQ(Balken()[i].Top, vorher[i].Top) << i;
      // Days, week and fractions stay as they were and the drawn width is worked out anew from the
      // days. Reading the days back from the drawn width would let rounding creep in with each
      // change of size.
      EXPECT_NEAR(s->txtKulturen[i]->Geometrie().width, f.Width * vorher[i].Dauer / 365, 1e-6);
      EXPECT_DOUBLE_EQ(s->txtKulturen[i]->Geometrie().height, f.ScaleHeight / 30);
    }
  }
  EXPECT_DOUBLE_EQ(s->Feld().Width, alt.Width);
}

TEST_F(MKEditorSeiteTest, ZurueckLoeschenUndAbbrechen) {
  const QString anderer = MischkulturZeilenSpeichern(cnDaten(), QString(), "Fl1003",
                                                     {Satz("Ku1021", "Möhre", 0.5f, 0.25f, 73, 27, 0)}, Jetzt());
  // back: nothing saved, to the crop page
  frmMKEditor* s = Oeffnen();
  ASSERT_TRUE(s);
  Abwerfen(s, "Ku1030", 3000, 2000);
  // the green-manure and compost answers of an earlier pass stay for the way forward again
  Ber().sngZuschlagGD = 2;
  Ber().intOrgSubAusgebracht = 1;
  s->cmdBack_MouseUp();
  QCoreApplication::processEvents();
  EXPECT_EQ(Ber().sngZuschlagGD, 2.0f);
  EXPECT_EQ(Ber().intOrgSubAusgebracht, 1);
  // The one row is the plan stored at the start; the bar dropped on the page was given up.
  EXPECT_EQ(Zeilen("MischkulturID"), 1);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK1");
  EXPECT_TRUE(FormularGeladen("frmNPK1"));
  EXPECT_FALSE(FormularGeladen("frmMKEditor"));

  // delete without an open plan: nothing deleted
  s = Oeffnen();
  ASSERT_TRUE(s);
  // No plan is open and no bar is on the field, so there is nothing to lose and the page is left
  // without a question.
  s->cmdLoeschen_Click();
  QCoreApplication::processEvents();
  EXPECT_EQ(Zeilen("MischkulturID"), 1);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK1");

  // delete the open plan: asked first, Enter ("Nein") keeps it, "Ja" deletes its rows
  Ber().strKulturNr = anderer;
  s = Oeffnen(anderer, "Planung vom 04.05.2026");
  ASSERT_TRUE(s);
  s->cmdLoeschen_Click();
  QCoreApplication::processEvents();
  // The messages add up over the test, so a count of 1 also shows that going back and deleting on
  // the empty page asked nothing.
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(GezeigteMeldungen()[0].text, "Soll die Planung vom 04.05.2026 gelöscht werden?");
  EXPECT_EQ(GezeigteMeldungen()[0].vorgabe, MeldungAntwort::Nein);
  EXPECT_EQ(Zeilen("MischkulturID"), 1);
  EXPECT_EQ(Einst().strFensterZeigen, "MKEditor");
  // a delete that fails after the bars are gone: the plan stays whole, and so does the page
  Ausfuehren(cnDaten(), "CREATE TRIGGER planBleibt BEFORE DELETE ON MischkulturID "
                        "BEGIN SELECT RAISE(ABORT, 'Planung gesperrt'); END");
  NaechsteAntwortSetzen(MeldungAntwort::Ja);
  s->cmdLoeschen_Click();
  QCoreApplication::processEvents();
  // Two more than before: the question, answered with "Ja", and then the report that the delete
  // failed.
  ASSERT_EQ(GezeigteMeldungen().size(), 3);
  EXPECT_TRUE(GezeigteMeldungen()[2].text.startsWith("Die Planung konnte nicht gelöscht werden."));
  EXPECT_EQ(Zeilen("MischkulturID"), 1);
  // The trigger stops the delete at the plan's row. The bar's row is still there as well, so the
  // two deletes stand or fall together.
  EXPECT_EQ(Zeilen("MKEditor"), 1);
  EXPECT_EQ(Ber().strKulturNr, anderer);
  EXPECT_EQ(Einst().strFensterZeigen, "MKEditor");
  Ausfuehren(cnDaten(), "DROP TRIGGER planBleibt");
  NaechsteAntwortSetzen(MeldungAntwort::Ja);
  s->cmdLoeschen_Click();
  QCoreApplication::processEvents();
  EXPECT_EQ(Zeilen("MischkulturID"), 0);
  EXPECT_EQ(Zeilen("MKEditor"), 0);
  EXPECT_EQ(Ber().strKulturNr, QString()) << "die Kultur ist zurückgesetzt";
  EXPECT_EQ(Einst().strFensterZeigen, "NPK1");

  // cancel: everything reset, to the plot page, nothing saved
  Ber().strKulturNr = "Ku1090";
  s = Oeffnen();
  ASSERT_TRUE(s);
  Abwerfen(s, "Ku1030", 3000, 2000);
  s->cmdAbbruch_Click();
  QCoreApplication::processEvents();
  EXPECT_EQ(Zeilen("MischkulturID"), 0);
  // Unlike going back, cancel drops the chosen plot too, which is why it leads to the plot page
  // and not to the crop page.
  EXPECT_EQ(Ber().strFlaechenNr, QString());
  EXPECT_EQ(Einst().strFensterZeigen, "NPK");
  EXPECT_TRUE(FormularGeladen("frmNPK"));
  EXPECT_FALSE(FormularGeladen("frmMKEditor"));
}

// Bars never saved are as much lost to the bin as a stored plan: it asks first, and Enter
// keeps them on the page.
TEST_F(MKEditorSeiteTest, UngespeicherteBalkenLoeschtErstNachFrage) {
  frmMKEditor* s = Oeffnen();
  ASSERT_TRUE(s);
  Abwerfen(s, "Ku1030", 3000, 2000);
  // The plan has no id yet, but one visible bar is enough for the question. With no answer
  // prepared the preset "Nein" applies and the page stays.
  s->cmdLoeschen_Click();
  QCoreApplication::processEvents();
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(GezeigteMeldungen()[0].text, "Soll die Neue Planung am 04.05.2026 gelöscht werden?");
  EXPECT_EQ(GezeigteMeldungen()[0].vorgabe, MeldungAntwort::Nein);
  EXPECT_EQ(Einst().strFensterZeigen, "MKEditor");
  EXPECT_EQ(Sichtbare(s), 1);
  NaechsteAntwortSetzen(MeldungAntwort::Ja);
  s->cmdLoeschen_Click();
  QCoreApplication::processEvents();
  EXPECT_EQ(Zeilen("MischkulturID"), 0);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK1");
}

TEST_F(MKEditorSeiteTest, DruckDerGespeichertenPlanungUndHilfe) {
  frmMKEditor* s = Oeffnen();
  ASSERT_TRUE(s);
  Abwerfen(s, "Ku1030", 3000, 2000);
  s->MischkulturDrucken();
  ASSERT_EQ(GezeigteMeldungen().size(), 1) << "nie gespeichert: kein Dokument";
  // The refused print leaves the path empty, so nothing can take it for a finished document.
  EXPECT_TRUE(PlanZ().strDokumentPfad.isEmpty());
  s->cmdSpeichern_Click();
  s->MischkulturDrucken();
  EXPECT_EQ(GezeigteMeldungen().size(), 1);
  // The file name carries the fixed clock as day, month, year and time: 04.05.2026 10:30:00
  // becomes 04052026103000.
  EXPECT_TRUE(PlanZ().strDokumentPfad.endsWith("Daten/tmpDokument_04052026103000.pdf"));
  QFile f(PlanZ().strDokumentPfad);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("%PDF-1.1"));
  // The path is in shared state that outlives the page, so it is cleared for whatever runs next.
  PlanZ().strDokumentPfad.clear();

  QStringList hilfe;
  HilfeAnzeigeSetzen([&](const QString&, const QString& thema) { hilfe << thema; });
  // Help reacts to the release of F1, so a release alone is enough and must ask for the topic
  // exactly once.
  QTest::keyRelease(s, Qt::Key_F1);
  EXPECT_EQ(hilfe, QStringList{HilfeThema("frmMKEditor")});
}
}  // namespace
