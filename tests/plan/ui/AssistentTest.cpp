// The main job end to end, on the real main window with the shipped reference data: from a
// plot with a soil analysis through every page of the wizard to the plan page, its key rows
// and its printed document. Each wizard page is one helper below, driven as a user does.
#include <signal.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStatusBar>
#include <QStyleHints>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <functional>

#include "EchteEingabe.h"
#include "PdfInhalt.h"
#include "PdfPruefung.h"
#include "PlanerZiehen.h"
#include "ShellFixture.h"
#include "Systemfehler.h"
#include "calc/Berechnungszustand.h"
#include "calc/ui/CalcFenster.h"
#include "calc/ui/SeitenTeile.h"
#include "calc/ui/frmNPK.h"
#include "calc/ui/frmNPK1.h"
#include "calc/ui/frmNPK2.h"
#include "calc/ui/frmNPK2b.h"
#include "calc/ui/frmDuengerInfo.h"
#include "calc/ui/frmKompost.h"
#include "calc/ui/frmNPK3.h"
#include "calc/ui/frmVerfahren.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/ui/KlickLabel.h"
#include "data/ui/frmEinstellungen.h"
#include "data/Kalender.h"
#include "data/Programmordner.h"
#include "data/Zahlen.h"
#include "layout/ui/Knopf.h"
#include "plan/Planzustand.h"
#include "plan/ui/MKEditorFeld.h"
#include "plan/ui/PlanFenster.h"
#include "plan/ui/frmDialog.h"
#include "plan/ui/frmMKEditor.h"
#include "plan/ui/frmNPK4.h"
#include "platform/Desktop.h"
#include "platform/Dialoge.h"
#include "platform/Signale.h"
#include "platform/Uhr.h"
#include "plots/Analysen.h"
#include "plots/Flaechen.h"
#include "plots/ui/Baumanzeige.h"
#include "plots/ui/PlotsFenster.h"
#include "plots/ui/frmAnalysenWerte.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/lexikon/ui/LexikonFenster.h"
#include "shell/lexikon/ui/frmLexikon.h"
#include "shell/lexikon/ui/frmVollbild.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/KontextMenues.h"
#include "shell/ui/Seitenfokus.h"
#include "shell/ui/frmIntro.h"
#include "shell/ui/frmToolbar.h"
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
    ProgrammordnerAnlegen(StandardMaerkte(), false);
    FlaecheMitAnalyse();
    DatenbankenSchliessen();
    StartenMitSeite("Analysenwerte");
    ASSERT_TRUE(fenster_);
  }
  void TearDown() override {
    DesktopOeffnerSetzen({});
    PlanZ() = Planzustand{};
    ShellTest::TearDown();
  }

  // What the soil-analysis page stores: a plot of 4 × 2.5 m and its analysis.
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
    ASSERT_FALSE(AnalyseSpeichern(cnDaten(), "x", flaeche_, w, &fehler).isEmpty())
        << fehler.toStdString();
  }

  static void Klick(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCoreApplication::processEvents();
  }
  static void Loslassen(Knopf* k) {
    ASSERT_TRUE(k->isEnabled()) << k->objectName().toStdString();
    QTest::mousePress(k, Qt::LeftButton);
    QTest::mouseRelease(k, Qt::LeftButton);
    Aufraeumen();
  }
  static QTreeWidgetItem* Knoten(QTreeWidget* baum, const QString& key) {
    for (QTreeWidgetItemIterator it(baum); *it; ++it)
      if (KnotenKey(*it) == key) return *it;
    return nullptr;
  }
  // A click on a node as the user makes it.
  static void Klicken(QTreeWidget* baum, const QString& key) {
    QTreeWidgetItem* k = Knoten(baum, key);
    ASSERT_TRUE(k) << key.toStdString();
    baum->scrollToItem(k);
    QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, baum->visualItemRect(k).center());
    QCoreApplication::processEvents();
  }
  template <class T>
  static T* Seite(const char* name) {
    auto* s = qobject_cast<T*>(GeladenesFormular(name));
    EXPECT_TRUE(s) << name;
    return s;
  }

  // Main menu "Düngeberechnung starten", then the plot page: the plot, Next.
  void FlaecheWaehlen() {
    auto* menue = Seite<frmToolbar>("frmToolbar");
    ASSERT_TRUE(menue);
    menue->cmbMenu_Click(2);
    Aufraeumen();
    auto* s = Seite<frmNPK>("frmNPK");
    ASSERT_TRUE(s);
    Klicken(s->trvNPK, flaeche_);
    EXPECT_EQ(s->txtWert[2]->text(), "12");  // the analysis' phosphate
    Loslassen(s->cmbWeiter);
    EXPECT_EQ(Einst().strFensterZeigen, "NPK1");
  }

  // Crop page: the crop, its start in the calendar, Next.
  void KulturWaehlen(const QString& kultur, const QDate& beginn, const QString& folgeseite) {
    auto* s = Seite<frmNPK1>("frmNPK1");
    ASSERT_TRUE(s);
    Klicken(s->trvNPK, kultur);
    s->calStart->setSelectedDate(beginn);
    Loslassen(s->cmbNext);
    EXPECT_EQ(Einst().strFensterZeigen, folgeseite);
  }

  // Crop page: "Neue Mischkultur planen" on the plot's 4 × 2.5 m bed opens the planner; the
  // crops are dragged onto the field (x and y in hundredths of it), saved, and Next leads
  // on to green manure.
  void MischkulturPlanen(const QList<std::tuple<QString, int, int>>& kulturen) {
    auto* kultur = Seite<frmNPK1>("frmNPK1");
    ASSERT_TRUE(kultur);
    Klicken(kultur->trvNPK, "Ku1090");
    kultur->txtLaenge->setText("4");
    kultur->txtBreite->setText("2,5");
    Loslassen(kultur->cmbNext);
    ASSERT_EQ(Einst().strFensterZeigen, "MKEditor");
    auto* planer = Seite<frmMKEditor>("frmMKEditor");
    ASSERT_TRUE(planer);
    QCoreApplication::processEvents();
    const int b = planer->pcbFeld->innen->width(), h = planer->pcbFeld->innen->height();
    for (const auto& [key, x, y] : kulturen) PlanerZiehen(planer, key, {b * x / 100, h * y / 100});
    Loslassen(planer->cmdSpeichern);
    ASSERT_TRUE(Ber().strKulturNr.startsWith("ID")) << Ber().strKulturNr.toStdString();
    Loslassen(planer->cmdNext);
  }

  // Green-manure page: nothing worked in lately; Next.
  void Gruenduengung() {
    ASSERT_EQ(Einst().strFensterZeigen, "NPK2");
    auto* s = Seite<frmNPK2>("frmNPK2");
    ASSERT_TRUE(s);
    Klick(s->imbGruenduengung[0]);  // "Nein"
    Loslassen(s->cmbNext);
    EXPECT_EQ(Ber().sngZuschlagGD, 0.0f);
  }

  // Compost page: not yet spread this year; compost chosen or none; Next. When the dosing
  // method is asked for, fertilisers are dosed to the crop's need this once.
  void Kompost(bool mitKompost) {
    ASSERT_EQ(Einst().strFensterZeigen, "NPK2b");
    auto* s = Seite<frmNPK2b>("frmNPK2b");
    ASSERT_TRUE(s);
    Klick(s->imgJaNein[1]);  // "Nein": not yet this year
    if (mitKompost) Klick(s->imgOS[1]);
    Loslassen(s->cmbNext);
    EXPECT_EQ(Einst().strFensterZeigen, "NPK3");
    EXPECT_EQ(Ber().strOrgSubNr, mitKompost ? "OS1001" : "x");
    if (auto* verfahren = qobject_cast<frmVerfahren*>(GeladenesFormular("frmVerfahren")))
      Loslassen(verfahren->cmdEinmalOptimal);
  }

  // Fertiliser page: each product clicked in the catalogue, the lime product when offered;
  // Next to the plan page.
  void DuengerWaehlen(const QStringList& duenger, const QString& kalk) {
    auto* s = Seite<frmNPK3>("frmNPK3");
    ASSERT_TRUE(s);
    for (const QString& nr : duenger) {
      Klicken(s->trvDuenger[1], nr);
      mengen_ << s->lblMenge->text();
    }
    if (!kalk.isEmpty() && Knoten(s->trvDuenger[1], kalk)) Klicken(s->trvDuenger[1], kalk);
    Loslassen(s->cmbWeiter);
    EXPECT_EQ(Einst().strFensterZeigen, "NPK4");
  }

  frmNPK4* Planseite() { return qobject_cast<frmNPK4*>(GeladenesFormular("frmNPK4")); }

  QStringList Zeilen() {
    QStringList l;
    if (!Planseite()) return l;
    QTableWidget* g = Planseite()->flgReport;
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->item(r, 0) && !g->item(r, 0)->text().isEmpty()) l << g->item(r, 0)->text();
    return l;
  }

  // Print button: the document is written and handed to the viewer.
  QByteArray Drucken() {
    if (!Planseite()) return {};
    Loslassen(Planseite()->cmbDrucken);
    EXPECT_EQ(geoeffnet_.size(), 1);
    QFile f(geoeffnet_.value(0));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << geoeffnet_.value(0).toStdString();
    const QByteArray doc = f.readAll();
    EXPECT_EQ(QpdfMaengel(doc), QString());
    return doc;
  }

  // A stored mixed culture from the crop page through the planner to the plan page (without
  // compost; potash, a nitrogen fertiliser and lime); the plan's rows.
  QStringList GespeicherteMischkultur(const QString& mkid) {
    FlaecheWaehlen();
    auto* kultur = Seite<frmNPK1>("frmNPK1");
    if (!kultur) return {};
    Klicken(kultur->trvNPK, mkid);
    Loslassen(kultur->cmbNext);
    EXPECT_EQ(Einst().strFensterZeigen, "MKEditor");
    auto* planer = Seite<frmMKEditor>("frmMKEditor");
    if (!planer) return {};
    QCoreApplication::processEvents();
    // every bar where it can be seen, moved and deleted: on the field, with a length
    const MKFeld feld = planer->Feld();
    for (int i = 1; i < planer->txtKulturen.size(); ++i) {
      const Balkenfeld* b = planer->txtKulturen[i];
      const TwipsRechteck r = b->Geometrie();
      SCOPED_TRACE(b->text().toStdString());
      EXPECT_TRUE(b->isVisible());
      EXPECT_GT(r.width, 0);
      EXPECT_GE(r.left, 0);
      EXPECT_GE(r.top, 0);
      EXPECT_LE(r.left + r.width, feld.Width + 1e-6);
      EXPECT_LE(r.top + r.height, feld.Height);
    }
    Loslassen(planer->cmdNext);
    Gruenduengung();
    Kompost(false);
    DuengerWaehlen({"Du1007", "Du1000"}, "Ka1000");  // Kaliumsulfat, Kalkammonsalpeter, lime
    return Zeilen();
  }

  QString flaeche_;
  QStringList mengen_;  // the amount sentences of the fertiliser page
  QStringList geoeffnet_;
};

bool Enthaelt(const QStringList& l, const QString& teil) {
  for (const QString& s : l)
    if (s.contains(teil)) return true;
  return false;
}
}  // namespace

TEST_F(AssistentTest, EinzelkulturVonDerFlaecheBisZumDokument) {
  FlaecheWaehlen();
  KulturWaehlen("Ku1010", QDate(2026, 4, 20), "NPK2");  // Blumenkohl
  Gruenduengung();
  Kompost(true);
  DuengerWaehlen({"Du1007", "Du1001"}, "Ka1000");  // Kaliumsulfat, Hornmehl, lime

  frmNPK4* s = Planseite();
  ASSERT_TRUE(s);
  EXPECT_FALSE(FormularGeladen("frmTitel"));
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
  // page announced for the bed ("Es werden 60 g Dünger für 10 m² benötigt.")
  const QString kali = mengen_.value(0).section(' ', 2, 3);
  EXPECT_TRUE(zeilen.contains(kali + " Kaliumsulfat auf 10 m²")) << mengen_.join('|').toStdString();
  EXPECT_TRUE(Enthaelt(zeilen, "Um den Kalkversorgungszustandes des Bodens"));
  EXPECT_EQ(zeilen.last(), "XXX");

  const QString text = PdfText(Drucken());
  EXPECT_TRUE(text.contains("Düngeempfehlung für Blumenkohl"));
  EXPECT_TRUE(text.contains(kali + " Kaliumsulfat auf 10 m²"));
  EXPECT_TRUE(text.contains("Korlam Vorado-Vudozu Adorf"));  // the garden centre chosen
}

