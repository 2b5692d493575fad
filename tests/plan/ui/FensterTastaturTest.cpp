// The windows beside the wizard as a keyboard user meets them, on a real X server with a
// window manager: every choice is a Tab stop in reading order, what holds the keyboard acts
// on Space as on a click, Esc closes the window, and the keyboard goes back where it was.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "EchteEingabe.h"
#include "ShellFixture.h"
#include "calc/ui/CalcFenster.h"
#include "calc/ui/SchwebeDialog.h"
#include "calc/ui/frmDuengerEingabe.h"
#include "calc/ui/frmKalkEingabe.h"
#include "data/Einstellungen.h"
#include "layout/ui/Knopf.h"
#include "plan/ui/PlanFenster.h"
#include "plots/ui/PlotsFenster.h"
#include "plots/ui/frmAnalysenWerte.h"
#include "shell/lexikon/ui/LexikonFenster.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/KontextMenues.h"
#include "shell/ui/Navigation.h"
#include "calc/Berechnungszustand.h"
#include "shell/ui/frmToolbar.h"
#include "shell/ui/mdiZentral.h"

namespace {
class FensterTastaturTest : public ShellTest {
 protected:
  void SetUp() override {
    if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
    ShellTest::SetUp();
    PlotsFensterRegistrieren();
    CalcFensterRegistrieren();
    PlanFensterRegistrieren();
    LexikonFensterRegistrieren();
    ProgrammordnerAnlegen(StandardMaerkte(), false);
    StartenMitSeite("Analysenwerte");
    ASSERT_TRUE(fenster_);
  }
};

QString NameUndSicht(const QWidget* w) {
  if (!w) return QStringLiteral("nirgends");
  return w->objectName() + (w->isVisible() ? QString() : QStringLiteral("(unsichtbar)"));
}

// A loaded window, or one the settings keep outside the loaded windows (the garden centres).
QWidget* Fenster(const char* name) {
  if (QWidget* w = GeladenesFormular(name)) return w;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
  return nullptr;
}

QWidget* Menueknopf(int nr) {
  auto* menue = qobject_cast<frmToolbar*>(GeladenesFormular("frmToolbar"));
  return menue ? menue->cmbMenu[nr] : nullptr;
}
QWidget* Flaechenbaum() {
  auto* s = qobject_cast<frmAnalysenWerte*>(GeladenesFormular("frmAnalysenWerte"));
  return s ? s->trvFlaechen : nullptr;
}

// A button of the settings window, open and in front.
QWidget* Einstellungsknopf(const char* name) {
  QWidget* e = Formular("frmEinstellungen");
  if (!e) return nullptr;
  e->show();
  e->raise();
  if (!EchteEingabe::Aktivieren(e)) return nullptr;
  return e->findChild<QWidget*>(name);
}

struct Fall {
  const char* fenster;
  // where the user had put the keyboard, and how the window comes
  std::function<QWidget*()> vorher;
  std::function<void()> oeffnen;
  // the Tab stops once round, from the one that has the keyboard when the window comes
  const char* stopps;
  // a choice taken with a key, and what it changes as a click does (nullptr: none)
  const char* wahl = nullptr;
  std::function<QString(QWidget*)> zustand = {};
  const char* taste = "space";
};
}  // namespace

