// The main job end to end, on the real main window with the shipped reference data: a plot
// with a soil analysis, the wizard's choices and calculations, the plan page with its key
// rows, and the printed document. Each wizard step is one helper below; where a page is
// not yet part of the program the helper does what that page's Next does to the state.
#include <QFile>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

#include "PdfPruefung.h"
#include "PlanerZiehen.h"
#include "ShellFixture.h"
#include "calc/Bedarf.h"
#include "calc/Berechnungszustand.h"
#include "calc/DuengerMenge.h"
#include "calc/DuengerZufuhr.h"
#include "calc/Eignungsklassen.h"
#include "calc/Kalkbedarf.h"
#include "calc/Mischkultur.h"
#include "calc/RestBedarf.h"
#include "calc/ui/CalcFenster.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Kalender.h"
#include "data/Zahlen.h"
#include "layout/ui/Knopf.h"
#include "plan/Planzustand.h"
#include "plan/ui/MKEditorFeld.h"
#include "plan/ui/PlanFenster.h"
#include "plan/ui/frmMKEditor.h"
#include "plan/ui/frmNPK4.h"
#include "platform/Desktop.h"
#include "plots/Analysen.h"
#include "plots/Flaechen.h"
#include "plots/ui/PlotsFenster.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Navigation.h"
#include "shell/ui/mdiZentral.h"

namespace {
class AssistentTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    PlotsFensterRegistrieren();
    CalcFensterRegistrieren();
    PlanFensterRegistrieren();
    DesktopOeffnerSetzen([this](const QUrl& url) {
      geoeffnet_ << url.toLocalFile();
      return true;
    });
    ProgrammordnerAnlegen();
    StartenMitSeite("Analysenwerte");
    ASSERT_TRUE(fenster_);
  }
  void TearDown() override {
    DesktopOeffnerSetzen({});
    PlanZ() = Planzustand{};
    ShellTest::TearDown();
  }

  // Soil-analysis page: a new plot of 4 × 2.5 m and its analysis.
  void FlaecheMitAnalyse() {
    FlaechenEingabe f;
    f.Bezeichnung = "Gemüsebeet Süd";
    f.Laenge = 4;
    f.Breite = 2.5f;
    f.Flaeche = 10;
    f.kompost = 0;
    f.Nutzung = 1;
    QString fehler;
    flaeche_ = FlaecheNeuSpeichern(cnDaten(), 0, f, &fehler);
    ASSERT_FALSE(flaeche_.isEmpty()) << fehler.toStdString();
    AnalysenWerte w;
    w.Datum = QDate(2025, 10, 20);
    w.Bodenart = 1;
    w.BodenartKuerzel = 3;
    w.Humus = 2;
    w.P2O5 = 12;
    w.K2O = 9;
    w.Mg = 6;
    w.pH = 5.6;
    analyse_ = AnalyseSpeichern(cnDaten(), "x", flaeche_, w, &fehler);
    ASSERT_FALSE(analyse_.isEmpty()) << fehler.toStdString();
  }

  // Plot page: the plot and its newest analysis enter the calculation.
  void FlaecheWaehlen() {
    auto& z = Ber();
    BerechnungZuruecksetzen(0);
    z.strFlaechenNr = flaeche_;
    z.strAnalysenNr = analyse_;
    z.sngFlaeche = 10;
    z.intNutzung = 1;
    z.intKompost = 0;
  }

  // Crop page: crop (or saved plan), start, no Nmin value; the requirement is computed.
  void KulturWaehlen(const QString& kultur, const QDate& beginn, bool dauer) {
    auto& z = Ber();
    z.strKulturNr = kultur;
    z.blnDauerKultur = dauer;
    z.datKulturbeginn = beginn;
    z.sngNmin = -1;
    z.sngLaenge = 4;
    z.sngBreite = 2.5f;
    const BedarfErgebnis e = BedarfBerechnen(z, kultur, cnKep(), analyse_, cnDaten());
    ASSERT_TRUE(e.gueltig) << e.meldung.toStdString();
  }

  // Green-manure page: none grown.
  void Gruenduengung() { Ber().sngZuschlagGD = 0; }

  // Compost page: compost not yet given this year, at its recommended amount.
  void Kompost() {
    auto& z = Ber();
    z.strOrgSubNr = "OS1001";
    z.intOrgSubAusgebracht = 1;
    QSqlQuery q(cnKep());
    q.exec("SELECT menge, N, K2O, Mg FROM OrgSubID WHERE OrgSubNr = 'OS1001'");
    ASSERT_TRUE(q.next());
    const float d = z.intKulturTage < 61 ? 3 : z.intKulturTage < 91 ? 2 : 1;
    z.sngOrgSubMenge = (z.sngPFaktor != 0 ? z.sngPFaktor : 1) * q.value(0).toFloat();
    z.sngNWD = z.sngOrgSubMenge * q.value(1).toFloat();
    z.sngP2O5WD = z.sngP2O5Bedarf;
    z.sngK2OWD = z.sngOrgSubMenge * q.value(2).toFloat() / d;
    z.sngMgWD = z.sngOrgSubMenge * q.value(3).toFloat() / d;
    BedarfBerechnen(z, z.strKulturNr, cnKep(), analyse_, cnDaten());
    DuengerListeKopieren(z);
  }

  // Fertiliser page: each product as the catalogue offers it, dosed with its computed amount;
  // the lime product when one is needed; Next to the plan page.
  void DuengerWaehlen(const QStringList& duenger, const QString& kalk) {
    auto& z = Ber();
    RestBedarfBerechnen(z);
    KalkBedarfBerechnen(z, cnKep());
    for (const QString& nr : duenger) {
      const DuengerBaum baum = DuengerTreeviewAufbauen(z, z.blnOptimal, cnKep());
      const QString klasse = baum.KlasseVon(nr);
      ASSERT_TRUE(DuengerFarbeErmitteln(klasse)) << nr.toStdString() << " " << klasse.toStdString();
      const DuengerMengeErgebnis m = DuengerMengeBerechnen(z, nr, klasse, cnKep());
      mengen_ << m.lblMenge;
      DuengerZufuhrBerechnen(z, cnKep(), m.txtMenge);
      RestBedarfBerechnen(z);
    }
    if (!kalk.isEmpty() && z.sngKalkBedarf > 0) {
      QSqlQuery q(cnKep());
      q.prepare("SELECT Bezeichnung, CaCO3, MgCO3 FROM KalkID WHERE KalkNr = ?");
      q.addBindValue(kalk);
      ASSERT_TRUE(q.exec() && q.next());
      z.strKalkNr = kalk;
      z.strKalkBezeichnung = q.value(0).toString();
      z.sngCaCO3 = q.value(1).toFloat();
      z.sngMgCO3 = q.value(2).toFloat();
    }
    FormulareEntladen();
    FormularEntladen("frmTitel");
    Einst().strFensterZeigen = "NPK4";
    ASSERT_TRUE(SeiteZeigen("NPK4"));
    Aufraeumen();
  }

  frmNPK4* Planseite() { return qobject_cast<frmNPK4*>(GeladenesFormular("frmNPK4")); }

  QStringList Zeilen() {
    QStringList l;
    QTableWidget* g = Planseite()->flgReport;
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->item(r, 0) && !g->item(r, 0)->text().isEmpty()) l << g->item(r, 0)->text();
    return l;
  }

  // Print button: the document is written and handed to the viewer.
  QByteArray Drucken() {
    Knopf* k = Planseite()->cmbDrucken;
    QTest::mousePress(k, Qt::LeftButton);
    QTest::mouseRelease(k, Qt::LeftButton);
    EXPECT_EQ(geoeffnet_.size(), 1);
    QFile f(geoeffnet_.value(0));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << geoeffnet_.value(0).toStdString();
    const QByteArray doc = f.readAll();
    EXPECT_EQ(QpdfMaengel(doc), QString());
    return doc;
  }

  QString flaeche_, analyse_;
  QStringList mengen_;
  QStringList geoeffnet_;
};

