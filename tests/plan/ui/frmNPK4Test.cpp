// The plan page on a real window: the grid over the plan rows, layout passes, print, back,
// cancel and help.
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "ErsatzOeffner.h"
#include "PlanFixture.h"
#include "Systemfehler.h"
#include "calc/Berechnungszustand.h"
#include "calc/Kalkbedarf.h"
#include "calc/ui/CalcFenster.h"
#include "calc/ui/frmNPK3.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "layout/Layoutzustand.h"
#include "layout/ui/Knopf.h"
#include "plan/Planzustand.h"
#include "plan/ui/PlanFenster.h"
#include "plan/ui/frmNPK4.h"
#include "platform/Desktop.h"
#include "platform/Dialoge.h"
#include "plots/ui/Baumanzeige.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"

namespace {
class frmNPK4Test : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    Einst().sngSeitenHoehe = 700 * 15;
    Einst().sngSeitenBreite = 1300 * 15;
    LayoutZustand().intSchriftGroesse = 10;
    CalcFensterRegistrieren();  // cancel leads to the wizard's plot page
    PlanFensterRegistrieren();
    DesktopOeffnerSetzen([this](const QUrl& url) {
      geoeffnet_ << url;
      return true;
    });
    HilfeAnzeigeSetzen([this](const QString&, const QString& thema) { hilfe_ << thema; });

    KohlrabiMitZweiDuengern();
  }
  void TearDown() override {
    FormulareZuruecksetzen();
    DesktopOeffnerSetzen({});
    HilfeAnzeigeSetzen({});
    PlanZ() = Planzustand{};
    PlanTest::TearDown();
  }
  frmNPK4* Seite() {
    auto* s = Formular<frmNPK4>("frmNPK4");
    s->show();
    return s;
  }
  static void Loslassen(Knopf* k, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mousePress(k, b);
    QTest::mouseRelease(k, b);
  }
  QList<QUrl> geoeffnet_;
  QStringList hilfe_;
};
}  // namespace