// A chosen product that changes while the plan stands leaves the list on print; the
// fertiliser page then lets the user on only once the need it covered is chosen for again,
// as on the first pass, and every way back shows the chosen products by the same text.
TEST_F(AssistentTest, NachEinemGeaendertenDuengerErstMitGedecktemBedarfWeiter) {
  const QString kalkammonsalpeter = "Du1000", kaliumsulfat = "Du1007", gartenkalk = "Ka1004";
  const QString gedeckt = "Der Nährstoffbedarf Ihrer Kultur ist vollständig gedeckt.";
  const auto listenTexte = [](frmNPK3* s) {
    QStringList l;
    for (int i = 0; i < s->trvDuenger[2]->topLevelItemCount(); ++i)
      l << s->trvDuenger[2]->topLevelItem(i)->text(0);
    return l;
  };
  const auto stickstoffGegeben = [this] {
    for (const QString& z : Zeilen())
      if (z.endsWith(" Kalkammonsalpeter auf 10 m²")) return true;
    return false;
  };
  FlaecheWaehlen();
  KulturWaehlen("Ku1010", QDate(2026, 4, 20), "NPK2");  // Blumenkohl
  Gruenduengung();
  Kompost(true);
  auto* s = Seite<frmNPK3>("frmNPK3");
  ASSERT_TRUE(s);
  Klicken(s->trvDuenger[1], kaliumsulfat);
  EXPECT_FALSE(s->cmbWeiter->isEnabled());
  Klicken(s->trvDuenger[1], kalkammonsalpeter);
  EXPECT_FALSE(s->cmbWeiter->isEnabled());  // the lime list: a lime first
  Klicken(s->trvDuenger[1], gartenkalk);
  const QStringList ersterGang = listenTexte(s);
  EXPECT_EQ(ersterGang, (QStringList{"Kaliumsulfat (0+0+50+0)", "Kalkammonsalpeter (27+0+0+0)",
                                     "Gartenkalk, fein gemahlen"}));
  const QString kalkSatz = s->lblMenge->text();
  Loslassen(s->cmbWeiter);
  ASSERT_EQ(Einst().strFensterZeigen, "NPK4");
  EXPECT_TRUE(stickstoffGegeben());

  // back from the plan: the page as the first pass left it
  Loslassen(Planseite()->cmbZurueck);
  s = Seite<frmNPK3>("frmNPK3");
  ASSERT_TRUE(s);
  EXPECT_EQ(listenTexte(s), ersterGang);
  EXPECT_EQ(s->lblDuenger->text(), gedeckt);
  EXPECT_EQ(s->lblMenge->text(), kalkSatz);
  Loslassen(s->cmbWeiter);
  ASSERT_EQ(Einst().strFensterZeigen, "NPK4");

  // the nitrogen content changes under the plan: print takes the user back to choose again
  QSqlQuery q(cnKep());
  ASSERT_TRUE(q.exec("UPDATE DuengerID SET N = 26 WHERE DuengerNr = 'Du1000'"));
  GezeigteMeldungen().clear();
  Loslassen(Planseite()->cmbDrucken);
  EXPECT_TRUE(geoeffnet_.isEmpty());
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(GezeigteMeldungen()[0].text.contains("„Kalkammonsalpeter“"));
  s = Seite<frmNPK3>("frmNPK3");
  ASSERT_TRUE(s);
  EXPECT_EQ(listenTexte(s), (QStringList{ersterGang[0], ersterGang[2]}));
  EXPECT_GE(Ber().sngNSaldo, 2.0f);
  EXPECT_EQ(s->lblDuenger->text(),
            "Wählen Sie den Dünger aus, den Sie zur Deckung des Stickstoffbedarfs nutzen wollen.");
  EXPECT_TRUE(Knoten(s->trvDuenger[1], kalkammonsalpeter));
  EXPECT_EQ(s->lblMenge->text(), kalkSatz);  // the last entry, not an amount of the first pass
  EXPECT_FALSE(s->cmbWeiter->isEnabled());
  // the bin takes the lime; the nitrogen is still open
  s->cmbReset->click();
  EXPECT_EQ(listenTexte(s), QStringList{ersterGang[0]});
  EXPECT_FALSE(s->cmbWeiter->isEnabled());

  // chosen again, with its new content: then the lime, then on to a plan that gives it
  Klicken(s->trvDuenger[1], kalkammonsalpeter);
  EXPECT_EQ(listenTexte(s).value(1), "Kalkammonsalpeter (26+0+0+0)");
  EXPECT_FALSE(s->cmbWeiter->isEnabled());
  Klicken(s->trvDuenger[1], gartenkalk);
  Loslassen(s->cmbWeiter);
  ASSERT_EQ(Einst().strFensterZeigen, "NPK4");
  EXPECT_TRUE(stickstoffGegeben());
}

// From the fertiliser page back to the crop page and forward again: every page shows the
// answer given on the first pass, and the requirement comes out as on the first pass.
TEST_F(AssistentTest, HinUndHerBehaeltDieAntwortenUndZaehltNichtsDoppelt) {
  const auto markiert = [](const auto& bilder) {
    QList<int> l;
    for (int i = 0; i < int(std::size(bilder)); ++i)
      if (bilder[i] && bilder[i]->property("bild").toString() == "opb1") l << i;
    return l;
  };
  const auto verfahrenSchliessen = [] {
    if (auto* v = qobject_cast<frmVerfahren*>(GeladenesFormular("frmVerfahren")))
      Loslassen(v->cmdEinmalOptimal);
  };
  FlaecheWaehlen();
  auto* kultur = Seite<frmNPK1>("frmNPK1");
  ASSERT_TRUE(kultur);
  Klicken(kultur->trvNPK, "Ku1010");  // Blumenkohl
  kultur->calStart->setSelectedDate(QDate(2026, 4, 20));
  kultur->txtNmin->setText("3");
  kultur->comNmin->setCurrentIndex(1);  // g N/m²
  Loslassen(kultur->cmbNext);
  auto* gruen = Seite<frmNPK2>("frmNPK2");
  ASSERT_TRUE(gruen);
  Klick(gruen->imbGruenduengung[3]);  // 15-30 cm
  Loslassen(gruen->cmbNext);
  auto* kompost = Seite<frmNPK2b>("frmNPK2b");
  ASSERT_TRUE(kompost);
  Klick(kompost->imgJaNein[0]);  // spread this year: compost
  Klick(kompost->imgOS[1]);
  Loslassen(kompost->cmbNext);
  verfahrenSchliessen();
  ASSERT_EQ(Einst().strFensterZeigen, "NPK3");
  const Berechnungszustand erst = Ber();

  // back, page by page: each shows its answer
  Loslassen(Seite<frmNPK3>("frmNPK3")->cmbZurueck);
  kompost = Seite<frmNPK2b>("frmNPK2b");
  ASSERT_TRUE(kompost);
  EXPECT_EQ(markiert(kompost->imgJaNein), QList<int>{0});
  EXPECT_EQ(markiert(kompost->imgOS), QList<int>{1});
  Loslassen(kompost->cmbBack);
  gruen = Seite<frmNPK2>("frmNPK2");
  ASSERT_TRUE(gruen);
  EXPECT_EQ(markiert(gruen->imbGruenduengung), QList<int>{3});
  Loslassen(gruen->cmbBack);
  kultur = Seite<frmNPK1>("frmNPK1");
  ASSERT_TRUE(kultur);
  EXPECT_EQ(kultur->txtNPK->toPlainText(), "Blumenkohl");
  EXPECT_EQ(kultur->calStart->selectedDate(), QDate(2026, 4, 20));
  EXPECT_EQ(kultur->txtNmin->text(), "3");
  EXPECT_EQ(kultur->comNmin->currentIndex(), 1);

  // forward again: the same answers, Next as they allow, the same need
  Loslassen(kultur->cmbNext);
  gruen = Seite<frmNPK2>("frmNPK2");
  ASSERT_TRUE(gruen);
  EXPECT_EQ(markiert(gruen->imbGruenduengung), QList<int>{3});
  Loslassen(gruen->cmbNext);
  kompost = Seite<frmNPK2b>("frmNPK2b");
  ASSERT_TRUE(kompost);
  EXPECT_EQ(markiert(kompost->imgJaNein), QList<int>{0});
  EXPECT_EQ(markiert(kompost->imgOS), QList<int>{1});
  EXPECT_TRUE(kompost->lblMeldung->isVisible());
  Loslassen(kompost->cmbNext);
  verfahrenSchliessen();
  ASSERT_EQ(Einst().strFensterZeigen, "NPK3");
  const Berechnungszustand& z = Ber();
  EXPECT_EQ(z.sngZuschlagGD, erst.sngZuschlagGD);
  EXPECT_EQ(z.sngOrgSubMenge, erst.sngOrgSubMenge);
  EXPECT_EQ(z.sngNminVorrat, erst.sngNminVorrat);
  for (const auto& [jetzt, vorher] : {std::pair{z.sngNSaldo, erst.sngNSaldo},
                                      {z.sngP2O5Saldo, erst.sngP2O5Saldo},
                                      {z.sngK2OSaldo, erst.sngK2OSaldo},
                                      {z.sngMgSaldo, erst.sngMgSaldo}})
    EXPECT_FLOAT_EQ(jetzt, vorher);
}

TEST_F(AssistentTest, DauerkulturUeberspringtDieGruenduengung) {
  FlaecheWaehlen();
  KulturWaehlen("Ku1054", QDate(2026, 3, 1), "NPK2b");  // Erdbeeren: straight to compost
  Kompost(false);
  DuengerWaehlen({"Du1007", "Du1002"}, "Ka1000");  // Kaliumsulfat, Hornspäne, lime

  const QStringList zeilen = Zeilen();
  EXPECT_EQ(zeilen.value(0), "Düngeempfehlung für Erdbeeren (Dauerkultur)");
  EXPECT_EQ(zeilen.value(2), "Es wird folgende Düngung benötigt:");
  // the crop's weeks 12 and 12 + 15 of the current year
  EXPECT_EQ(zeilen.value(3), "1. Düngung Mitte bis Ende März mit:");
  EXPECT_TRUE(Enthaelt(zeilen, "2. Düngung Ende Juni bis Anfang Juli mit:"));
  EXPECT_TRUE(Enthaelt(zeilen, "Dünger sollten immer vorsichtig"));
  const QString text = PdfText(Drucken());
  EXPECT_TRUE(text.contains("Düngeempfehlung für Erdbeeren"));
  EXPECT_FALSE(text.contains("(Dauerkultur)"));  // the document's own heading
}

TEST_F(AssistentTest, MischkulturDurchDenPlanerMitDiagrammseite) {
  FlaecheWaehlen();
  // Blumenkohl and Brokkoli from April, Buschbohne from May
  MischkulturPlanen({{"Ku1010", 30, 10}, {"Ku1011", 32, 40}, {"Ku1012", 40, 70}});
  Gruenduengung();
  Kompost(false);
  DuengerWaehlen({"Du1007", "Du1000"}, "Ka1000");  // Kaliumsulfat, Kalkammonsalpeter, lime

  const QStringList zeilen = Zeilen();
  EXPECT_EQ(zeilen.value(0), "Düngeempfehlung für Mischkultur");
  EXPECT_TRUE(zeilen.contains("Düngung vor Kulturbeginn mit: "));
  EXPECT_TRUE(Enthaelt(zeilen, "Kaliumsulfat auf 10 m²"));
  EXPECT_TRUE(Enthaelt(zeilen, "1. N-Düngung "));
  EXPECT_TRUE(Enthaelt(zeilen, "g Kalkammonsalpeter"));
  const QByteArray doc = Drucken();
  EXPECT_GE(Seiteninhalte(doc).size(), 2);
  const QString text = PdfText(doc);
  EXPECT_TRUE(text.contains("Düngeempfehlung für Mischkultur"));
  EXPECT_TRUE(text.contains("Fläche: Gemüsebeet Süd auf 10 m²"));  // the chart page's heading
  EXPECT_TRUE(text.contains("Buschbohne"));                        // a bar on it
}

