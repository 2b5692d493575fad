// The trees of the program as a user on a desktop meets them, with real keys and the mouse
// through the X server: where the highlighted node is the page's choice, the page uses the
// node the user moved to, whatever key or drag moved there; the fertiliser catalogue takes a
// product by a click, Space or Return, never by the arrows that pass it. Also the analysis
// page's new entry after another plot is clicked, and the plan page's scroll bar.
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyleHints>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <functional>

#include "EchteEingabe.h"
#include "ShellFixture.h"
#include "calc/Berechnungszustand.h"
#include "calc/ui/CalcFenster.h"
#include "calc/ui/frmKompost.h"
#include "calc/ui/frmNPK.h"
#include "calc/ui/frmNPK1.h"
#include "calc/ui/frmNPK2.h"
#include "calc/ui/frmNPK2b.h"
#include "calc/ui/frmNPK3.h"
#include "calc/ui/frmVerfahren.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "layout/ui/Knopf.h"
#include "plan/ui/PlanFenster.h"
#include "plan/ui/frmNPK4.h"
#include "platform/Dialoge.h"
#include "plots/Analysen.h"
#include "plots/Flaechen.h"
#include "plots/ui/Baumanzeige.h"
#include "plots/ui/PlotsFenster.h"
#include "plots/ui/frmAnalysenWerte.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/frmToolbar.h"
#include "shell/ui/mdiZentral.h"

namespace {
class BaumwahlTest : public ShellTest {
 protected:
  void SetUp() override {
    if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
    ShellTest::SetUp();
    PlotsFensterRegistrieren();
    CalcFensterRegistrieren();
    PlanFensterRegistrieren();
    ProgrammordnerAnlegen(StandardMaerkte(), false);
    sued_ = BeetAnlegen("Gemüsebeet Süd", 12);
    kraeuter_ = BeetAnlegen("Kräuterbeet", 15);
    DatenbankenSchliessen();
    StartenMitSeite("Analysenwerte");
    ASSERT_TRUE(fenster_);
    ASSERT_TRUE(EchteEingabe::Aktivieren(fenster_));
  }

  // A bed of 10 m² with one analysis of 20.10.2024, a year before the tests' today; the plots
  // differ in their phosphate.
  static QString BeetAnlegen(const QString& name, double p2o5) {
    const FlaechenEingabe f{
        .Bezeichnung = name, .Laenge = 4, .Breite = 2.5f, .Flaeche = 10, .Nutzung = 1};
    QString fehler;
    const QString nr = FlaecheNeuSpeichern(cnDaten(), 0, f, &fehler);
    EXPECT_FALSE(nr.isEmpty()) << fehler.toStdString();
    const AnalysenWerte w{QDate(2024, 10, 20), 1, 3, 2, p2o5, 9, 6, 5.6};
    EXPECT_FALSE(AnalyseSpeichern(cnDaten(), "x", nr, w, &fehler).isEmpty())
        << fehler.toStdString();
    return nr;
  }

  template <class T>
  static T* Seite(const char* name) {
    auto* s = qobject_cast<T*>(GeladenesFormular(name));
    EXPECT_TRUE(s) << name;
    return s;
  }
  // A real click. A second click on the same spot comes after a pause, so that the two are
  // not taken for a double-click.
  static void Klick(QWidget* w, QPoint punkt = QPoint(-1, -1)) {
    ASSERT_TRUE(w && w->isEnabled()) << (w ? w->objectName().toStdString() : "");
    if (punkt == QPoint(-1, -1)) punkt = w->rect().center();
    const QPoint ziel = w->mapToGlobal(punkt);
    if ((QCursor::pos() - ziel).manhattanLength() < 12) {
      QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
      // xdotool waits for ever for a move onto the point where the pointer already is
      EchteEingabe::Xdotool(
          {"mousemove", QString::number(ziel.x() + 12), QString::number(ziel.y())}, 50);
    }
    ASSERT_TRUE(EchteEingabe::Klick(w, punkt));
    Aufraeumen();
  }
  static QPoint Zeile(QTreeWidget* baum, const QString& key) {
    QTreeWidgetItem* k = KnotenSuchen(baum, key);
    EXPECT_TRUE(k) << key.toStdString();
    if (!k) return {};
    baum->scrollToItem(k);
    return baum->visualItemRect(k).center();
  }
  static void KnotenKlicken(QTreeWidget* baum, const QString& key) {
    Klick(baum->viewport(), Zeile(baum, key));
  }
  static QString Aktuell(QTreeWidget* baum) { return KnotenKey(baum->currentItem()); }
  // Letters typed as a new search: a tree goes on with the letters typed just before.
  static void Tippen(const QString& text) {
    QTest::qWait(QApplication::keyboardInputInterval() + 100);
    ASSERT_TRUE(EchteEingabe::Tippen(text));
    Aufraeumen();
  }
  static void Taste(const QString& taste) {
    ASSERT_TRUE(EchteEingabe::Taste(taste));
    Aufraeumen();
  }