TEST_F(frmNPK4Test, RasterZeigtDenPlan) {
  frmNPK4* s = Seite();
  EXPECT_EQ(Einst().strFensterZeigen, "NPK4");
  QTableWidget* g = s->flgReport;
  const Duengeplan& p = s->Plan();
  ASSERT_EQ(g->rowCount(), p.Zeilen.size());
  ASSERT_EQ(g->columnCount(), 3);
  for (int r = 0; r < g->rowCount(); ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(g->item(r, c)->text(), p.Zeilen[r].Zellen[c].Text) << r;
  EXPECT_EQ(g->item(0, 0)->text(), "Düngeempfehlung für Kohlrabi");
  EXPECT_EQ(g->columnSpan(0, 0), 3);
  EXPECT_EQ(g->item(7, 0)->text(), "215 g Hornspäne auf 10 m²");
  EXPECT_EQ(g->item(7, 0)->background().color(), QColor(150, 204, 0));
  EXPECT_TRUE(g->item(6, 0)->font().underline());
  EXPECT_TRUE(g->item(4, 0)->font().bold());
  EXPECT_EQ(g->rowHeight(17), 4 * g->rowHeight(16));  // the spreading note
  EXPECT_EQ(g->item(p.Ende(), 0)->text(), "XXX");
  EXPECT_EQ(g->item(p.Ende(), 0)->foreground().color(), QColor(Qt::white));
  EXPECT_EQ(s->cmbDrucken->toolTip(), "Düngeempfehlung als PDF-Dokument öffnen und drucken");
  EXPECT_EQ(s->cmbZurueck->toolTip(), "Einen Schritt zurück");
  EXPECT_EQ(s->cmbAbbruch->toolTip(), "Berechnung abbrechen");
}

TEST_F(frmNPK4Test, ZweiGroessenaenderungenLassenGenauEinenPlan) {
  frmNPK4* s = Seite();
  const int zeilen = s->flgReport->rowCount();
  const QString ende = s->flgReport->item(zeilen - 1, 0)->text();
  Einst().sngSeitenBreite = 1000 * 15;
  FormulareGestalten();
  LayoutZustand().intSchriftGroesse = 12;
  Einst().sngSeitenBreite = 1200 * 15;
  FormulareGestalten();
  EXPECT_EQ(s->flgReport->rowCount(), zeilen);
  EXPECT_EQ(s->flgReport->item(zeilen - 1, 0)->text(), ende);
  EXPECT_EQ(s->flgReport->item(7, 0)->text(), "215 g Hornspäne auf 10 m²");
  EXPECT_EQ(s->flgReport->font().pointSize(), 12);
  // three equal columns, together a little narrower than the grid
  const int spalte = s->flgReport->columnWidth(0);
  EXPECT_EQ(s->flgReport->columnWidth(2), spalte);
  EXPECT_NEAR(3 * spalte, s->flgReport->width() * 3 / 3.01, 3);
}

TEST_F(frmNPK4Test, JedeZeileZeigtIhrenGanzenText) {
  // a long product name, a narrow page or a large font wraps "… auf 10 m²": the row must
  // show it all
  QSqlQuery(cnKep()).exec(
      "update DuengerID set Bezeichnung = 'Patentkali grob gekörnt aus dem Vorrat "
      "des Gartenbauvereins am Stadtrand' where DuengerNr = 'Du2002'");
  for (const auto& [breite, schrift] : {std::pair{1300, 10}, {700, 12}, {520, 14}}) {
    Einst().sngSeitenBreite = breite * 15;
    LayoutZustand().intSchriftGroesse = schrift;
    FormulareGestalten();
    frmNPK4* s = Seite();
    QTableWidget* g = s->flgReport;
    for (int r = 0; r < g->rowCount() - 1; ++r) {
      const int spalten = g->columnSpan(r, 0);
      for (int c = 0; c < 3; c += spalten) {
        int b = 0;
        for (int k = c; k < c + spalten; ++k) b += g->columnWidth(k);
        const QTableWidgetItem* item = g->item(r, c);
        const int noetig = QFontMetrics(item->font())
                               .boundingRect(QRect(0, 0, b - 8, 100000), Qt::TextWordWrap,
                                             item->text())
                               .height();
        EXPECT_GE(g->rowHeight(r), noetig) << breite << " " << r << " " << item->text().toStdString();
      }
    }
  }
}

TEST_F(frmNPK4Test, DruckenSchreibtDasDokumentUndOeffnetEs) {
  frmNPK4* s = Seite();
  Loslassen(s->cmbDrucken);
  const QString datei = pfad("Daten/tmpDokument_04052026103000.pdf");
  EXPECT_TRUE(QFile::exists(datei));
  EXPECT_EQ(PlanZ().strDokumentPfad, datei);
  ASSERT_EQ(geoeffnet_.size(), 1);
  EXPECT_EQ(geoeffnet_[0].toLocalFile(), datei);
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
  EXPECT_TRUE(FormularGeladen("frmNPK4"));  // the page stays
}

// A desktop that refuses the file (an opener that says no) and one that has no opener at all
// (no xdg-open on the PATH and the desktop services of the offscreen platform).
TEST_F(frmNPK4Test, OhneBetrachterSagtDerDruckWoDasDokumentLiegt) {
  const QString datei = pfad("Daten/tmpDokument_04052026103000.pdf");
  for (const bool echterDesktop : {false, true}) {
    SCOPED_TRACE(echterDesktop ? "desktop services" : "opener refuses");
    if (echterDesktop && QGuiApplication::platformName() != "offscreen") continue;
    std::optional<ErsatzOeffner> ohneOeffner;
    if (echterDesktop) {
      DesktopOeffnerSetzen({});
      ohneOeffner.emplace(std::nullopt);
    } else {
      DesktopOeffnerSetzen([](const QUrl&) { return false; });
    }
    GezeigteMeldungen().clear();
    frmNPK4* s = Seite();
    Loslassen(s->cmbDrucken);
    EXPECT_TRUE(QFile::exists(datei));
    EXPECT_EQ(PlanZ().strDokumentPfad, datei);
    ASSERT_EQ(GezeigteMeldungen().size(), 1);
    const Meldung& m = GezeigteMeldungen()[0];
    EXPECT_TRUE(
        m.text.startsWith("Die Düngeempfehlung wurde als PDF-Dokument gespeichert, aber "
                          "es ließ sich kein Programm starten, das sie anzeigt."))
        << m.text.toStdString();
    EXPECT_TRUE(m.text.contains(QDir::toNativeSeparators(datei)));
    EXPECT_TRUE(m.text.contains("Beim Beenden des Programms wird die Datei gelöscht"));
    EXPECT_EQ(m.symbol, MeldungSymbol::Warnung);
    EXPECT_TRUE(FormularGeladen("frmNPK4"));
  }
}

// The desktop's opener starts, and only its end tells whether a program took the file:
// xdg-open without a program for PDF files ends with 3, one whose program failed with 4. The
// window does not wait for it, and its verdict still comes when the page has been left. Also
// run on a real X display, where Qt's own desktop services count the start as success.
TEST_F(frmNPK4Test, DruckenHoertAufDasEndeDesDesktopOeffners) {
  const QString datei = pfad("Daten/tmpDokument_04052026103000.pdf");
  const struct {
    int ausgang;
    QByteArray befehl;
    bool zurueck;  // back to the fertiliser page while the opener runs
    bool meldung;
  } faelle[] = {
      {3, "", false, true},
      {4, "", false, true},
      {0, "", false, false},
      {3, ErsatzOeffner::kWartenAufWeiter, true, true},
      {0, ErsatzOeffner::kWartenAufWeiter, true, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.ausgang) + (f.zurueck ? " after back" : ""));
    DesktopOeffnerSetzen({});
    ErsatzOeffner oeffner(f.ausgang, f.befehl);
    GezeigteMeldungen().clear();
    frmNPK4* s = Seite();
    Loslassen(s->cmbDrucken);
    if (f.zurueck) {
      EXPECT_EQ(LaufendeDesktopOeffner(), 1);  // the button came back at once
      Loslassen(s->cmbZurueck);
      EXPECT_FALSE(FormularGeladen("frmNPK4"));
      EXPECT_TRUE(GezeigteMeldungen().isEmpty());  // no verdict before the opener's end
      oeffner.Weiter();
    }
    ASSERT_TRUE(ErsatzOeffner::Abwarten());
    EXPECT_EQ(oeffner.Aufrufe(), QStringList{datei});
    if (f.meldung) {
      ASSERT_EQ(GezeigteMeldungen().size(), 1);
      const Meldung& m = GezeigteMeldungen()[0];
      EXPECT_TRUE(m.text.startsWith("Die Düngeempfehlung wurde als PDF-Dokument gespeichert, "
                                    "aber es ließ sich kein Programm starten, das sie anzeigt."))
          << m.text.toStdString();
      EXPECT_TRUE(m.text.contains("Das Dokument liegt hier:\n" + QDir::toNativeSeparators(datei)));
      EXPECT_EQ(m.symbol, MeldungSymbol::Warnung);
    } else {
      EXPECT_TRUE(GezeigteMeldungen().isEmpty());
    }
    EXPECT_EQ(FormularGeladen("frmNPK4"), !f.zurueck);
    FormulareZuruecksetzen();
  }
}