// The tester's road: a mixed culture that needs potash while the catalogue has no potash
// product left it may take (Kaliumsulfat deleted on the page; Kalimagnesia and Kornkali
// bring magnesium the soil does not need). The page names the gap, offers the nitrogen and
// the lime, lets the user on, and the plan and its document say which need stays open.
TEST_F(AssistentTest, MischkulturOhneKaliduengerNenntDenOffenenBedarf) {
  const QString ohneKalium =
      "Für den Kaliumbedarf enthält der Düngerkatalog keinen geeigneten Dünger.";
  FlaecheWaehlen();
  MischkulturPlanen({{"Ku1010", 30, 10}, {"Ku1011", 32, 40}, {"Ku1012", 40, 70}});
  Gruenduengung();
  Kompost(false);
  auto* s = Seite<frmNPK3>("frmNPK3");
  ASSERT_TRUE(s);
  ASSERT_TRUE(Knoten(s->trvDuenger[1], "Du1007"));
  s->trvDuenger[1]->setCurrentItem(Knoten(s->trvDuenger[1], "Du1007"));
  s->trvDuenger_MouseUp(1, Qt::RightButton);
  PopUpMenue(5)->close();
  NaechsteAntwortSetzen(MeldungAntwort::Ja);
  MenueEintrag("mnuDuengerLoeschen")->trigger();
  ASSERT_FALSE(Knoten(s->trvDuenger[1], "Du1007"));
  EXPECT_EQ(s->lblDuenger->text(),
            ohneKalium +
                " Wählen Sie den Dünger aus, den Sie zur Deckung des Stickstoffbedarfs "
                "nutzen wollen.");
  EXPECT_FALSE(s->cmbWeiter->isEnabled());
  const QString kalium = s->lblVersorgung[3]->text();
  ASSERT_TRUE(kalium.startsWith("Die Kultur hat einen Kaliumbedarf von ")) << kalium.toStdString();
  const QString rest = kalium.section(' ', 6, 7).chopped(1);  // "3,5 g/m²"
  Klicken(s->trvDuenger[1], "Du1000");  // Kalkammonsalpeter
  EXPECT_EQ(s->lblDuenger->text(),
            ohneKalium + " Wählen Sie einen Kalk zur Deckung des Kalkbedarfs des Bodens.");
  Klicken(s->trvDuenger[1], "Ka1000");
  EXPECT_EQ(s->lblDuenger->text(), ohneKalium + " Er bleibt in der Düngeempfehlung offen.");
  EXPECT_EQ(s->lblVersorgung[3]->text(), kalium);
  Loslassen(s->cmbWeiter);
  ASSERT_EQ(Einst().strFensterZeigen, "NPK4");

  const QString hinweis = "Für den Kaliumbedarf von " + rest +
                          " enthält der Düngerkatalog keinen geeigneten Dünger; er ist in dieser "
                          "Empfehlung nicht gedeckt.";
  const QStringList zeilen = Zeilen();
  EXPECT_TRUE(zeilen.contains(hinweis)) << zeilen.join('|').toStdString();
  EXPECT_TRUE(Enthaelt(zeilen, "1. N-Düngung "));
  EXPECT_TRUE(Enthaelt(zeilen, "g Kalkammonsalpeter"));
  EXPECT_TRUE(PdfText(Drucken()).simplified().contains(hinweis));
}

// Another program locks the reference file before the fertiliser page first computes the
// soil's lime need (acid medium soil: lime is needed). Nothing may call the soil well supplied
// nor ask for a lime: the page, the plan and the printed document say that the need could not
// be determined, and why. Once the file can be read again, Back offers the lime as usual.
TEST_F(AssistentTest, GesperrteReferenzdateiLaesstDenKalkbedarfOffen) {
  const QString unbekannt =
      "Der Kalkbedarf des Bodens konnte nicht ermittelt werden, weil die Kalkbedarfstabelle "
      "nicht aus der Programmdatenbank Kep.VEK gelesen werden konnte. Ob eine Kalkung nötig "
      "ist, bleibt in der Düngeempfehlung offen.";
  const QString ausreichend = "Ihr Boden ist ausreichend mit Kalk versorgt.";
  FlaecheWaehlen();
  KulturWaehlen("Ku1010", QDate(2026, 4, 20), "NPK2");  // Blumenkohl
  Gruenduengung();
  // compost chosen, the lock taken, then Next
  auto* kompost = Seite<frmNPK2b>("frmNPK2b");
  ASSERT_TRUE(kompost);
  Klick(kompost->imgJaNein[1]);
  Klick(kompost->imgOS[1]);
  ASSERT_EQ(Ber().strOrgSubNr, "OS1001");
  auto sperre = std::make_unique<GesperrteVerbindung>("cnKep");
  ASSERT_TRUE(sperre->haelt());
  Loslassen(kompost->cmbNext);
  ASSERT_EQ(Einst().strFensterZeigen, "NPK3");
  if (auto* verfahren = qobject_cast<frmVerfahren*>(GeladenesFormular("frmVerfahren")))
    Loslassen(verfahren->cmdEinmalOptimal);

  auto* s = Seite<frmNPK3>("frmNPK3");
  ASSERT_TRUE(s);
  EXPECT_EQ(Ber().kalkBedarfStand, KalkBedarfStand::Unbekannt);
  EXPECT_TRUE(s->lblDuenger->text().endsWith(" " + unbekannt)) << s->lblDuenger->text().toStdString();
  // the catalogue under the same lock is not called empty
  const QString katalogGesperrt =
      "weil der Düngerkatalog nicht aus der Programmdatenbank Kep.VEK gelesen werden konnte";
  EXPECT_TRUE(s->lblDuenger->text().contains(katalogGesperrt)) << s->lblDuenger->text().toStdString();
  EXPECT_FALSE(s->lblDuenger->text().contains("enthält der Düngerkatalog"));
  for (QTreeWidgetItemIterator it(s->trvDuenger[1]); *it; ++it)
    EXPECT_NE(KnotenTag(*it), "Kalk") << (*it)->text(0).toStdString();
  GezeigteMeldungen().clear();
  Loslassen(s->cmbWeiter);
  ASSERT_EQ(Einst().strFensterZeigen, "NPK4");
  const QStringList zeilen = Zeilen();
  EXPECT_TRUE(zeilen.contains(unbekannt)) << zeilen.join('|').toStdString();
  EXPECT_FALSE(Enthaelt(zeilen, ausreichend));
  EXPECT_FALSE(Enthaelt(zeilen, "Um den Kalkversorgungszustandes"));
  EXPECT_TRUE(Enthaelt(zeilen, katalogGesperrt)) << zeilen.join('|').toStdString();
  EXPECT_FALSE(Enthaelt(zeilen, "enthält der Düngerkatalog"));
  const QString text = PdfText(Drucken()).simplified();
  EXPECT_TRUE(text.contains(unbekannt)) << text.toStdString();
  EXPECT_FALSE(text.contains(ausreichend));

  sperre.reset();
  Loslassen(Planseite()->cmbZurueck);
  ASSERT_EQ(Einst().strFensterZeigen, "NPK3");
  s = Seite<frmNPK3>("frmNPK3");
  ASSERT_TRUE(s);
  EXPECT_EQ(Ber().kalkBedarfStand, KalkBedarfStand::Ermittelt);
  EXPECT_GT(Ber().sngKalkBedarf, 0);
  EXPECT_FALSE(s->lblDuenger->text().contains(unbekannt));
  EXPECT_FALSE(s->lblDuenger->text().contains(katalogGesperrt));
  geoeffnet_.clear();
  DuengerWaehlen({"Du1007", "Du1001"}, "Ka1000");  // Kaliumsulfat, Hornmehl, lime
  EXPECT_TRUE(Enthaelt(Zeilen(), "Um den Kalkversorgungszustandes des Bodens"));
  EXPECT_FALSE(Enthaelt(Zeilen(), unbekannt));
}

// A mixed culture is no permanent crop, also when the crop page showed one just before: its
// plan starts in April, before the week from which horn meal works quickly, so choosing horn
// meal brings its note, and the plan is titled a mixed culture, not a permanent crop.
TEST_F(AssistentTest, MischkulturNachDauerkulturBekommtDenHornmehlHinweis) {
  FlaecheWaehlen();
  auto* kultur = Seite<frmNPK1>("frmNPK1");
  ASSERT_TRUE(kultur);
  Klicken(kultur->trvNPK, "Ku1054");  // Erdbeeren first
  ASSERT_TRUE(Ber().blnDauerKultur);
  MischkulturPlanen({{"Ku1010", 30, 10}, {"Ku1011", 32, 40}, {"Ku1012", 40, 70}});
  EXPECT_FALSE(Ber().blnDauerKultur);
  Gruenduengung();
  Kompost(false);
  auto* s = Seite<frmNPK3>("frmNPK3");
  ASSERT_TRUE(s);
  Klicken(s->trvDuenger[1], "Du1007");  // Kaliumsulfat first: potash leads
  ASSERT_FALSE(GeladenesFormular("frmDuengerInfo"));
  Klicken(s->trvDuenger[1], "Du1001");  // Hornmehl
  auto* info = qobject_cast<frmDuengerInfo*>(GeladenesFormular("frmDuengerInfo"));
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->lblText->text().startsWith("Hornmehl kann")) << info->lblText->text().toStdString();
  EXPECT_LT(KalenderWoche(Ber().datKulturbeginn), 17);
  if (Knoten(s->trvDuenger[1], "Ka1000")) Klicken(s->trvDuenger[1], "Ka1000");
  Loslassen(s->cmbWeiter);
  EXPECT_EQ(Zeilen().value(0), "Düngeempfehlung für Mischkultur");
}

// A plan stored by another program version or edited by hand, its bars out of the field, of no
// or negative length and longer than a year: the planner shows every bar, and the plan gives
// the same dressings as the same crops stored where the planner brings them.
TEST_F(AssistentTest, MischkulturMitBalkenAusserhalbDesFeldesWieAnIhrenPlaetzenImFeld) {
  const QString schief = "ID040520261030001111", gerade = "ID040520261030002222";
  struct Zeile {
    const char* kultur;
    const char* name;
    double left, top;
    int dauer, start;
  };
  const Zeile schiefeZeilen[] = {
      {"Ku1021", "Möhre", 5.0, 0.3, 120, 261},         {"Ku1030", "Kopfsalat", -0.4, -1, 50, -20},
      {"Ku1010", "Blumenkohl", 0.3, 0.6, 0, 16},       {"Ku1012", "Buschbohne", 0.4, 0.8, -20, 21},
      {"Ku1011", "Brokkoli", 0.2, 1.4, 10000, 11},
  };
  // where the planner brings them: at the year's end, at the start, the crops' own 75 days,
  // the whole year at the bottom
  const Zeile geradeZeilen[] = {
      {"Ku1021", "Möhre", 0.67, 0.3, 120, 35},     {"Ku1030", "Kopfsalat", 0, 0, 50, 1},
      {"Ku1010", "Blumenkohl", 0.3, 0.6, 75, 16},  {"Ku1012", "Buschbohne", 0.4, 0.8, 75, 21},
      {"Ku1011", "Brokkoli", 0, 0.96, 365, 1},
  };
  int n = 0;
  auto speichern = [&](const QString& mkid, const QString& datum, const auto& zeilen) {
    QSqlQuery q(cnDaten());
    q.prepare("INSERT INTO MischkulturID VALUES (?, ?, ?)");
    q.addBindValue(mkid);
    q.addBindValue(flaeche_);
    q.addBindValue(datum);
    ASSERT_TRUE(q.exec());
    for (const Zeile& z : zeilen) {
      q.prepare("INSERT INTO MKEditor VALUES (?, ?, ?, ?, ?, ?, 8750578, ?, ?)");
      for (const QVariant& v : QVariantList{QString("ID0405202610300000%1").arg(++n), mkid, z.kultur,
                                            z.name, z.left, z.top, z.dauer, z.start})
        q.addBindValue(v);
      ASSERT_TRUE(q.exec());
    }
  };
  speichern(schief, "2026-05-01T09:00:00", schiefeZeilen);
  speichern(gerade, "2026-05-02T09:00:00", geradeZeilen);

  const QStringList ausSchief = GespeicherteMischkultur(schief);
  EXPECT_TRUE(Enthaelt(ausSchief, "1. N-Düngung ")) << ausSchief.join('|').toStdString();
  EXPECT_TRUE(Enthaelt(ausSchief, "g Kalkammonsalpeter"));
  const QStringList ausGerade = GespeicherteMischkultur(gerade);
  EXPECT_EQ(ausSchief, ausGerade);
}

// Stored rows the planner cannot draw but keeps: a 70-day crop stored with a length of 7 days
// near the right edge, whose top dressing falls in the year's last weeks or past its end, once
// beside a permanent crop (start week 1: week 53 pooled with 54) and once alone (an even start
// week: 53 pooled into 52, 54 on its own). Every week the fertiliser page counts is given in the
// plan, in its document and on its chart page, and the late weeks read as late December.
TEST_F(AssistentTest, MischkulturMitDuengungenInDenLetztenWochenDesJahres) {
  struct Zeile {
    const char* kultur;
    const char* name;
    double left, top;
    int dauer, start;
  };
  const QList<Zeile> nebenDauerkultur = {
      {"Ku1054", "Erdbeeren", 0, 0.1, 365, 1},
      {"Ku1011", "Brokkoli", 0.95, 0.4, 7, 50},    // top dressings in weeks 53 and 56
      {"Ku1010", "Blumenkohl", 0.97, 0.7, 7, 51},  // top dressings in weeks 54 and 57
  };
  const QList<Zeile> allein = nebenDauerkultur.mid(1);
  int n = 0;
  for (const int jahr : {2026, 2027}) {
    for (const auto& zeilen : {nebenDauerkultur, allein}) {
      SCOPED_TRACE(std::to_string(jahr) + (zeilen.size() == 3 ? " beside" : " alone"));
      UhrFestsetzen(QDateTime(QDate(jahr, 5, 4), QTime(10, 30)));
      const QString mkid = QString("ID0405%1103000%2").arg(jahr).arg(++n, 4, 10, QChar('0'));
      QSqlQuery q(cnDaten());
      q.prepare("INSERT INTO MischkulturID VALUES (?, ?, ?)");
      q.addBindValue(mkid);
      q.addBindValue(flaeche_);
      q.addBindValue(QString("%1-05-0%2T09:00:00").arg(jahr).arg(n));
      ASSERT_TRUE(q.exec());
      for (const Zeile& z : zeilen) {
        q.prepare("INSERT INTO MKEditor VALUES (?, ?, ?, ?, ?, ?, 8750578, ?, ?)");
        const QString id = QString("ID04052026103%1%2").arg(n).arg(z.start + 1000);
        for (const QVariant& v :
             QVariantList{id, mkid, z.kultur, z.name, z.left, z.top, z.dauer, z.start})
          q.addBindValue(v);
        ASSERT_TRUE(q.exec());
      }
      geoeffnet_.clear();
      const QStringList plan = GespeicherteMischkultur(mkid);
      QStringList ueberschriften;
      for (const QString& z : plan)
        if (z.contains(". N-Düngung")) ueberschriften << z;
      int wochen = 0;
      for (const MKWoche& w : Ber().MKWochen) wochen += w.Saldo > 0;
      EXPECT_EQ(ueberschriften.size(), wochen) << plan.join('|').toStdString();
      EXPECT_TRUE(ueberschriften.value(wochen - 1).endsWith(". N-Düngung Ende Dezember"))
          << plan.join('|').toStdString();
      // the nitrogen fertiliser chosen for the need is given whole, up to the page's 5 g step
      for (const DuengeplanPosten& p : Planseite()->Plan().rsDuengeplan)
        EXPECT_LT(p.Menge * 10, 5.0f) << p.Duenger.toStdString();

      const QByteArray doc = Drucken();
      const QString text = PdfText(doc);
      for (const QString& u : ueberschriften) {
        EXPECT_FALSE(u.contains("Januar")) << u.toStdString();
        EXPECT_TRUE(text.contains(u)) << u.toStdString();
      }
      // the chart numbers its marks by the same weeks
      int letzteMarke = 0;
      for (const PdfTextStelle& t : PdfSeiteLesen(Seiteninhalte(doc).value(1)).texte)
        if (t.groesse == 6)
          letzteMarke = std::max(letzteMarke, t.text.trimmed().chopped(1).toInt());
      EXPECT_EQ(letzteMarke, wochen);
      Loslassen(Planseite()->cmbAbbruch);
    }
  }
}