TEST_F(FensterTastaturTest, TabSpaceEscUndZurueck) {
  const auto mitLeertaste = [] { ASSERT_TRUE(EchteEingabe::Taste("space")); };
  const Fall faelle[] = {
      {"frmFlaeche", Flaechenbaum, [] { MenueEintrag("mnuFlaecheE1")->trigger(); },
       "txtBezeichnung txtLaenge txtBreite txtFlaeche imgKompost_0 imgKompost_1 comNutzung "
       "imgAktuellerDatensatz cmbSpeichern cmbAbbruch cmbHilfe",
       "imgAktuellerDatensatz",
       [](QWidget* f) {
         return f->findChild<QLabel*>("lblAktuellerDatensatz")->property("tag").toString();
       }},
      {"frmFlaecheGruppe", Flaechenbaum, [] { MenueEintrag("mnuGruEbene1")->trigger(); },
       "txtBezeichnung cmbSpeichern cmbAbbruch cmbHilfe"},
      {"frmDuengerEingabe", Flaechenbaum, [] { DuengerEditorOeffnen("Du1007"); },
       "txtName txtN txtP txtK txtMg cmdOK cmdAbbruch"},
      {"frmKalkEingabe", Flaechenbaum, [] { KalkEditorOeffnen("Ka1000"); },
       "txtName txtCaCO3 txtMgCO3 cmdOK cmdAbbruch"},
      {"frmAlteAnalyse", Flaechenbaum, [] { AlteAnalyseZeigen(); }, "cmdOK"},
      {"frmVerfahren", Flaechenbaum,
       [] { SchwebendZeigen(qobject_cast<QDialog*>(Formular("frmVerfahren"))); },
       "cmdEinmalOptimal cmdImmerOptimal cmdIgnorant"},
      // from the main menu's button the user tabbed to: back on that button
      {"frmEinstellungen",
       [] {
         Einst().blnImmerOptimal = false;
         return Menueknopf(5);
       },
       mitLeertaste, "imgOptimal0 imgOptimal1 cmbHintergrund lblMarkt cmdMaerkte", "imgOptimal0",
       [](QWidget*) { return QString::number(Einst().blnImmerOptimal); }, "Return"},
      // from the settings' button: back on that button
      {"frmFarbWahl", [] { return Einstellungsknopf("cmbHintergrund"); }, mitLeertaste,
       "lblFarbe0 lblFarbe1 lblFarbe2 lblFarbe3 lblFarbe4 lblFarbe5 lblFarbe6 lblFarbe7 lblFarbe8 "
       "lblFarbe9 lblFarbe10 lblFarbe11 lblFarbe12 lblFarbe13 lblFarbe14 lblFarbe15 lblFarbe16 "
       "lblFarbe17 lblFarbe18 lblFarbe19 lblFarbe20 cmbAbbruch cmbOK",
       "lblFarbe3",
       [](QWidget* f) {
         return f->findChild<QLabel*>("lblFarbeAktuell")->property("farbe").value<QColor>().name();
       },
       "KP_Enter"},
      {"frmMaerkte", [] { return Einstellungsknopf("cmdMaerkte"); }, mitLeertaste,
       "cobMaerkte cmdAbbruch cmdOK"},
      {"frmUeberKep", [] { return Menueknopf(6); }, mitLeertaste,
       "lblVersion lblInternet cmbEmail cmbOK", "lblVersion",
       [](QWidget*) { return QString::number(FormularGeladen("frmGPL")); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.fenster);
    ASSERT_TRUE(EchteEingabe::Aktivieren(fenster_));
    QWidget* vorher = f.vorher();
    ASSERT_TRUE(vorher);
    // as if tabbed there
    vorher->setFocus(Qt::ShortcutFocusReason);
    ASSERT_TRUE(EchteEingabe::WartenBis([vorher] { return QApplication::focusWidget() == vorher; }, 1000));
    f.oeffnen();
    QWidget* w = nullptr;
    ASSERT_TRUE(EchteEingabe::WartenBis([&] {
      w = Fenster(f.fenster);
      return w && w->isActiveWindow() && QApplication::focusWidget();
    }, 3000)) << NameUndSicht(QApplication::focusWidget()).toStdString();

    QStringList stopps{NameUndSicht(QApplication::focusWidget())};
    for (int i = 0; i < 30; ++i) {
      ASSERT_TRUE(EchteEingabe::Taste("Tab", 40));
      if (QApplication::focusWidget() && NameUndSicht(QApplication::focusWidget()) == stopps.first()) break;
      stopps << NameUndSicht(QApplication::focusWidget());
    }
    EXPECT_EQ(stopps.join(' ').toStdString(), f.stopps);

    if (f.wahl) {
      for (int i = 0; i < 30 && NameUndSicht(QApplication::focusWidget()) != f.wahl; ++i)
        ASSERT_TRUE(EchteEingabe::Taste("Tab", 40));
      const QString alt = f.zustand(w);
      QWidgetList offen;
      for (QWidget* x : QApplication::topLevelWidgets())
        if (x->isVisible()) offen << x;
      ASSERT_TRUE(EchteEingabe::Taste(f.taste));
      EXPECT_TRUE(EchteEingabe::WartenBis([&] { return f.zustand(w) != alt; }))
          << f.taste << " auf " << f.wahl;
      // a window the choice opened goes first, once it has the keyboard (on a busy machine
      // the window manager hands it over a while after the window shows)
      for (QWidget* x : QApplication::topLevelWidgets()) {
        const bool fenster = x->windowType() == Qt::Window || x->windowType() == Qt::Dialog;
        if (x == w || !fenster || !x->isVisible() || offen.contains(x)) continue;
        ASSERT_TRUE(EchteEingabe::WartenBis([x] { return x->isActiveWindow(); }))
            << x->objectName().toStdString();
        ASSERT_TRUE(EchteEingabe::SchliessenAnfordern(x));
        ASSERT_TRUE(EchteEingabe::Aktivieren(w));
        break;
      }
    }

    ASSERT_TRUE(EchteEingabe::Taste("Escape"));
    EXPECT_TRUE(EchteEingabe::WartenBis([&f] {
      QWidget* x = Fenster(f.fenster);
      return !x || !x->isVisible();
    }, 2000)) << "Esc schließt nicht";
    EXPECT_TRUE(EchteEingabe::WartenBis([vorher] { return QApplication::focusWidget() == vorher; }, 2000))
        << "danach: " << NameUndSicht(QApplication::focusWidget()).toStdString();
    if (FormularGeladen(f.fenster)) FormularEntladen(f.fenster);
    if (FormularGeladen("frmEinstellungen")) FormularEntladen("frmEinstellungen");
    Aufraeumen();
  }
}

// The pages beside the wizard: Tab goes through every choice in reading order and on through
// the main menu back to the first; the page itself is no stop, where the keyboard would lie
// without a mark.
TEST_F(FensterTastaturTest, SeitenOhneUnsichtbarenStopp) {
  struct Seite {
    const char* name;
    std::function<void()> zeigen;
    const char* stopps;
  };
  const Seite seiten[] = {
      {"frmMKEditor",
       [] {
         Ber().strFlaechenNr = "Fl1003";
         Ber().strKulturNr = "Ku1090";
         Ber().sngLaenge = 5;
         Ber().sngBreite = 2.5f;
         MischkulturPlanerZeigen(QStringLiteral("Neue Planung am 04.05.2026"), QString());
       },
       // "Speichern" and "Weiter" wait for a crop on the field
       "cmdLoeschen trvKulturen cmdAbbruch cmdBack"},
      {"frmLexikon", [] { SeiteZeigen("Lexikon"); }, "rtfBegriff lstBegriff rtfLexikon cmdZurueck"},
  };
  for (const Seite& s : seiten) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(EchteEingabe::Aktivieren(fenster_));
    s.zeigen();
    QWidget* seite = nullptr;
    ASSERT_TRUE(EchteEingabe::WartenBis([&] {
      seite = GeladenesFormular(s.name);
      return seite && seite->isVisible();
    }, 3000));
    QStringList stopps;
    for (int i = 0; i < 40; ++i) {
      ASSERT_TRUE(EchteEingabe::Taste("Tab", 40));
      QWidget* f = QApplication::focusWidget();
      if (f != seite && !seite->isAncestorOf(f)) continue;  // the main menu
      if (!stopps.isEmpty() && NameUndSicht(f) == stopps.first()) break;
      stopps << NameUndSicht(f);
    }
    EXPECT_EQ(stopps.join(' ').toStdString(), s.stopps);
  }
}