TEST_F(frmNPK4Test, MisslungenesDruckenWirdGemeldetUndNichtsGeoeffnet) {
  frmNPK4* s = Seite();
  ASSERT_TRUE(QDir().mkpath(pfad("Daten/tmpDokument_04052026103000.pdf")));
  Loslassen(s->cmbDrucken);
  EXPECT_TRUE(geoeffnet_.isEmpty());
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(GezeigteMeldungen()[0].text.startsWith(
      "Die Düngeempfehlung konnte nicht als PDF-Dokument gespeichert werden."));
}

// Back keeps the choice; the fertiliser page offers what it leaves open and lets the user on
// only when nothing is, as after a choice made there.
TEST_F(frmNPK4Test, ZurueckBehaeltDieAuswahlAbbruchLoeschtAlles) {
  const QString gedeckt = "Der Nährstoffbedarf Ihrer Kultur ist vollständig gedeckt.";
  const struct {
    const char* fall;
    QString sql;
    bool weiter;
    QString lblDuenger;
  } faelle[] = {
      // the catalogue holds nothing for phosphate: potash leads
      {"phosphate, potash and magnesium open", "", false,
       "Für den Phosphatbedarf enthält der Düngerkatalog keinen geeigneten Dünger. Wählen Sie "
       "den Dünger aus, den Sie zur Deckung des Kaliumbedarfs nutzen wollen."},
      {"everything covered", "UPDATE KulturID SET P2O5 = 0, K2O = 0, Mg = 0", true, gedeckt},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    for (const char* t : {"KulturID", "DuengerID"}) Sql(cnKep(), QString("DELETE FROM ") + t);
    KohlrabiMitZweiDuengern();
    if (!f.sql.isEmpty()) Sql(cnKep(), f.sql);
    // a lime chosen on the fertiliser page (the shipped "Kohlensaurer Kalk")
    z().strKalkNr = "Ka1000";
    z().strKalkBezeichnung = "Kohlensaurer Kalk";
    z().sngCaCO3 = 80;
    z().sngKalkBedarf = 300;
    Loslassen(Seite()->cmbZurueck, Qt::RightButton);  // any mouse button
    EXPECT_EQ(Einst().strFensterZeigen, "NPK3");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FormularGeladen("frmNPK4"));
    EXPECT_TRUE(FormularGeladen("frmTitel"));
    auto* npk3 = qobject_cast<frmNPK3*>(GeladenesFormular("frmNPK3"));
    ASSERT_TRUE(npk3);
    EXPECT_EQ(npk3->cmbWeiter->isEnabled(), f.weiter);
    EXPECT_EQ(npk3->lblDuenger->text(), f.lblDuenger);
    EXPECT_EQ(npk3->trvDuenger[1]->topLevelItemCount() > 0, !f.weiter);
    QStringList gewaehlt;
    for (int i = 0; i < npk3->trvDuenger[2]->topLevelItemCount(); ++i)
      gewaehlt << KnotenKey(npk3->trvDuenger[2]->topLevelItem(i));
    EXPECT_EQ(gewaehlt, (QStringList{"Du2001", "Du2002", "Ka1000"}));
    ASSERT_TRUE(z().rsDuenger.has_value());
    EXPECT_EQ(z().rsDuenger->size(), 2);

    Loslassen(Seite()->cmbAbbruch);
    EXPECT_EQ(Einst().strFensterZeigen, "NPK");
    EXPECT_TRUE(FormularGeladen("frmNPK"));
    EXPECT_TRUE(z().strFlaechenNr.isEmpty());
    EXPECT_FALSE(z().rsDuenger.has_value() && !z().rsDuenger->isEmpty());
    FormulareZuruecksetzen();
  }
}