// A double-click whose first click opens a page: its second click lands on whatever control
// of that page lies under the pointer and must choose nothing there; on a button it presses
// nothing a second time. Real clicks on a real X display: the opening button is moved to
// where the control will appear.
TEST_F(AssistentTest, DoppelklickWaehltAufDerNeuenSeiteNichts) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  ASSERT_TRUE(EchteEingabe::Aktivieren(fenster_));
  // a node in view that chooses something: by its tag, or by its key
  const auto sichtbarerKnoten = [](QTreeWidget* baum, const QStringList& wahl) -> QTreeWidgetItem* {
    for (QTreeWidgetItemIterator it(baum); *it; ++it) {
      const QRect r = baum->visualItemRect(*it);
      if (!r.isEmpty() && baum->viewport()->rect().contains(r.center()) &&
          (wahl.contains(KnotenTag(*it)) || wahl.contains(KnotenKey(*it))))
        return *it;
    }
    return nullptr;
  };
  const auto knotenPunkt = [&](QTreeWidget* baum, const QStringList& wahl) {
    QTreeWidgetItem* k = sichtbarerKnoten(baum, wahl);
    EXPECT_TRUE(k) << baum->objectName().toStdString();
    return k ? baum->viewport()->mapToGlobal(baum->visualItemRect(k).center()) : QPoint();
  };
  const auto mitte = [](QWidget* w) { return w->mapToGlobal(w->rect().center()); };
  const auto optionen = [](const auto& bilder) {
    QStringList l;
    for (const QLabel* b : bilder) l << (b ? OptionBild(b) : QString());
    return l.join(',');
  };
  const auto menue = [this] {
    Seite<frmToolbar>("frmToolbar")->cmbMenu_Click(2);
    Aufraeumen();
  };
  const auto kulturGewaehlt = [this] {
    auto* s = Seite<frmNPK1>("frmNPK1");
    Klicken(s->trvNPK, "Ku1010");  // Blumenkohl
    s->calStart->setSelectedDate(QDate(2026, 4, 20));
    return s->cmbNext;
  };
  // fertilisers always dosed to the crop's need: the method dialog would cover the page
  const auto zurDuengerseite = [&] {
    Einst().blnImmerOptimal = true;
    FlaecheWaehlen();
    KulturWaehlen("Ku1010", QDate(2026, 4, 20), "NPK2");
    Gruenduengung();
    Kompost(true);
  };
  const auto duengerListe = [this] {
    QStringList l;
    QTreeWidget* liste = Seite<frmNPK3>("frmNPK3")->trvDuenger[2];
    for (int i = 0; i < liste->topLevelItemCount(); ++i) l << KnotenKey(liste->topLevelItem(i));
    return l.join(',') + " / " + QString::number(Ber().rsDuenger->size());
  };
  int meldungen = 0;
  const auto ohneBetrachter = [&] {
    DesktopOeffnerSetzen([this](const QUrl& url) {
      geoeffnet_ << url.toLocalFile();
      return false;
    });
    meldungen = GezeigteMeldungen().size();
  };

  struct Fall {
    const char* name;
    std::function<void()> zuZiel;        // the page with the control in view
    std::function<QPoint()> ziel;        // where the control lies; none: the button itself
    std::function<Knopf*()> zumOeffner;  // back to the page before: the button that opens it
    QString seite;                       // the page shown after the double-click
    std::function<QString()> wahl;       // what the control chooses
    QString nachher;                     // the choice after; empty: as when first in view
  };
  const Fall faelle[] = {
      {"Knoten im Flächenbaum",
       menue,
       [&] { return knotenPunkt(Seite<frmNPK>("frmNPK")->trvNPK, {"Flaeche"}); },
       [&] {
         Klicken(Seite<frmNPK>("frmNPK")->trvNPK, flaeche_);
         Loslassen(Seite<frmNPK>("frmNPK")->cmbWeiter);
         return Seite<frmNPK1>("frmNPK1")->cmbAbbruch;
       },
       "NPK",
       [this] {
         return Ber().strFlaechenNr + " / " + Seite<frmNPK>("frmNPK")->txtNPK->toPlainText();
       },
       {}},
      // back on the crop page, the chosen crop is shown among its neighbours
      {"Knoten im Kulturbaum",
       [&] {
         FlaecheWaehlen();
         KulturWaehlen("Ku1010", QDate(2026, 4, 20), "NPK2");
         Loslassen(Seite<frmNPK2>("frmNPK2")->cmbBack);
       },
       [&] { return knotenPunkt(Seite<frmNPK1>("frmNPK1")->trvNPK, {"Ku1011"}); },  // Brokkoli
       [&] {
         Loslassen(Seite<frmNPK1>("frmNPK1")->cmbNext);
         return Seite<frmNPK2>("frmNPK2")->cmbBack;
       },
       "NPK1",
       [this] { return Ber().strKulturNr; },
       {}},
      {"Bild der Gründüngung",
       [&] {
         FlaecheWaehlen();
         KulturWaehlen("Ku1010", QDate(2026, 4, 20), "NPK2");
       },
       [&] { return mitte(Seite<frmNPK2>("frmNPK2")->imbGruenduengung[2]); },
       [&] {
         Loslassen(Seite<frmNPK2>("frmNPK2")->cmbBack);
         return kulturGewaehlt();
       },
       "NPK2",
       [&] { return optionen(Seite<frmNPK2>("frmNPK2")->imbGruenduengung); },
       {}},
      {"Bild der Kompostseite",
       [&] {
         FlaecheWaehlen();
         KulturWaehlen("Ku1010", QDate(2026, 4, 20), "NPK2");
         Gruenduengung();
       },
       [&] { return mitte(Seite<frmNPK2b>("frmNPK2b")->imgJaNein[0]); },
       [&] {
         Loslassen(Seite<frmNPK2b>("frmNPK2b")->cmbBack);
         return Seite<frmNPK2>("frmNPK2")->cmbNext;
       },
       "NPK2b",
       [&] { return optionen(Seite<frmNPK2b>("frmNPK2b")->imgJaNein) + " / " + Ber().strOrgSubNr; },
       {}},
      {"Knoten im Düngerkatalog",
       zurDuengerseite,
       [&] { return knotenPunkt(Seite<frmNPK3>("frmNPK3")->trvDuenger[1], {"Duenger"}); },
       [&] {
         Loslassen(Seite<frmNPK3>("frmNPK3")->cmbZurueck);
         return Seite<frmNPK2b>("frmNPK2b")->cmbNext;
       },
       "NPK3",
       duengerListe,
       {}},
      {"Verweis auf der Düngerseite",
       zurDuengerseite,
       [&] { return mitte(Seite<frmNPK3>("frmNPK3")->lblBedarf); },
       [&] {
         Loslassen(Seite<frmNPK3>("frmNPK3")->cmbZurueck);
         return Seite<frmNPK2b>("frmNPK2b")->cmbNext;
       },
       "NPK3",
       [] { return QString(FormularGeladen("frmLexikon") ? "Lexikon offen" : "Lexikon zu"); },
       {}},
      {"Drucken",
       [&] {
         zurDuengerseite();
         DuengerWaehlen({"Du1007", "Du1001"}, "Ka1000");  // Kaliumsulfat, Hornmehl, lime
         ohneBetrachter();
       },
       {},
       [&] { return Planseite()->cmbDrucken; },
       "NPK4",
       [&] {
         return QString("%1 Meldungen, %2 Dokumente")
             .arg(GezeigteMeldungen().size() - meldungen)
             .arg(geoeffnet_.size());
       },
       "1 Meldungen, 1 Dokumente"},
  };
  const auto fehler = [] {
    const ::testing::TestResult* r =
        ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int n = 0;
    for (int i = 0; i < r->total_part_count(); ++i) n += r->GetTestPartResult(i).failed();
    return n;
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const int fehlerVorher = fehler();
    geoeffnet_.clear();
    f.zuZiel();
    const QString vorher = f.wahl();
    const QPoint ziel = f.ziel ? f.ziel() : QPoint();
    Knopf* k = fehler() == fehlerVorher ? f.zumOeffner() : nullptr;
    EXPECT_TRUE(k);
    if (!k || fehler() > fehlerVorher) continue;  // the road failed; the next case starts anew
    if (f.ziel) {
      k->move(k->parentWidget()->mapFromGlobal(ziel) - k->rect().center());
      k->raise();
    }
    // The road's presses carry the test's own times, which may come close to the X server's:
    // one far from the pointer goes last, so that only the two real clicks pair.
    QTest::mouseClick(fenster_->statusBar(), Qt::LeftButton, {}, QPoint(1, 1));
    ASSERT_TRUE(EchteEingabe::Klick(k, k->rect().center(), 1, 2, 500));
    Aufraeumen();
    EXPECT_EQ(Einst().strFensterZeigen, f.seite);
    EXPECT_EQ(f.wahl().toStdString(), (f.nachher.isEmpty() ? vorher : f.nachher).toStdString());
  }
}

// A double-click on a page that was in view before it stays a double-click: on a tree node
// with children it opens or closes the node.
TEST_F(AssistentTest, DoppelklickAufDieSchonGezeigteSeiteWirkt) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  ASSERT_TRUE(EchteEingabe::Aktivieren(fenster_));
  const struct {
    const char* name;
    std::function<QTreeWidget*()> baum;
    QString knoten;
  } faelle[] = {
      {"Flächenbaum der Analysenseite",
       [] { return Seite<frmAnalysenWerte>("frmAnalysenWerte")->trvFlaechen; }, "Fl0"},
      {"Kulturbaum",
       [this] {
         FlaecheWaehlen();
         return Seite<frmNPK1>("frmNPK1")->trvNPK;
       },
       "Ku1001"},  // Gemüse
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    QTreeWidget* baum = f.baum();
    ASSERT_TRUE(baum);
    QTreeWidgetItem* k = Knoten(baum, f.knoten);
    ASSERT_TRUE(k);
    const bool offen = k->isExpanded();
    QTest::mouseClick(fenster_->statusBar(), Qt::LeftButton, {}, QPoint(1, 1));  // as above
    ASSERT_TRUE(EchteEingabe::Klick(baum->viewport(), baum->visualItemRect(k).center(), 1, 2, 500));
    k = Knoten(baum, f.knoten);
    ASSERT_TRUE(k);
    EXPECT_NE(k->isExpanded(), offen);
  }
}

namespace {
// Counts the double-clicks that reach a control, behind the program-wide filters.
struct DoppelklickZaehler : QObject {
  int n = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    n += e->type() == QEvent::MouseButtonDblClick;
    return false;
  }
};
}  // namespace