bool Enthaelt(const QStringList& l, const QString& teil) {
  for (const QString& s : l)
    if (s.contains(teil)) return true;
  return false;
}
}  // namespace

TEST_F(AssistentTest, EinzelkulturVonDerFlaecheBisZumDokument) {
  FlaecheMitAnalyse();
  FlaecheWaehlen();
  KulturWaehlen("Ku1010", QDate(2026, 4, 20), false);  // Blumenkohl
  Gruenduengung();
  Kompost();
  DuengerWaehlen({"Du1001", "Du1007"}, "Ka1000");  // Hornmehl, Kaliumsulfat

  frmNPK4* s = Planseite();
  ASSERT_TRUE(s);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK4");
  EXPECT_EQ(fenster_->windowTitle(),
            "Korlam - Ziraderivuzi Beetrat - Düngerbedarfsberechnung - Düngeempfehlung");
  const QStringList zeilen = Zeilen();
  EXPECT_EQ(zeilen.value(0), "Düngeempfehlung für Blumenkohl");
  EXPECT_EQ(zeilen.value(1), "Fläche: 'Gemüsebeet Süd', Analyse vom 20.10.2025");
  EXPECT_EQ(zeilen.value(2), "Zusätzlich zu einer jährlichen Kompostgabe von " +
                                 ZahlText(Ber().sngOrgSubMenge) + " l je m²  ");
  EXPECT_EQ(zeilen.value(3), "wird folgende Düngung benötigt:");
  EXPECT_EQ(zeilen.value(4), "Düngung zu Kulturbeginn am 20.04.2026 mit: ");
  EXPECT_TRUE(Enthaelt(zeilen, "1. Düngung während der Kultur in der 2. Maiwoche mit:"));
  EXPECT_TRUE(Enthaelt(zeilen, "2. Düngung während der Kultur in der 1. Juniwoche mit:"));
  // the potash product goes whole into the base dressing: the same grams the fertiliser
  // page announced for the bed
  const QString kali = mengen_.value(1).section(' ', 2, 3);  // "Es werden 230 g Dünger ..."
  EXPECT_TRUE(zeilen.contains(kali + " Kaliumsulfat auf 10 m²")) << kali.toStdString();
  EXPECT_TRUE(Enthaelt(zeilen, "Um den Kalkversorgungszustandes des Bodens"));
  EXPECT_EQ(zeilen.last(), "XXX");

  const QString text = PdfText(Drucken());
  EXPECT_TRUE(text.contains("Düngeempfehlung für Blumenkohl"));
  EXPECT_TRUE(text.contains(kali + " Kaliumsulfat auf 10 m²"));
  EXPECT_TRUE(text.contains("Korlam Vorado-Vudozu Adorf"));
}