  // The main menu's wizard button, then the bed `beet` clicked on the plot page.
  void FlaechenseiteMit(const QString& beet) {
    Klick(Seite<frmToolbar>("frmToolbar")->cmbMenu[2]);
    auto* s = Seite<frmNPK>("frmNPK");
    ASSERT_TRUE(s);
    KnotenKlicken(s->trvNPK, beet);
  }
  // Green manure "Nein", compost "Nein" without a substance, the dosing question if asked.
  void BisZumKatalog() {
    auto* gruen = Seite<frmNPK2>("frmNPK2");
    ASSERT_TRUE(gruen);
    Klick(gruen->imbGruenduengung[0]);
    Klick(gruen->cmbNext);
    auto* kompost = Seite<frmNPK2b>("frmNPK2b");
    ASSERT_TRUE(kompost);
    Klick(kompost->imgJaNein[1]);
    Klick(kompost->cmbNext);
    if (auto* v = qobject_cast<frmVerfahren*>(GeladenesFormular("frmVerfahren"))) {
      ASSERT_TRUE(EchteEingabe::WartenBis([v] { return v->isActiveWindow(); }, 3000));
      Klick(v->cmdEinmalOptimal);
    }
    ASSERT_EQ(Einst().strFensterZeigen, "NPK3");
  }
  // Clicks the first product the catalogue recommends (or the first lime, once the
  // nutrients are covered) until the plan may be made.
  static void BedarfDecken(frmNPK3* s) {
    for (int i = 0; i < 8 && !s->cmbWeiter->isEnabled(); ++i) {
      QTreeWidgetItem* gruen = KnotenSuchen(s->trvDuenger[1], "Gruen");
      QTreeWidgetItem* k =
          gruen && gruen->childCount() > 0 ? gruen->child(0) : s->trvDuenger[1]->topLevelItem(0);
      ASSERT_TRUE(k && (KnotenTag(k) == "Duenger" || KnotenTag(k) == "Kalk"))
          << KnotenTag(k).toStdString();
      KnotenKlicken(s->trvDuenger[1], KnotenKey(k));
    }
  }
  // The shortest beginning of a node's text that no other node's text begins with: typed, it
  // finds that node wherever the search starts.
  static QString EindeutigerAnfang(QTreeWidget* baum, const QTreeWidgetItem* k) {
    const QString text = k->text(0);
    for (int n = 1; n <= text.size(); ++n) {
      const QString anfang = text.left(n);
      int treffer = 0;
      for (QTreeWidgetItemIterator it(baum); *it; ++it)
        treffer += (*it)->text(0).startsWith(anfang, Qt::CaseInsensitive);
      if (treffer == 1 && !anfang.endsWith(' ')) return anfang;
    }
    return text;
  }
  QStringList Planzeilen() {
    QStringList l;
    if (auto* s = qobject_cast<frmNPK4*>(GeladenesFormular("frmNPK4")))
      for (int r = 0; r < s->flgReport->rowCount(); ++r)
        if (s->flgReport->item(r, 0)) l << s->flgReport->item(r, 0)->text();
    return l;
  }

  QString sued_, kraeuter_;
};
}  // namespace