// Every control that does something of its own on a double-click gets it when it was in view
// before the first click, with its tooltip up and whatever that click shows around it: the
// value box selects its whole text, a planner bar opens the colour choice, the trees and the
// settings' tab header take it (the fertiliser catalogue still chooses once), the glossary's
// large picture closes, the intro starts the program.
TEST_F(AssistentTest, DoppelklickAufSteuerelementeInSicht) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  ASSERT_TRUE(EchteEingabe::Aktivieren(fenster_));
  const auto knoten = [](QTreeWidget* baum, const QString& key) -> std::pair<QWidget*, QPoint> {
    QTreeWidgetItem* k = Knoten(baum, key);
    EXPECT_TRUE(k) << key.toStdString();
    if (!k) return {};
    baum->scrollToItem(k);
    return {baum->viewport(), baum->visualItemRect(k).center()};
  };
  // the real pointer onto a point of the widget, no click
  const auto zeigen = [](QWidget* w, QPoint p, int ruheMs) {
    const QPoint g = w->mapToGlobal(p);
    return EchteEingabe::Xdotool({"mousemove", QString::number(g.x()), QString::number(g.y())},
                                 ruheMs);
  };
  const auto neustart = [this] {
    delete fenster_.data();
    FormulareZuruecksetzen();
    RegistrySetzen("Fenster", "strFensterZeigen", "Analysenwerte");
    Starten();
    EXPECT_TRUE(FormularGeladen("frmIntro"));
    // only the double-click moves on: the intro's own timer (ten seconds from the start) does
    // the same, and on a slow machine it may come first
    if (auto* i = qobject_cast<frmIntro*>(GeladenesFormular("frmIntro"))) i->timIntro->stop();
    EXPECT_TRUE(EchteEingabe::Aktivieren(fenster_));
  };
  // "Neue Mischkultur planen" on the plot's bed
  const auto zumPlaner = [&] {
    FlaecheWaehlen();
    auto* kultur = Seite<frmNPK1>("frmNPK1");
    Klicken(kultur->trvNPK, "Ku1090");
    kultur->txtLaenge->setText("4");
    kultur->txtBreite->setText("2,5");
    Loslassen(kultur->cmbNext);
    return Seite<frmMKEditor>("frmMKEditor");
  };
  const auto intro = [] { return Seite<frmIntro>("frmIntro"); };
  const auto seite = [] {
    return Einst().strFensterZeigen + (FormularGeladen("frmIntro") ? " mit Intro" : "");
  };
  struct Fall {
    const char* name;
    std::function<std::pair<QWidget*, QPoint>()> ziel;  // the control, in view, and where
    std::function<QString()> wirkung;
    QString erwartet;
  };
  const Fall faelle[] = {
      {"Wert der Analysenseite",
       [] {
         QLineEdit* w = Seite<frmAnalysenWerte>("frmAnalysenWerte")->txtWert[3];
         w->setText("12,5");
         w->deselect();
         return std::pair<QWidget*, QPoint>(w, w->rect().center());
       },
       [] { return Seite<frmAnalysenWerte>("frmAnalysenWerte")->txtWert[3]->selectedText(); },
       "12,5"},
      {"Balken im Mischkulturplaner",
       [&] {
         frmMKEditor* planer = zumPlaner();
         if (!planer) return std::pair<QWidget*, QPoint>();
         QCoreApplication::processEvents();
         PlanerZiehen(planer, "Ku1025", planer->pcbFeld->innen->rect().center());  // Radieschen
         FarbDialogAntwortSetzen([](const QColor&) { return QColor(250, 240, 10); });
         QWidget* b = planer->txtKulturen.value(1);
         return std::pair<QWidget*, QPoint>(b, b ? b->rect().center() : QPoint());
       },
       [] {
         FarbDialogAntwortSetzen({});
         auto* planer = Seite<frmMKEditor>("frmMKEditor");
         return planer && planer->txtKulturen.size() > 1
                    ? QString::number(planer->txtKulturen[1]->BackColor())
                    : QString();
       },
       QString::number(FarbWert(250, 240, 10))},
      {"Knoten im Kompostfenster",
       [&] {
         Seite<frmToolbar>("frmToolbar")->cmbMenu_Click(2);
         Aufraeumen();
         auto* s = Seite<frmNPK>("frmNPK");
         Klicken(s->trvNPK, flaeche_);
         Loslassen(s->cmbKompost);
         auto* k = Seite<frmKompost>("frmKompost");
         if (!k) return std::pair<QWidget*, QPoint>();
         EXPECT_TRUE(EchteEingabe::WartenBis([k] { return k->isActiveWindow(); }, 3000));
         return knoten(k->trvKompost, "OS1001");
       },
       [] {
         auto* k = qobject_cast<frmKompost*>(GeladenesFormular("frmKompost"));
         return k ? k->lblMeldung->text().section(' ', 0, 6) : QString();
       },
       "Sie können auf der Fläche einmal jährlich"},
      {"Knoten im Kulturbaum",
       [&] {
         FlaecheWaehlen();
         return knoten(Seite<frmNPK1>("frmNPK1")->trvNPK, "Ku1010");  // Blumenkohl
       },
       [] { return Ber().strKulturNr; }, "Ku1010"},
      {"Knoten im Düngerkatalog",
       [&] {
         Einst().blnImmerOptimal = true;
         FlaecheWaehlen();
         KulturWaehlen("Ku1010", QDate(2026, 4, 20), "NPK2");
         Gruenduengung();
         Kompost(true);
         return knoten(Seite<frmNPK3>("frmNPK3")->trvDuenger[1], "Du1007");
       },
       [] {
         QStringList l;
         QTreeWidget* liste = Seite<frmNPK3>("frmNPK3")->trvDuenger[2];
         for (int i = 0; i < liste->topLevelItemCount(); ++i)
           l << KnotenKey(liste->topLevelItem(i));
         return l.join(',');
       },
       "Du1007"},
      {"Gruppe im Mischkulturplaner",
       [&] {
         frmMKEditor* planer = zumPlaner();
         return planer ? knoten(planer->trvKulturen, "Ku1007") : std::pair<QWidget*, QPoint>();
       },
       [] {
         auto* planer = Seite<frmMKEditor>("frmMKEditor");
         QTreeWidgetItem* k = planer ? PlanerKnoten(planer, "Ku1007") : nullptr;
         return QString(k && k->isExpanded() ? "offen" : "zu");
       },
       "zu"},
      {"Kopf einer Registerkarte der Einstellungen",
       [] {
         auto* e = qobject_cast<frmEinstellungen*>(Formular("frmEinstellungen"));
         if (!e) return std::pair<QWidget*, QPoint>();
         e->show();
         e->raise();
         EXPECT_TRUE(EchteEingabe::Aktivieren(e));
         return std::pair<QWidget*, QPoint>(e->txtStrip2, e->txtStrip2->rect().center());
       },
       [] {
         auto* e = qobject_cast<frmEinstellungen*>(GeladenesFormular("frmEinstellungen"));
         const QString s = e && e->pcbStrip2->isVisible() ? "Datenbank" : "nicht gezeigt";
         if (e) FormularEntladen("frmEinstellungen");
         return s;
       },
       "Datenbank"},
      {"Bild der Großansicht im Lexikon",
       [&] {
         LexikonFensterRegistrieren();
         Seite<frmToolbar>("frmToolbar")->cmbMenu_Click(3);
         Aufraeumen();
         auto* l = Seite<frmLexikon>("frmLexikon");
         if (!l) return std::pair<QWidget*, QPoint>();
         // the chapter's first picture, as preview and full size
         for (const char* ordner : {"Vorschau", "Vollbild"}) {
           const QString datei =
               ProgrammPfad(QString("Lexikon/Bilder/%1/Bodenartendreieck.jpg").arg(ordner));
           QDir().mkpath(QFileInfo(datei).path());
           QImage bild(400, 300, QImage::Format_RGB32);
           bild.fill(Qt::darkGreen);
           EXPECT_TRUE(bild.save(datei, "PNG"));
         }
         LexikonKapitelAnzeigen("Bodenart", true);
         // the pointer resting on a preview opens the large view
         for (int i = 1; i < int(l->imgLexikon.size()) && !FormularGeladen("frmVollbild"); ++i)
           if (l->imgLexikon[i] && l->imgLexikon[i]->isVisible())
             zeigen(l->imgLexikon[i], l->imgLexikon[i]->rect().center(), 300);
         auto* v = qobject_cast<frmVollbild*>(GeladenesFormular("frmVollbild"));
         EXPECT_TRUE(v);
         return v ? std::pair<QWidget*, QPoint>(v->imgVollbild, v->imgVollbild->rect().center())
                  : std::pair<QWidget*, QPoint>();
       },
       [] { return QString(FormularGeladen("frmVollbild") ? "offen" : "zu"); }, "zu"},
      {"Bild der Einführung",
       [&] {
         neustart();
         return std::pair<QWidget*, QPoint>(intro()->picIntro, intro()->picIntro->rect().center());
       },
       seite, "Analysenwerte"},
      {"Text der Einführung",
       [&] {
         neustart();
         return std::pair<QWidget*, QPoint>(intro()->lblIntro, intro()->lblIntro->rect().center());
       },
       seite, "Analysenwerte"},
      {"Fläche der Einführung",
       [&] {
         neustart();
         return std::pair<QWidget*, QPoint>(intro(), QPoint(10, 10));
       },
       seite, "Analysenwerte"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto [w, p] = f.ziel();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->isVisible());
    // far from the pointer, as above: only the two real clicks pair
    QTest::mouseClick(fenster_->statusBar(), Qt::LeftButton, {}, QPoint(1, 1));
    // the pointer rests on the control first, long enough for its tooltip (beside the point:
    // the click's move must move it)
    ASSERT_TRUE(zeigen(w, p + QPoint(2, 0), 0));
    QTest::qWait(1000);
    DoppelklickZaehler zaehler;
    w->installEventFilter(&zaehler);
    ASSERT_TRUE(EchteEingabe::Klick(w, p, 1, 2, 500));
    Aufraeumen();
    EXPECT_EQ(zaehler.n, 1) << "der Doppelklick erreicht das Steuerelement";
    EXPECT_EQ(f.wirkung().toStdString(), f.erwartet.toStdString());
    FormularEntladen("frmKompost");
    Aufraeumen();
    if (Einst().strFensterZeigen != "Analysenwerte")
      Seite<frmToolbar>("frmToolbar")->cmbMenu_Click(1);
    Aufraeumen();
  }
}

namespace {
// The presses as the X server stamps them, before the program-wide filters (a press handed
// on to a parent comes again with the same time and counts once).
struct DrueckeMitZeit : QObject {
  QList<std::pair<quint64, QPoint>> druecke;
  DrueckeMitZeit() { qApp->installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) &&
        o->isWidgetType() && e->spontaneous()) {
      const auto* m = static_cast<QMouseEvent*>(e);
      if (druecke.isEmpty() || druecke.last().first != m->timestamp())
        druecke << std::pair(m->timestamp(), m->globalPosition().toPoint());
    }
    return false;
  }
};
}  // namespace

// Two clicks in quick succession far apart are two clicks, not a double-click: the user chose
// an answer and went straight on, and the button 300 px from the first click acts.
TEST_F(AssistentTest, DoppelklickNurAnEinerStelle) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  ASSERT_TRUE(EchteEingabe::Aktivieren(fenster_));
  const auto mitte = [](QWidget* w) { return w->mapToGlobal(w->rect().center()); };
  const struct {
    const char* name;
    std::function<void()> hin;
    std::function<QPoint()> erster;  // where the first click lands
    std::function<Knopf*()> knopf;   // the button of the second
    QString seite;                   // the page after
  } faelle[] = {
      {"Fläche gewählt, dann Weiter",
       [this] {
         Seite<frmToolbar>("frmToolbar")->cmbMenu_Click(2);
         Aufraeumen();
       },
       [this] {
         QTreeWidget* baum = Seite<frmNPK>("frmNPK")->trvNPK;
         QTreeWidgetItem* k = Knoten(baum, flaeche_);
         if (!k) return QPoint();
         baum->scrollToItem(k);
         return baum->viewport()->mapToGlobal(baum->visualItemRect(k).center());
       },
       [] { return Seite<frmNPK>("frmNPK")->cmbWeiter; }, "NPK1"},
      {"Antwort der Gründüngung, dann Weiter",
       [this] {
         FlaecheWaehlen();
         KulturWaehlen("Ku1010", QDate(2026, 4, 20), "NPK2");  // Blumenkohl
       },
       [&] { return mitte(Seite<frmNPK2>("frmNPK2")->imbGruenduengung[1]); },
       [] { return Seite<frmNPK2>("frmNPK2")->cmbNext; }, "NPK2b"},
  };
  const QStyleHints* h = QGuiApplication::styleHints();
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    f.hin();
    const QPoint erster = f.erster();
    Knopf* k = f.knopf();
    ASSERT_TRUE(k && k->isVisible());
    const QPoint zweiter = mitte(k);
    ASSERT_GE((zweiter - erster).manhattanLength(), 300);
    QTest::mouseClick(fenster_->statusBar(), Qt::LeftButton, {}, QPoint(1, 1));  // as above
    QTest::qWait(h->mouseDoubleClickInterval() + 100);
    DrueckeMitZeit druecke;
    // one run of xdotool: the two clicks come well within the double-click time
    ASSERT_TRUE(EchteEingabe::Xdotool(
        {"mousemove", "--sync", QString::number(erster.x()), QString::number(erster.y()), "click",
         "1", "mousemove", "--sync", QString::number(zweiter.x()), QString::number(zweiter.y()),
         "click", "1"},
        500));
    Aufraeumen();
    ASSERT_EQ(druecke.druecke.size(), 2);
    ASSERT_LE(druecke.druecke[1].first - druecke.druecke[0].first,
              quint64(h->mouseDoubleClickInterval()))
        << "die Klicks kamen nicht in der Doppelklickzeit";
    EXPECT_EQ(Einst().strFensterZeigen.toStdString(), f.seite.toStdString());
  }
}

