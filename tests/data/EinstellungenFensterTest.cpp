// The settings window and the colour palette, driven as a user would, with the
// soil-analysis page open beside them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

#include "Systemfehler.h"
#include "TestUmgebung.h"
#include "calc/Berechnungszustand.h"
#include "data/Datenbank.h"
#include "data/DatenbankSicherung.h"
#include "data/Einstellungen.h"
#include "data/Wiederherstellung.h"
#include "data/ui/DatenFenster.h"
#include "data/ui/KlickLabel.h"
#include "data/ui/frmEinstellungen.h"
#include "data/ui/frmFarbWahl.h"
#include "data/ui/frmMaerkte.h"
#include "platform/Desktop.h"
#include "platform/Dialoge.h"
#include "plots/ui/PlotsFenster.h"
#include "plots/ui/frmAnalysenWerte.h"
#include "shell/Shellzustand.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/ShellFenster.h"

namespace {
// A failed query gives -1, so a closed database or a missing table cannot pass for an empty one,
// which gives 0. The default argument is evaluated at each call, so a count after a restore uses
// the connection that cnDaten() returns then.
int zeilen(const QString& tabelle, QSqlDatabase db = cnDaten()) {
  QSqlQuery q(db);
  return q.exec("SELECT COUNT(*) FROM " + tabelle) && q.next() ? q.value(0).toInt() : -1;
}

// Returns void because ASSERT_TRUE needs it. A failed insert ends this helper, not the test that
// called it. "Fl1000" becomes the row with ID "Fl1000-id" and name "Beet Fl1000".
void flaecheAnlegen(const QString& nr) {
  QSqlQuery q(cnDaten());
  q.prepare("INSERT INTO FlaechenID (ID, FlaechenNr, Gliederungspunkt, GruppierungNr, Bezeichnung) "
            "VALUES (?, ?, 0, 0, ?)");
  q.addBindValue(nr + "-id");
  q.addBindValue(nr);
  q.addBindValue("Beet " + nr);
  ASSERT_TRUE(q.exec());
}
}  // namespace