// Typing a name moves the highlight in every tree of the wizard: the plot page, the compost
// advice, the crop page (and a drag there) use the node the user moved to, and the plan is
// made for what the trees showed. In the catalogue the arrows and the typed letters only
// move; Space and Return take the product.
TEST_F(BaumwahlTest, WasDerBaumZeigtIstGewaehlt) {
  FlaechenseiteMit(sued_);
  auto* flaeche = Seite<frmNPK>("frmNPK");
  ASSERT_TRUE(flaeche);
  EXPECT_EQ(flaeche->txtWert[2]->text(), "12");
  Tippen("Kr");
  EXPECT_EQ(Aktuell(flaeche->trvNPK), kraeuter_);
  EXPECT_TRUE(flaeche->txtNPK->toPlainText().startsWith("Kräuterbeet"));
  EXPECT_EQ(flaeche->txtWert[2]->text(), "15");

  // the compost advice for the substance typed
  Klick(flaeche->cmbKompost);
  auto* rat = Seite<frmKompost>("frmKompost");
  ASSERT_TRUE(rat);
  ASSERT_TRUE(EchteEingabe::WartenBis([rat] { return rat->isActiveWindow(); }, 3000));
  KnotenKlicken(rat->trvKompost, "OS1001");
  EXPECT_TRUE(rat->lblMeldung->text().contains("Kompost")) << rat->lblMeldung->text().toStdString();
  Tippen("Pf");
  EXPECT_EQ(Aktuell(rat->trvKompost), "OS1003");
  EXPECT_TRUE(rat->lblMeldung->text().contains("Pferdemist"))
      << rat->lblMeldung->text().toStdString();
  Klick(rat->cmdOK);

  ASSERT_TRUE(EchteEingabe::Aktivieren(fenster_));
  Klick(flaeche->cmbWeiter);
  ASSERT_EQ(Einst().strFensterZeigen, "NPK1");
  EXPECT_EQ(Ber().strFlaechenNr, kraeuter_);
  EXPECT_EQ(Ber().sngP2O5, 15.0f);

  auto* kultur = Seite<frmNPK1>("frmNPK1");
  ASSERT_TRUE(kultur);
  KnotenKlicken(kultur->trvNPK, "Ku1010");  // Blumenkohl
  EXPECT_TRUE(kultur->lblTitel->text().startsWith("Gewählte Kultur: Blumenkohl"));
  // pressed on Blumenkohl, let go on Brokkoli, the row below
  const QPoint von = kultur->trvNPK->viewport()->mapToGlobal(Zeile(kultur->trvNPK, "Ku1010"));
  const QPoint nach = kultur->trvNPK->viewport()->mapToGlobal(Zeile(kultur->trvNPK, "Ku1011"));
  QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
  ASSERT_TRUE(EchteEingabe::Xdotool({"mousemove", "--sync", QString::number(von.x()),
                                     QString::number(von.y()), "mousedown", "1", "mousemove",
                                     "--sync", QString::number(nach.x()), QString::number(nach.y()),
                                     "mouseup", "1"}));
  Aufraeumen();
  EXPECT_EQ(Aktuell(kultur->trvNPK), "Ku1011");
  EXPECT_EQ(Ber().strKulturNr, "Ku1011");
  EXPECT_TRUE(kultur->lblTitel->text().startsWith("Gewählte Kultur: Brokkoli"));
  Tippen("Kopfs");
  EXPECT_EQ(Aktuell(kultur->trvNPK), "Ku1030");
  EXPECT_EQ(Ber().strKulturNr, "Ku1030");
  EXPECT_TRUE(kultur->lblTitel->text().startsWith("Gewählte Kultur: Kopfsalat"))
      << kultur->lblTitel->text().toStdString();
  Klick(kultur->cmbNext);
  ASSERT_EQ(Einst().strFensterZeigen, "NPK2");
  BisZumKatalog();

  auto* duenger = Seite<frmNPK3>("frmNPK3");
  ASSERT_TRUE(duenger);
  QTreeWidget* katalog = duenger->trvDuenger[1];
  QTreeWidget* gewaehlt = duenger->trvDuenger[2];
  Klick(katalog->viewport(), Zeile(katalog, "Gruen"));  // a heading takes nothing
  for (int i = 0; i < 4; ++i) Taste("Down");
  EXPECT_EQ(gewaehlt->topLevelItemCount(), 0);
  EXPECT_NE(Aktuell(katalog), "Gruen");
  // the last recommended product typed and taken with Space, then the first with Return
  QStringList erwartet, namen;
  for (const char* taste : {"space", "Return"}) {
    SCOPED_TRACE(taste);
    QTreeWidgetItem* gruen = KnotenSuchen(katalog, "Gruen");
    ASSERT_TRUE(gruen && gruen->childCount() > 0);
    QTreeWidgetItem* k = gruen->child(erwartet.isEmpty() ? gruen->childCount() - 1 : 0);
    const QString key = KnotenKey(k);
    namen << k->text(0).section(" (", 0, 0);
    Tippen(EindeutigerAnfang(katalog, k));
    EXPECT_EQ(Aktuell(katalog), key);
    EXPECT_EQ(gewaehlt->topLevelItemCount(), erwartet.size());  // moved, not taken
    Taste(taste);
    erwartet << key;
    // taken a moment after the key's release, once no repeat's press followed
    const auto liste = [gewaehlt] {
      QStringList l;
      for (int i = 0; i < gewaehlt->topLevelItemCount(); ++i)
        l << KnotenKey(gewaehlt->topLevelItem(i));
      return l;
    };
    EXPECT_TRUE(EchteEingabe::WartenBis([&] { return liste().size() >= erwartet.size(); }));
    EXPECT_EQ(liste(), erwartet);
  }
  BedarfDecken(duenger);
  Klick(duenger->cmbWeiter);
  ASSERT_EQ(Einst().strFensterZeigen, "NPK4");
  const QStringList plan = Planzeilen();
  EXPECT_EQ(plan.value(0), "Düngeempfehlung für Kopfsalat");
  EXPECT_TRUE(plan.value(1).startsWith("Fläche: 'Kräuterbeet'")) << plan.value(1).toStdString();
  for (const QString& name : namen)
    EXPECT_FALSE(plan.filter(" " + name + " auf 10 m²").isEmpty()) << plan.join('|').toStdString();
}