// A reference file locked by another program while the plan page is built and while Back
// builds the fertiliser page: nothing chosen counts as gone or as 0. The supplies keep the
// contents of the time of choice, the fertiliser page lists the products and the lime as
// chosen, and the plan says that its products could not be read.
TEST_F(frmNPK4Test, GesperrterKatalogLaesstDieWahlStehen) {
  // an acid medium soil of humus class 2: lime needed
  z().intBodenart = 1;
  z().sngOS = 2;
  z().sngPH = 5.0f;
  ASSERT_FLOAT_EQ(KalkBedarfBerechnen(), 100);
  KalkWaehlen("Ka1000", "Kohlensaurer Kalk", 80, 0);
  GesperrteVerbindung sperre("cnKep");
  ASSERT_TRUE(sperre.haelt());
  frmNPK4* s = Seite();
  const auto zufuhrPruefen = [this] {
    EXPECT_FLOAT_EQ(z().sngNDuenger, 7);  // 50 g Hornspäne with 14 % N
    EXPECT_FLOAT_EQ(z().sngK2ODuenger, 6);  // 20 g Patentkali with 30 % K2O
    EXPECT_EQ(z().strKalkNr, "Ka1000");
    EXPECT_EQ(z().strKalkBezeichnung, "Kohlensaurer Kalk");
    EXPECT_FLOAT_EQ(z().sngCaCO3, 80);
  };
  zufuhrPruefen();
  const Duengeplan& p = s->Plan();
  ASSERT_GT(p.Ende(), 0);
  EXPECT_EQ(p.Zeilen[p.Ende() - 1].Text(),
            "Die gewählten Dünger „Hornspäne“, „Patentkali“ konnten nicht aus dem Düngerkatalog "
            "gelesen werden und fehlen in dieser Empfehlung.");
  EXPECT_EQ(p.Zeilen[p.Ende() - 3].Text(),  // under it the empty warning row and the note
            "Um den Kalkversorgungszustandes des Bodens langfristig zu sichern, sollte eine "
            "jährliche Kalkung mit 125 g Kohlensaurer Kalk je m² durchgeführt werden.");
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(GezeigteMeldungen()[0].text.startsWith(
      "Die Düngeempfehlung konnte nicht vollständig aus der Datenbank gelesen werden."));

  GezeigteMeldungen().clear();
  Loslassen(s->cmbZurueck);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK3");
  auto* npk3 = qobject_cast<frmNPK3*>(GeladenesFormular("frmNPK3"));
  ASSERT_TRUE(npk3);
  QStringList gewaehlt;
  for (int i = 0; i < npk3->trvDuenger[2]->topLevelItemCount(); ++i)
    gewaehlt << npk3->trvDuenger[2]->topLevelItem(i)->text(0);
  EXPECT_EQ(gewaehlt, (QStringList{"Hornspäne (14+0+0+0)", "Patentkali (0+0+30+0)",
                                   "Kohlensaurer Kalk"}));
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());  // nothing called gone
  zufuhrPruefen();
  // the lime need cannot be read either: it stays, and so does the amount of the lime
  EXPECT_FLOAT_EQ(z().sngKalkBedarf, 100);
  EXPECT_EQ(npk3->lblMenge->text(), "Es werden 125 g Kohlensaurer Kalk je m² benötigt.");
  // taking the lime back off the list computes the need again: the figure still stands
  npk3->cmbReset->click();
  EXPECT_EQ(z().strKalkNr, "x");
  EXPECT_FLOAT_EQ(z().sngKalkBedarf, 100);
  EXPECT_EQ(z().kalkBedarfStand, KalkBedarfStand::Ermittelt);
}