namespace {
// The wizard as a user on a desktop meets it: real clicks and keys through the X server,
// with a window manager that keeps the main window active.
class AssistentEchtTest : public AssistentTest {
 protected:
  void SetUp() override {
    if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
    AssistentTest::SetUp();
    ASSERT_TRUE(EchteEingabe::Aktivieren(fenster_));
  }

  // A real click; the pause keeps two clicks from being taken as a double-click.
  static bool KlickNachPause(QWidget* w, QPoint punkt = QPoint(-1, -1)) {
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    return EchteEingabe::Klick(w, punkt);
  }
  static void Druecken(Knopf* k) {
    ASSERT_TRUE(k && k->isEnabled()) << (k ? k->objectName().toStdString() : "");
    ASSERT_TRUE(KlickNachPause(k));
    Aufraeumen();
  }
  static void Waehlen(QTreeWidget* baum, const QString& key) {
    QTreeWidgetItem* k = Knoten(baum, key);
    ASSERT_TRUE(k) << key.toStdString();
    baum->scrollToItem(k);
    ASSERT_TRUE(KlickNachPause(baum->viewport(), baum->visualItemRect(k).center()));
  }
  // Where the keyboard lies: on the page or one of its controls, never in the frame.
  static void TastaturAuf(const char* seite) {
    const auto gut = [seite] {
      QWidget* s = GeladenesFormular(seite);
      QWidget* f = QApplication::focusWidget();
      return s && s->isVisible() && f && (f == s || s->isAncestorOf(f));
    };
    const bool ok = EchteEingabe::WartenBis(gut, 2000);
    QWidget* f = QApplication::focusWidget();
    EXPECT_TRUE(ok) << seite << ": " << (f ? f->objectName().toStdString() : "nirgends")
                    << (ImRahmen(f) ? " (im Rahmen)" : "");
  }
  // What Space, Return or keypad Enter chose comes a moment after the key's release, once it
  // is clear that no repeat's press follows: the page a key chose.
  static bool SeiteKommt(const char* seite) {
    const bool ok =
        EchteEingabe::WartenBis([seite] { return Einst().strFensterZeigen == seite; }, 3000);
    Aufraeumen();
    return ok;
  }
  // A Shift, which chooses nothing, makes a key's release count as the key's own at once: what
  // the key chose has come when this returns, also where it chose nothing.
  static void AnschlagAbschliessen() {
    ASSERT_TRUE(EchteEingabe::Taste("shift", 40));
    Aufraeumen();
  }
  static void VerfahrenWaehlen() {
    if (auto* v = qobject_cast<frmVerfahren*>(GeladenesFormular("frmVerfahren"))) {
      ASSERT_TRUE(EchteEingabe::WartenBis([v] { return v->isActiveWindow(); }, 3000));
      Druecken(v->cmdEinmalOptimal);
    }
  }
};
}  // namespace

// A page that goes hands the keyboard on to the next control in line, the main menu's
// first button; whatever road brings the next page into view, that page takes it, and a
// Space after "Zurück" does not throw the calculation away.
TEST_F(AssistentEchtTest, JedeSeiteUebernimmtDieTastatur) {
  Druecken(Seite<frmToolbar>("frmToolbar")->cmbMenu[2]);
  TastaturAuf("frmNPK");
  auto* flaeche = Seite<frmNPK>("frmNPK");
  ASSERT_TRUE(flaeche);
  Waehlen(flaeche->trvNPK, flaeche_);
  Druecken(flaeche->cmbWeiter);
  TastaturAuf("frmNPK1");
  auto* kultur = Seite<frmNPK1>("frmNPK1");
  ASSERT_TRUE(kultur);
  Waehlen(kultur->trvNPK, "Ku1010");  // Blumenkohl
  kultur->calStart->setSelectedDate(QDate(2026, 4, 20));
  Druecken(kultur->cmbNext);
  TastaturAuf("frmNPK2");
  auto* gruen = Seite<frmNPK2>("frmNPK2");
  ASSERT_TRUE(gruen);
  ASSERT_TRUE(KlickNachPause(gruen->imbGruenduengung[0]));
  Druecken(gruen->cmbNext);
  TastaturAuf("frmNPK2b");
  auto* kompost = Seite<frmNPK2b>("frmNPK2b");
  ASSERT_TRUE(kompost);
  ASSERT_TRUE(KlickNachPause(kompost->imgJaNein[1]));
  ASSERT_TRUE(KlickNachPause(kompost->imgOS[1]));
  Druecken(kompost->cmbNext);
  VerfahrenWaehlen();
  TastaturAuf("frmNPK3");
  auto* duenger = Seite<frmNPK3>("frmNPK3");
  ASSERT_TRUE(duenger);
  for (const char* nr : {"Du1007", "Du1001"}) Waehlen(duenger->trvDuenger[1], nr);
  if (Knoten(duenger->trvDuenger[1], "Ka1000")) Waehlen(duenger->trvDuenger[1], "Ka1000");
  Druecken(duenger->cmbWeiter);
  ASSERT_EQ(Einst().strFensterZeigen, "NPK4");
  TastaturAuf("frmNPK4");
  const QStringList plan = Zeilen();

  Druecken(Planseite()->cmbZurueck);
  TastaturAuf("frmNPK3");
  const Berechnungszustand vorher = Ber();
  ASSERT_TRUE(EchteEingabe::Taste("space"));
  AnschlagAbschliessen();
  EXPECT_EQ(Einst().strFensterZeigen, "NPK3");
  EXPECT_TRUE(FormularGeladen("frmNPK3"));
  EXPECT_EQ(Ber().strFlaechenNr, vorher.strFlaechenNr);
  EXPECT_EQ(Ber().strKulturNr, "Ku1010");
  EXPECT_EQ(Ber().strKalkNr, vorher.strKalkNr);
  duenger = Seite<frmNPK3>("frmNPK3");
  ASSERT_TRUE(duenger);
  Druecken(duenger->cmbWeiter);
  TastaturAuf("frmNPK4");
  EXPECT_EQ(Zeilen(), plan);

  Druecken(Planseite()->cmbAbbruch);
  TastaturAuf("frmNPK");
  Druecken(Seite<frmToolbar>("frmToolbar")->cmbMenu[1]);
  TastaturAuf("frmAnalysenWerte");
  auto* analyse = Seite<frmAnalysenWerte>("frmAnalysenWerte");
  ASSERT_TRUE(analyse);
  QTreeWidgetItem* beet = Knoten(analyse->trvFlaechen, flaeche_);
  ASSERT_TRUE(beet && beet->childCount() == 1);
  beet->setExpanded(true);
  Waehlen(analyse->trvFlaechen, KnotenKey(beet->child(0)));  // its analysis
  Druecken(analyse->cmbWeiter);
  ASSERT_EQ(Einst().strFensterZeigen, "NPK1");
  TastaturAuf("frmNPK1");
}

namespace {
// Tab until the keyboard lies on `ziel`; false when a round of the chain did not reach it.
bool TabBis(QWidget* ziel) {
  for (int i = 0; i < 60; ++i) {
    if (QApplication::focusWidget() == ziel) return true;
    if (!EchteEingabe::Taste("Tab", 40)) return false;
  }
  return QApplication::focusWidget() == ziel;
}

// Arrow keys through a tree that holds the keyboard until its current node is `key`
// (groups opened on the way).
bool PfeilBis(QTreeWidget* baum, const QString& key) {
  for (int i = 0; i < 80; ++i) {
    QTreeWidgetItem* k = baum->currentItem();
    if (k && KnotenKey(k) == key) return true;
    const bool oeffnen = k && k->childCount() > 0 && !k->isExpanded();
    if (!EchteEingabe::Taste(oeffnen ? "Right" : "Down", 40)) return false;
  }
  return false;
}

QString Name(const QWidget* w) { return w ? w->objectName() : QStringLiteral("nirgends"); }
}  // namespace

// One road from the main menu through the wizard to the plan with the keyboard alone: every
// choice is reached with Tab, in reading order, and taken with Space, Return or keypad
// Enter; the buttons act on those keys as on a click.
TEST_F(AssistentEchtTest, MitDerTastaturAlleinZumPlan) {
  auto* menue = Seite<frmToolbar>("frmToolbar");
  ASSERT_TRUE(menue);
  TastaturAuf("frmAnalysenWerte");
  ASSERT_TRUE(TabBis(menue->cmbMenu[2])) << Name(QApplication::focusWidget()).toStdString();
  ASSERT_TRUE(EchteEingabe::Taste("space"));
  ASSERT_TRUE(SeiteKommt("NPK")) << Einst().strFensterZeigen.toStdString();
  TastaturAuf("frmNPK");

  auto* flaeche = Seite<frmNPK>("frmNPK");
  ASSERT_TRUE(flaeche);
  ASSERT_TRUE(TabBis(flaeche->trvNPK));
  ASSERT_TRUE(PfeilBis(flaeche->trvNPK, flaeche_));
  EXPECT_EQ(flaeche->txtWert[2]->text(), "12");  // the analysis' phosphate
  ASSERT_TRUE(TabBis(flaeche->cmbWeiter));
  ASSERT_TRUE(EchteEingabe::Taste("space"));
  ASSERT_TRUE(SeiteKommt("NPK1")) << Einst().strFensterZeigen.toStdString();
  TastaturAuf("frmNPK1");

  auto* kultur = Seite<frmNPK1>("frmNPK1");
  ASSERT_TRUE(kultur);
  ASSERT_TRUE(TabBis(kultur->trvNPK));
  ASSERT_TRUE(PfeilBis(kultur->trvNPK, "Ku1010"));  // Blumenkohl
  ASSERT_TRUE(EchteEingabe::Taste("Return"));
  ASSERT_TRUE(EchteEingabe::WartenBis([] { return Ber().strKulturNr == "Ku1010"; }))
      << Ber().strKulturNr.toStdString();
  ASSERT_TRUE(TabBis(kultur->cmbNext));
  ASSERT_TRUE(EchteEingabe::Taste("Return"));
  ASSERT_TRUE(SeiteKommt("NPK2")) << Einst().strFensterZeigen.toStdString();
  TastaturAuf("frmNPK2");

  // the answers one below the other, then cancel, back and next
  auto* gruen = Seite<frmNPK2>("frmNPK2");
  ASSERT_TRUE(gruen);
  QStringList reihe, erwartet;
  for (QLabel* bild : gruen->imbGruenduengung) erwartet << Name(bild);
  erwartet << "cmbAbbruch" << "cmbBack" << "cmbNext";
  for (int i = 0; i < erwartet.size(); ++i) {
    ASSERT_TRUE(EchteEingabe::Taste("Tab", 40));
    reihe << Name(QApplication::focusWidget());
  }
  EXPECT_EQ(reihe.join(", ").toStdString(), erwartet.join(", ").toStdString());
  ASSERT_TRUE(TabBis(gruen->imbGruenduengung[1]));
  ASSERT_TRUE(EchteEingabe::Taste("space"));
  EXPECT_TRUE(EchteEingabe::WartenBis(
      [gruen] { return OptionBild(gruen->imbGruenduengung[1]) == "opb1"; }));
  EXPECT_EQ(OptionBild(gruen->imbGruenduengung[0]), "opb0");
  ASSERT_TRUE(TabBis(gruen->imbGruenduengung[0]));  // "Nein" after all
  ASSERT_TRUE(EchteEingabe::Taste("Return"));
  EXPECT_TRUE(EchteEingabe::WartenBis(
      [gruen] { return OptionBild(gruen->imbGruenduengung[0]) == "opb1"; }));
  EXPECT_EQ(Ber().sngZuschlagGD, 0.0f);
  ASSERT_TRUE(TabBis(gruen->cmbNext));
  ASSERT_TRUE(EchteEingabe::Taste("KP_Enter"));
  ASSERT_TRUE(SeiteKommt("NPK2b")) << Einst().strFensterZeigen.toStdString();
  TastaturAuf("frmNPK2b");

  auto* kompost = Seite<frmNPK2b>("frmNPK2b");
  ASSERT_TRUE(kompost);
  ASSERT_TRUE(TabBis(kompost->imgJaNein[1]));  // not yet this year
  ASSERT_TRUE(EchteEingabe::Taste("space"));
  ASSERT_TRUE(EchteEingabe::WartenBis([kompost] { return kompost->imgOS[1]->isVisible(); }));
  ASSERT_TRUE(TabBis(kompost->imgOS[1]));
  ASSERT_TRUE(EchteEingabe::Taste("space"));
  ASSERT_TRUE(EchteEingabe::WartenBis([] { return Ber().strOrgSubNr == "OS1001"; }))
      << Ber().strOrgSubNr.toStdString();
  ASSERT_TRUE(TabBis(kompost->cmbNext));
  ASSERT_TRUE(EchteEingabe::Taste("space"));
  // the next page, or first the question how to dose
  ASSERT_TRUE(EchteEingabe::WartenBis([] {
    return GeladenesFormular("frmVerfahren") || Einst().strFensterZeigen == "NPK3";
  }, 3000)) << Einst().strFensterZeigen.toStdString();
  Aufraeumen();
  if (auto* v = qobject_cast<frmVerfahren*>(GeladenesFormular("frmVerfahren"))) {
    ASSERT_TRUE(EchteEingabe::WartenBis([v] { return v->isActiveWindow(); }, 3000));
    ASSERT_TRUE(TabBis(v->cmdEinmalOptimal));
    ASSERT_TRUE(EchteEingabe::Taste("Return"));
  }
  ASSERT_TRUE(SeiteKommt("NPK3")) << Einst().strFensterZeigen.toStdString();
  TastaturAuf("frmNPK3");

  auto* duenger = Seite<frmNPK3>("frmNPK3");
  ASSERT_TRUE(duenger);
  for (const char* nr : {"Du1007", "Du1001", "Ka1000"}) {
    if (!Knoten(duenger->trvDuenger[1], nr)) continue;  // the lime only when the soil needs it
    SCOPED_TRACE(nr);
    ASSERT_TRUE(TabBis(duenger->trvDuenger[1]));
    ASSERT_TRUE(PfeilBis(duenger->trvDuenger[1], nr));
    ASSERT_TRUE(EchteEingabe::Taste("Return"));
    // taken (the catalogue shows what is still worth taking after it)
    ASSERT_TRUE(
        EchteEingabe::WartenBis([duenger, nr] { return Knoten(duenger->trvDuenger[2], nr); }));
    Aufraeumen();
  }
  ASSERT_TRUE(TabBis(duenger->cmbWeiter));
  ASSERT_TRUE(EchteEingabe::Taste("KP_Enter"));
  ASSERT_TRUE(SeiteKommt("NPK4")) << Einst().strFensterZeigen.toStdString();
  TastaturAuf("frmNPK4");
  EXPECT_EQ(Zeilen().value(0), "Düngeempfehlung für Blumenkohl");
  EXPECT_TRUE(Enthaelt(Zeilen(), " Kaliumsulfat auf 10 m²"));

  // the plan is read to its end with the keys that page a text: on the page as it comes, and
  // from its buttons (where the arrows go from button to button, as on any row of buttons)
  auto* plan = Planseite();
  ASSERT_TRUE(plan);
  QScrollBar* leiste = plan->flgReport->verticalScrollBar();
  plan->flgReport->setFixedHeight(plan->flgReport->height() / 3);  // more plan than room
  Aufraeumen();
  ASSERT_GT(leiste->maximum(), 0);
  const struct {
    const char* taste;
    bool vomKnopf;  // else the page itself holds the keyboard
    std::function<bool()> stand;
  } tasten[] = {
      {"Down", false, [&] { return leiste->value() > 0; }},
      {"Up", false, [&] { return leiste->value() == 0; }},
      {"Next", true, [&] { return leiste->value() > 0; }},
      {"End", true, [&] { return leiste->value() == leiste->maximum(); }},
      {"Prior", true, [&] { return leiste->value() < leiste->maximum(); }},
      {"Home", true, [&] { return leiste->value() == 0; }},
  };
  for (const auto& t : tasten) {
    SCOPED_TRACE(t.taste);
    if (t.vomKnopf) {
      ASSERT_TRUE(TabBis(plan->cmbDrucken));
    }
    ASSERT_TRUE(EchteEingabe::Taste(t.taste));
    EXPECT_TRUE(t.stand()) << leiste->value() << " von " << leiste->maximum();
  }
  EXPECT_EQ(QApplication::focusWidget(), plan->cmbDrucken);
}