// On the analysis page every key that moves the highlight makes its node current, as a click
// does; a key that moves nothing, such as the Tab that brings the keyboard back to the tree,
// leaves the entry as it is.
TEST_F(BaumwahlTest, JedeTasteImFlaechenbaum) {
  auto* s = Seite<frmAnalysenWerte>("frmAnalysenWerte");
  ASSERT_TRUE(s);
  QTreeWidget* baum = s->trvFlaechen;
  KnotenKlicken(baum, sued_);
  ASSERT_EQ(Ber().strFlaechenNr, sued_);
  const QString analyse = KnotenKey(KnotenSuchen(baum, kraeuter_)->child(0));
  const QString neu = QStringLiteral("Geben Sie rechts die Analysenwerte ein für: ");
  const QString keine =
      QStringLiteral("Wählen Sie eine Fläche aus oder geben Sie eine neue Fläche ein.");
  const struct {
    const char* taste;
    QString knoten, flaeche, analyse, ueberschrift;
  } faelle[] = {
      {"Home", "Fl0", "Fl0", "x", keine},
      {"Down", sued_, sued_, "x", neu + "Gemüsebeet Süd"},
      {"End", kraeuter_, kraeuter_, "x", neu + "Kräuterbeet"},
      {"Prior", "Fl0", "Fl0", "x", keine},
      {"Next", kraeuter_, kraeuter_, "x", neu + "Kräuterbeet"},
      {"Up", sued_, sued_, "x", neu + "Gemüsebeet Süd"},
      {"K", kraeuter_, kraeuter_, "x", neu + "Kräuterbeet"},
      {"Right", kraeuter_, kraeuter_, "x", neu + "Kräuterbeet"},  // opens it, moves nothing
      {"Right", analyse, kraeuter_, analyse, "Analysenwerte für die Fläche: Kräuterbeet"},
      {"Left", kraeuter_, kraeuter_, analyse, "Analysenwerte für die Fläche: Kräuterbeet"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.taste);
    Taste(f.taste);
    EXPECT_EQ(Aktuell(baum), f.knoten);
    EXPECT_EQ(Ber().strFlaechenNr, f.flaeche);
    EXPECT_EQ(Ber().strAnalysenNr, f.analyse);  // the root leaves it as it was
    EXPECT_EQ(s->lblFlaeche->text(), f.ueberschrift);
  }

  // a new entry typed for the other plot, the keyboard brought back to the tree with Shift+Tab
  s->dtpProbenahme->setDate(QDate(2025, 9, 1));
  KnotenKlicken(baum, sued_);
  ASSERT_EQ(Ber().strAnalysenNr, "x");
  Klick(s->txtWert[3]);
  Tippen("21");
  ASSERT_EQ(s->txtWert[3]->text(), "21");
  for (int i = 0; i < 12 && QApplication::focusWidget() != baum; ++i) Taste("shift+Tab");
  ASSERT_EQ(QApplication::focusWidget(), baum);
  EXPECT_EQ(s->txtWert[3]->text(), "21");
  EXPECT_EQ(Ber().strFlaechenNr, sued_);
}

