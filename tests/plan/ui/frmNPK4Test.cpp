// The plan page on a real window: the grid over the plan rows, layout passes, print, back,
// cancel and help.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "ErsatzOeffner.h"
#include "PlanFixture.h"
#include "calc/Berechnungszustand.h"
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
      {3, "sleep 1", true, true},
      {0, "sleep 1", true, false},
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

TEST_F(frmNPK4Test, ZurueckBehaeltDieAuswahlAbbruchLoeschtAlles) {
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
  EXPECT_TRUE(npk3->cmbWeiter->isEnabled());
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
}

TEST_F(frmNPK4Test, F1OeffnetDieHilfeDerSeite) {
  frmNPK4* s = Seite();
  QTest::keyClick(s, Qt::Key_F2);
  EXPECT_TRUE(hilfe_.isEmpty());
  QTest::keyClick(s, Qt::Key_F1);
  EXPECT_EQ(hilfe_, QStringList{"Berechnung_6.htm"});
}

// Chosen products deleted or changed while the plan page stands (an update, the settings
// window beside the wizard): the next layout pass, print or Back takes the user to the
// fertiliser page with what is left, names the products, and nothing is printed.
TEST_F(frmNPK4Test, GeaenderteWahlFuehrtZurDuengerseite) {
  enum Anlass { Groesse, Drucken, Zurueck };
  const struct {
    const char* fall;
    QString sql;
    Anlass anlass;
    QStringList bleibt;
    QString meldung;
  } faelle[] = {
      {"Hornspäne gelöscht, Größe geändert",
       "DELETE FROM DuengerID WHERE DuengerNr = 'Du2001'",
       Groesse,
       {"Du2002"},
       "Der gewählte Dünger „Hornspäne“ ist nicht mehr im Düngerverzeichnis vorhanden.\n"
       "Er wurde aus der Liste der gewählten Dünger entfernt."},
      {"alle gelöscht, gedruckt",
       "DELETE FROM DuengerID",
       Drucken,
       {},
       "Der gewählte Dünger „Hornspäne“ ist nicht mehr im Düngerverzeichnis vorhanden.\n"
       "Der gewählte Dünger „Patentkali“ ist nicht mehr im Düngerverzeichnis vorhanden.\n"
       "Sie wurden aus der Liste der gewählten Dünger entfernt."},
      {"Patentkali geändert, zurück",
       "UPDATE DuengerID SET K2O = 40 WHERE DuengerNr = 'Du2002'",
       Zurueck,
       {"Du2001"},
       "Die Nährstoffgehalte des gewählten Düngers „Patentkali“ wurden geändert.\n"
       "Er wurde aus der Liste der gewählten Dünger entfernt."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    for (const char* t : {"KulturID", "DuengerID"}) Sql(cnKep(), QString("DELETE FROM ") + t);
    KohlrabiMitZweiDuengern();
    z().strKalkNr = "Ka1000";  // a lime chosen as well
    z().strKalkBezeichnung = "Kohlensaurer Kalk";
    z().sngCaCO3 = 80;
    frmNPK4* s = Seite();
    ASSERT_EQ(s->flgReport->item(7, 0)->text(), "215 g Hornspäne auf 10 m²");
    Sql(cnKep(), f.sql);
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
    EXPECT_EQ(liste, f.bleibt);  // the open need comes first: no lime entered over it
    EXPECT_GT(npk3->trvDuenger[1]->topLevelItemCount(), 0);
    ASSERT_EQ(GezeigteMeldungen().size(), 1);
    EXPECT_EQ(GezeigteMeldungen()[0].text,
              f.meldung +
                  "\nDer Nährstoffbedarf wurde neu berechnet. Bitte wählen Sie die Dünger für den "
                  "offenen Bedarf erneut aus.");
    EXPECT_TRUE(geoeffnet_.isEmpty());
    EXPECT_FALSE(QFile::exists(pfad("Daten/tmpDokument_04052026103000.pdf")));
    EXPECT_EQ(z().strKalkNr, "Ka1000");  // the lime stays chosen
    FormulareZuruecksetzen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