TEST_F(frmNPK4Test, F1OeffnetDieHilfeDerSeite) {
  frmNPK4* s = Seite();
  QTest::keyClick(s, Qt::Key_F2);
  EXPECT_TRUE(hilfe_.isEmpty());
  QTest::keyClick(s, Qt::Key_F1);
  EXPECT_EQ(hilfe_, QStringList{"Berechnung_6.htm"});
}

// Chosen products or the chosen lime deleted or changed while the plan page stands (an
// update, the settings window beside the wizard): the next layout pass, print or Back takes
// the user to the fertiliser page with what is left, kept lime included, names what left
// the list by the name it was chosen with, and nothing is printed.
TEST_F(frmNPK4Test, GeaenderteWahlFuehrtZurDuengerseite) {
  enum Anlass { Groesse, Drucken, Zurueck };
  const QString kalkWeg =
      "Der gewählte Kalk „Kohlensaurer Kalk“ ist nicht mehr im Düngerverzeichnis vorhanden.\n";
  const QString kalkGeaendert =
      "Die Karbonatgehalte des gewählten Kalks „Kohlensaurer Kalk“ wurden geändert.\n";
  const QString neuBerechnet =
      "Der Nährstoffbedarf wurde neu berechnet. Bitte wählen Sie die Dünger für den offenen "
      "Bedarf erneut aus.";
  const struct {
    const char* fall;
    QStringList sql;
    Anlass anlass;
    QStringList bleibt;
    QString meldung;
    // the catalogue holds nothing for the need left open: the page says so, Next leads on
    bool nichtsZuWaehlen = false;
  } faelle[] = {
      {"Hornspäne gelöscht, Größe geändert",
       {"DELETE FROM DuengerID WHERE DuengerNr = 'Du2001'"},
       Groesse,
       {"Du2002", "Ka1000"},
       "Der gewählte Dünger „Hornspäne“ ist nicht mehr im Düngerverzeichnis vorhanden.\n"
       "Er wurde aus der Liste der gewählten Dünger entfernt.\n" +
           neuBerechnet},
      {"alle gelöscht, gedruckt",
       {"DELETE FROM DuengerID"},
       Drucken,
       {"Ka1000"},
       "Der gewählte Dünger „Hornspäne“ ist nicht mehr im Düngerverzeichnis vorhanden.\n"
       "Der gewählte Dünger „Patentkali“ ist nicht mehr im Düngerverzeichnis vorhanden.\n"
       "Sie wurden aus der Liste der gewählten Dünger entfernt.\n" +
           neuBerechnet,
       true},
      {"Patentkali geändert, zurück",
       {"UPDATE DuengerID SET K2O = 40 WHERE DuengerNr = 'Du2002'"},
       Zurueck,
       {"Du2001", "Ka1000"},
       "Die Nährstoffgehalte des gewählten Düngers „Patentkali“ wurden geändert.\n"
       "Er wurde aus der Liste der gewählten Dünger entfernt.\n" +
           neuBerechnet},
      {"Kalk gelöscht, Größe geändert",
       {"DELETE FROM KalkID WHERE KalkNr = 'Ka1000'"},
       Groesse,
       {"Du2001", "Du2002"},
       kalkWeg +
           "Er wurde aus der Liste der gewählten Dünger entfernt.\n"
           "Bitte wählen Sie erneut einen Kalk aus."},
      {"Kalk ohne CaCO3, gedruckt",
       {"UPDATE KalkID SET CaCO3 = 0 WHERE KalkNr = 'Ka1000'"},
       Drucken,
       {"Du2001", "Du2002"},
       kalkGeaendert +
           "Er wurde aus der Liste der gewählten Dünger entfernt.\n"
           "Bitte wählen Sie erneut einen Kalk aus."},
      {"nur MgCO3 des Kalks geändert, gedruckt",
       {"UPDATE KalkID SET MgCO3 = 5 WHERE KalkNr = 'Ka1000'"},
       Drucken,
       {"Du2001", "Du2002"},
       kalkGeaendert +
           "Er wurde aus der Liste der gewählten Dünger entfernt.\n"
           "Bitte wählen Sie erneut einen Kalk aus."},
      {"Kalk umbenannt und geändert, zurück",
       {"UPDATE KalkID SET Bezeichnung = 'Gartenkalk', CaCO3 = 90 WHERE KalkNr = 'Ka1000'"},
       Zurueck,
       {"Du2001", "Du2002"},
       kalkGeaendert +
           "Er wurde aus der Liste der gewählten Dünger entfernt.\n"
           "Bitte wählen Sie erneut einen Kalk aus."},
      {"Patentkali und Kalk gelöscht, zurück",
       {"DELETE FROM DuengerID WHERE DuengerNr = 'Du2002'",
        "DELETE FROM KalkID WHERE KalkNr = 'Ka1000'"},
       Zurueck,
       {"Du2001"},
       "Der gewählte Dünger „Patentkali“ ist nicht mehr im Düngerverzeichnis vorhanden.\n" +
           kalkWeg +
           "Sie wurden aus der Liste der gewählten Dünger entfernt.\n"
           "Der Nährstoffbedarf wurde neu berechnet. Bitte wählen Sie die Dünger für den "
           "offenen Bedarf und danach einen Kalk erneut aus.",
       true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    for (const char* t : {"KulturID", "DuengerID"}) Sql(cnKep(), QString("DELETE FROM ") + t);
    KohlrabiMitZweiDuengern();
    KalkWaehlen("Ka1000", "Kohlensaurer Kalk", 80, 0);  // a lime chosen as well
    frmNPK4* s = Seite();
    ASSERT_EQ(s->flgReport->item(7, 0)->text(), "215 g Hornspäne auf 10 m²");
    for (const QString& sql : f.sql) Sql(cnKep(), sql);
    GezeigteMeldungen().clear();
    switch (f.anlass) {
      case Groesse:
        FormulareGestalten();
        EXPECT_EQ(s->flgReport->rowCount(), 0);  // no plan from what is left
        QCoreApplication::processEvents();
        break;
      case Drucken:
        Loslassen(s->cmbDrucken);
        break;
      case Zurueck:
        Loslassen(s->cmbZurueck);
        break;
    }
    EXPECT_EQ(Einst().strFensterZeigen, "NPK3");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FormularGeladen("frmNPK4"));
    auto* npk3 = qobject_cast<frmNPK3*>(GeladenesFormular("frmNPK3"));
    ASSERT_TRUE(npk3);
    QStringList liste;
    for (int i = 0; i < npk3->trvDuenger[2]->topLevelItemCount(); ++i)
      liste << KnotenKey(npk3->trvDuenger[2]->topLevelItem(i));
    // the kept lime stays listed, but is not entered over the open need
    EXPECT_EQ(liste, f.bleibt);
    // the open need or lime is to be chosen again before the plan: Next waits for it, unless
    // the catalogue holds nothing for it any more
    EXPECT_EQ(npk3->cmbWeiter->isEnabled(), f.nichtsZuWaehlen);
    if (f.nichtsZuWaehlen)
      EXPECT_TRUE(npk3->lblDuenger->text().endsWith("Er bleibt in der Düngeempfehlung offen."))
          << npk3->lblDuenger->text().toStdString();
    else
      EXPECT_GT(npk3->trvDuenger[1]->topLevelItemCount(), 0);
    ASSERT_EQ(GezeigteMeldungen().size(), 1);
    EXPECT_EQ(GezeigteMeldungen()[0].text, f.meldung);
    // titled as the fertiliser page titles the same message when it finds the change itself
    EXPECT_EQ(GezeigteMeldungen()[0].titel, "Ziraderivuzi Beetrat  - Düngerbedarfsermittlung");
    EXPECT_TRUE(geoeffnet_.isEmpty());
    EXPECT_FALSE(QFile::exists(pfad("Daten/tmpDokument_04052026103000.pdf")));
    // a lime that left the list is chosen no more: the next plan cannot print it
    EXPECT_EQ(z().strKalkNr, f.bleibt.contains("Ka1000") ? "Ka1000" : "x");
    FormulareZuruecksetzen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