// Whatever was chosen for a new entry of one plot, a click on another plot brings an entry
// empty but for the sampling date: no soil type, soil group, humus class, value or
// interpretation stays behind to be stored for a plot it was never chosen for.
TEST_F(BaumwahlTest, NeuerEintragNachAndererFlaecheLeer) {
  auto* s = Seite<frmAnalysenWerte>("frmAnalysenWerte");
  ASSERT_TRUE(s);
  const struct {
    const char* wahl;
    std::function<void()> setzen;
  } faelle[] = {
      {"Bodenart", [s] { s->cobBodenart->setCurrentIndex(3); }},
      {"Bodengruppe", [s] { Klick(s->imgBodenart[2]); }},
      {"Humus", [s] { s->cobHumus->setCurrentIndex(1); }},
      {"Werte",
       [s] {
         Klick(s->txtWert[3]);
         Tippen("21\r14\r7\r6,2\r");
       }},
      {"alles",
       [s] {
         s->cobBodenart->setCurrentIndex(5);
         s->cobHumus->setCurrentIndex(4);
         Klick(s->txtWert[5]);
         Tippen("8\r6,8\r");
       }},
  };
  const QDate datum(2026, 3, 14);
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wahl);
    KnotenKlicken(s->trvFlaechen, sued_);
    s->dtpProbenahme->setDate(datum);
    ASSERT_EQ(Ber().strAnalysenNr, "x");
    f.setzen();
    KnotenKlicken(s->trvFlaechen, kraeuter_);
    ASSERT_EQ(Ber().strFlaechenNr, kraeuter_);
    EXPECT_EQ(Ber().strAnalysenNr, "x");
    EXPECT_EQ(s->dtpProbenahme->date(), datum);
    EXPECT_EQ(s->cobBodenart->currentIndex(), -1);
    EXPECT_EQ(s->cobHumus->currentIndex(), -1);
    for (QLabel* bild : s->imgBodenart) EXPECT_EQ(bild->property("bild").toString(), "opb0");
    EXPECT_EQ(Ber().intBodenart, 4);
    EXPECT_EQ(Ber().sngOS, 0.0f);
    for (int i = 3; i <= 6; ++i) EXPECT_EQ(s->txtWert[i]->text(), "") << i;
    for (QLabel* l : s->lblEinstufung) EXPECT_EQ(l->text(), "");
    EXPECT_EQ(s->lblFlaeche->text(), "Geben Sie rechts die Analysenwerte ein für: Kräuterbeet");
  }
}