// The trees' menus open from the keyboard as on the right button, at the node the keyboard
// chose: the plots tree on each kind of node (and a plot is added with keys alone) and the
// fertiliser catalogue.
TEST_F(AssistentEchtTest, BaumMenuesMitDerTastatur) {
  const auto menueAuf = [](QTreeWidget* baum, const QString& key, const char* taste, int nr) {
    SCOPED_TRACE(key.toStdString() + " " + taste);
    ASSERT_TRUE(TabBis(baum));
    ASSERT_TRUE(EchteEingabe::Taste("Home", 40));
    ASSERT_TRUE(PfeilBis(baum, key));
    ASSERT_TRUE(EchteEingabe::Taste(taste));
    QMenu* m = PopUpMenue(nr);
    ASSERT_TRUE(EchteEingabe::WartenBis([m] { return QApplication::activePopupWidget() == m; }, 2000))
        << Name(QApplication::activePopupWidget()).toStdString();
    // at the node, not at the pointer
    const QRect zeile = baum->visualItemRect(baum->currentItem());
    const QRect global(baum->viewport()->mapToGlobal(zeile.topLeft()), zeile.size());
    EXPECT_TRUE(global.adjusted(0, 0, 0, 2).contains(m->pos()))
        << m->pos().x() << "," << m->pos().y() << " / " << global.x() << "," << global.y();
  };
  const auto schliessen = [] {
    ASSERT_TRUE(EchteEingabe::Taste("Escape"));
    EXPECT_TRUE(EchteEingabe::WartenBis([] { return !QApplication::activePopupWidget(); }, 2000));
  };

  auto* analyse = Seite<frmAnalysenWerte>("frmAnalysenWerte");
  ASSERT_TRUE(analyse);
  QTreeWidget* baum = analyse->trvFlaechen;
  QTreeWidgetItem* beet = Knoten(baum, flaeche_);
  ASSERT_TRUE(beet && beet->childCount() == 1);
  const struct {
    QString key;
    const char* taste;
    int menue;
  } faelle[] = {
      {"Fl0", "Menu", 1},
      {flaeche_, "shift+F10", 3},
      {KnotenKey(beet->child(0)), "Menu", 7},  // its analysis
  };
  for (const auto& f : faelle) {
    menueAuf(baum, f.key, f.taste, f.menue);
    schliessen();
  }
  // "Neue Fläche" from the menu of the root, by keys
  menueAuf(baum, "Fl0", "shift+F10", 1);
  QMenu* m = PopUpMenue(1);
  for (int i = 0; i < 6 && m->activeAction() != MenueEintrag("mnuFlaecheE1"); ++i)
    ASSERT_TRUE(EchteEingabe::Taste("Down", 40));
  ASSERT_EQ(m->activeAction(), MenueEintrag("mnuFlaecheE1"));
  ASSERT_TRUE(EchteEingabe::Taste("Return"));
  EXPECT_TRUE(EchteEingabe::WartenBis([] { return FormularGeladen("frmFlaeche"); }, 2000));
  FormularEntladen("frmFlaeche");
  Aufraeumen();

  FlaecheWaehlen();
  KulturWaehlen("Ku1010", QDate(2026, 4, 20), "NPK2");  // Blumenkohl
  Gruenduengung();
  Kompost(true);
  auto* duenger = Seite<frmNPK3>("frmNPK3");
  ASSERT_TRUE(duenger);
  ASSERT_TRUE(EchteEingabe::Aktivieren(fenster_));
  for (const char* taste : {"Menu", "shift+F10"}) {
    menueAuf(duenger->trvDuenger[1], "Du1007", taste, 5);  // Kaliumsulfat
    schliessen();
  }
  EXPECT_EQ(duenger->trvDuenger[2]->topLevelItemCount(), 0);  // the menu chose nothing
}

// Tab goes through every choice of a page in reading order (top to bottom, left to right
// within a row) and on to the main menu; the page itself is no stop of its own, where the
// keyboard would lie without a mark. Backtab from the page holding the keyboard goes to its
// last choice.
TEST_F(AssistentEchtTest, TabFolgtDerLeserichtung) {
  // the stops from the page to the main menu, a control's inner stops (the date's parts) once
  const auto kette = [](const char* seite) {
    QStringList l;
    QWidget* s = GeladenesFormular(seite);
    // a floating window of the page before (the dosing question) may still hand back the focus
    const auto aufDerSeite = [s] {
      if (!s || !EchteEingabe::Aktivieren(s)) return false;
      s->setFocus();
      return EchteEingabe::WartenBis([s] { return QApplication::focusWidget() == s; }, 1000);
    };
    if (!aufDerSeite() && !aufDerSeite()) {
      l << "(" + Name(QApplication::activeWindow()) + " aktiv)";
      return l;
    }
    for (int i = 0; i < 40; ++i) {
      if (!EchteEingabe::Taste("Tab", 40)) break;
      QWidget* f = QApplication::focusWidget();
      if (!f || !s->isAncestorOf(f)) break;
      if (l.isEmpty() || l.last() != f->objectName()) l << f->objectName();
    }
    // once round the main menu and back: to the first control, not to the page
    for (int i = 0; i < 10 && !s->isAncestorOf(QApplication::focusWidget()); ++i) {
      if (QApplication::focusWidget() == s) break;
      EchteEingabe::Taste("Tab", 40);
    }
    if (QApplication::focusWidget() == s) l << "(Seite)";
    // Backtab from the page itself: its last choice, not its first nor the main menu
    if (!l.isEmpty() && aufDerSeite() && EchteEingabe::Taste("shift+Tab", 40)) {
      const QString zurueck = Name(QApplication::focusWidget());
      if (zurueck != l.last()) l << "(Backtab: " + zurueck + ")";
    }
    return l;
  };
  auto* analyse = Seite<frmAnalysenWerte>("frmAnalysenWerte");
  ASSERT_TRUE(analyse);
  QTreeWidgetItem* beet = Knoten(analyse->trvFlaechen, flaeche_);
  ASSERT_TRUE(beet && beet->childCount() == 1);
  beet->setExpanded(true);
  Klicken(analyse->trvFlaechen, KnotenKey(beet->child(0)));
  EXPECT_EQ(kette("frmAnalysenWerte").join(' ').toStdString(),
            "trvFlaechen dtpProbenahme imgBodenart_0 imgBodenart_1 imgBodenart_2 cobBodenart "
            "cobHumus txtWert_3 txtWert_4 txtWert_5 txtWert_6 cmbSenden cmbSpeichern cmbWeiter");

  FlaecheWaehlen();
  KulturWaehlen("Ku1010", QDate(2026, 4, 20), "NPK2");  // Blumenkohl
  Gruenduengung();
  auto* kompost = Seite<frmNPK2b>("frmNPK2b");
  ASSERT_TRUE(kompost);
  Klick(kompost->imgJaNein[1]);  // "Nein": the kinds of compost and manure come up
  QStringList erwartet{"imgJaNein_0", "imgJaNein_1"};
  for (int i = 1; i <= 6; ++i)
    if (kompost->imgOS[i]->isVisible()) erwartet << kompost->imgOS[i]->objectName();
  ASSERT_GT(erwartet.size(), 2);
  erwartet << "cmbAbbruch" << "cmbBack" << "cmbNext";
  EXPECT_EQ(kette("frmNPK2b").join(' ').toStdString(), erwartet.join(' ').toStdString());

  Kompost(true);
  auto* duenger = Seite<frmNPK3>("frmNPK3");
  ASSERT_TRUE(duenger);
  for (const char* nr : {"Du1007", "Du1001", "Ka1000"})
    if (Knoten(duenger->trvDuenger[1], nr)) Klicken(duenger->trvDuenger[1], nr);
  ASSERT_TRUE(duenger->cmbWeiter->isEnabled());
  EXPECT_EQ(kette("frmNPK3").join(' ').toStdString(),
            "trvDuenger_1 trvDuenger_2 cmbReset cmbAbbruch cmbZurueck cmbWeiter");
  Loslassen(duenger->cmbWeiter);
  EXPECT_EQ(kette("frmNPK4").join(' ').toStdString(), "cmbAbbruch cmbDrucken cmbZurueck");
}

// The page takes the keyboard only where the user did not put it: tabbed into the main menu,
// a window opened from there and closed again hands it back to the menu's button.
TEST_F(AssistentEchtTest, MenueBehaeltDieTastaturDesNutzers) {
  auto* menue = Seite<frmToolbar>("frmToolbar");
  ASSERT_TRUE(menue);
  TastaturAuf("frmAnalysenWerte");
  ASSERT_TRUE(TabBis(menue->cmbMenu[6]));  // "Über Beetrat..."
  ASSERT_TRUE(EchteEingabe::Taste("space"));
  QWidget* ueber = nullptr;
  ASSERT_TRUE(EchteEingabe::WartenBis([&ueber] {
    ueber = GeladenesFormular("frmUeberKep");
    return ueber && ueber->isActiveWindow();
  }));
  ASSERT_TRUE(EchteEingabe::SchliessenAnfordern(ueber));
  ASSERT_TRUE(EchteEingabe::WartenBis([this] { return fenster_->isActiveWindow(); }));
  EXPECT_TRUE(EchteEingabe::WartenBis([menue] { return QApplication::focusWidget() == menue->cmbMenu[6]; }, 1000))
      << Name(QApplication::focusWidget()).toStdString();
}

namespace {
// A point of the widget itself, where none of its children lies.
QPoint FreieStelle(const QWidget* w) {
  for (int y = 4; y < w->height(); y += 6)
    for (int x = 4; x < w->width(); x += 6)
      if (!w->childAt(x, y)) return {x, y};
  return {-1, -1};
}
}  // namespace