// Each test starts from fresh databases and the same known settings, and the windows are
// registered last, so that forms fetched by name find that state. The tests then click real
// widgets and compare three things: the window, the settings in Einst(), and the other open forms.
class EinstellungenFensterTest : public TestUmgebung {
 protected:
  void SetUp() override {
    TestUmgebung::SetUp();
    DatenbankenAnlegen();
    BerechnungszustandLoeschen();
    ShellzustandZuruecksetzen();
    auto& e = Einst();
    e.intRot = 150;
    e.intGruen = 204;
    e.intBlau = 0;
    // Works from the three channels above, so it has to follow them. Each channel gains 32: 150,
    // 204, 0 becomes 182, 236, 32, the lit colour that the tests below compare with.
    HelleFarbeAbleiten();
    e.intDS = 14;
    e.strDatenAufServer = "Falsch";
    e.strUpdatebeiStart = "Falsch";
    e.blnImmerOptimal = true;
    // Sizes are kept in twips, 15 to the pixel: a page 820 pixels high is stored as 12300.
    e.sngSeitenHoehe = 820 * 15;
    e.sngSeitenBreite = 1180 * 15;
    // A static member keeps its value from one test to the next, so it is set back here.
    frmFarbWahl::blnOK = false;
    ShellFensterRegistrieren();
    PlotsFensterRegistrieren();
  }
  // The help and desktop handlers that some tests set capture local variables of the test body by
  // reference, so they must not stay registered for the next test. The forms go before the base
  // class clears its environment.
  void TearDown() override {
    FormulareZuruecksetzen();
    HilfeAnzeigeSetzen(nullptr);
    DesktopOeffnerSetzen(nullptr);
    TestUmgebung::TearDown();
  }
  // Fetches the window under the name that FormularGeladen is asked for later. Once the window has
  // closed, tests ask by that name and leave the returned pointer alone.
  frmEinstellungen* Oeffnen() {
    auto* f = Formular<frmEinstellungen>("frmEinstellungen");
    f->show();
    return f;
  }
  // The styling runs after the page is shown, so positions and colours that a test notes from it
  // are those of a styled page.
  frmAnalysenWerte* Analysenseite() {
    auto* s = Formular<frmAnalysenWerte>("frmAnalysenWerte");
    s->show();
    FormulareGestalten();
    return s;
  }
  // Sends press and release to the middle of the widget, so the click takes the path of a user's
  // click through event handling.
  static void Klicken(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
};

TEST_F(EinstellungenFensterTest, OeffnenZeigtDieEinstellungen) {
  // These three values differ from those of SetUp, so the window passes only if it reads the
  // settings when it opens. They must be set before Oeffnen().
  Einst().intDS = 7;
  Einst().strUpdatebeiStart = "Wahr";
  Einst().blnImmerOptimal = false;
  auto* f = Oeffnen();
  EXPECT_EQ(f->windowTitle(), "Einstellungen");
  EXPECT_FALSE(f->isModal());
  EXPECT_EQ(f->size(), QSize(400, 339));  // 6000 x 5085 twips
  EXPECT_EQ(Shell().strFensterOffen, "frmEinstellungen");
  // tab 1 shown, its header bold
  EXPECT_TRUE(f->pcbStrip1->isVisible());
  EXPECT_FALSE(f->pcbStrip2->isVisible());
  EXPECT_TRUE(f->txtStrip1->font().bold());
  EXPECT_FALSE(f->txtStrip2->font().bold());
  EXPECT_EQ(f->txtStrip1->text(), "Programm");
  EXPECT_EQ(f->txtStrip2->text(), "Datenbank");
  EXPECT_EQ(f->txtIntervall->text(), "7");
  // The interval box writes its content back to intDS as it changes. Filling it on opening must
  // leave the 7 alone and not store the 14 that an empty box stands for.
  EXPECT_EQ(Einst().intDS, 7);
  // The picture "opb1" marks the option that is on, "opb0" the one that is off. Index 0 belongs to
  // blnImmerOptimal true, index 1 to false.
  EXPECT_EQ(f->imgOptimal[0]->property("bild").toString(), "opb0");
  EXPECT_EQ(f->imgOptimal[1]->property("bild").toString(), "opb1");
  // Tag holds the state of a switch as text: "1" goes with the setting "Wahr", "0" with "Falsch".
  EXPECT_EQ(f->imgUpdate->Tag, "1");
  EXPECT_EQ(f->imgSQL->Tag, "0");
  for (Knopf* k : {f->cmbHintergrund, f->cmdMaerkte, f->cmbRepair, f->cmbUpdate, f->cmdDatenSenden})
    EXPECT_EQ(k->BackColor(), QColor(150, 204, 0)) << k->objectName().toStdString();

  // the pages stand under the headers, as the styling computes them
  EXPECT_EQ(f->pcbStrip1->geometry(), f->pcbStrip2->geometry());
  // QRect::bottom() is the last row inside the rectangle, not the first one below it. A header at
  // y 0 with height 20 has bottom() 19, so the page starts at 20.
  EXPECT_EQ(f->pcbStrip1->y(), f->txtStrip1->geometry().bottom() + 1);
  EXPECT_LE(f->pcbStrip1->geometry().bottom(), f->height());

  Klicken(f->txtStrip2);
  EXPECT_FALSE(f->pcbStrip1->isVisible());
  EXPECT_TRUE(f->pcbStrip2->isVisible());
  EXPECT_TRUE(f->txtStrip2->font().bold());
  EXPECT_FALSE(f->txtStrip1->font().bold());
  EXPECT_EQ(f->tbsEinstellungen->currentIndex(), 1);
  // Qt reports the second press of two quick clicks as a double click, so this covers a user who
  // clicks the header fast.
  QTest::mouseDClick(f->txtStrip1, Qt::LeftButton);
  EXPECT_TRUE(f->pcbStrip1->isVisible());
  EXPECT_EQ(f->tbsEinstellungen->currentIndex(), 0);
  f->activateWindow();
  // The window system activates a window with a delay, and keyboard input belongs to the active
  // one. Without this wait the key presses below could come too early.
  ASSERT_TRUE(QTest::qWaitForWindowActive(f, MitZeitfaktor(5000)));
  QTest::keyClick(f, Qt::Key_PageDown, Qt::ControlModifier);  // the keyboard's way
  EXPECT_TRUE(f->pcbStrip2->isVisible());
  // With two pages, going on from the last one wraps round to the first: index 1 to index 0.
  QTest::keyClick(f, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_TRUE(f->pcbStrip1->isVisible());

  f->close();
  EXPECT_FALSE(FormularGeladen("frmEinstellungen"));
  EXPECT_EQ(Shell().strFensterOffen, "");
}

TEST_F(EinstellungenFensterTest, IntervallfeldNimmtNurWasEsHaltenKann) {
  auto* f = Oeffnen();
  QLineEdit* t = f->txtIntervall;
  t->setFocus();
  // The box holds two digits and shows "14". With the text selected the 7 replaces it; otherwise
  // it would be a third digit and be dropped.
  t->selectAll();
  QTest::keyClicks(t, "7");
  EXPECT_EQ(Einst().intDS, 7);
  QTest::keyClick(t, Qt::Key_Backspace);
  EXPECT_EQ(t->text(), "");
  EXPECT_EQ(Einst().intDS, 14);  // empty box: the default
  // A typed 0 is a value of its own and is stored as 0, unlike the empty box, which gives 14.
  QTest::keyClicks(t, "0");
  EXPECT_EQ(Einst().intDS, 0);
  QTest::keyClicks(t, "a");
  EXPECT_EQ(SignaltonAnzahl(), 1);
  EXPECT_EQ(t->text(), "0");
  QTest::keyClicks(t, "59");  // a third digit cannot be typed
  EXPECT_EQ(t->text(), "05");
  EXPECT_EQ(Einst().intDS, 5);
  // pasting goes through the same rule
  QApplication::clipboard()->setText("3x");
  t->selectAll();
  // The paste is refused as a whole: the "3" of "3x" is not picked out, and the selected "05"
  // stays.
  QTest::keySequence(t, QKeySequence::Paste);
  EXPECT_EQ(t->text(), "05");
  // The count runs on from the 1 of the letter above, so the dropped 9 and the refused paste
  // together added one beep.
  EXPECT_EQ(SignaltonAnzahl(), 2);
  QApplication::clipboard()->setText("21");
  t->selectAll();
  QTest::keySequence(t, QKeySequence::Paste);
  EXPECT_EQ(Einst().intDS, 21);
}

TEST_F(EinstellungenFensterTest, VerfahrenUndUpdateSchalter) {
  auto* f = Oeffnen();
  // Starts as true so that the click has something to change: the choice must reach the running
  // calculation's state as well as the saved setting.
  Ber().blnOptimal = true;
  Klicken(f->lblOptimal[1]);
  EXPECT_FALSE(Einst().blnImmerOptimal);
  EXPECT_FALSE(Ber().blnOptimal);
  EXPECT_EQ(f->imgOptimal[0]->Tag, "0");
  EXPECT_EQ(f->imgOptimal[0]->property("bild").toString(), "opb0");
  EXPECT_EQ(f->imgOptimal[1]->property("bild").toString(), "opb1");
  for (int i = 0; i < 2; ++i) {  // the one already on stays on
    Klicken(f->imgOptimal[0]);
    EXPECT_TRUE(Einst().blnImmerOptimal);
    EXPECT_TRUE(Ber().blnOptimal);
    EXPECT_EQ(f->imgOptimal[1]->property("bild").toString(), "opb0");
  }

  Klicken(f->txtStrip2);
  Klicken(f->lblUpdate);
  EXPECT_EQ(Einst().strUpdatebeiStart, "Wahr");
  EXPECT_EQ(f->imgUpdate->property("bild").toString(), "opb1");
  Klicken(f->imgUpdate);
  EXPECT_EQ(Einst().strUpdatebeiStart, "Falsch");
  // The setting is "Falsch" at this point, so a click that toggled it without looking at Tag would
  // leave "Wahr" and fail the check below.
  f->imgUpdate->Tag = "x";  // a switch without a state ignores clicks
  Klicken(f->imgUpdate);
  EXPECT_EQ(Einst().strUpdatebeiStart, "Falsch");
}

TEST_F(EinstellungenFensterTest, DatensendenVerbirgtUndZeigtDieKnoepfeDerOffenenSeite) {
  auto* seite = Analysenseite();
  Einst().strFensterZeigen = "Analysenwerte";
  ASSERT_FALSE(seite->cmbSpeichern->isHidden());
  // A copy taken before the switch is touched. After one round of on and off the send button must
  // be back at exactly this place.
  const QRect senden = seite->cmbSenden->geometry();
  auto* f = Oeffnen();
  Klicken(f->txtStrip2);
  Klicken(f->lblSQL);
  EXPECT_EQ(Einst().strDatenAufServer, "Wahr");
  EXPECT_EQ(f->imgSQL->Tag, "1");
  // isHidden() tells whether the button itself was hidden, whatever the state of the windows
  // around it; isVisible() would depend on those too.
  EXPECT_TRUE(seite->cmbSpeichern->isHidden());
  Klicken(f->imgSQL);
  EXPECT_EQ(Einst().strDatenAufServer, "Falsch");
  EXPECT_EQ(f->imgSQL->Tag, "0");
  EXPECT_FALSE(seite->cmbSpeichern->isHidden());
  EXPECT_EQ(seite->cmbSenden->geometry(), senden);
  // the page stays where it was
  EXPECT_EQ(Einst().strFensterZeigen, "Analysenwerte");
  EXPECT_TRUE(FormularGeladen("frmAnalysenWerte"));
  EXPECT_TRUE(FormularGeladen("frmEinstellungen"));
}

TEST_F(EinstellungenFensterTest, KnopfLeuchtetUnterDerMaus) {
  auto* f = Oeffnen();
  QTest::mouseMove(f->cmbHintergrund, QPoint(5, 5));
  EXPECT_EQ(f->cmbHintergrund->BackColor(), QColor(182, 236, 32));
  QTest::mouseMove(f->txtStrip2, QPoint(5, 5));  // the other tab's header changes nothing
  EXPECT_EQ(f->cmbHintergrund->BackColor(), QColor(182, 236, 32));
  // A point 5 pixels inside the page's lower right corner, meant to hit the bare page. Moving over
  // the page itself takes the light off the button, while moving over the header above did not.
  QTest::mouseMove(f->pcbStrip1, QPoint(f->pcbStrip1->width() - 5, f->pcbStrip1->height() - 5));
  EXPECT_EQ(f->cmbHintergrund->BackColor(), QColor(150, 204, 0));
}

TEST_F(EinstellungenFensterTest, SeiteNachDemSchaltenGeoeffnetFolgtDerEinstellung) {
  auto* f = Oeffnen();
  Klicken(f->lblSQL);
  // The page is first asked for here, after the click, so it has to take the hidden button from
  // the setting when it opens.
  EXPECT_TRUE(Analysenseite()->cmbSpeichern->isHidden());
}

TEST_F(EinstellungenFensterTest, F1OeffnetDasHilfethema) {
  QStringList themen;
  HilfeAnzeigeSetzen([&](const QString&, const QString& thema) { themen << thema; });
  auto* f = Oeffnen();
  Klicken(f->txtStrip2);
  QTest::keyClick(f->txtIntervall, Qt::Key_F1);
  // Comparing the whole list also proves that one key press asks for the topic exactly once.
  EXPECT_EQ(themen, QStringList{"Einstellungen.htm"});
}

TEST_F(EinstellungenFensterTest, MarktLinkUndMarktauswahl) {
  QList<QUrl> adressen;
  DesktopOeffnerSetzen([&](const QUrl& u) {
    adressen << u;
    return true;
  });
  auto* f = Oeffnen();
  Klicken(f->lblMarkt);
  ASSERT_EQ(adressen.size(), 1);
  EXPECT_EQ(adressen[0].scheme(), "https");

  Klicken(f->cmdMaerkte);
  frmMaerkte* m = nullptr;
  // The market window is looked for among the visible top-level widgets by its type. It must not
  // be modal: a window running its own event loop would keep the click above from returning.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<frmMaerkte*>(w); d && d->isVisible()) m = d;
  ASSERT_TRUE(m);
  EXPECT_FALSE(m->isModal());
  m->cmdAbbruch_Click();
}

class PaletteTest : public EinstellungenFensterTest {
 protected:
  // EXPECT is used because ASSERT cannot stand in a function that returns a value. The cast gives
  // null if no form is loaded under that name or it has another type.
  frmFarbWahl* Palette(frmEinstellungen* f) {
    Klicken(f->cmbHintergrund);
    auto* p = qobject_cast<frmFarbWahl*>(GeladenesFormular("frmFarbWahl"));
    EXPECT_TRUE(p && p->isVisible());
    return p;
  }
  // Reads the colour from the widget's dynamic property "farbe". If the property is missing the
  // result is an invalid colour, which equals none of the expected ones.
  static QColor Farbe(QWidget* w) { return w->property("farbe").value<QColor>(); }
};

TEST_F(PaletteTest, KlickWirktUeberallAbbruchBringtDieFarbeZurueck) {
  auto* seite = Analysenseite();
  auto* f = Oeffnen();
  auto* p = Palette(f);
  EXPECT_EQ(p->windowTitle(), "Hintergrundfarbe");
  EXPECT_EQ(Farbe(p->lblFarbeAktuell), QColor(150, 204, 0));
  EXPECT_EQ(p->cmbOK->BackColor(), QColor(182, 236, 32));

  Klicken(p->lblFarbe[7]);
  EXPECT_EQ(Farbe(p->lblFarbeAktuell), QColor(234, 131, 55));
  // A pick takes effect in the other open windows at once, before OK is pressed.
  EXPECT_EQ(seite->cmbWeiter->BackColor(), QColor(234, 131, 55));
  EXPECT_EQ(f->cmbRepair->BackColor(), QColor(234, 131, 55));
  EXPECT_EQ(p->cmbOK->BackColor(), QColor(255, 163, 87));  // red 266 painted as 255
  // pressing "Hintergrund" again only brings the open palette to the front
  Klicken(f->cmbHintergrund);
  EXPECT_EQ(GeladenesFormular("frmFarbWahl"), p);
  Klicken(p->lblFarbe[20]);
  // The lighter value is stored uncapped, 255 + 32 = 287, and is cut to 255 for painting. The
  // button turns pure white because the other two channels reach 255 as well.
  EXPECT_EQ(Einst().intRotHell, 287);
  EXPECT_EQ(p->cmbAbbruch->BackColor(), QColor(255, 255, 255));

  // Cancel goes back to the colour from when the palette was opened, past both picks, not to the
  // pick before the last. The derived light values must follow, hence the check of 32.
  Klicken(p->cmbAbbruch);
  EXPECT_FALSE(FormularGeladen("frmFarbWahl"));
  EXPECT_EQ(Einst().intRot, 150);
  EXPECT_EQ(Einst().intGruen, 204);
  EXPECT_EQ(Einst().intBlau, 0);
  EXPECT_EQ(Einst().intBlauHell, 32);
  EXPECT_EQ(seite->cmbWeiter->BackColor(), QColor(150, 204, 0));
  EXPECT_EQ(f->cmbRepair->BackColor(), QColor(150, 204, 0));
}

TEST_F(PaletteTest, OKBehaeltDieFarbeAuchNachAbbruchBeimNaechstenMal) {
  auto* f = Oeffnen();
  auto* p = Palette(f);
  Klicken(p->lblFarbe[13]);
  Klicken(p->cmbOK);
  EXPECT_EQ(Einst().intBlau, 220);
  EXPECT_EQ(Einst().intBlauHell, 252);
  // The reopened palette starts from the accepted colour, so cancelling it returns to blue 220 and
  // not to the 0 from before the first OK.
  p = Palette(f);
  EXPECT_EQ(Farbe(p->lblFarbeAktuell), QColor(255, 255, 220));
  QTest::keyClick(p, Qt::Key_Escape);  // Esc cancels
  EXPECT_FALSE(FormularGeladen("frmFarbWahl"));
  EXPECT_EQ(Einst().intBlau, 220);
}

// The backup holds one area and the live database two, so the row count tells which data are in
// use: 1 means restored, 2 means untouched.
class WiederherstellungTest : public EinstellungenFensterTest {
 protected:
  void SetUp() override {
    EinstellungenFensterTest::SetUp();
    flaecheAnlegen("Fl1000");
    Einst().intDS = 0;
    ASSERT_TRUE(DatenbankenSichern());
    flaecheAnlegen("Fl1001");  // entered after the backup
  }
  QStringList Beiseite() const {
    return QDir(pfad("Daten")).entryList({"*.vor-Wiederherstellung-*"}, QDir::Files);
  }
  // The click runs the whole restore, including its question, so the answer must be set before
  // this is called. A successful restore closes the window, which is why no pointer to it is
  // returned.
  void Wiederherstellen() {
    auto* f = Oeffnen();
    Klicken(f->txtStrip2);
    Klicken(f->cmbRepair);
  }
};

TEST_F(WiederherstellungTest, MitGuterSicherungNachRueckfrage) {
  const QDate sicherungstag = QFileInfo(pfad("Sicherungsdateien/Kep.IGB")).lastModified().date();
  // The last update is put five days after the backup so that the restore has to move it back:
  // with a backup of the 10th it goes from the 15th to the 10th.
  Einst().datLetztesUpdate = sicherungstag.addDays(5).startOfDay();
  const auto rechte = [this](const char* datei) { return QFile::permissions(pfad(datei)); };
  // Noted before the restore, because afterwards another file lies under this name.
  const auto rechteVorher = rechte("Daten/Daten.VEK");
  NaechsteAntwortSetzen(MeldungAntwort::Ja);
  Wiederherstellen();
  const auto& m = GezeigteMeldungen();
  ASSERT_EQ(m.size(), 2);
  EXPECT_EQ(m[0].knoepfe, MeldungKnoepfe::JaNein);
  // The question is preset to No, so confirming it by habit replaces nothing.
  EXPECT_EQ(m[0].vorgabe, MeldungAntwort::Nein);
  EXPECT_EQ(m[1].text, kWiederhergestellt);
  EXPECT_EQ(m[1].titel, "Kep - Beetrat");
  ASSERT_TRUE(cnDaten().isOpen());
  ASSERT_TRUE(cnKep().isOpen());
  EXPECT_EQ(zeilen("FlaechenID"), 1);
  EXPECT_GT(zeilen("Maerkte", cnKep()), 0);
  // whoever could read the data before can read them after
  EXPECT_EQ(rechte("Daten/Daten.VEK"), rechteVorher);
  EXPECT_EQ(rechte("Daten/Kep.VEK"), rechte("Sicherungsdateien/Kep.IGB"));
  // the data as they were are kept beside, complete
  const QStringList beiseite = Beiseite();
  ASSERT_EQ(beiseite.size(), 2);
  // Picks the user database out of the two files set aside. value(0) gives an empty string when
  // nothing matches, where an index would run past the end.
  const QString daten = pfad("Daten/" + beiseite.filter("Daten.VEK").value(0));
  EXPECT_TRUE(DatenbankPruefen(daten, SchemaDB::Daten).isEmpty());
  {
    // The inner block makes db go out of scope before removeDatabase, since Qt wants no connection
    // object left in use by then. The two rows show that the area entered after the backup is
    // kept.
    auto db = QSqlDatabase::addDatabase("QSQLITE", "beiseite");
    db.setDatabaseName(daten);
    ASSERT_TRUE(db.open());
    EXPECT_EQ(zeilen("FlaechenID", db), 2);
  }
  QSqlDatabase::removeDatabase("beiseite");
  // the next update fetches what changed since the backup
  EXPECT_EQ(Einst().datLetztesUpdate, sicherungstag.startOfDay());
  // nothing goes on with the replaced data: the settings window is closed, the
  // soil-analysis page comes anew
  EXPECT_FALSE(FormularGeladen("frmEinstellungen"));
  EXPECT_TRUE(FormularGeladen("frmAnalysenWerte"));
}

TEST_F(WiederherstellungTest, NeinLaesstAllesWieEsWar) {
  NaechsteAntwortSetzen(MeldungAntwort::Nein);
  Wiederherstellen();
  // One message means that the question was the only one and no result was reported.
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(zeilen("FlaechenID"), 2);
  EXPECT_TRUE(Beiseite().isEmpty());
  EXPECT_TRUE(FormularGeladen("frmEinstellungen"));
}

TEST_F(WiederherstellungTest, BeschaedigteOderFehlendeSicherungErsetztNichts) {
  const struct {
    const char* datei;
    const char* art;
    const char* befund;
  } faelle[] = {{"Daten.IGB", "Kopf", "ist beschädigt"},
                {"Kep.IGB", "fehlt", "fehlt"},
                // header, application id and tables in order: only quick_check finds it
                {"Daten.IGB", "Seite", "ist beschädigt"},
                {"Kep.IGB", "Seite", "ist beschädigt"}};
  for (const auto& [datei, art, befund] : faelle) {
    SCOPED_TRACE(std::string(datei) + " " + art);
    // The round before has spoiled or removed a backup, so each case needs a new pair and then
    // damages one file of it.
    ASSERT_TRUE(DatenbankenSichern());  // good backups of both files first
    // Clears the messages of the round before, as the count below must be of this round alone.
    DialogeZuruecksetzen();
    const QString sicherung = pfad(QString("Sicherungsdateien/") + datei);
    if (QString(art) == "fehlt") {
      ASSERT_TRUE(QFile::remove(sicherung));
    } else if (QString(art) == "Seite") {
      const char* tabelle = QString(datei) == "Kep.IGB" ? "DuengerID" : "FlaechenID";
      ASSERT_TRUE(SeiteBeschaedigen(sicherung, tabelle));
    } else {
      QFile f(sicherung);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      // SQLite's file header takes the first 100 bytes and is left as it is. The bytes from 100 to
      // 4195, where the first page's content begins, are overwritten.
      f.seek(100);
      f.write(QByteArray(4096, 'x'));
    }
    Wiederherstellen();
    ASSERT_EQ(GezeigteMeldungen().size(), 1);  // no question: nothing to restore
    const QString text = GezeigteMeldungen()[0].text;
    EXPECT_TRUE(text.contains(QString("Die Sicherungsdatei \"") + datei +
                              "\" kann nicht verwendet werden: Die Datei " + befund))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("Ihre aktuellen Daten sind unverändert.")) << text.toStdString();
    // This also shows that the connection is still open, since zeilen gives -1 on a closed one.
    EXPECT_EQ(zeilen("FlaechenID"), 2);
    EXPECT_TRUE(cnKep().isOpen());
    EXPECT_TRUE(Beiseite().isEmpty());
  }
}

// Restored, but the files cannot be opened now (here a folder stands where SQLite keeps a
// journal of the user database): the window does not go on with closed databases, it has
// the program end; the next start opens the restored pair and finishes the restore.
TEST_F(WiederherstellungTest, NichtZuOeffnendeDateienBeendenDasProgramm) {
  bool beendet = false;
  DatenFensterDienste dienste = DatenDienste();
  // Replaces just this one service in a copy of the usual ones, so that the request to end the
  // program sets a flag and the test process lives on.
  dienste.programmBeenden = [&] { beendet = true; };
  DatenFensterRegistrieren(dienste);
  const QString sperrt = pfad("Daten/Daten.VEK-journal");
  // The subfolder keeps the folder from being empty, so a plain delete of the journal's name
  // cannot clear it away.
  ASSERT_TRUE(QDir().mkpath(sperrt + "/x"));
  NaechsteAntwortSetzen(MeldungAntwort::Ja);
  Wiederherstellen();
  const auto m = GezeigteMeldungen();
  ASSERT_EQ(m.size(), 2);
  EXPECT_TRUE(m[1].text.contains("ist wieder hergestellt")) << m[1].text.toStdString();
  EXPECT_TRUE(m[1].text.contains(QDir::toNativeSeparators(pfad("Daten/Daten.VEK"))))
      << m[1].text.toStdString();
  EXPECT_TRUE(m[1].text.contains("Das Programm wird beendet.")) << m[1].text.toStdString();
  EXPECT_TRUE(beendet);
  EXPECT_FALSE(cnKep().isOpen());
  EXPECT_FALSE(cnDaten().isOpen());
  // the page is not built anew on closed databases
  EXPECT_TRUE(FormularGeladen("frmEinstellungen"));

  ASSERT_TRUE(QDir(sperrt).removeRecursively());
  // Drops the two messages from above, so the single one expected below comes from finishing the
  // restore.
  DialogeZuruecksetzen();
  // The order is that of a start: the interrupted restore is finished before either database is
  // opened, and && stops at the first step that fails.
  EXPECT_TRUE(UnterbrocheneWiederherstellungAbschliessen() && ProgrammDBOeffnen() &&
              DatenDBOeffnen());
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(GezeigteMeldungen()[0].text.contains("Sie wurde jetzt abgeschlossen"))
      << GezeigteMeldungen()[0].text.toStdString();
  EXPECT_EQ(zeilen("FlaechenID"), 1);
}