namespace {
// Where the handle of a vertical scroll bar stands on the screen: the longest run of the
// groove's rows drawn clearly darker than the groove itself, as fractions of its length.
struct Griff {
  double oben = -1, unten = -1;
};
Griff GriffAufDemSchirm(QScrollBar* leiste) {
  const QPoint o = leiste->mapToGlobal(QPoint(0, 0));
  const QImage bild =
      leiste->screen()->grabWindow(0, o.x(), o.y(), leiste->width(), leiste->height()).toImage();
  // the arrows at both ends are as long as the bar is wide
  const int anfang = leiste->width(), ende = leiste->height() - leiste->width();
  QList<int> hell;
  for (int y = anfang; y < ende; ++y)
    hell << QColor(bild.pixel(leiste->width() / 2, y)).lightness();
  QList<int> sortiert = hell;
  std::sort(sortiert.begin(), sortiert.end());
  const int grund = sortiert.value(sortiert.size() * 3 / 4);
  Griff g;
  int laengste = 0;
  for (int y = 0; y < hell.size();) {
    int bis = y;
    while (bis < hell.size() && hell[bis] < grund - 30) ++bis;
    if (bis - y > laengste) {
      laengste = bis - y;
      g.oben = double(y) / hell.size();
      g.unten = double(bis) / hell.size();
    }
    y = std::max(bis, y + 1);
  }
  return g;
}
}  // namespace

// The plan page's scroll bar shows where the view is: at the top with the first row in view,
// further down after Page Down, at the bottom after End; its handle is as long as the share
// of the plan in view.
TEST_F(BaumwahlTest, BildlaufleisteDesPlansZeigtDieStelle) {
  FlaechenseiteMit(sued_);
  Klick(Seite<frmNPK>("frmNPK")->cmbWeiter);
  auto* kultur = Seite<frmNPK1>("frmNPK1");
  ASSERT_TRUE(kultur);
  KnotenKlicken(kultur->trvNPK, "Ku1010");
  Klick(kultur->cmbNext);
  BisZumKatalog();
  auto* duenger = Seite<frmNPK3>("frmNPK3");
  ASSERT_TRUE(duenger);
  BedarfDecken(duenger);
  Klick(duenger->cmbWeiter);
  auto* plan = Seite<frmNPK4>("frmNPK4");
  ASSERT_TRUE(plan);
  QTableWidget* tabelle = plan->flgReport;
  tabelle->setFixedHeight(tabelle->height() / 3);  // more plan than room
  Aufraeumen();
  QScrollBar* leiste = tabelle->verticalScrollBar();
  ASSERT_GT(leiste->maximum(), 0);
  ASSERT_TRUE(leiste->isVisible());
  const double gesamt = leiste->maximum() + leiste->pageStep();
  const double anteil = leiste->pageStep() / gesamt;
  const double pixel = 2.5 / (leiste->height() - 2 * leiste->width());  // a pixel and a half
  // the keys from wherever the page put the keyboard
  ASSERT_TRUE(EchteEingabe::WartenBis([plan] {
    QWidget* f = QApplication::focusWidget();
    return f && (f == plan || plan->isAncestorOf(f));
  }));

  const struct {
    const char* taste;
    std::function<bool()> ansicht;  // what is in view afterwards
  } faelle[] = {
      {"Home", [&] { return tabelle->rowAt(0) == 0; }},
      {"Next", [&] { return tabelle->rowAt(0) > 0; }},
      {"End",
       [&] {
         return tabelle->rowAt(tabelle->viewport()->height() - 1) == -1 ||
                tabelle->rowAt(tabelle->viewport()->height() - 1) == tabelle->rowCount() - 1;
       }},
      {"Prior", [&] { return leiste->value() < leiste->maximum(); }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.taste);
    Taste(f.taste);
    QTest::qWait(100);
    ASSERT_TRUE(f.ansicht()) << tabelle->rowAt(0);
    // the top of the view in the whole plan: the first row in view, less what of it lies above
    const int erste = tabelle->rowAt(0);
    const double stelle =
        tabelle->verticalHeader()->sectionPosition(erste) - tabelle->rowViewportPosition(erste);
    const Griff g = GriffAufDemSchirm(leiste);
    EXPECT_NEAR(g.oben, stelle / gesamt, pixel) << "erste Zeile " << erste;
    EXPECT_NEAR(g.unten - g.oben, anteil, 2 * pixel);
  }
}