// A click that puts the keyboard into the main menu is the user's choice and stays there,
// also back from a window opened from the menu: F1 then gives the menu's help, not the
// page's.
TEST_F(AssistentEchtTest, KlickInsMenueBehaeltDieTastatur) {
  auto* menue = Seite<frmToolbar>("frmToolbar");
  ASSERT_TRUE(menue);
  QStringList themen;
  HilfeAnzeigeSetzen([&themen](const QString&, const QString& thema) { themen << thema; });
  struct HilfeZurueck {
    ~HilfeZurueck() { HilfeAnzeigeSetzen({}); }
  } hilfeZurueck;
  const struct {
    const char* name;
    std::function<void()> klick;
  } faelle[] = {
      {"freie Fläche des Menüs",
       [menue] {
         const QPoint frei = FreieStelle(menue);
         ASSERT_NE(frei, QPoint(-1, -1));
         ASSERT_TRUE(KlickNachPause(menue, frei));
       }},
      {"Über Beetrat... und zurück",
       [menue] {
         ASSERT_TRUE(KlickNachPause(menue->cmbMenu[6]));
         QWidget* ueber = nullptr;
         ASSERT_TRUE(EchteEingabe::WartenBis([&ueber] {
           ueber = GeladenesFormular("frmUeberKep");
           return ueber && ueber->isActiveWindow();
         }));
         ASSERT_TRUE(EchteEingabe::SchliessenAnfordern(ueber));
       }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(EchteEingabe::Aktivieren(fenster_));
    TastaturAuf("frmAnalysenWerte");
    f.klick();
    ASSERT_TRUE(EchteEingabe::WartenBis([this] { return fenster_->isActiveWindow(); }));
    QTest::qWait(300);  // a watcher that took it back later would have done so by now
    EXPECT_EQ(Name(QApplication::focusWidget()).toStdString(), "frmToolbar");
    themen.clear();
    ASSERT_TRUE(EchteEingabe::Taste("F1"));
    EXPECT_EQ(themen.join(", ").toStdString(), HilfeThema("frmToolbar").toStdString());
    // the page takes it back once the user goes there
    ASSERT_TRUE(KlickNachPause(GeladenesFormular("frmAnalysenWerte"),
                               FreieStelle(GeladenesFormular("frmAnalysenWerte"))));
  }
}

// A stroke of Space whose control loses the keyboard before the key comes up is void: with
// the keyboard back on the control, the release alone chooses nothing, whether a click on the
// page or another window took the keyboard meanwhile. Back from the other window, the key is
// held until the server repeats it there, as a user's key held a while (a repeat that Qt
// hands on unmarked on a busy machine began a stroke once). A whole stroke then chooses as
// ever.
TEST_F(AssistentEchtTest, AnschlagOhneTastaturVerfaellt) {
  QWidget anderes;  // another program's window
  anderes.setWindowTitle("Anderes Programm");
  anderes.resize(300, 200);
  anderes.show();
  // the key comes up whatever fails below: a key left down would type into the next test
  struct GehalteneTaste {
    bool unten = false;
    bool runter() { return unten = EchteEingabe::Xdotool({"keydown", "space"}, 40); }
    bool hoch() {
      unten = false;
      return EchteEingabe::Xdotool({"keyup", "space"});
    }
    ~GehalteneTaste() {
      if (unten) hoch();
    }
  } leertaste;
  // the green-manure page with an answer other than the first
  const auto gruenduengung = [this] {
    if (Einst().strFensterZeigen != "NPK2" || !FormularGeladen("frmNPK2")) {
      FlaecheWaehlen();
      KulturWaehlen("Ku1010", QDate(2026, 4, 20), "NPK2");  // Blumenkohl
    }
    auto* s = Seite<frmNPK2>("frmNPK2");
    if (s) Klick(s->imbGruenduengung[2]);
    return s;
  };
  const auto ersteAntwort = [&]() -> QWidget* {
    frmNPK2* s = gruenduengung();
    return s ? s->imbGruenduengung[0] : nullptr;
  };
  const auto weiter = [&]() -> QWidget* {
    frmNPK2* s = gruenduengung();
    return s ? s->cmbNext : nullptr;
  };
  const auto einstellungsSchalter = []() -> QWidget* {
    Einst().blnImmerOptimal = false;
    auto* e = qobject_cast<frmEinstellungen*>(Formular("frmEinstellungen"));
    if (!e) return nullptr;
    e->show();
    e->raise();
    return e->imgOptimal[0];
  };
  // the presses of Space that reach the control
  struct Druecke : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      n += e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space;
      return false;
    }
  };
  const auto antwort = [] { return OptionBild(Seite<frmNPK2>("frmNPK2")->imbGruenduengung[0]); };
  const auto seite = [] { return Einst().strFensterZeigen; };
  const auto optimal = [] { return QString::number(Einst().blnImmerOptimal); };
  enum class Weg { KlickAufDieSeite, AnderesFenster };
  const struct {
    const char* name;
    std::function<QWidget*()> steuer;  // the control, its page or window in view
    Weg weg;
    const char* zurueck;  // the key that brings the keyboard back from the page
    std::function<QString()> stand;
  } faelle[] = {
      {"erste Antwort, Klick auf die Seite", ersteAntwort, Weg::KlickAufDieSeite, "Tab", antwort},
      {"erste Antwort, anderes Fenster", ersteAntwort, Weg::AnderesFenster, nullptr, antwort},
      {"Weiter, Klick auf die Seite", weiter, Weg::KlickAufDieSeite, "shift+Tab", seite},
      {"Weiter, anderes Fenster", weiter, Weg::AnderesFenster, nullptr, seite},
      {"Schalter der Einstellungen, anderes Fenster", einstellungsSchalter, Weg::AnderesFenster,
       nullptr, optimal},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const QPointer<QWidget> w = f.steuer();
    ASSERT_TRUE(w && w->isVisible());
    QWidget* fenster = w->window();
    ASSERT_TRUE(EchteEingabe::Aktivieren(fenster));
    ASSERT_TRUE(TabBis(w)) << Name(QApplication::focusWidget()).toStdString();
    const QString vorher = f.stand();

    ASSERT_TRUE(leertaste.runter());
    if (f.weg == Weg::KlickAufDieSeite) {
      QWidget* s = w->parentWidget();
      ASSERT_TRUE(EchteEingabe::Klick(s, FreieStelle(s), 1, 1, 40));
      EXPECT_EQ(QApplication::focusWidget(), s);
      ASSERT_TRUE(EchteEingabe::Taste(f.zurueck, 40));
    } else {
      ASSERT_TRUE(EchteEingabe::Aktivieren(&anderes));
      ASSERT_TRUE(EchteEingabe::Aktivieren(fenster));
    }
    ASSERT_TRUE(EchteEingabe::WartenBis([w] { return QApplication::focusWidget() == w; }, 3000))
        << Name(QApplication::focusWidget()).toStdString();
    // (after Tab the server repeats Space no more)
    if (f.weg == Weg::AnderesFenster) {
      Druecke druecke;
      w->installEventFilter(&druecke);
      EXPECT_TRUE(EchteEingabe::WartenBis([&druecke] { return druecke.n >= 3; }))
          << "die gehaltene Taste wiederholt sich nicht";
      if (w) w->removeEventFilter(&druecke);
    }
    ASSERT_TRUE(leertaste.hoch());
    AnschlagAbschliessen();
    EXPECT_EQ(f.stand().toStdString(), vorher.toStdString()) << "das Loslassen allein wählt";
    if (!w) continue;  // the release went on to the next page (failed above)
    if (auto* k = qobject_cast<Knopf*>(w)) {
      EXPECT_FALSE(k->isDown());
    }

    ASSERT_EQ(QApplication::focusWidget(), w.data());
    ASSERT_TRUE(EchteEingabe::Taste("space"));
    EXPECT_TRUE(EchteEingabe::WartenBis([&] { return f.stand() != vorher; }))
        << "ein ganzer Anschlag wählt nicht";
    Aufraeumen();
    if (FormularGeladen("frmEinstellungen")) FormularEntladen("frmEinstellungen");
    Aufraeumen();
  }
}

// Print pressed, and the main window's close request follows while the document is written:
// the program ends in the orderly way, and nothing speaks of the document its shutdown
// removed, no viewer and no message naming where it lay.
TEST_F(AssistentEchtTest, SchliessenWaehrendDesDruckensBeendetDasProgramm) {
  FlaecheWaehlen();
  KulturWaehlen("Ku1010", QDate(2026, 4, 20), "NPK2");  // Blumenkohl
  Gruenduengung();
  Kompost(true);
  DuengerWaehlen({"Du1007", "Du1001"}, "Ka1000");
  frmNPK4* s = Planseite();
  ASSERT_TRUE(s);
  // as main.cpp: a close request under work ends the program as a signal does
  BeendenSignaleAbfangen([this] {
    if (fenster_) fenster_->BeendenAnfordern();
  });
  if (!StraceVorhanden()) GTEST_SKIP() << "strace fehlt oder darf nicht verfolgen";
  ASSERT_TRUE(EchteEingabe::Aktivieren(fenster_));
  GezeigteMeldungen().clear();
  {
    // the document's last step, its rename into place, held as by a slow disk: the close
    // request arrives while it is written
    UmbenennenAufgehalten langsam(pfad("Daten/tmpDokument_04052026103000.pdf.~kep-kopie"), 1500);
    ASSERT_TRUE(langsam.angehaengt());
    // one xdotool run: click and close request are both sent before the click is handled
    const QPoint g = s->cmbDrucken->mapToGlobal(s->cmbDrucken->rect().center());
    QStringList eingabe{"mousemove", QString::number(g.x()), QString::number(g.y())};
    if (QCursor::pos() != g) eingabe.insert(1, "--sync");  // no move to wait for otherwise
    eingabe << "click" << "1" << "sleep" << "0.1" << "key" << "--clearmodifiers" << "alt+F4";
    ASSERT_TRUE(EchteEingabe::Xdotool(eingabe, 0));
    // once the print's handler has returned, the main loop as in main.cpp: left at once,
    // then the orderly shutdown
    ASSERT_TRUE(EchteEingabe::WartenBis([] { return EndeAngefordert(); }, 8000));
    fenster_->Ausfuehren();
    EXPECT_FALSE(cnKep().isOpen());
  }
  Aufraeumen();
  EXPECT_TRUE(!fenster_ || !fenster_->isVisible());
  EXPECT_TRUE(geoeffnet_.isEmpty()) << geoeffnet_.join(", ").toStdString();
  EXPECT_TRUE(GezeigteMeldungen().isEmpty())
      << GezeigteMeldungen().value(0).text.toStdString();
  EXPECT_FALSE(QFileInfo::exists(pfad("Daten/tmpDokument_04052026103000.pdf")));
  BeendenSignaleAbfangen([] {});
  EndeZuruecksetzen();
}

// A logout (SIGTERM) while the planner's colour dialog waits in the bar's double-click
// handler: the dialog goes without a colour, the handler returns over the planner it came
// from, and only then the program ends in the orderly way.
TEST_F(AssistentEchtTest, SignalWaehrendDerFarbwahlDesPlaners) {
  FlaecheWaehlen();
  auto* kultur = Seite<frmNPK1>("frmNPK1");
  ASSERT_TRUE(kultur);
  Klicken(kultur->trvNPK, "Ku1090");  // a new mixed-culture plan
  kultur->txtLaenge->setText("4");
  kultur->txtBreite->setText("2,5");
  Loslassen(kultur->cmbNext);
  frmMKEditor* planer = Seite<frmMKEditor>("frmMKEditor");
  ASSERT_TRUE(planer);
  QCoreApplication::processEvents();
  PlanerZiehen(planer, "Ku1025", planer->pcbFeld->innen->rect().center());  // Radieschen
  ASSERT_GT(planer->txtKulturen.size(), 1);
  QPointer<Balkenfeld> balken = planer->txtKulturen[1];
  const qint32 farbe = balken->BackColor();
  BeendenSignaleAbfangen([this] {
    if (fenster_) fenster_->BeendenAnfordern();
  });
  bool gesendet = false;
  QTimer regie;
  regie.setInterval(50);
  QObject::connect(&regie, &QTimer::timeout, [&] {
    if (gesendet || !qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) return;
    gesendet = true;
    ::kill(::getpid(), SIGTERM);
  });
  regie.start();
  ASSERT_TRUE(EchteEingabe::Klick(balken, balken->rect().center(), 1, 2));
  ASSERT_TRUE(EchteEingabe::WartenBis([&] { return gesendet && !QApplication::activeModalWidget(); }));
  regie.stop();
  // the handler has returned over its planner, which is still whole
  ASSERT_TRUE(balken);
  EXPECT_EQ(balken->BackColor(), farbe);
  ASSERT_TRUE(EndeAngefordert());
  fenster_->Ausfuehren();
  EXPECT_FALSE(cnKep().isOpen());
  BeendenSignaleAbfangen([] {});
  EndeZuruecksetzen();
}