TEST_F(AssistentTest, DauerkulturOhneGruenduengung) {
  FlaecheMitAnalyse();
  FlaecheWaehlen();
  KulturWaehlen("Ku1054", QDate(2026, 3, 1), true);  // Erdbeeren
  DuengerWaehlen({"Du1002", "Du1007"}, QString());   // Hornspäne, Kaliumsulfat

  const QStringList zeilen = Zeilen();
  EXPECT_EQ(zeilen.value(0), "Düngeempfehlung für Erdbeeren (Dauerkultur)");
  EXPECT_EQ(zeilen.value(2), "Es wird folgende Düngung benötigt:");
  // week 12 and 12 + 15 = 27 of the current year
  EXPECT_EQ(zeilen.value(3), "1. Düngung Mitte bis Ende März mit:");
  EXPECT_TRUE(Enthaelt(zeilen, "2. Düngung Ende Juni bis Anfang Juli mit:"));
  EXPECT_TRUE(Enthaelt(zeilen, "Dünger sollten immer vorsichtig"));
  const QString text = PdfText(Drucken());
  EXPECT_TRUE(text.contains("Düngeempfehlung für Erdbeeren"));
  EXPECT_FALSE(text.contains("(Dauerkultur)"));  // the document's own heading
}

TEST_F(AssistentTest, MischkulturDurchDenPlanerMitDiagrammseite) {
  FlaecheMitAnalyse();
  FlaecheWaehlen();
  // crop page: "Neue Mischkultur planen" on a bed of 4 × 2.5 m opens the planner
  Ber().strKulturNr = "Ku1090";
  Ber().sngLaenge = 4;
  Ber().sngBreite = 2.5f;
  MischkulturPlanerZeigen("Neue Planung am 04.05.2026", QString());
  auto* planer = qobject_cast<frmMKEditor*>(GeladenesFormular("frmMKEditor"));
  ASSERT_TRUE(planer);
  QCoreApplication::processEvents();
  const int breite = planer->pcbFeld->innen->width(), hoehe = planer->pcbFeld->innen->height();
  PlanerZiehen(planer, "Ku1010", {breite * 30 / 100, hoehe / 10});      // Blumenkohl in April
  PlanerZiehen(planer, "Ku1011", {breite * 32 / 100, hoehe * 4 / 10});  // Brokkoli
  PlanerZiehen(planer, "Ku1012", {breite * 40 / 100, hoehe * 7 / 10});  // Buschbohne in May
  QTest::mouseClick(planer->cmdSpeichern, Qt::LeftButton);
  const QString mkid = Ber().strKulturNr;
  ASSERT_TRUE(mkid.startsWith("ID")) << mkid.toStdString();
  QTest::mouseClick(planer->cmdNext, Qt::LeftButton);
  Aufraeumen();
  EXPECT_EQ(Einst().strFensterZeigen, "NPK2");

  KulturWaehlen(mkid, QDate(), false);  // the plan's first start week gives the start
  Gruenduengung();
  DuengerWaehlen({"Du1000", "Du1007"}, QString());  // Kalkammonsalpeter, Kaliumsulfat

  const QStringList zeilen = Zeilen();
  EXPECT_EQ(zeilen.value(0), "Düngeempfehlung für Mischkultur");
  EXPECT_TRUE(zeilen.contains("Düngung vor Kulturbeginn mit: "));
  EXPECT_TRUE(Enthaelt(zeilen, "Kaliumsulfat auf 10 m²"));
  EXPECT_TRUE(Enthaelt(zeilen, "1. N-Düngung "));
  EXPECT_TRUE(Enthaelt(zeilen, "g Kalkammonsalpeter"));
  const QByteArray doc = Drucken();
  const auto seiten = Seiteninhalte(doc);
  ASSERT_GE(seiten.size(), 2);
  const QString text = PdfText(doc);
  EXPECT_TRUE(text.contains("Düngeempfehlung für Mischkultur"));
  EXPECT_TRUE(text.contains("Fläche: Gemüsebeet Süd auf 10 m²"));  // the chart page's heading
  EXPECT_TRUE(text.contains("Buschbohne"));                        // a bar on it
}
